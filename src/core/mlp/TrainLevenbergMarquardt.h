#pragma once
// Levenberg-Marquardt training of a two-layer network on matriz records.

#include <vector>

#include "core/mlp/TrainerOptions.h"
#include "core/mlp/aldRNA.h"
#include "core/mlp/netForward.h"

// Jacobian of the network outputs with respect to theta: Psi is P x (O·N),
// column o + O·l for output o at sample l. Entries for the W2 row of another
// output are not written (the caller keeps them 0).
void NetJacobian(matriz* Psi, const NetUnits& u, const matriz* W2, const matriz* Zaug,
                 const matriz* Yhat, const matriz* PHIaug);

// g_k = sum_c Psi[pos_k][c]·e_c - d_k·thetaR_k, c ascending.
void LmGradient(std::vector<double>& g, const matriz* Psi, const std::vector<int>& pos,
                const std::vector<double>& e, const std::vector<double>& d,
                const std::vector<double>& thetaR);

// Trains the weights of W1 and W2 that are not exactly 0. criteria receives a
// new iterations x 1 record (0 x 0 without an accepted step) that the caller
// frees; iterations the accepted steps; lambda the final damping. The outputs
// are written only at the end, so they may alias fields of options.
void TrainLevenbergMarquardt(matriz*& criteria, int& iterations, double& lambda,
                             const matriz* layout, matriz* W1, matriz* W2, const matriz* PHI,
                             const matriz* Y, const TrainerOptions& options, void* context,
                             TrainCallback fn);
