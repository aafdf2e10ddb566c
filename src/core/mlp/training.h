#pragma once
// The training entry: argument checks, random initial weights and dispatch
// to the trainer of metodo. Include only where NEWMAT types are needed.

#include <newmat/newmat.h>

#include "core/mlp/RandomIntRange.h"
#include "core/mlp/aldRNA.h"

// Fills W1 (H x (I+1)) and then W2 (O x (H+1)), row by row, with
// 2·r/32767 - 1 for raw 15-bit draws r: every weight lies in [-1, 1].
void RandomInitialWeights(NEWMAT::Matrix& W1, NEWMAT::Matrix& W2, int H, int I, int O,
                          RandomIntRange& random);

namespace aldrna {
// The engine's training entry, exported by the library under the same name.
// 0 trained; 1 arguments that do not fit; 2 the trainer failed (exception,
// or a non-finite weight or criterion), with every argument untouched.
int training(NEWMAT::Matrix& NetLayout, NEWMAT::Matrix& W1, NEWMAT::Matrix& W2,
             NEWMAT::Matrix& PHI, NEWMAT::Matrix& Y, tparms* opts, NEWMAT::ColumnVector& PI,
             int metodo, void* context, TrainCallback fn);
}  // namespace aldrna
