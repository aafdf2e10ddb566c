/*
 * Trains a two-layer network by gradient descent on the squared error, with one weight change
 * either per pass over all samples or after every sample. Each trainer alternates between a
 * gradient function, which runs the network forward and the errors back, and changeWeights, which
 * applies the result. G1 and G2 already point downhill, because they are built from target minus
 * output, so they are added to the weights. The momentum memory dW1 and dW2 must start at zero and
 * lasts for one training call.
 */
#include "core/mlp/TrainBackprop.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/mlp/netNumeric.h"

namespace {

// W += eta·G without momentum; with it dW = alph·dW + (1 - alph)·eta·G and
// W += dW. W2 changes before W1.
void changeWeights(matriz* W1, matriz* W2, const matriz* G1, const matriz* G2, matriz* dW1,
                   matriz* dW2, double eta, double alph) {
  auto apply = [&](matriz* W, const matriz* G, matriz* dW) {
    for (int i = 0; i < W->rows; ++i)
      for (int j = 0; j < W->cols; ++j) {
        if (alph == 0.0) {
          W->mat[i][j] += eta * G->mat[i][j];
        } else {
          // With alph = 0.9, eta = 0.1, a previous step of 0.02 and G = 1, the new step is 0.018 +
          // 0.01 = 0.028.
          dW->mat[i][j] = alph * dW->mat[i][j] + (1.0 - alph) * eta * G->mat[i][j];
          W->mat[i][j] += dW->mat[i][j];
        }
      }
  };
  apply(W2, G2, dW2);
  apply(W1, G1, dW1);
}

double maxAbs(const matriz* m) {
  double v = 0;
  int at = 0;
  mmaxabs(&v, &at, m);
  return v;
}

// The caller owns the result. count may be one less than stored.size(), in which case the last
// value is left out; with count 0 the record reads 0 x 0 over one allocated cell.
matriz* criteriaRecord(const std::vector<double>& stored, int count) {
  if (count == 0) {
    matriz* c = mmake(1, 1);
    c->rows = 0;
    c->cols = 0;
    return c;
  }
  matriz* c = mmake(count, 1);
  for (int k = 0; k < count; ++k) c->mat[k][0] = stored[static_cast<std::size_t>(k)];
  return c;
}

}  // namespace

double BackpropBatchGradient(const NetUnits& u, const matriz* W1, const matriz* W2,
                             const matriz* PHIaug, const matriz* Y, matriz* Zaug, matriz* Yhat,
                             matriz* G1, matriz* G2) {
  const int H = u.H, O = u.O, N = Y->cols;
  ForwardPass(u, W1, W2, PHIaug, Zaug, Yhat);
  MatrizPtr delta2(mmake(O, N)), delta1(mmake(H, N)), B(mmake(H, N)), W2h(mmake(O, H));
  MatrizPtr Z(mmake(H, N));
  double sse = 0.0;
  for (int o = 0; o < O; ++o)
    for (int l = 0; l < N; ++l) {
      const double e = Y->mat[o][l] - Yhat->mat[o][l];
      sse += e * e;
      const double y = Yhat->mat[o][l];
      delta2->mat[o][l] = u.outputTanh[o] ? (1.0 - y * y) * e : e;
    }
  // The bounds are inclusive: bias column H is cut off, since no error flows back through a
  // constant.
  submat(W2h.get(), W2, 0, O - 1, 0, H - 1);
  mmultr1(B.get(), W2h.get(), delta2.get());
  for (int r = 0; r < H; ++r)
    for (int l = 0; l < N; ++l) {
      const double z = Zaug->mat[r][l];
      delta1->mat[r][l] = u.hiddenTanh[r] ? (1.0 - z * z) * B->mat[r][l] : B->mat[r][l];
    }
  mmultr2(G2, delta2.get(), Zaug);
  mmultr2(G1, delta1.get(), PHIaug);
  return sse;
}

double BackpropSampleGradient(const NetUnits& u, const matriz* W1, const matriz* W2,
                              const matriz* PHI, const matriz* Y, int l, matriz* G1, matriz* G2) {
  const int H = u.H, O = u.O, I = u.I;
  std::vector<double> z(H + 1), delta2(O), delta1(H);
  for (int r = 0; r < H; ++r) {
    double a = 0.0;
    for (int i = 0; i < I; ++i) a += W1->mat[r][i] * PHI->mat[i][l];
    a += W1->mat[r][I];
    z[r] = u.hiddenTanh[r] ? std::tanh(a) : a;
  }
  // Stands for the bias input, so the output-layer gradient below needs no special case for column
  // H.
  z[H] = 1.0;
  double sq = 0.0;
  for (int o = 0; o < O; ++o) {
    double a = 0.0;
    for (int r = 0; r < H; ++r) a += W2->mat[o][r] * z[r];
    a += W2->mat[o][H];
    const double y = u.outputTanh[o] ? std::tanh(a) : a;
    const double e = Y->mat[o][l] - y;
    sq += e * e;
    delta2[o] = u.outputTanh[o] ? (1.0 - y * y) * e : e;
  }
  for (int r = 0; r < H; ++r) {
    double b = 0.0;
    for (int o = 0; o < O; ++o) b += W2->mat[o][r] * delta2[o];
    delta1[r] = u.hiddenTanh[r] ? (1.0 - z[r] * z[r]) * b : b;
  }
  for (int o = 0; o < O; ++o)
    for (int j = 0; j <= H; ++j) G2->mat[o][j] = delta2[o] * z[j];
  for (int r = 0; r < H; ++r) {
    for (int i = 0; i < I; ++i) G1->mat[r][i] = delta1[r] * PHI->mat[i][l];
    G1->mat[r][I] = delta1[r];
  }
  return sq;
}

void TrainBatchBackprop(matriz*& criteria, int& passes, const matriz* layout, matriz* W1,
                        matriz* W2, const matriz* PHI, const matriz* Y,
                        const TrainerOptions& options, void* context, TrainCallback fn) {
  const int O = Y->rows, N = Y->cols, H = W1->rows, I = W1->cols - 1;
  const NetUnits u = MakeNetUnits(layout, H, O, I);
  const int maxiter = options.maxiter;
  MatrizPtr PHIaug = AugmentWithOnes(PHI);
  MatrizPtr Zaug(mmake(H + 1, N)), Yhat(mmake(O, N));
  MatrizPtr G1(mmake(H, I + 1)), G2(mmake(O, H + 1)), dW1(mmake(H, I + 1)), dW2(mmake(O, H + 1));
  mzero(Yhat.get());
  mzero(dW1.get());
  mzero(dW2.get());
  DiagnosticWrite("\nNetwork training started.\n\n");

  std::vector<double> stored;
  // Starts above critterm so that the convergence test cannot pass before a first difference
  // exists.
  double critdif = options.critterm + 1.0;
  int k = 0;
  int stop = 0;
  if (maxiter >= 1) {
    while (true) {
      const double sse = BackpropBatchGradient(u, W1, W2, PHIaug.get(), Y, Zaug.get(), Yhat.get(),
                                               G1.get(), G2.get());
      // The weights move before the tests below, so on a stop they are one step past the network
      // that PI was measured on.
      changeWeights(W1, W2, G1.get(), G2.get(), dW1.get(), dW2.get(), options.eta, options.alph);
      const double PI = sse / (2.0 * N);
      stored.push_back(PI);
      // The first difference is taken at the third pass.
      if (k >= 2) critdif = std::fabs(stored[static_cast<std::size_t>(k - 1)]) - PI;
      if (context != nullptr && fn != nullptr) fn(context, 1, k, options.critmin, PI, 0.0, &stop);
      const double gmax = std::max(maxAbs(G2.get()), maxAbs(G1.get()));
      // G is summed over the samples, so dividing by N gives a mean gradient; paramdif is the
      // largest change that a step without momentum makes.
      const double gradmax = gmax / N;
      const double paramdif = options.eta * gmax;
      if (stop != 0 || PI < options.critmin) break;
      if (critdif < options.critterm && gradmax < options.gradterm && paramdif < options.paramterm)
        break;
      ++k;
      if (k >= maxiter) break;
    }
  }
  // k does not count the pass that breaks off: a stop at k = 4 has stored 5 values and hands back
  // 4, while reaching maxiter hands back all of them.
  passes = k;
  criteria = criteriaRecord(stored, k);
  DiagnosticWrite("\n\nNetwork training ended.\n\n\n");
}

void TrainRecursiveBackprop(matriz*& criteria, int& passes, const matriz* layout, matriz* W1,
                            matriz* W2, const matriz* PHI, const matriz* Y,
                            const TrainerOptions& options, void* context, TrainCallback fn) {
  const int O = Y->rows, N = Y->cols, H = W1->rows, I = W1->cols - 1;
  const NetUnits u = MakeNetUnits(layout, H, O, I);
  const int maxiter = options.maxiter;
  MatrizPtr G1(mmake(H, I + 1)), G2(mmake(O, H + 1)), dW1(mmake(H, I + 1)), dW2(mmake(O, H + 1));
  mzero(dW1.get());
  mzero(dW2.get());
  DiagnosticWrite("\nNetwork training started.\n\n");

  std::vector<double> stored;
  double critdif = options.critterm + 1.0;
  int l = 0;
  int stop = 0;
  if (maxiter >= 1) {
    while (true) {
      double sse = 0.0;
      // Each sample sees the weights already changed by the ones before it, so the sample order
      // matters and sse mixes the errors of slightly different networks.
      for (int i = 0; i < N; ++i) {
        const double sq = BackpropSampleGradient(u, W1, W2, PHI, Y, i, G1.get(), G2.get());
        changeWeights(W1, W2, G1.get(), G2.get(), dW1.get(), dW2.get(), options.eta, options.alph);
        sse += sq;
      }
      const double PI = sse / (2.0 * N);
      stored.push_back(PI);
      // The difference is signed: a fall from 0.50 to 0.40 gives 0.10, while a rise gives a
      // negative value, which is also below a positive critterm.
      if (l >= 1) critdif = std::fabs(stored[static_cast<std::size_t>(l - 1)]) - PI;
      if (context != nullptr && fn != nullptr) fn(context, 1, l, options.critmin, PI, 0.0, &stop);
      // One of the three is enough to end the training here; the batch trainer wants a small
      // gradient and a small step along with a small difference.
      if (PI < options.critmin || critdif < options.critterm || stop != 0) break;
      ++l;
      if (l >= maxiter) break;
    }
  }
  passes = l;
  criteria = criteriaRecord(stored, l);
  DiagnosticWrite("\n\nNetwork training ended.\n\n\n");
}
