/*
 * Turns a layout and two weight matrices into network outputs, and maps the weights to and from
 * one parameter vector. MakeNetUnits sorts the units into tanh and linear lists, which ForwardPass
 * then walks, hidden layer first because the output layer reads its results from Zaug. PackTheta,
 * UnpackTheta and OwningUnit share one ordering, W2 before W1, so a change to it must be made in
 * all three.
 */
#include "core/mlp/netForward.h"

#include <cmath>

#include "core/mlp/netNumeric.h"

NetUnits MakeNetUnits(const matriz* layout, int H, int O, int I) {
  NetUnits u;
  u.H = H;
  u.O = O;
  u.I = I;
  u.hiddenTanh.assign(H, false);
  u.outputTanh.assign(O, false);
  auto list = [&](int row, double code, std::vector<int>& out, std::vector<bool>* flags, int limit) {
    MatrizPtr units(findunits(layout, row, code));
    for (int k = 0; k < units->rows; ++k) {
      const int d = static_cast<int>(units->mat[k][0]);
      // Layout columns beyond the weight matrix are dropped, which keeps the flag writes and later
      // row accesses in range.
      if (d >= limit) continue;
      out.push_back(d);
      if (flags != nullptr) (*flags)[d] = true;
    }
  };
  list(1, 72.0, u.tanhHidden, &u.hiddenTanh, H);
  list(1, 76.0, u.linHidden, nullptr, H);
  list(2, 72.0, u.tanhOut, &u.outputTanh, O);
  list(2, 76.0, u.linOut, nullptr, O);
  return u;
}

MatrizPtr AugmentWithOnes(const matriz* PHI) {
  MatrizPtr aug(mmake(PHI->rows + 1, PHI->cols));
  for (int i = 0; i < PHI->rows; ++i)
    for (int j = 0; j < PHI->cols; ++j) aug->mat[i][j] = PHI->mat[i][j];
  for (int j = 0; j < PHI->cols; ++j) aug->mat[PHI->rows][j] = 1.0;
  return aug;
}

void ForwardPass(const NetUnits& u, const matriz* W1, const matriz* W2, const matriz* PHIaug,
                 matriz* Zaug, matriz* Yhat) {
  const int N = PHIaug->cols;
  const int I1 = u.I + 1;
  auto hidden = [&](int d, bool tanhUnit) {
    const double* w = W1->mat[d];
    for (int j = 0; j < N; ++j) {
      double a = 0.0;
      for (int i = 0; i < I1; ++i) a += w[i] * PHIaug->mat[i][j];
      Zaug->mat[d][j] = tanhUnit ? std::tanh(a) : a;
    }
  };
  for (int d : u.tanhHidden) hidden(d, true);
  for (int d : u.linHidden) hidden(d, false);
  // The constant row feeds the output biases, held in the last column of W2, so it must be set
  // before the output loops.
  for (int j = 0; j < N; ++j) Zaug->mat[u.H][j] = 1.0;
  const int H1 = u.H + 1;
  auto output = [&](int o, bool tanhUnit) {
    const double* w = W2->mat[o];
    for (int j = 0; j < N; ++j) {
      double a = 0.0;
      for (int d = 0; d < H1; ++d) a += w[d] * Zaug->mat[d][j];
      Yhat->mat[o][j] = tanhUnit ? std::tanh(a) : a;
    }
  };
  for (int o : u.tanhOut) output(o, true);
  for (int o : u.linOut) output(o, false);
}

void PackTheta(matriz* theta, const matriz* W1, const matriz* W2) {
  // Rows times columns of W2 is the offset at which W1 begins.
  const int start = mat2vec_rows(theta, 0, W2) * W2->cols;
  mat2vec_rows(theta, start, W1);
}

void UnpackTheta(matriz* W1, matriz* W2, const matriz* theta) {
  vec2mat_rows(W2, theta, 0);
  vec2mat_rows(W1, theta, W2->rows * W2->cols);
}

// With O=1, H=2, I=3 the W2 block has 3 entries: p=2 gives 2 % 3 = 2, the output bias, and p=7
// gives (7 - 3) / 4 = 1, the second hidden unit.
int OwningUnit(const NetUnits& u, int p) {
  const int outBlock = u.O * (u.H + 1);
  if (p < outBlock) return p % (u.H + 1);
  return (p - outBlock) / (u.I + 1);
}
