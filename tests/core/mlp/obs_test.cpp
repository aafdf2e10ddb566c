// Optimal-Brain-Surgeon pruning: PSI against central differences, the
// inverse Hessian and its downdates against Eigen, the irrelevant-input case
// end to end, the test set, FPE, argument checks and the singular stop.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <stdexcept>

#include "core/mlp/PruneOBS.h"
#include "core/mlp/TrainLevenbergMarquardt.h"
#include "core/mlp/netEval.h"
#include "mlpTestSupport.h"

namespace {

using namespace mlptest;

// Each test is also a leak check: TearDown runs after the locals of the test body are gone, so a
// matrix still alive then was never released.
class ObsTest : public ::testing::Test {
 protected:
  void SetUp() override { live_ = MatrixLiveCount(); }
  void TearDown() override { EXPECT_EQ(MatrizLiveDelta(), 0); }
  long MatrizLiveDelta() const { return MatrixLiveCount() - live_; }
  long live_ = 0;
  SinkCapture sink_;  // the retraining's start and end texts
};

// Copies of what one pruning callback handed over.
struct PruneCall {
  // The -1 values are never handed over, so a field that was not filled stands out.
  int done = -1, step = -1, hasTest = -1;
  bool testErrNull = true;
  Eigen::MatrixXd trainErr, testErr, fpe, weights;
};

struct PruneLog {
  std::vector<PruneCall> calls;
  // Copies the matrices into Eigen, so the tests can compare calls with each other after the
  // pruning has returned and its buffers no longer matter.
  static int Fn(void* context, int done, int step, int hasTest, matriz* trainErr, matriz* testErr,
                matriz* fpe, matriz* weights) {
    if (done == kPruneAskStop) return 1;  // only the reports are logged
    auto* self = static_cast<PruneLog*>(context);
    PruneCall c;
    c.done = done;
    c.step = step;
    c.hasTest = hasTest;
    // Kept as a flag of its own, because testErr stays an empty matrix when no test errors were
    // handed over.
    c.testErrNull = testErr == nullptr;
    c.trainErr = FromMatriz(trainErr);
    if (testErr != nullptr) c.testErr = FromMatriz(testErr);
    c.fpe = FromMatriz(fpe);
    c.weights = FromMatriz(weights);
    self->calls.push_back(c);
    return 1;
  }
};

TEST_F(ObsTest, PsiEqualsCentralDifferences) {
  MixedFixture f;
  MatrizPtr layout = ::ToMatriz(f.layout);
  const NetUnits u = MakeNetUnits(layout.get(), 3, 2, 3);
  MatrizPtr w1 = ToMatriz(f.W1), w2 = ToMatriz(f.W2), phi = ToMatriz(f.PHI);
  MatrizPtr phiAug = AugmentWithOnes(phi.get());
  // P is 8 output-layer weights plus 12 hidden-layer weights = 20. The 14 columns are 7 samples
  // times 2 outputs, with sample k and output o in column 2k + o.
  MatrizPtr zaug(mmake(4, 7)), yhat(mmake(2, 7)), psi(mmake(u.P(), 14));
  mzero(psi.get());
  ForwardPass(u, w1.get(), w2.get(), phiAug.get(), zaug.get(), yhat.get());
  // Reads the activations and outputs that ForwardPass has just written to zaug and yhat, so the
  // two calls cannot be swapped.
  ObsPsi(psi.get(), u, w2.get(), zaug.get(), yhat.get(), phiAug.get());
  const Eigen::VectorXd theta = Theta(f.W1, f.W2);
  // The truncation error of a central difference is of order h² = 1e-12 and its rounding error
  // about 1e-16 / h = 1e-10; both stay well below the tolerance of 1e-7.
  const double h = 1e-6;
  for (int p = 0; p < u.P(); ++p) {
    Eigen::VectorXd plus = theta, minus = theta;
    plus(p) += h;
    minus(p) -= h;
    // Outputs unpacks theta with W2 first, so p = 0 to 7 shifts an output-layer weight and p = 8
    // to 19 a hidden-layer weight. The weight that is exactly 0, at position 14, is checked like
    // the others.
    const Eigen::MatrixXd fd = (f.Outputs(plus) - f.Outputs(minus)) / (2 * h);
    for (int k = 0; k < 7; ++k)
      for (int o = 0; o < 2; ++o)
        EXPECT_NEAR(psi->mat[p][k * 2 + o], fd(o, k), 1e-7 * std::max(1.0, std::fabs(fd(o, k))))
            << "position " << p << " sample " << k << " output " << o;
  }
}

// The OBS algebra fixture: all hidden units tanh, N = 30, so PSI·PSI' has
// full rank on the remaining weights.
struct AlgebraFixture {
  MixedFixture f{30, 5};
  // Declared before u, which is built from it: members are initialised in the order of their
  // declaration.
  MatrizPtr layout = ::ToMatriz(Mat({{72, 72, 72}, {76, 72, 0}}));
  NetUnits u = MakeNetUnits(layout.get(), 3, 2, 3);
  MatrizPtr psi;
  ObsState state;
  Eigen::MatrixXd A;  // PSI_r·PSI_r' + 1e-6·I

  AlgebraFixture() {
    f.hidden = {72, 72, 72};
    MatrizPtr w1 = ToMatriz(f.W1), w2 = ToMatriz(f.W2), phi = ToMatriz(f.PHI);
    MatrizPtr phiAug = AugmentWithOnes(phi.get());
    MatrizPtr zaug(mmake(4, 30)), yhat(mmake(2, 30));
    psi.reset(mmake(u.P(), 60));
    mzero(psi.get());
    ForwardPass(u, w1.get(), w2.get(), phiAug.get(), zaug.get(), yhat.get());
    ObsPsi(psi.get(), u, w2.get(), zaug.get(), yhat.get(), phiAug.get());
    const Eigen::VectorXd theta = Theta(f.W1, f.W2);
    // Indices into the state are not weight positions. W1(1, 2) is exactly 0 and sits at position
    // 8 + 4 + 2 = 14, so it is left out and index 14 stands for position 15.
    for (int p = 0; p < u.P(); ++p)
      if (theta(p) != 0.0) {
        state.remaining.push_back(p);
        state.thetaR.push_back(theta(p));
      }
    const int r = static_cast<int>(state.remaining.size());
    Eigen::MatrixXd psiR(r, 60);
    for (int a = 0; a < r; ++a)
      for (int c = 0; c < 60; ++c) psiR(a, c) = psi->mat[state.remaining[a]][c];
    // Rebuilt here from the same rows of PSI, so the inverse from ObsHinv is checked against a
    // matrix that did not pass through the engine's inversion.
    A = psiR * psiR.transpose() + 1e-6 * Eigen::MatrixXd::Identity(r, r);
    state.Hinv = ObsHinv(psi.get(), state.remaining, 2);
    state.inputCount.assign(3, 4);
    state.outputCount.assign(3, 2);
  }

  // The set holds indices into the reduced matrix, not weight positions. The order of the kept
  // rows is preserved, as the comparison with the downdated inverse goes element by element.
  static Eigen::MatrixXd Without(const Eigen::MatrixXd& m, const std::set<int>& gone) {
    std::vector<int> keep;
    for (int a = 0; a < m.rows(); ++a)
      if (!gone.count(a)) keep.push_back(a);
    Eigen::MatrixXd out(keep.size(), keep.size());
    for (std::size_t a = 0; a < keep.size(); ++a)
      for (std::size_t b = 0; b < keep.size(); ++b) out(a, b) = m(keep[a], keep[b]);
    return out;
  }

  // Frobenius norm of the difference over that of the reference, so one limit serves whatever the
  // scale of the inverse.
  static double RelativeError(const matriz* got, const Eigen::MatrixXd& ref) {
    return (FromMatriz(got) - ref).norm() / ref.norm();
  }
};

TEST_F(ObsTest, InverseHessianAndItsDowndatesAgreeWithEigen) {
  {
    AlgebraFixture fx;
    ASSERT_NE(fx.state.Hinv, nullptr);
    EXPECT_LT(AlgebraFixture::RelativeError(fx.state.Hinv.get(), fx.A.inverse()), 1e-7);

    // A single removal: the weight of least saliency theta^2/[A^-1]_ii goes,
    // the others move to the minimum of the quadratic model with it at 0
    // (theta_K + A_KK^-1·A_Kf·theta_f),
    // and the downdate is the inverse without row and column f.
    const std::vector<int> before = fx.state.remaining;
    // A real copy, not just a Map: ObsRemovalStep changes thetaR in place, and the expected values
    // need the weights from before the step.
    const Eigen::VectorXd theta0 = Eigen::Map<const Eigen::VectorXd>(fx.state.thetaR.data(), before.size());
    const Eigen::MatrixXd Ainv = fx.A.inverse();
    Eigen::Index least = 0;
    theta0.cwiseProduct(theta0).cwiseQuotient(Ainv.diagonal()).minCoeff(&least);
    const ObsStepOutcome single = ObsRemovalStep(fx.state, fx.u);
    ASSERT_EQ(single.kind, ObsStepOutcome::Kind::Single);
    ASSERT_EQ(single.removed.size(), 1u);
    // The step reports weight positions, while A and theta0 are indexed by place in the remaining
    // list, so the position is looked up in the list as it was before the removal. A position not
    // in it would give before.size() and fail the next check.
    const int f = static_cast<int>(std::find(before.begin(), before.end(), single.removed[0]) - before.begin());
    EXPECT_EQ(f, least);
    {
      const std::set<int> gone{f};
      const Eigen::MatrixXd AKK = AlgebraFixture::Without(fx.A, gone);
      Eigen::VectorXd AKf(AKK.rows()), thetaK(AKK.rows());
      // k advances only for kept weights, and only after both vectors have been written at the
      // same k.
      for (int a = 0, k = 0; a < fx.A.rows(); ++a)
        if (a != f) {
          AKf(k) = fx.A(a, f);
          thetaK(k++) = theta0(a);
        }
      // Removing f means a deviation of -theta_f. Setting the model's gradient for the kept
      // weights to zero, A_KK·d - A_Kf·theta_f = 0, gives the correction d that is added here with
      // a plus sign.
      const Eigen::VectorXd expected = thetaK + AKK.lu().solve(AKf) * theta0(f);
      const Eigen::VectorXd got = Eigen::Map<const Eigen::VectorXd>(fx.state.thetaR.data(), expected.size());
      EXPECT_LT((got - expected).norm() / expected.norm(), 1e-6);
    }
    EXPECT_LT(AlgebraFixture::RelativeError(fx.state.Hinv.get(), AlgebraFixture::Without(fx.A, {f}).inverse()),
              1e-7);
    EXPECT_EQ(fx.state.remaining.size(), before.size() - 1);
  }
  {
    // A group: unit 0 with its last input weight W1(0, 0) (position 8) and
    // its two output weights (positions 0 and 4) small, everything else large.
    AlgebraFixture fx;
    // A fresh fixture, since the step in the first block has already changed its state. Only
    // thetaR and the counts are altered below; Hinv still belongs to fx.A, so the reference stays
    // valid.
    const int r = static_cast<int>(fx.state.remaining.size());
    std::set<int> q;
    for (int a = 0; a < r; ++a) {
      const int p = fx.state.remaining[a];
      const bool member = p == 0 || p == 4 || p == 8;
      // Squared, the weights are 1e-8 against 100, a factor of 1e10, so the diagonal of the
      // inverse does not decide which weights are least salient.
      fx.state.thetaR[a] = member ? 1e-4 : 10.0;
      // Holds reduced indices. They equal the positions 0, 4 and 8 here only because the first
      // position left out is 14.
      if (member) q.insert(a);
    }
    // One input weight left means that removing position 8 would leave unit 0 without inputs, so
    // its output weights have to go in the same step.
    fx.state.inputCount[0] = 1;
    fx.state.outputCount[0] = 1;
    const Eigen::VectorXd theta0 = Eigen::Map<const Eigen::VectorXd>(fx.state.thetaR.data(), r);
    const ObsStepOutcome group = ObsRemovalStep(fx.state, fx.u);
    ASSERT_EQ(group.kind, ObsStepOutcome::Kind::Group);
    {
      // The kept weights move to the minimum of the quadratic model with the
      // group at 0: theta_K + A_KK^-1·A_Kq·theta_q.
      std::vector<int> keep, gone(q.begin(), q.end());
      for (int a = 0; a < r; ++a)
        if (!q.count(a)) keep.push_back(a);
      Eigen::MatrixXd AKK(keep.size(), keep.size()), AKq(keep.size(), gone.size());
      Eigen::VectorXd thetaK(keep.size()), thetaQ(gone.size());
      for (std::size_t a = 0; a < keep.size(); ++a) {
        thetaK(a) = theta0(keep[a]);
        for (std::size_t b = 0; b < keep.size(); ++b) AKK(a, b) = fx.A(keep[a], keep[b]);
        for (std::size_t b = 0; b < gone.size(); ++b) AKq(a, b) = fx.A(keep[a], gone[b]);
      }
      for (std::size_t b = 0; b < gone.size(); ++b) thetaQ(b) = theta0(gone[b]);
      // The single-weight formula with a sum over the group: each removed weight pushes the kept
      // ones through its own column of A.
      const Eigen::VectorXd expected = thetaK + AKK.lu().solve(AKq * thetaQ);
      const Eigen::VectorXd got = Eigen::Map<const Eigen::VectorXd>(fx.state.thetaR.data(), expected.size());
      EXPECT_LT((got - expected).norm() / expected.norm(), 1e-6);
    }
    // Compared as sets, as the order within the group is not part of the check.
    EXPECT_EQ(std::set<int>(group.removed.begin(), group.removed.end()), (std::set<int>{0, 4, 8}));
    EXPECT_LT(AlgebraFixture::RelativeError(fx.state.Hinv.get(), AlgebraFixture::Without(fx.A, q).inverse()),
              1e-7);
    EXPECT_EQ(fx.state.outputCount[0], 0);
    EXPECT_EQ(fx.state.inputCount[0], 0);
  }
}

// The teacher with a third input that it ignores; the student starts with
// small input-3 weights and is trained to the damping limit.
struct IrrelevantInput {
  Teacher teacher;
  Eigen::MatrixXd phi, y, phi2, y2, W1, W2;
  NEWMAT::Matrix layout = Mat({{72, 72}, {76, 0}});

  IrrelevantInput() {
    std::mt19937 gen(31);
    phi = Uniform(3, 60, 0.2, 0.8, gen);
    // Computed from the first two inputs alone, so the third has no influence on the targets and
    // its best weights are 0.
    y = teacher.Outputs(phi.topRows(2));
    phi2 = Uniform(3, 20, 0.2, 0.8, gen);
    y2 = teacher.Outputs(phi2.topRows(2));
    Eigen::MatrixXd w1(2, 4);
    // The teacher's W1 with a third column of 0.05 and -0.05 inserted before the bias, which stays
    // last.
    w1 << 1.5, -0.8, 0.05, 0.3, -1.1, 1.7, -0.05, -0.4;
    TrainerOptions options;
    options.maxiter = 1000;
    // With the three thresholds at 0 the training is not cut short by a small improvement, which
    // would leave the input-3 weights too far from 0.
    options.critterm = options.gradterm = options.paramterm = 0;
    // Must outlive the training call, because the options hold only a pointer to it.
    MatrizPtr D(mmake(1, 1));
    D->mat[0][0] = 0;
    options.D = D.get();
    MatrizPtr l = ::ToMatriz(layout), a = ToMatriz(w1), b = ToMatriz(teacher.W2), x = ToMatriz(phi),
              t = ToMatriz(y);
    matriz* criteria = nullptr;
    int iterations = 0;
    double lambda = 0;
    TrainLevenbergMarquardt(criteria, iterations, lambda, l.get(), a.get(), b.get(), x.get(), t.get(),
                            options, nullptr, nullptr);
    // The last recorded criterion. With no rows the value is 1.0, which fails the precondition of
    // the test that uses it.
    finalCriterion = criteria->rows > 0 ? criteria->mat[criteria->rows - 1][0] : 1.0;
    // The trainer hands its record over to the caller; left unfreed, it would show up in the live
    // count at TearDown.
    mfree(criteria);
    // The weight matrices are trained in place, so a and b now hold the result.
    W1 = FromMatriz(a.get());
    W2 = FromMatriz(b.get());
  }
  double finalCriterion = 1.0;

  // neteval's crit / (2N) for the network in column `col` of a weights record.
  double Criterion(const Eigen::MatrixXd& weights, int col, const Eigen::MatrixXd& x,
                   const Eigen::MatrixXd& t) const {
    // Eleven weights: positions 0 to 2 are W2, positions 3 to 10 are the two rows of W1.
    Eigen::MatrixXd a(2, 4), b(1, 3);
    Untheta(weights.col(col), a, b);
    NEWMAT::Matrix l = layout, w1 = FromEigen(a), w2 = FromEigen(b), p = FromEigen(x), yy = FromEigen(t),
                   yhat, e;
    double crit = 0;
    // EXPECT rather than ASSERT, since a fatal assertion returns without a value and would not
    // compile in a function returning double.
    EXPECT_EQ(aldrna::neteval(l, w1, w2, p, yy, yhat, e, &crit), 0);
    return crit / (2.0 * x.cols());
  }
};

// Relative agreement; criteria of an exactly fitting network are rounding
// noise of the outputs (errors near 1e-16, criteria near 1e-32), which two
// forward passes need not reproduce, hence the absolute floor.
void ExpectClose(double got, double ref, double rel) {
  // For a reference of 1e-3 and rel = 1e-12 the relative part, 1e-15, decides; for a reference of
  // 1e-32 the floor of 1e-28 does.
  EXPECT_NEAR(got, ref, rel * std::fabs(ref) + 1e-28);
}

TEST_F(ObsTest, IrrelevantInputLeavesFirstAndUnitsLeaveAsGroups) {
  IrrelevantInput fx;
  // Preconditions for the order checked below: the input-3 weights must be practically 0 and the
  // fit practically exact, so that no other weight is cheaper to remove.
  ASSERT_LT(std::fabs(fx.W1(0, 2)), 1e-8);
  ASSERT_LT(std::fabs(fx.W1(1, 2)), 1e-8);
  ASSERT_LT(fx.finalCriterion, 1e-20);

  for (bool withTest : {false, true}) {
    SCOPED_TRACE(withTest ? "with test set" : "without test set");
    // Fresh copies for each pass, because obsprune leaves the pruned network in w1 and w2.
    NEWMAT::Matrix layout = fx.layout, w1 = FromEigen(fx.W1), w2 = FromEigen(fx.W2),
                   phi = FromEigen(fx.phi), y = FromEigen(fx.y), phi2 = FromEigen(fx.phi2),
                   y2 = FromEigen(fx.y2);
    tparms opts = ProgramOptions(77);
    param_poda poda{20, 0.0};
    NEWMAT::ColumnVector result;
    PruneLog log;
    ASSERT_EQ(aldrna::obsprune(layout, w1, w2, phi, y, &opts, &poda, withTest ? &phi2 : nullptr,
                               withTest ? &y2 : nullptr, result, &log, &PruneLog::Fn),
              0);
    // The caller's options must come back with the iteration limit they went in with.
    EXPECT_EQ(opts.maxiter, 77);
    ASSERT_GE(log.calls.size(), 3u);
    const PruneCall& last = log.calls.back();
    EXPECT_EQ(last.done, 1);

    // The final call is split off: it closes the run, and the checks per cycle apply only to the
    // reports before it.
    std::vector<PruneCall> cycles(log.calls.begin(), log.calls.end() - 1);
    EXPECT_EQ(cycles.front().step, 11);
    std::set<int> zerosSoFar;
    for (std::size_t c = 0; c < cycles.size(); ++c) {
      const PruneCall& call = cycles[c];
      // The step is the number of weights left, and a network with r weights is recorded in column
      // r - 1, so the full one with 11 sits in column 10.
      const int r = call.step;
      SCOPED_TRACE(r);
      EXPECT_EQ(call.done, 0);
      EXPECT_EQ(call.hasTest, withTest ? 1 : 0);
      EXPECT_EQ(call.testErrNull, !withTest);
      if (c > 0) {
        EXPECT_LT(r, cycles[c - 1].step);
      }
      // Column r-1 holds r weights, and zeros never come back.
      const Eigen::VectorXd col = call.weights.col(r - 1);
      std::set<int> zeros;
      for (int p = 0; p < 11; ++p)
        if (col(p) == 0.0) zeros.insert(p);
      EXPECT_EQ(11 - static_cast<int>(zeros.size()), r);
      for (int p : zerosSoFar) EXPECT_TRUE(zeros.count(p)) << p;
      zerosSoFar = zeros;
      // A unit's output weight (position j of W2) leaves only with its inputs.
      for (int j = 0; j < 2; ++j) {
        if (col(j) != 0.0) continue;
        // The inputs of unit j start at 3 + 4j, after the three weights of W2: positions 3 to 6
        // for unit 0 and 7 to 10 for unit 1.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(col(3 + 4 * j + i), 0.0) << "unit " << j;
      }
      // Where column r-1 holds the retrained network, the errors are its own.
      const bool retrainedColumn = c == 0 || cycles[c - 1].step - r == 1;
      if (retrainedColumn) {
        ExpectClose(call.trainErr(0, r - 1), fx.Criterion(call.weights, r - 1, fx.phi, fx.y), 1e-12);
        if (withTest) {
          ExpectClose(call.testErr(0, r - 1), fx.Criterion(call.weights, r - 1, fx.phi2, fx.y2), 1e-12);
        }
      }
    }
    // The first two removals are the two input-3 weights (positions 5 and 9).
    const Eigen::MatrixXd& weights = last.weights;
    // Column 9 holds the network with 10 weights. Either of the two may go first, as both are near
    // 0, so the test asks for exactly one. Position 5 is 3 + 2 and position 9 is 3 + 4 + 2.
    const int zeros10 = (weights(5, 9) == 0.0) + (weights(9, 9) == 0.0);
    EXPECT_EQ(zeros10, 1);
    for (int p = 0; p < 11; ++p)
      if (p != 5 && p != 9) {
        EXPECT_NE(weights(p, 9), 0.0) << p;
      }
    EXPECT_EQ(weights(5, 8), 0.0);
    EXPECT_EQ(weights(9, 8), 0.0);
    for (int p = 0; p < 11; ++p)
      if (p != 5 && p != 9) {
        EXPECT_NE(weights(p, 8), 0.0) << p;
      }

    ASSERT_EQ(result.Nrows(), static_cast<int>(cycles.size()));
    // The ColumnVector counts from 1, the list of cycles from 0.
    for (std::size_t c = 0; c < cycles.size(); ++c)
      EXPECT_EQ(result(static_cast<int>(c) + 1), cycles[c].trainErr(0, cycles[c].step - 1));

    // W1 and W2 hold the last network: the one the last cycle measured.
    const int rLast = cycles.back().step;
    NEWMAT::Matrix yhat, e;
    double crit = 0;
    ASSERT_EQ(aldrna::neteval(layout, w1, w2, phi, y, yhat, e, &crit), 0);
    // 120 is 2N for the 60 training samples, the same scaling as in the reported errors.
    ExpectClose(crit / 120.0, cycles.back().trainErr(0, rLast - 1), 1e-12);
    int nonzero = 0;
    for (int i = 1; i <= 2; ++i)
      for (int j = 1; j <= 4; ++j) nonzero += w1(i, j) != 0.0;
    for (int j = 1; j <= 3; ++j) nonzero += w2(1, j) != 0.0;
    EXPECT_EQ(nonzero, rLast);
  }
}

TEST_F(ObsTest, FpeIsNaNOnceTheWeightsReachTheSamples) {
  std::mt19937 gen(41);
  const Eigen::MatrixXd phi = Uniform(3, 8, 0.2, 0.8, gen);
  const Eigen::MatrixXd W1 = Uniform(2, 4, -1, 1, gen), W2 = Uniform(1, 3, -1, 1, gen);
  // The noise keeps the targets off the exact output of the starting network.
  const Eigen::MatrixXd y = Forward(W1, W2, phi, {72, 72}, {76}) + Uniform(1, 8, -0.05, 0.05, gen);
  NEWMAT::Matrix layout = Mat({{72, 72}, {76, 0}}), w1 = FromEigen(W1), w2 = FromEigen(W2),
                 p = FromEigen(phi), t = FromEigen(y);
  tparms opts = ProgramOptions(50);
  param_poda poda{20, 0.0};
  NEWMAT::ColumnVector result;
  PruneLog log;
  ASSERT_EQ(aldrna::obsprune(layout, w1, w2, p, t, &opts, &poda, nullptr, nullptr, result, &log,
                             &PruneLog::Fn),
            0);
  ASSERT_EQ(log.calls.front().step, 11);
  // Makes sure that the run got below 8 weights; otherwise the formula branch could be skipped
  // without notice.
  bool sawSmall = false;
  for (const PruneCall& c : log.calls) {
    if (c.done) continue;
    const int r = c.step;
    const double fpe = c.fpe(0, r - 1);
    // With 8 samples the denominator 8 - r is 0 at r = 8 and negative above it, so no meaningful
    // value exists there.
    if (r >= 8) {
      EXPECT_TRUE(std::isnan(fpe)) << r;
    } else {
      sawSmall = true;
      // At r = 7 this is 15/1, fifteen times the training error.
      EXPECT_DOUBLE_EQ(fpe, (8.0 + r) * c.trainErr(0, r - 1) / (8.0 - r)) << r;
    }
  }
  EXPECT_TRUE(sawSmall);
  const std::string ended = "\n\nNetwork prunning ended.\n\n\n";
  // Checked first because the sizes are unsigned: a shorter text would wrap the start index. Only
  // the tail is compared, as the retraining writes to the same sink.
  ASSERT_GE(sink_.text.size(), ended.size());
  EXPECT_EQ(sink_.text.substr(sink_.text.size() - ended.size()), ended);
}

struct PruneArgs {
  NEWMAT::Matrix layout, w1, w2, phi, y;
  NEWMAT::Matrix phi2, y2;
  bool givePhi2 = false, giveY2 = false;
  tparms opts = ProgramOptions(20);
  param_poda poda{20, 0.0};
  NEWMAT::ColumnVector result;
  PruneLog log;
  // The removal step can be replaced, which lets a test feed the cycle driver an outcome that is
  // hard to provoke with real data. The test set is passed only where its flag is set, each half
  // on its own.
  int Run(const ObsRemovalStepFn& step = ObsRemovalStep) {
    return aldrna::obsprune(layout, w1, w2, phi, y, &opts, &poda, givePhi2 ? &phi2 : nullptr,
                            giveY2 ? &y2 : nullptr, result, &log, &PruneLog::Fn, step);
  }
};

// A 3-4-1 network on noisy teacher data (21 weights).
PruneArgs Wide() {
  // The seed is fixed, so each call returns the same problem and weights copied from one instance
  // can serve as the reference for another.
  std::mt19937 gen(43);
  PruneArgs a;
  const Eigen::MatrixXd phi = Uniform(3, 40, 0.2, 0.8, gen);
  const Eigen::MatrixXd W1 = Uniform(4, 4, -1, 1, gen), W2 = Uniform(1, 5, -1, 1, gen);
  a.layout = Mat({{72, 72, 72, 72}, {76, 0, 0, 0}});
  a.w1 = FromEigen(W1);
  a.w2 = FromEigen(W2);
  a.phi = FromEigen(phi);
  a.y = FromEigen(Forward(W1, W2, phi, {72, 72, 72, 72}, {76}) + Uniform(1, 40, -0.02, 0.02, gen));
  // The training data doubles as a valid test set, inactive until a case sets the flags, so that a
  // case can spoil just one property of it.
  a.phi2 = a.phi;
  a.y2 = a.y;
  return a;
}

TEST_F(ObsTest, ArgumentsAndRemovalShares) {
  struct Case {
    const char* name;
    std::function<void(PruneArgs&)> spoil;
  };
  const std::vector<Case> rejected = {
      {"cols(Y) != cols(PHI)", [](PruneArgs& a) { a.y = a.y.Columns(1, 10); }},
      {"PHI2 without Y2", [](PruneArgs& a) { a.givePhi2 = true; }},
      {"Y2 without PHI2", [](PruneArgs& a) { a.giveY2 = true; }},
      {"PHI2 of other rows",
       [](PruneArgs& a) {
         a.givePhi2 = a.giveY2 = true;
         a.phi2 = a.phi.Rows(1, 2);
       }},
      {"percentual 150", [](PruneArgs& a) { a.poda.percentual = 150; }},
      {"iteracoes 0", [](PruneArgs& a) { a.poda.iteracoes = 0; }},
      {"NaN in Y2",
       [](PruneArgs& a) {
         a.givePhi2 = a.giveY2 = true;
         a.y2(1, 3) = std::numeric_limits<double>::quiet_NaN();
       }},
      {"hidden unit without a code", [](PruneArgs& a) { a.layout = Mat({{72, 72, 72, 72}, {76, 0, 0, 0}}) , a.layout(1, 2) = 99; }},
  };
  for (const Case& c : rejected) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, so that one defect does not carry over into the next.
    PruneArgs a = Wide();
    c.spoil(a);
    const NEWMAT::Matrix w1 = a.w1, w2 = a.w2;
    // Rejection comes before any work: code 1, no callback at all and both weight matrices bitwise
    // as they were.
    EXPECT_EQ(a.Run(), 1);
    EXPECT_TRUE(a.log.calls.empty());
    EXPECT_TRUE(Same(a.w1, w1));
    EXPECT_TRUE(Same(a.w2, w2));
  }

  // Fewer than 2·O weights: only the final callback.
  PruneArgs tiny;
  tiny.layout = Mat({{72}, {76}});
  // One of the four weights is nonzero, below the limit of 2·1 = 2, so no cycle runs.
  tiny.w1 = Mat({{0, 0}});
  tiny.w2 = Mat({{0, 0.5}});
  tiny.phi = Mat({{0.2, 0.4, 0.6}});
  tiny.y = Mat({{0.1, 0.5, 0.9}});
  ASSERT_EQ(tiny.Run(), 0);
  ASSERT_EQ(tiny.log.calls.size(), 1u);
  const PruneCall& only = tiny.log.calls[0];
  EXPECT_EQ(only.done, 1);
  EXPECT_EQ(only.step, 1);
  // The 0 shows that nothing was measured: the constant output 0.5 misses the targets by 0.4, 0
  // and 0.4, which would give 0.32 / 6, about 0.053.
  EXPECT_EQ(only.trainErr(0, 0), 0.0);
  EXPECT_EQ(only.fpe(0, 0), 0.0);
  // In theta order W2 comes first, so the only nonzero weight, the output bias, is at position 1.
  EXPECT_EQ(only.weights.col(0), (Eigen::VectorXd(4) << 0, 0.5, 0, 0).finished());

  // Shares removed per cycle.
  for (double pct : {0.0, 20.0}) {
    SCOPED_TRACE(pct);
    PruneArgs a = Wide();
    a.poda.percentual = pct;
    ASSERT_EQ(a.Run(), 0);
    // Compares neighbouring cycle reports; the bound c + 1 leaves out the final call, which is not
    // a cycle.
    for (std::size_t c = 1; c + 1 < a.log.calls.size(); ++c) {
      const int before = a.log.calls[c - 1].step, after = a.log.calls[c].step;
      const int removed = before - after;
      if (pct == 0.0) {
        // One weight, or one unit: its last input weight and its output weight.
        EXPECT_TRUE(removed == 1 || removed == 2) << before;
      } else {
        // From 21 weights at least floor(21/5) = 4 must go; from 4 weights the share is 0.8 and
        // the minimum of 1 applies. More is allowed, since a unit leaves as a whole.
        EXPECT_GE(removed, static_cast<int>(std::floor(std::max(1.0, before / 5.0)))) << before;
      }
    }
  }
}

TEST_F(ObsTest, SingularGroupBlockStopsWithValidRecords) {
  // theta_r = (0.3, 0.4): the output weight of the single hidden unit
  // (position 0) and its last input weight (position 2).
  MatrizPtr layout = ::ToMatriz(Mat({{72}, {76}}));
  const NetUnits u = MakeNetUnits(layout.get(), 1, 1, 1);
  ObsState state;
  state.remaining = {0, 2};
  state.thetaR = {0.3, 0.4};
  state.Hinv.reset(mmake(2, 2));
  mdiag(state.Hinv.get(), 1e-7);
  state.inputCount = {1};
  state.outputCount = {1};
  const ObsStepOutcome out = ObsRemovalStep(state, u);
  EXPECT_EQ(out.kind, ObsStepOutcome::Kind::Singular);
  // A step that ends as Singular must leave the state as it found it: the list, the weights, the
  // inverse and both counts.
  EXPECT_EQ(state.remaining, (std::vector<int>{0, 2}));
  EXPECT_EQ(state.thetaR, (std::vector<double>{0.3, 0.4}));
  EXPECT_EQ(state.Hinv->mat[0][0], 1e-7);
  EXPECT_EQ(state.Hinv->mat[0][1], 0.0);
  EXPECT_EQ(state.inputCount, std::vector<int>{1});
  EXPECT_EQ(state.outputCount, std::vector<int>{1});

  // The cycle driver handed that outcome: final callback, network as before.
  PruneArgs a = Wide();
  const NEWMAT::Matrix w1 = a.w1, w2 = a.w2;
  // Code 2 marks a run stopped by a singular step. The replacement returns that outcome at once,
  // so the first cycle is reported and no weight is removed.
  EXPECT_EQ(a.Run([](ObsState&, const NetUnits&) { return ObsStepOutcome{ObsStepOutcome::Kind::Singular, {}}; }),
            2);
  ASSERT_EQ(a.log.calls.size(), 2u);
  EXPECT_EQ(a.log.calls[0].done, 0);
  EXPECT_EQ(a.log.calls[1].done, 1);
  // Still all 21 weights, so the final report repeats the records of the first one, with the
  // network in column 20.
  EXPECT_EQ(a.log.calls[1].step, 21);
  EXPECT_EQ(a.log.calls[1].trainErr, a.log.calls[0].trainErr);
  // Shows that the error was really measured; two records full of zeros would pass the equality
  // above as well.
  EXPECT_GT(a.log.calls[1].trainErr(0, 20), 0.0);
  EXPECT_EQ(a.log.calls[1].weights, a.log.calls[0].weights);
  EXPECT_TRUE(Same(a.w1, w1));
  EXPECT_TRUE(Same(a.w2, w2));

  // A failure inside the pruning: code 3, no final callback, nothing changed.
  PruneArgs b = Wide();
  // The exception is turned into a return code instead of reaching the caller. The report of the
  // first cycle precedes the removal step, so one call is logged.
  EXPECT_EQ(b.Run([](ObsState&, const NetUnits&) -> ObsStepOutcome { throw std::runtime_error("x"); }), 3);
  ASSERT_EQ(b.log.calls.size(), 1u);
  EXPECT_EQ(b.log.calls[0].done, 0);
  // The reference is the copy taken from a, valid here because Wide builds identical networks.
  EXPECT_TRUE(Same(b.w1, w1));
  EXPECT_TRUE(Same(b.w2, w2));
}

}  // namespace
