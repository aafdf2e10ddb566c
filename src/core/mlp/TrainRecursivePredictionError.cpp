/*
 * Trains a two-layer network by correcting its weights after each sample instead of once per pass.
 * TrainRecursivePredictionError checks the shapes, fills empty weights and picks the non-zero
 * ones; then, sample by sample, RpeSample gives the outputs and their derivatives and RpeUpdate
 * turns these and the error into a new P and new weights. The result must be back in W1 and W2
 * before the next sample, since RpeSample reads them there. P and thetaR carry on from pass to
 * pass, so the order of the samples affects the outcome.
 */
#include "core/mlp/TrainRecursivePredictionError.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "core/mlp/netEval.h"

// The comparison covers the whole method field, so only an exact "ct" or "efra" selects those
// variants and any other text falls back to the forgetting factor. The bound also stops the
// comparison at the end of the array when there is no terminator.
RpeSettings RpeSettingsFrom(const tparms& opts) {
  RpeSettings s;
  if (std::strncmp(opts.method, "ct", sizeof opts.method) == 0) {
    s.variant = RpeSettings::Variant::ConstantTrace;
  } else if (std::strncmp(opts.method, "efra", sizeof opts.method) == 0) {
    s.variant = RpeSettings::Variant::Efra;
  } else {
    s.variant = RpeSettings::Variant::ForgettingFactor;
  }
  s.lambda = s.variant == RpeSettings::Variant::Efra ? opts.eflambda : opts.lambda;
  s.p0 = opts.p0;
  s.alphaMin = opts.alpha_min;
  s.alphaMax = opts.alpha_max;
  s.alpha = opts.alpha;
  s.beta = opts.beta;
  s.delta = opts.delta;
  return s;
}

double RpeInitialScale(const RpeSettings& s) {
  switch (s.variant) {
    case RpeSettings::Variant::ConstantTrace:
      return s.alphaMax;
    case RpeSettings::Variant::Efra: {
      const double gamma = (1.0 - s.lambda) / s.lambda;
      // This is the positive root of delta*p^2 - gamma*p - beta = 0, the value the "efra" update
      // of P leaves unchanged when psi is 0. With lambda = 0.5, beta = 2 and delta = 1, gamma is 1
      // and p is 2; the update gives 2/0.5 + 2 - 4 = 2 again. It needs lambda strictly between 0
      // and 1 and a non-zero delta.
      return (gamma / (2.0 * s.delta)) * (1.0 + std::sqrt(1.0 + 4.0 * s.beta * s.delta / (gamma * gamma)));
    }
    case RpeSettings::Variant::ForgettingFactor:
      break;
  }
  return s.p0;
}

void RpeSample(const NetUnits& u, const NEWMAT::Matrix& W1, const NEWMAT::Matrix& W2,
               const NEWMAT::Matrix& PHI, int t, NEWMAT::ColumnVector& output,
               NEWMAT::Matrix& psi) {
  const int H = u.H, O = u.O, I = u.I;
  std::vector<double> y1(H + 1), e(H), d(O);
  for (int j = 0; j < H; ++j) {
    double h1 = 0.0;
    for (int i = 0; i < I; ++i) h1 += W1.element(j, i) * PHI.element(i, t);
    h1 += W1.element(j, I);
    y1[j] = u.hiddenTanh[j] ? NeuronTanh(h1) : h1;
    e[j] = u.hiddenTanh[j] ? 1.0 - y1[j] * y1[j] : 1.0;
  }
  y1[H] = 1.0;
  output.ReSize(O);
  for (int o = 0; o < O; ++o) {
    double h2 = 0.0;
    for (int j = 0; j < H; ++j) h2 += W2.element(o, j) * y1[j];
    h2 += W2.element(o, H);
    const double out = u.outputTanh[o] ? NeuronTanh(h2) : h2;
    output.element(o) = out;
    d[o] = u.outputTanh[o] ? 1.0 - out * out : 1.0;
  }
  psi.ReSize(u.P(), O);
  // Output o does not depend on the W2 rows of other outputs; those entries are not written below
  // and must be 0.
  psi = 0.0;
  const int w1Start = O * (H + 1);
  for (int o = 0; o < O; ++o) {
    for (int j = 0; j <= H; ++j) psi.element(o * (H + 1) + j, o) = y1[j] * d[o];
    for (int j = 0; j < H; ++j)
      for (int i = 0; i <= I; ++i) {
        const double x = i < I ? PHI.element(i, t) : 1.0;
        psi.element(w1Start + j * (I + 1) + i, o) = x * W2.element(o, j) * e[j] * d[o];
      }
  }
}

void RpeUpdate(const RpeSettings& s, NEWMAT::Matrix& P, const NEWMAT::Matrix& psiR,
               const NEWMAT::ColumnVector& E, NEWMAT::ColumnVector& thetaR) {
  const int O = psiR.Ncols();
  const int r = P.Nrows();
  NEWMAT::IdentityMatrix IO(O);
  // The variants use the transpose of this product in place of psi' * P, which holds only while P
  // stays symmetric.
  const NEWMAT::Matrix Ppsi = P * psiR;
  const NEWMAT::Matrix psiTPpsi = psiR.t() * Ppsi;
  switch (s.variant) {
    case RpeSettings::Variant::ForgettingFactor: {
      // Only an O x O matrix is inverted, however many weights are trained. With one weight, P =
      // 10, psi = 1 and lambda = 1, the gain is 11, K is 10/11 and P drops to about 0.909.
      const NEWMAT::Matrix gain = s.lambda * IO + psiTPpsi;
      const NEWMAT::Matrix K = Ppsi * gain.i();
      P = (P - K * Ppsi.t()) / s.lambda;
      thetaR = thetaR + P * psiR * E;
      break;
    }
    case RpeSettings::Variant::ConstantTrace: {
      const NEWMAT::Matrix gain = IO + psiTPpsi;
      const NEWMAT::Matrix K = Ppsi * gain.i();
      P = P - K * Ppsi.t();
      // The weights move with P as it is before the rescaling below, so these steps must keep
      // their order.
      thetaR = thetaR + P * psiR * E;
      // Scales the trace to alphaMax - alphaMin, then lifts each diagonal entry by alphaMin. With
      // r = 3, limits 10 and 0.001, the trace ends at 9.999 + 0.003 = 10.002.
      P = ((s.alphaMax - s.alphaMin) / P.Trace()) * P;
      for (int i = 0; i < r; ++i) P.element(i, i) += s.alphaMin;
      break;
    }
    case RpeSettings::Variant::Efra: {
      const NEWMAT::Matrix gain = IO + psiTPpsi;
      const NEWMAT::Matrix K = s.alpha * Ppsi * gain.i();
      thetaR = thetaR + K * E;
      NEWMAT::IdentityMatrix Ir(r);
      // The whole right side uses the old P. beta keeps adding to the diagonal while the delta
      // term pulls large values back.
      P = P / s.lambda - K * Ppsi.t() + s.beta * Ir - s.delta * P * P;
      break;
    }
  }
}

void RpeInitialWeights(NEWMAT::Matrix& W1, NEWMAT::Matrix& W2, int H, int I, int O,
                       RandomIntRange& random) {
  // Draws 0 and 10000 give the limits -0.5 and 0.5. Each redraw uses up a number, so a seed
  // reproduces the weights only if the loops keep their order.
  auto draw = [&random]() {
    int k = random.Draw();
    while (k == 5000) k = random.Draw();
    return (k - 5000) * 1e-4;
  };
  W1.ReSize(H, I + 1);
  W2.ReSize(O, H + 1);
  for (int r = 0; r < H; ++r)
    for (int c = 0; c <= I; ++c) W1.element(r, c) = draw();
  for (int r = 0; r < O; ++r)
    for (int c = 0; c <= H; ++c) W2.element(r, c) = draw();
}

int TrainRecursivePredictionError(NEWMAT::Matrix& NetLayout, NEWMAT::Matrix& W1,
                                  NEWMAT::Matrix& W2, NEWMAT::Matrix& PHI, NEWMAT::Matrix& Y,
                                  tparms* opts, NEWMAT::ColumnVector& PI, void* context,
                                  TrainCallback fn) {
  if (Y.Ncols() != PHI.Ncols() || NetLayout.Ncols() < 1 || NetLayout.Nrows() != 2) return 1;
  const int H = CountUnits(NetLayout, 1);
  if (H == 0) return 1;
  const int O = CountUnits(NetLayout, 2);
  if (O != Y.Nrows() || O == 0) return 1;
  // CountUnits stops at the first 0, so comparing it with all coded entries finds a unit after a
  // gap: 72, 0, 76 counts 1 unit but 2 codes and is refused.
  int hiddenCoded = 0, outputCoded = 0;
  for (int c = 0; c < NetLayout.Ncols(); ++c) {
    const double h = NetLayout.element(0, c), o = NetLayout.element(1, c);
    hiddenCoded += (h == 72.0 || h == 76.0) ? 1 : 0;
    outputCoded += (o == 72.0 || o == 76.0) ? 1 : 0;
  }
  if (hiddenCoded != H || outputCoded != O) return 1;
  const int I = PHI.Nrows();
  // One empty matrix is enough to redraw both, so a filled W1 passed with an empty W2 is replaced.
  if (W1.Ncols() == 0 || W2.Ncols() == 0) {
    RandomIntRange random(0, 10000);
    random.SeedRandom(opts->seed);
    RpeInitialWeights(W1, W2, H, I, O, random);
  }
  if (W1.Nrows() != H || W1.Ncols() != I + 1 || W2.Nrows() != O || W2.Ncols() != H + 1) return 1;

  MatrizPtr layout = ToMatriz(NetLayout);
  const NetUnits u = MakeNetUnits(layout.get(), H, O, I);
  const int M = u.P();
  const int N = PHI.Ncols();
  const RpeSettings s = RpeSettingsFrom(*opts);

  MatrizPtr w1m = ToMatriz(W1), w2m = ToMatriz(W2), theta(mmake(M, 1));
  PackTheta(theta.get(), w1m.get(), w2m.get());
  std::vector<int> remaining;
  for (int p = 0; p < M; ++p)
    if (theta->mat[p][0] != 0.0) remaining.push_back(p);
  const int r = static_cast<int>(remaining.size());
  NEWMAT::ColumnVector thetaR(r);
  for (int k = 0; k < r; ++k) thetaR.element(k) = theta->mat[remaining[k]][0];
  NEWMAT::Matrix P(r, r);
  P = 0.0;
  const double scale = RpeInitialScale(s);
  for (int k = 0; k < r; ++k) P.element(k, k) = scale;

  const int maxiter = opts->maxiter < 0 ? 0 : opts->maxiter;
  std::vector<double> criteria;
  double change = opts->critterm + 1.0;
  int stop = 0;
  NEWMAT::ColumnVector output, E(O);
  NEWMAT::Matrix psi, psiR(r, O);
  DiagnosticWrite("\nNetwork training started.\n\n");
  for (int it = 1; it <= maxiter; ++it) {
    double sse = 0.0;
    for (int t = 0; t < N; ++t) {
      RpeSample(u, W1, W2, PHI, t, output, psi);
      for (int o = 0; o < O; ++o) E.element(o) = Y.element(o, t) - output.element(o);
      // With every weight at 0 there is nothing to update, and the passes only measure the
      // criterion.
      if (r > 0) {
        for (int k = 0; k < r; ++k)
          for (int o = 0; o < O; ++o) psiR.element(k, o) = psi.element(remaining[k], o);
        RpeUpdate(s, P, psiR, E, thetaR);
        for (int k = 0; k < r; ++k) theta->mat[remaining[k]][0] = thetaR.element(k);
        UnpackTheta(w1m.get(), w2m.get(), theta.get());
        for (int i = 0; i < H; ++i)
          for (int c = 0; c <= I; ++c) W1.element(i, c) = w1m->mat[i][c];
        for (int o = 0; o < O; ++o)
          for (int c = 0; c <= H; ++c) W2.element(o, c) = w2m->mat[o][c];
      }
      for (int o = 0; o < O; ++o) sse += E.element(o) * E.element(o);
    }
    // Each error was taken before its own sample's update, so pi mixes the weights of the whole
    // pass and is not the criterion of the final ones.
    const double pi = sse / (2.0 * N);
    criteria.push_back(pi);
    // The first pass has no predecessor; change then still exceeds critterm and cannot end the
    // training.
    if (it >= 2) change = std::fabs(criteria[criteria.size() - 2] - pi);
    if (context != nullptr && fn != nullptr) fn(context, 1, it - 1, opts->critmin, pi, 0.0, &stop);
    if (stop != 0 || opts->critmin > pi || opts->critterm > change) break;
  }
  DiagnosticWrite("\n\nNetwork training ended.\n\n\n");
  PI.ReSize(static_cast<int>(criteria.size()));
  for (std::size_t k = 0; k < criteria.size(); ++k) PI.element(static_cast<int>(k)) = criteria[k];
  // The limit is overwritten by the passes done, so a caller reusing opts must set it again.
  opts->maxiter = static_cast<int>(criteria.size());
  return 0;
}
