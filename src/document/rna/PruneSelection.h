#pragma once

#include "core/mlp/aldRNA.h"

#include <Eigen/Core>

struct dadoRNA;

// What a pruning run reported at its end, copied out of the engine's records:
// column n - 1 of weights (packed as NetworkPacking.h lays a network out) is
// the network with n connections, and element n - 1 of each error row
// belongs to it. An element of 0 means the run never measured that network.
struct PruneRecords {
    Eigen::MatrixXd weights;
    Eigen::RowVectorXd trainErr;
    Eigen::RowVectorXd fpe;
    Eigen::RowVectorXd validErr;
    bool hasValidation = false;
};

// The column (0-based) of the network the user chose: 0 "Rede s/prune" the
// last column, the network before any pruning; 1 "Treinamento", 2 "FPE" and
// 3 "Validação" the first column of the smallest error that is finite and
// not 0, or 0 when there is none (the validation error only with a
// validation set). -1 when there is no column at all.
int SelectNetwork(int choice, const PruneRecords& records);

// The engine's options for retraining between pruning steps: the iteration
// limit is the network's k; the rest are fixed (critmin 0.01, eta 1e-4,
// alpha 1.0, method "ff", ...).
tparms MakePruningParameters(const dadoRNA& rna);
