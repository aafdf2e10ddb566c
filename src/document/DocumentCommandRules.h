#pragma once

#include <QtGlobal>

struct dadoModelo;

// Whether a model command is enabled for a model, by the document's command
// table: RL-dependent commands need a calculated linear regression, the
// network's pruning and bagging a trained network, and so on. `locked`: the
// model has a password that was not given. Ids outside the table are
// disabled.
bool DocumentCommandEnabled(quint16 id, const dadoModelo& modelo, bool locked);
