#pragma once

struct dadoModelo;

// The stored linear-regression tables agree with the model's counts: every
// command and view after the search indexes them by NvConsid, Ne and
// NeSelec, and a hand-edited or damaged file can make them disagree. A model
// without a linear regression (Calculado 0) has nothing to disagree and
// passes.
bool LinearResultsConsistent(const dadoModelo& modelo);
