#pragma once
// The trainers' view of a network on matriz records: unit kinds from the
// layout, the forward pass with the C library's tanh, and the parameter
// vector theta (W2 row by row, then W1 row by row).

#include <vector>

#include "core/model/matriz.h"

struct NetUnits {
  int H = 0;  // hidden units = rows(W1)
  int O = 0;  // outputs = rows(W2)
  int I = 0;  // inputs = cols(W1) - 1
  std::vector<bool> hiddenTanh;  // per hidden unit: code 72 (else 76)
  std::vector<bool> outputTanh;  // per output unit: code 72 (else 76)
  // Unit lists as the layout gives them (findunits), 0-based.
  std::vector<int> tanhHidden, linHidden, tanhOut, linOut;

  int P() const { return O * (H + 1) + H * (I + 1); }
};

NetUnits MakeNetUnits(const matriz* layout, int H, int O, int I);

// [PHI; 1]: (I+1) x N.
MatrizPtr AugmentWithOnes(const matriz* PHI);

// Hidden outputs into the first H rows of Zaug ((H+1) x N, last row ones) and
// network outputs into Yhat (O x N).
void ForwardPass(const NetUnits& u, const matriz* W1, const matriz* W2, const matriz* PHIaug,
                 matriz* Zaug, matriz* Yhat);

// theta (P x 1) from W2 and W1, and back.
void PackTheta(matriz* theta, const matriz* W1, const matriz* W2);
void UnpackTheta(matriz* W1, matriz* W2, const matriz* theta);

// The hidden unit owning theta position p (H for an output bias).
int OwningUnit(const NetUnits& u, int p);
