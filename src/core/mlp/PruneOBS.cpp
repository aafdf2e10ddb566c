/*
 * Prunes a trained network and writes the reduced one back into the caller's matrices. obsprune
 * checks and converts the input, then PruneOBS runs cycles: a forward pass gives the errors,
 * ObsPsi and ObsHinv build an inverse Hessian from it, the removal step is applied one or more
 * times, and the survivors are retrained. ObsState carries the surviving positions, their values,
 * the matrix and the per-unit counts between steps; remaining, thetaR and Hinv share one index and
 * must shrink together. Positions in theta run through the output-layer rows of H + 1 first, then
 * the hidden-unit rows of I + 1.
 */
#include "core/mlp/PruneOBS.h"

#include <newmat/newmat.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "core/mlp/TrainLevenbergMarquardt.h"
#include "core/mlp/netEval.h"

namespace {

// Rows of S land on consecutive rows of PSI, while its columns are scattered to the offsets in
// idx. Cells outside that pattern keep their old content.
template <typename Value>
void writeBlock(matriz* PSI, int r0, int c0, const matriz* idx, const matriz* S, Value value) {
  for (int i = 0; i < S->rows; ++i)
    for (int j = 0; j < S->cols; ++j)
      PSI->mat[r0 + i][c0 + static_cast<int>(idx->mat[j][0])] = value(i, j);
}

}  // namespace

void psiblock(matriz* PSI, int r0, int c0, const matriz* idx, const matriz* S) {
  writeBlock(PSI, r0, c0, idx, S, [S](int i, int j) { return S->mat[i][j]; });
}

void psiblockscaled(matriz* PSI, int r0, int c0, const matriz* idx, const matriz* S, double x) {
  writeBlock(PSI, r0, c0, idx, S, [S, x](int i, int j) { return x * S->mat[i][j]; });
}

void psiblockweighted(matriz* PSI, int r0, int c0, const matriz* idx, const matriz* S,
                      const matriz* v) {
  writeBlock(PSI, r0, c0, idx, S, [S, v](int i, int j) { return S->mat[i][j] * v->mat[0][j]; });
}

void psiblockweighted2(matriz* PSI, int r0, int c0, const matriz* idx, const matriz* S,
                       const matriz* v, const matriz* w) {
  writeBlock(PSI, r0, c0, idx, S,
             [S, v, w](int i, int j) { return S->mat[i][j] * v->mat[0][j] * w->mat[0][j]; });
}

void rowscale(matriz* v, const matriz* M, int row, double x) {
  for (int j = 0; j < M->cols; ++j) v->mat[0][j] = x * M->mat[row][j];
}

// Fills only the cells whose derivative can be non-zero: a weight into one output has no effect on
// another output, and its cells there are not written. PSI must therefore arrive zeroed; later
// cycles can reuse it because they overwrite the same cells.
void ObsPsi(matriz* PSI, const NetUnits& u, const matriz* W2, const matriz* Zaug,
            const matriz* Yhat, const matriz* PHIaug) {
  const int H = u.H, O = u.O, I = u.I, N = Yhat->cols;
  MatrizPtr idx(mmake(N, 1)), d(mmake(1, N)), v(mmake(1, N)), e(mmake(H, N));
  // With O = 2, sample 3 starts at column 6 and its output 1 is column 7.
  for (int k = 0; k < N; ++k) idx->mat[k][0] = k * O;
  for (int j = 0; j < H; ++j)
    for (int k = 0; k < N; ++k) {
      const double z = Zaug->mat[j][k];
      e->mat[j][k] = u.hiddenTanh[j] ? 1.0 - z * z : 1.0;
    }
  const int w1Start = O * (H + 1);
  for (int o = 0; o < O; ++o) {
    for (int k = 0; k < N; ++k) {
      const double y = Yhat->mat[o][k];
      d->mat[0][k] = u.outputTanh[o] ? 1.0 - y * y : 1.0;
    }
    if (u.outputTanh[o])
      psiblockweighted(PSI, o * (H + 1), o, idx.get(), Zaug, d.get());
    else
      psiblock(PSI, o * (H + 1), o, idx.get(), Zaug);
    for (int j = 0; j < H; ++j) {
      // Chain rule for the input weights of unit j: output weight times the unit's slope, then
      // times the output's slope d and the input value.
      rowscale(v.get(), e.get(), j, W2->mat[o][j]);
      psiblockweighted2(PSI, w1Start + j * (I + 1), o, idx.get(), PHIaug, v.get(), d.get());
    }
  }
}

MatrizPtr ObsHinv(const matriz* PSI, const std::vector<int>& remaining, int O) {
  const int r = static_cast<int>(remaining.size());
  const int N = PSI->cols / O;
  MatrizPtr Hinv(mmake(r, r));
  mdiag(Hinv.get(), 1e6);
  MatrizPtr A(mmake(r, O)), S(mmake(O, O)), AS(mmake(r, O));
  double** h = Hinv->mat;
  for (int k = 0; k < N; ++k) {
    // A = Hinv·psi, S = I + psi'·Hinv·psi, Hinv -= A·S^-1·A'.
    for (int a = 0; a < r; ++a)
      for (int o = 0; o < O; ++o) {
        double s = 0.0;
        for (int b = 0; b < r; ++b) s += h[a][b] * PSI->mat[remaining[b]][k * O + o];
        A->mat[a][o] = s;
      }
    for (int o = 0; o < O; ++o)
      for (int q = 0; q < O; ++q) {
        double s = o == q ? 1.0 : 0.0;
        for (int a = 0; a < r; ++a) s += PSI->mat[remaining[a]][k * O + o] * A->mat[a][q];
        S->mat[o][q] = s;
      }
    MatrizPtr Sinv(Matrix::Inverse(S.get()));
    if (!Sinv) return nullptr;
    mmul(AS.get(), A.get(), Sinv.get());
    // Hinv is symmetric, so A' stands for psi'·Hinv and no second product with PSI is needed. The
    // update is made in place, which is why A and S must be finished first.
    for (int a = 0; a < r; ++a)
      for (int b = 0; b < r; ++b) {
        double s = 0.0;
        for (int o = 0; o < O; ++o) s += AS->mat[a][o] * A->mat[b][o];
        h[a][b] -= s;
      }
  }
  return Hinv;
}

namespace {

// Drops the indices `gone` from the state, with Hinv given as the already
// downdated r x r matrix (rows and columns of `gone` ignored).
void dropFromState(ObsState& state, const std::vector<int>& gone, const matriz* downdated) {
  const int r = static_cast<int>(state.remaining.size());
  // `gone` holds indices into state.remaining, not theta positions. Survivors are collected in
  // rising order, which keeps remaining ascending and in step with thetaR and the rows of Hinv.
  std::vector<bool> dropped(r, false);
  for (int a : gone) dropped[a] = true;
  std::vector<int> keep;
  for (int a = 0; a < r; ++a)
    if (!dropped[a]) keep.push_back(a);
  const int n = static_cast<int>(keep.size());
  MatrizPtr Hnew(n > 0 ? mmake(n, n) : nullptr);
  std::vector<int> remaining(n);
  std::vector<double> thetaR(n);
  for (int a = 0; a < n; ++a) {
    remaining[a] = state.remaining[keep[a]];
    thetaR[a] = state.thetaR[keep[a]];
    for (int b = 0; b < n; ++b) Hnew->mat[a][b] = downdated->mat[keep[a]][keep[b]];
  }
  state.remaining = std::move(remaining);
  state.thetaR = std::move(thetaR);
  if (n > 0) {
    state.Hinv = std::move(Hnew);
  } else {
    // Nothing remains: keep a 0 x 0 record that still owns its storage.
    matriz* empty = mmake(1, 1);
    empty->rows = 0;
    empty->cols = 0;
    state.Hinv.reset(empty);
  }
}

}  // namespace

// Picks the cheapest candidate, but a unit's last input weight is first repriced as a group and
// has to win again before it goes. The loop ends because each repricing marks one more index, and
// a marked index is removed when chosen.
ObsStepOutcome ObsRemovalStep(ObsState& state, const NetUnits& u) {
  const int r = static_cast<int>(state.remaining.size());
  if (r == 0 || !state.Hinv) return {ObsStepOutcome::Kind::Singular, {}};
  const int H = u.H;
  const int outBlock = u.O * (H + 1);
  double** h = state.Hinv->mat;
  std::vector<double> gamma(r), raw(r);
  for (int i = 0; i < r; ++i) {
    // raw is theta^2/Hinv_ii, the saliency without its constant factor 1/2, which does not affect
    // the order. A weight of 0.2 with Hinv_ii = 0.5 gives gamma 0.4 and raw 0.08.
    gamma[i] = state.thetaR[i] / h[i][i];
    raw[i] = gamma[i] * state.thetaR[i];
  }
  std::vector<bool> protectedWeight(r, false);
  for (int i = 0; i < r; ++i) {
    const int p = state.remaining[i];
    // The remainder modulo H + 1 is the hidden unit the output weight comes from; a remainder of H
    // is the bias, which is not protected. At a count of 1, removal would leave the unit without
    // any effect on the outputs.
    if (p < outBlock && p % (H + 1) < H && state.outputCount[p % (H + 1)] == 1)
      protectedWeight[i] = true;
  }
  auto effective = [&]() {
    // Protected weights go alone only when nothing else is left.
    const double zmax = *std::max_element(raw.begin(), raw.end());
    // Twice the largest saliency ranks protected weights behind the others: with 0.1, 0.4 and a
    // protected 0.05, the last one competes as 0.8. raw is read anew on each call, so a repriced
    // group shifts this rank too.
    std::vector<double> eff(raw);
    for (int i = 0; i < r; ++i)
      if (protectedWeight[i]) eff[i] = 2.0 * std::fabs(zmax);
    return eff;
  };
  std::vector<double> eff = effective();
  std::vector<bool> marked(r, false);

  while (true) {
    int f = 0;
    for (int i = 1; i < r; ++i)
      if (eff[i] < eff[f]) f = i;
    const int w = state.remaining[f];
    const int j = OwningUnit(u, w);
    // An output bias belongs to no hidden unit, so its removal changes neither count and j is not
    // used for it.
    const bool outputBias = w < outBlock && w % (H + 1) == H;
    const bool lastInput = w >= outBlock && state.inputCount[j] == 1;

    if (!lastInput) {
      ObsStepOutcome out;
      out.kind = ObsStepOutcome::Kind::Single;
      out.removed = {w};
      // theta_r -= gamma_f·Hinv(:, f); Hinv(K,K) -= Hinv(K,f)·Hinv(f,K)/Hinv_ff.
      const double hff = h[f][f];
      for (int a = 0; a < r; ++a) state.thetaR[a] -= gamma[f] * h[a][f];
      // The correction already brings this entry to theta_f - gamma_f·Hinv_ff = 0; the assignment
      // clears what rounding leaves.
      state.thetaR[f] = 0.0;
      MatrizPtr down(mmake(r, r));
      for (int a = 0; a < r; ++a)
        for (int b = 0; b < r; ++b) down->mat[a][b] = h[a][b] - h[a][f] * h[f][b] / hff;
      if (!outputBias) {
        if (w < outBlock)
          --state.outputCount[j];
        else
          --state.inputCount[j];
      }
      dropFromState(state, {f}, down.get());
      return out;
    }

    // The unit's last input weight: it leaves together with the unit's
    // remaining output weights, or not at all.
    std::vector<int> q;
    // Output weights of unit j that are already gone are not found in remaining, so q holds only
    // live indices, with f last.
    for (int o = 0; o < u.O; ++o) {
      const int p = o * (H + 1) + j;
      for (int a = 0; a < r; ++a)
        if (state.remaining[a] == p) q.push_back(a);
    }
    q.push_back(f);
    const int nq = static_cast<int>(q.size());
    MatrizPtr Hqq(mmake(nq, nq));
    for (int a = 0; a < nq; ++a)
      for (int b = 0; b < nq; ++b) Hqq->mat[a][b] = h[q[a]][q[b]];
    MatrizPtr HqqInv(Matrix::Inverse(Hqq.get()));
    if (!HqqInv) return {ObsStepOutcome::Kind::Singular, {}};
    // g solves Hinv(q,q)·g = theta_q. It serves both the joint saliency theta_q'·g and the
    // correction of the other weights.
    std::vector<double> g(nq, 0.0);
    for (int a = 0; a < nq; ++a)
      for (int b = 0; b < nq; ++b) g[a] += HqqInv->mat[a][b] * state.thetaR[q[b]];

    if (!marked[f]) {
      double zeta = 0.0;
      for (int a = 0; a < nq; ++a) zeta += state.thetaR[q[a]] * g[a];
      // The joint saliency replaces the single one at this index only. If another weight is now
      // cheaper, that one is removed and the group stays. Marks last for one call, so the next
      // call prices the group afresh.
      raw[f] = zeta;
      marked[f] = true;
      eff = effective();
      continue;
    }

    ObsStepOutcome out;
    out.kind = ObsStepOutcome::Kind::Group;
    for (int a : q) out.removed.push_back(state.remaining[a]);
    // theta_r -= Hinv(:, q)·g_q; Hinv(K,K) -= Hinv(K,q)·Hinv(q,q)^-1·Hinv(q,K).
    for (int a = 0; a < r; ++a) {
      double s = 0.0;
      for (int b = 0; b < nq; ++b) s += h[a][q[b]] * g[b];
      state.thetaR[a] -= s;
    }
    for (int a : q) state.thetaR[a] = 0.0;
    MatrizPtr HKq(mmake(r, nq));
    for (int a = 0; a < r; ++a)
      for (int b = 0; b < nq; ++b) {
        double s = 0.0;
        for (int c = 0; c < nq; ++c) s += h[a][q[c]] * HqqInv->mat[c][b];
        HKq->mat[a][b] = s;
      }
    MatrizPtr down(mmake(r, r));
    for (int a = 0; a < r; ++a)
      for (int b = 0; b < r; ++b) {
        double s = 0.0;
        for (int c = 0; c < nq; ++c) s += HKq->mat[a][c] * h[q[c]][b];
        down->mat[a][b] = h[a][b] - s;
      }
    --state.inputCount[j];
    state.outputCount[j] = 0;
    dropFromState(state, q, down.get());
    return out;
  }
}

namespace {

// Sum of squared errors of the network over PHIaug against Y.
double sumSquares(const NetUnits& u, const matriz* W1, const matriz* W2, const matriz* PHIaug,
                  const matriz* Y) {
  MatrizPtr Zaug(mmake(u.H + 1, PHIaug->cols)), Yhat(mmake(u.O, PHIaug->cols));
  ForwardPass(u, W1, W2, PHIaug, Zaug.get(), Yhat.get());
  double sse = 0.0;
  for (int o = 0; o < Y->rows; ++o)
    for (int k = 0; k < Y->cols; ++k) {
      const double e = Y->mat[o][k] - Yhat->mat[o][k];
      sse += e * e;
    }
  return sse;
}

void setColumn(matriz* weights, int column, const matriz* theta) {
  for (int p = 0; p < theta->rows; ++p) weights->mat[p][column] = theta->mat[p][0];
}

MatrizPtr zeroRecord(int rows, int cols) {
  MatrizPtr m(mmake(rows, cols));
  mzero(m.get());
  return m;
}

// The retraining's progress hook: asks the pruning callback whether to stop.
struct StopQuestion {
  void* context = nullptr;
  PruneCallback fn = nullptr;
  bool stopped = false;

  // A return of 0 means stop. The answer is latched: after a stop the callback is not asked again,
  // and later calls, from the trainer's hook or the pruning loop, get the same result.
  bool Ask() {
    if (!stopped && fn != nullptr &&
        fn(context, kPruneAskStop, 0, 0, nullptr, nullptr, nullptr, nullptr) == 0)
      stopped = true;
    return stopped;
  }
};

int AskStopDuringTraining(void* context, int, int, double, double, double, int* stop) {
  const bool stopped = static_cast<StopQuestion*>(context)->Ask();
  if (stop != nullptr) *stop = stopped ? 1 : 0;
  return 0;
}

}  // namespace

// Column r - 1 of each record belongs to the network with r weights left, so the records fill from
// right to left, and counts that a cycle passes over keep an error of 0.
int PruneOBS(const matriz* layout, matriz* W1, matriz* W2, const matriz* PHI, const matriz* Y,
             TrainerOptions& options, const param_poda& poda, const matriz* PHI2,
             const matriz* Y2, void* context, PruneCallback fn, std::vector<double>& cycleErrors,
             const ObsRemovalStepFn& removalStep) {
  const int H = W1->rows, I = W1->cols - 1, O = W2->rows, N = PHI->cols;
  const NetUnits u = MakeNetUnits(layout, H, O, I);
  const int P = u.P();
  const bool hasTest = PHI2 != nullptr && Y2 != nullptr;
  MatrizPtr PHIaug = AugmentWithOnes(PHI);
  MatrizPtr PHI2aug = hasTest ? AugmentWithOnes(PHI2) : nullptr;

  MatrizPtr theta(mmake(P, 1));
  PackTheta(theta.get(), W1, W2);
  ObsState state;
  // A weight of exactly 0 counts as already removed: it gets no entry and therefore no saliency.
  for (int p = 0; p < P; ++p)
    if (theta->mat[p][0] != 0.0) {
      state.remaining.push_back(p);
      state.thetaR.push_back(theta->mat[p][0]);
    }
  const int R0 = static_cast<int>(state.remaining.size());
  MatrizPtr trainErr = zeroRecord(1, R0), fpe = zeroRecord(1, R0);
  MatrizPtr testErr = hasTest ? zeroRecord(1, R0) : nullptr;
  MatrizPtr weights = zeroRecord(P, R0);
  if (R0 > 0) setColumn(weights.get(), R0 - 1, theta.get());
  MatrizPtr PSI = zeroRecord(P, O * N);
  MatrizPtr Zaug(mmake(H + 1, N)), Yhat(mmake(O, N));
  state.inputCount.assign(H, I + 1);
  state.outputCount.assign(H, O);

  auto report = [&](int done, int step) {
    if (fn != nullptr)
      fn(context, done, step, hasTest ? 1 : 0, trainErr.get(), testErr.get(), fpe.get(),
         weights.get());
  };

  StopQuestion question{context, fn};
  int status = 0;
  int r = R0;
  // With fewer than 2·O weights no cycle runs; only the final report is made and the status stays
  // 0.
  if (R0 >= 2 * O) {
    while (true) {
      if (hasTest)
        testErr->mat[0][r - 1] = sumSquares(u, W1, W2, PHI2aug.get(), Y2) / (2.0 * PHI2->cols);
      ForwardPass(u, W1, W2, PHIaug.get(), Zaug.get(), Yhat.get());
      double sse = 0.0;
      for (int o = 0; o < O; ++o)
        for (int k = 0; k < N; ++k) {
          const double e = Y->mat[o][k] - Yhat->mat[o][k];
          sse += e * e;
        }
      const double PI = sse / (2.0 * N);
      trainErr->mat[0][r - 1] = PI;
      ObsPsi(PSI.get(), u, W2, Zaug.get(), Yhat.get(), PHIaug.get());
      state.Hinv = ObsHinv(PSI.get(), state.remaining, O);
      // (N + r)/(N - r) has no meaning once the weights reach the samples.
      fpe->mat[0][r - 1] = r < N ? (N + r) * PI / (N - r) : std::numeric_limits<double>::quiet_NaN();
      if (!state.Hinv) {
        status = 2;
        break;
      }
      cycleErrors.push_back(PI);
      report(0, r);
      if (r <= 2 * O) break;
      if (question.Ask()) break;

      // At least one weight per cycle: 10 percent of 35 weights gives 3, and 10 percent of 5 still
      // gives 1.
      const int ks = static_cast<int>(std::floor(std::max(1.0, r * poda.percentual / 100.0)));
      int removedNow = 0;
      bool lastGroup = false;
      // ks is a target, not a cap: a group counts with all its weights, so the last removal may
      // pass it and may also take r below 2·O.
      while (removedNow < ks && r > 2 * O) {
        if (question.Ask()) break;
        const ObsStepOutcome out = removalStep(state, u);
        if (out.kind == ObsStepOutcome::Kind::Singular) {
          status = 2;
          break;
        }
        for (int p = 0; p < P; ++p) theta->mat[p][0] = 0.0;
        for (std::size_t a = 0; a < state.remaining.size(); ++a)
          theta->mat[state.remaining[a]][0] = state.thetaR[a];
        const int oldR = r;
        r = static_cast<int>(state.remaining.size());
        // A group skips several counts, and each column skipped gets this same network. From 20
        // weights a group of 3 leaves 17 and fills columns 16 to 18.
        for (int c = r - 1; c <= oldR - 2; ++c)
          if (c >= 0) setColumn(weights.get(), c, theta.get());
        removedNow += static_cast<int>(out.removed.size());
        lastGroup = out.kind == ObsStepOutcome::Kind::Group;
      }
      if (question.stopped) break;
      // After a singular step theta still holds the result of the last successful removal, or the
      // network the cycle began with.
      UnpackTheta(W1, W2, theta.get());
      // Exactly 2·O weights are still retrained and measured once more; below that the loop ends
      // without either.
      if (status == 2 || r < 2 * O) break;

      // Set before each retraining, so that every cycle starts from the same iteration limit and
      // the same lambda.
      options.maxiter = poda.iteracoes;
      options.lambda = 1.0;
      matriz* criteria = nullptr;
      TrainLevenbergMarquardt(criteria, options.maxiter, options.lambda, layout, W1, W2, PHI, Y,
                              options, &question, &AskStopDuringTraining);
      mfree(criteria);
      if (question.stopped) break;
      PackTheta(theta.get(), W1, W2);
      // The next saliencies must rest on the retrained values, not on those the removal step left.
      for (std::size_t a = 0; a < state.remaining.size(); ++a)
        state.thetaR[a] = theta->mat[state.remaining[a]][0];
      if (!lastGroup) setColumn(weights.get(), r - 1, theta.get());
    }
  }
  if (question.stopped) {
    DiagnosticWrite("\n\nNetwork prunning stopped.\n\n\n");
    return kPruneStopped;
  }
  report(1, r);
  DiagnosticWrite("\n\nNetwork prunning ended.\n\n\n");
  return status;
}

namespace aldrna {

namespace {

bool finiteOrAbsent(const NEWMAT::Matrix* m) { return m == nullptr || AllFinite(*m); }

}  // namespace

// Returns 1 for input it refuses, 3 for an exception, otherwise the status of PruneOBS. The
// pruning works on converted records, so the caller's matrices change only in the assignments near
// the end.
int obsprune(NEWMAT::Matrix& NetLayout, NEWMAT::Matrix& W1, NEWMAT::Matrix& W2,
             NEWMAT::Matrix& PHI, NEWMAT::Matrix& Y, tparms* opts, param_poda* poda,
             NEWMAT::Matrix* PHI2, NEWMAT::Matrix* Y2, NEWMAT::ColumnVector& result,
             void* context, PruneCallback fn, const ObsRemovalStepFn& removalStep) {
  try {
    if (opts == nullptr || poda == nullptr) return 1;
    if (Y.Ncols() != PHI.Ncols() || PHI.Ncols() == 0 || NetLayout.Nrows() != 2) return 1;
    const int H = CountUnits(NetLayout, 1);
    const int O = CountUnits(NetLayout, 2);
    if (H == 0 || O == 0 || W1.Ncols() == 0 || W2.Ncols() == 0) return 1;
    if (W1.Ncols() != PHI.Nrows() + 1 || W1.Nrows() != H || W2.Ncols() != H + 1 ||
        W2.Nrows() != O || Y.Nrows() != O)
      return 1;
    if ((PHI2 == nullptr) != (Y2 == nullptr)) return 1;
    if (PHI2 != nullptr && (PHI2->Ncols() != Y2->Ncols() || PHI2->Nrows() != PHI.Nrows() ||
                            Y2->Nrows() != O || PHI2->Ncols() == 0))
      return 1;
    // Written as a negated range so that a NaN percentage is refused as well.
    if (poda->iteracoes < 1 || !(poda->percentual >= 0.0 && poda->percentual <= 100.0)) return 1;
    if (!AllFinite(PHI) || !AllFinite(Y) || !finiteOrAbsent(PHI2) || !finiteOrAbsent(Y2)) return 1;
    if (!LayoutFits(NetLayout, W1, W2, PHI.Nrows(), O)) return 1;
    for (int o = 0; o < O; ++o) {
      const double code = NetLayout.element(1, o);
      if (code != 72.0 && code != 76.0) return 1;
    }

    MatrizPtr D(mmake(1, 1));
    D->mat[0][0] = 0.0;
    TrainerOptions options;
    options.infolevel = 0;
    options.maxiter = opts->maxiter;
    options.critmin = 0.0;
    options.critterm = 1e-7;
    options.gradterm = 1e-4;
    options.paramterm = 1e-3;
    // options only borrows this record, so D must stay alive until PruneOBS has returned.
    options.D = D.get();
    options.lambda = 1.0;

    MatrizPtr layout = ToMatriz(NetLayout), w1 = ToMatriz(W1), w2 = ToMatriz(W2),
              phi = ToMatriz(PHI), y = ToMatriz(Y);
    MatrizPtr phi2 = PHI2 != nullptr ? ToMatriz(*PHI2) : nullptr;
    MatrizPtr y2 = Y2 != nullptr ? ToMatriz(*Y2) : nullptr;
    std::vector<double> cycleErrors;
    const int status = PruneOBS(layout.get(), w1.get(), w2.get(), phi.get(), y.get(), options,
                                *poda, phi2.get(), y2.get(), context, fn, cycleErrors, removalStep);
    // A stopped run hands back nothing: the caller keeps its network.
    if (status == kPruneStopped) return status;

    // The results are built in locals first: an exception during the conversion leaves the
    // caller's network and result as they were.
    NEWMAT::ColumnVector res(static_cast<int>(cycleErrors.size()));
    for (std::size_t k = 0; k < cycleErrors.size(); ++k) res.element(static_cast<int>(k)) = cycleErrors[k];
    NEWMAT::Matrix w1New, w2New;
    FromMatriz(w1.get(), w1New);
    FromMatriz(w2.get(), w2New);
    result.CleanUp();
    result = res;
    W1 = w1New;
    W2 = w2New;
    return status;
  } catch (const RBD_COMMON::BaseException&) {
  } catch (const std::exception&) {
  } catch (...) {
  }
  return 3;
}

}  // namespace aldrna
