#pragma once
// Optimal-Brain-Surgeon pruning of a trained two-layer network: each cycle
// measures the network, builds the inverse Gauss-Newton Hessian of the
// remaining weights, removes the weights (or whole hidden units) of least
// saliency with the OBS correction of the others, and retrains.

#include <functional>
#include <vector>

#include "core/mlp/TrainerOptions.h"
#include "core/mlp/aldRNA.h"
#include "core/mlp/netForward.h"

// PSI block writers: PSI[r0 + i][c0 + idx[j]] for the rows i and columns j of
// S, idx being a column of sample offsets k·O.
void psiblock(matriz* PSI, int r0, int c0, const matriz* idx, const matriz* S);
void psiblockscaled(matriz* PSI, int r0, int c0, const matriz* idx, const matriz* S, double x);
void psiblockweighted(matriz* PSI, int r0, int c0, const matriz* idx, const matriz* S,
                      const matriz* v);
void psiblockweighted2(matriz* PSI, int r0, int c0, const matriz* idx, const matriz* S,
                       const matriz* v, const matriz* w);
// v[0][j] = x·M[row][j].
void rowscale(matriz* v, const matriz* M, int row, double x);

// PSI (P x O·N, column k·O + o): derivative of output o at sample k with
// respect to every weight of theta; Zaug and Yhat are the forward pass.
void ObsPsi(matriz* PSI, const NetUnits& u, const matriz* W2, const matriz* Zaug,
            const matriz* Yhat, const matriz* PHIaug);

// Hinv = (PSI_r·PSI_r' + 1e-6·I)^-1 over the remaining positions, by N rank-O
// updates of 1e6·I. Null when an O x O matrix of an update is singular.
MatrizPtr ObsHinv(const matriz* PSI, const std::vector<int>& remaining, int O);

// What the removal step works on.
struct ObsState {
  std::vector<int> remaining;   // theta positions, ascending
  std::vector<double> thetaR;   // values at those positions
  MatrizPtr Hinv;               // r x r
  std::vector<int> inputCount;  // per hidden unit, bias included
  std::vector<int> outputCount; // per hidden unit
};

struct ObsStepOutcome {
  enum class Kind { Single, Group, Singular };
  Kind kind = Kind::Single;
  std::vector<int> removed;  // theta positions removed
};

// One removal: saliencies, protection of the last output weight of a unit,
// choice, single or group removal with the OBS correction and the downdate of
// Hinv. On a singular group block the state is left as it was.
ObsStepOutcome ObsRemovalStep(ObsState& state, const NetUnits& u);

using ObsRemovalStepFn = std::function<ObsStepOutcome(ObsState&, const NetUnits&)>;

// The pruning on matriz records: W1 and W2 hold the last network on return;
// cycleErrors receives the training error of every cycle. 0 pruned, 2 stopped
// on a singular matrix (records and network valid), kPruneStopped when the
// callback asked to stop (no final report; W1 and W2 are not a network to
// keep, and obsprune hands back the ones it was given).
int PruneOBS(const matriz* layout, matriz* W1, matriz* W2, const matriz* PHI, const matriz* Y,
             TrainerOptions& options, const param_poda& poda, const matriz* PHI2,
             const matriz* Y2, void* context, PruneCallback fn, std::vector<double>& cycleErrors,
             const ObsRemovalStepFn& removalStep = ObsRemovalStep);

namespace aldrna {
// The engine's pruning entry, exported by the library under the same name.
int obsprune(NEWMAT::Matrix& NetLayout, NEWMAT::Matrix& W1, NEWMAT::Matrix& W2,
             NEWMAT::Matrix& PHI, NEWMAT::Matrix& Y, tparms* opts, param_poda* poda,
             NEWMAT::Matrix* PHI2, NEWMAT::Matrix* Y2, NEWMAT::ColumnVector& result,
             void* context, PruneCallback fn,
             const ObsRemovalStepFn& removalStep = ObsRemovalStep);
}  // namespace aldrna
