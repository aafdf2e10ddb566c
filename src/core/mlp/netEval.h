#pragma once
// Network evaluation on NEWMAT matrices and the copies between NEWMAT and
// the engine's matriz records. Include only where NEWMAT types are needed.

#include <newmat/newmat.h>

#include "core/mlp/aldRNA.h"
#include "core/model/matriz.h"

// tanh in the form 1 - 2/(e^(2x) + 1): exactly ±1 once the exponential
// saturates, never NaN for a finite argument.
double NeuronTanh(double x);

// New matriz with the elements of a NEWMAT matrix (the caller owns it).
MatrizPtr ToMatriz(const NEWMAT::Matrix& m);
// Writes a matriz into a NEWMAT matrix, resizing it to the record's shape.
void FromMatriz(const matriz* m, NEWMAT::Matrix& out);

bool AllFinite(const NEWMAT::Matrix& m);

// Units of a layout row before its first 0 (every column when none is 0).
int CountUnits(const NEWMAT::Matrix& layout, int row);

// The consistency the forward pass needs between layout and matrices: two
// layout rows; cols(W1) = rows(PHI) + 1; cols(W2) = rows(W1) + 1; every coded
// hidden unit within W1 and every hidden unit of W1 coded 72 or 76; every
// coded output unit within W2 and within outputRows.
bool LayoutFits(const NEWMAT::Matrix& layout, const NEWMAT::Matrix& W1, const NEWMAT::Matrix& W2,
                int inputRows, int outputRows);

namespace aldrna {
// The engine's evaluation entries; the library exports them under the same
// names. Every failure ends here as return code 4, the outputs untouched.
int neteval1(NEWMAT::Matrix& NetLayout, NEWMAT::Matrix& W1, NEWMAT::Matrix& W2,
             NEWMAT::Matrix& PHI, NEWMAT::Matrix& Yhat, int ny);
int neteval(NEWMAT::Matrix& NetLayout, NEWMAT::Matrix& W1, NEWMAT::Matrix& W2, NEWMAT::Matrix& PHI,
            NEWMAT::Matrix& Y, NEWMAT::Matrix& Yhat, NEWMAT::Matrix& E, double* crit);
}  // namespace aldrna
