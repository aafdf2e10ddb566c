#pragma once
// Gradient-descent trainers with learning rate and momentum: batch (one
// weight change per pass, gradient summed over all samples) and per sample.
// Unlike Levenberg-Marquardt they change every weight, exact zeros included.

#include "core/mlp/TrainerOptions.h"
#include "core/mlp/aldRNA.h"
#include "core/mlp/netForward.h"

// Descent directions of SSE/2 summed over all samples: G2 (O x (H+1)) and
// G1 (H x (I+1)). Zaug and Yhat receive the forward pass; returns SSE.
double BackpropBatchGradient(const NetUnits& u, const matriz* W1, const matriz* W2,
                             const matriz* PHIaug, const matriz* Y, matriz* Zaug, matriz* Yhat,
                             matriz* G1, matriz* G2);

// The same for sample l alone; returns that sample's squared error.
double BackpropSampleGradient(const NetUnits& u, const matriz* W1, const matriz* W2,
                              const matriz* PHI, const matriz* Y, int l, matriz* G1, matriz* G2);

// criteria receives a new passes x 1 record (0 x 0 when passes is 0) that the
// caller frees; passes the passes counted as done.
void TrainBatchBackprop(matriz*& criteria, int& passes, const matriz* layout, matriz* W1,
                        matriz* W2, const matriz* PHI, const matriz* Y,
                        const TrainerOptions& options, void* context, TrainCallback fn);
void TrainRecursiveBackprop(matriz*& criteria, int& passes, const matriz* layout, matriz* W1,
                            matriz* W2, const matriz* PHI, const matriz* Y,
                            const TrainerOptions& options, void* context, TrainCallback fn);
