/*
 * Fits the non-zero weights of a two-layer network by damped Gauss-Newton steps on squared error
 * plus weight decay. Each round turns the current errors and NetJacobian's derivatives into a
 * normal matrix M and a right-hand side from LmGradient, solves them by Cholesky factorisation and
 * runs the trial weights forward. A trial that lowers the criterion replaces the weights,
 * activations and errors together; otherwise only the damping changes and the same M is solved
 * again. Psi, theta and the position list share one weight numbering, which PackTheta and
 * UnpackTheta must match.
 */
#include "core/mlp/TrainLevenbergMarquardt.h"

#include <algorithm>
#include <cmath>

#include "core/mlp/netNumeric.h"

void NetJacobian(matriz* Psi, const NetUnits& u, const matriz* W2, const matriz* Zaug,
                 const matriz* Yhat, const matriz* PHIaug) {
  const int H = u.H, O = u.O, I = u.I;
  const int N = Yhat->cols;
  // The W2 weights come first in theta, then W1 row by row. With H = 2, O = 1 and I = 3, w1Start
  // is 3, and input 2 of hidden unit 1 has row 3 + 1*4 + 2 = 9.
  const int w1Start = O * (H + 1);
  for (int l = 0; l < N; ++l) {
    for (int o = 0; o < O; ++o) {
      const int c = o + O * l;
      const double y = Yhat->mat[o][l];
      // The tanh derivative comes from the unit's output, so no activation sum has to be kept: y =
      // 0.6 gives 1 - 0.36 = 0.64.
      const double f2 = u.outputTanh[o] ? 1.0 - y * y : 1.0;
      for (int j = 0; j <= H; ++j) Psi->mat[o * (H + 1) + j][c] = f2 * Zaug->mat[j][l];
      for (int r = 0; r < H; ++r) {
        const double z = Zaug->mat[r][l];
        const double f1 = u.hiddenTanh[r] ? 1.0 - z * z : 1.0;
        // Hidden unit r reaches output o only through W2[o][r], so a zero there makes the whole W1
        // row r insensitive for this output.
        const double s = f2 * W2->mat[o][r] * f1;
        const int row = w1Start + r * (I + 1);
        for (int i = 0; i <= I; ++i) Psi->mat[row + i][c] = s * PHIaug->mat[i][l];
      }
    }
  }
}

// The result is minus half the gradient of e'e plus the decay term, so the solved step is added to
// the weights, not subtracted.
void LmGradient(std::vector<double>& g, const matriz* Psi, const std::vector<int>& pos,
                const std::vector<double>& e, const std::vector<double>& d,
                const std::vector<double>& thetaR) {
  const std::size_t n = pos.size();
  g.assign(n, 0.0);
  for (std::size_t k = 0; k < n; ++k) {
    const double* row = Psi->mat[pos[k]];
    double s = 0.0;
    for (std::size_t c = 0; c < e.size(); ++c) s += row[c] * e[c];
    g[k] = s - d[k] * thetaR[k];
  }
}

namespace {

// e (column by column) and its sum of squares.
double errors(std::vector<double>& e, const matriz* Y, const matriz* Yhat) {
  const int O = Y->rows, N = Y->cols;
  double sse = 0.0;
  for (int l = 0; l < N; ++l)
    for (int o = 0; o < O; ++o) {
      const double v = Y->mat[o][l] - Yhat->mat[o][l];
      // The index equals the column number in Psi, which lets LmGradient multiply both element by
      // element; with O = 2, output 1 of sample 3 sits at 7.
      e[static_cast<std::size_t>(o + O * l)] = v;
    }
  for (double v : e) sse += v * v;
  return sse;
}

// Spreads D over the n trained weights; a missing D or an unsuitable length gives no decay. The
// length tests run in order, so with n = 2 a two-value D is taken as the W2 and W1 pair, not as
// one value per weight.
std::vector<double> decayVector(const matriz* D, std::size_t n, int w2Count,
                                const std::vector<int>& pos) {
  std::vector<double> d(n, 0.0);
  if (D == nullptr) return d;
  const std::size_t count = static_cast<std::size_t>(D->rows) * static_cast<std::size_t>(D->cols);
  // Reading all values through the first row pointer needs the rows of D to lie back to back in
  // memory.
  const double* v = D->mat[0];
  if (count == 1) {
    std::fill(d.begin(), d.end(), v[0]);
  } else if (count == 2) {
    for (std::size_t k = 0; k < n; ++k) d[k] = pos[k] < w2Count ? v[0] : v[1];
  } else if (count == n) {
    for (std::size_t k = 0; k < n; ++k) d[k] = v[k];
  } else {
    DiagnosticWrite("tparms.D has the wrong length.");
  }
  return d;
}

}  // namespace

void TrainLevenbergMarquardt(matriz*& criteria, int& iterations, double& lambdaOut,
                             const matriz* layout, matriz* W1, matriz* W2, const matriz* PHI,
                             const matriz* Y, const TrainerOptions& options, void* context,
                             TrainCallback fn) {
  const int O = Y->rows, N = Y->cols, H = W1->rows, I = W1->cols - 1;
  const NetUnits u = MakeNetUnits(layout, H, O, I);
  const int P = u.P();
  const int maxiter = options.maxiter;
  const double critmin = options.critmin;
  const double critterm = options.critterm, gradterm = options.gradterm,
               paramterm = options.paramterm;

  MatrizPtr theta(mmake(P, 1));
  PackTheta(theta.get(), W1, W2);
  // Positions of the trained weights are fixed here once. A weight that is 0 now stays 0, while a
  // trained one that passes through 0 later remains trained.
  std::vector<int> pos;
  std::vector<double> thetaR;
  for (int p = 0; p < P; ++p)
    if (theta->mat[p][0] != 0.0) {
      pos.push_back(p);
      thetaR.push_back(theta->mat[p][0]);
    }
  const std::size_t n = pos.size();
  const std::vector<double> d = decayVector(options.D, n, O * (H + 1), pos);
  auto decayTerm = [&](const std::vector<double>& t) {
    double s = 0.0;
    for (std::size_t k = 0; k < n; ++k) s += d[k] * t[k] * t[k];
    return s;
  };

  double lambda = options.lambda;
  // Rejections double the damping; from 0 (or a negative value) it could
  // never grow to its limit and training would not end.
  if (!(lambda > 0.0)) lambda = 1.0;
  double lambdaIn = 0.0;
  DiagnosticWrite("\nNetwork training started.\n\n");

  // Starting just above the thresholds lets the loop begin before any step has been measured.
  double critdif = critterm + 1.0, gradmax = gradterm + 1.0, paramdif = paramterm + 1.0;
  std::vector<double> stored;

  MatrizPtr PHIaug = AugmentWithOnes(PHI);
  MatrizPtr Zaug(mmake(H + 1, N)), Yhat(mmake(O, N));
  MatrizPtr trialZaug(mmake(H + 1, N)), trialYhat(mmake(O, N));
  MatrizPtr trialW1(mmake(W1->rows, W1->cols)), trialW2(mmake(W2->rows, W2->cols));
  MatrizPtr trialTheta(mmake(P, 1));
  mzero(Yhat.get());
  mzero(trialYhat.get());
  std::vector<double> e(static_cast<std::size_t>(O) * N), trialE(e.size());

  ForwardPass(u, W1, W2, PHIaug.get(), Zaug.get(), Yhat.get());
  double PI = (errors(e, Y, Yhat.get()) + decayTerm(thetaR)) / (2.0 * N);

  int step = 1;
  int stop = 0;
  if (maxiter >= 1 && n == 0) {
    // Nothing to train: every trial equals the current network, so each one
    // is rejected and doubles the damping until its limit.
    while (PI > critmin && lambda < 1e7) lambda *= 2.0;
  } else if (maxiter >= 1) {
    const int ni = static_cast<int>(n);
    MatrizPtr Psi(mmake(P, O * N));
    // Clearing once is enough, because NetJacobian writes the same cells at each call and leaves
    // the others alone.
    mzero(Psi.get());
    MatrizPtr M(mmake(ni, ni)), L(mmake(ni, ni)), h(mmake(ni, 1)), gm(mmake(ni, 1));
    mzero(L.get());
    std::vector<double> g, thetaNew(n);
    bool recompute = true;
    // The three change measures must all fall to their thresholds to end training, and they move
    // only on accepted steps. Repeated rejections end it through the damping: from 1 it takes 24
    // doublings to pass 1e7.
    while (PI > critmin && lambda < 1e7 &&
           (critdif > critterm || gradmax > gradterm || paramdif > paramterm) && stop == 0) {
      if (recompute) {
        NetJacobian(Psi.get(), u, W2, Zaug.get(), Yhat.get(), PHIaug.get());
        LmGradient(g, Psi.get(), pos, e, d, thetaR);
        const int cols = O * N;
        for (int k = 0; k < ni; ++k) {
          const double* pk = Psi->mat[pos[k]];
          int m = k;
          // Four sums at a time, each still accumulated with c ascending: the
          // same bits as one at a time, without one long dependency chain.
          for (; m + 3 < ni; m += 4) {
            const double* p0 = Psi->mat[pos[m]];
            const double* p1 = Psi->mat[pos[m + 1]];
            const double* p2 = Psi->mat[pos[m + 2]];
            const double* p3 = Psi->mat[pos[m + 3]];
            double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
            for (int c = 0; c < cols; ++c) {
              const double v = pk[c];
              s0 += v * p0[c];
              s1 += v * p1[c];
              s2 += v * p2[c];
              s3 += v * p3[c];
            }
            const double sums[4] = {s0, s1, s2, s3};
            for (int t = 0; t < 4; ++t) {
              M->mat[k][m + t] = sums[t];
              M->mat[m + t][k] = sums[t];
            }
          }
          for (; m < ni; ++m) {
            const double* pm = Psi->mat[pos[m]];
            double s = 0.0;
            for (int c = 0; c < cols; ++c) s += pk[c] * pm[c];
            M->mat[k][m] = s;
            M->mat[m][k] = s;
          }
          // Later rows write only cells with both indices above k, so the decay added here is not
          // overwritten.
          M->mat[k][k] += d[k];
          gm->mat[k][0] = g[k];
        }
        lambdaIn = 0.0;
        recompute = false;
      }
      // Only the difference is added, since the diagonal already holds the previous damping: going
      // from 1 to 2 after a rejection adds 1.
      for (int k = 0; k < ni; ++k) M->mat[k][k] += lambda - lambdaIn;
      lambdaIn = lambda;
      // M and gm are refilled only after an accepted step, so a retry relies on both calls leaving
      // them unchanged.
      choldc(M.get(), L.get());
      cholsolve(L.get(), h.get(), gm.get());

      // Starting from the full theta resets what an earlier trial or swap left behind and keeps
      // the untrained weights at 0.
      mset(trialTheta.get(), theta.get());
      for (std::size_t k = 0; k < n; ++k) {
        thetaNew[k] = thetaR[k] + h->mat[k][0];
        trialTheta->mat[pos[k]][0] = thetaNew[k];
      }
      UnpackTheta(trialW1.get(), trialW2.get(), trialTheta.get());
      ForwardPass(u, trialW1.get(), trialW2.get(), PHIaug.get(), trialZaug.get(), trialYhat.get());
      const double trialPI = (errors(trialE, Y, trialYhat.get()) + decayTerm(thetaNew)) / (2.0 * N);

      double predicted = 0.0;
      for (std::size_t k = 0; k < n; ++k) predicted += h->mat[k][0] * g[k];
      for (std::size_t k = 0; k < n; ++k) predicted += (lambda + d[k]) * h->mat[k][0] * h->mat[k][0];
      // The factor 2N undoes the scaling of PI, so both reductions are in the same units. With
      // predicted = 4, an actual of 3.5 halves the damping, 2 keeps it and 0.5 doubles it,
      // although that last step is still accepted below.
      const double actual = 2.0 * N * (PI - trialPI);
      if (!std::isfinite(trialPI)) {
        // A non-positive pivot (rounding) gives a NaN trial: reject it and
        // damp harder, so the same trial is never repeated.
        lambda = 2.0 * lambda;
      } else if (actual > 0.75 * predicted) {
        lambda = lambda / 2.0;
      } else if (actual <= 0.25 * predicted) {
        lambda = 2.0 * lambda;
      }

      if (trialPI < PI) {
        critdif = PI - trialPI;
        double gm2 = 0.0, pd = 0.0;
        for (std::size_t k = 0; k < n; ++k) {
          gm2 = std::max(gm2, std::fabs(g[k]));
          pd = std::max(pd, std::fabs(thetaNew[k] - thetaR[k]));
        }
        gradmax = gm2 / N;
        paramdif = pd;
        // Swapping the storage spares a copy and keeps the caller's record objects, but row
        // pointers taken from W1 or W2 before training may no longer belong to them.
        std::swap(W1->mat, trialW1->mat);
        std::swap(W2->mat, trialW2->mat);
        std::swap(theta, trialTheta);
        // Zaug and Yhat must change together with the weights, because the next Jacobian is built
        // from them without another forward pass.
        std::swap(Zaug, trialZaug);
        std::swap(Yhat, trialYhat);
        thetaR = thetaNew;
        e.swap(trialE);
        PI = trialPI;
        recompute = true;
        stored.push_back(PI);
        if (context != nullptr && fn != nullptr)
          fn(context, 1, step, options.critmin, PI, 0.0, &stop);
        ++step;
      }
      // Rejected trials do not advance step, so maxiter limits accepted steps rather than solves.
      if (step > maxiter) break;
    }
  }

  iterations = step - 1;
  if (stored.empty()) {
    // A real allocation is marked as 0 x 0, so the caller can free the record the same way in both
    // cases.
    criteria = mmake(1, 1);
    criteria->rows = 0;
    criteria->cols = 0;
  } else {
    criteria = mmake(static_cast<int>(stored.size()), 1);
    for (std::size_t k = 0; k < stored.size(); ++k) criteria->mat[k][0] = stored[k];
  }
  lambdaOut = lambda;
  DiagnosticWrite("\n\nNetwork training ended.\n\n\n");
}
