#pragma once

#include "core/fit/NetworkEffects.h"

#include <Eigen/Core>

class CAmeldoDoc;
class CDados_Ameldo;
struct dadoModelo;

// What the network result pages share: whether the stored network may be
// evaluated on the model as it stands, the document's evaluation in Eigen
// terms, and the inputs as the data matrix gives them.

// The record holds a trained network that fits the model: Calculado not 0,
// H = NEUROh >= 1 with W1 H x NvConsid and W2 1 x (H + 1), finite scaling
// limits for every enabled variable; for the ensemble also bagging not 0,
// nRNAS >= 1 and m_PesosBagging of PackedNetworkSize(H, NvConsid) rows and
// at least nRNAS columns. A page that gets false shows empty values and
// evaluates nothing, so that no figure of another network is ever shown.
bool NetworkShapesFit(const dadoModelo& modelo, const CDados_Ameldo& dados, bool bagged);

// The document's network evaluation (DocumentServices::networkEvaluator):
// the single network, or every bagged network on the document's packed
// weights. The document must outlive the function.
NetworkEvaluatorFn DocumentNetworkEvaluator(CAmeldoDoc& doc, bool bagged);

// Per network input t (the enabled numeric variables but the dependent, in
// regressor order): mean, minimum, maximum and two-valued flag of its own
// variable, read at the variable's enabled position from the data matrix as
// BuildDataMatrix left it. False when a position is missing.
bool NetworkInputStatistics(const dadoModelo& modelo, const CDados_Ameldo& dados, NetworkEffectsOptions& out);

// The network's estimate of every considered row: the data object's scaled
// input matrix (BuildNetworkMatrices, run here) fed as one column per row.
// False, with both vectors empty, when the matrices cannot be built, the
// network does not fit or the evaluation fails.
bool EvaluateConsideredRows(CAmeldoDoc& doc, Eigen::VectorXd& observed, Eigen::VectorXd& estimates);
