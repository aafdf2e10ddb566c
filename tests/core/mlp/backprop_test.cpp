// Backpropagation: gradients against central differences, pass counting and
// stops, momentum, learning the teacher, and failures that must not look
// like trained weights.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/mlp/TrainBackprop.h"
#include "core/mlp/netEval.h"
#include "core/mlp/training.h"
#include "mlpTestSupport.h"

namespace {

using namespace mlptest;

// SetUp notes how many matrices are alive and TearDown expects the same number, so a test that
// passes its own checks still fails if a matrix is leaked.
class BackpropTest : public ::testing::Test {
 protected:
  void SetUp() override { live_ = MatrixLiveCount(); }
  void TearDown() override { EXPECT_EQ(MatrixLiveCount(), live_); }
  long live_ = 0;
};

// Central difference of f along every element of W (W1 or W2 of theta).
Eigen::MatrixXd Descent(const MixedFixture& f, bool layer2,
                        const std::function<double(const Eigen::VectorXd&)>& halfSse) {
  const Eigen::MatrixXd& W = layer2 ? f.W2 : f.W1;
  // Theta holds W2 row by row and then W1, so the entries of W1 start at W2.size().
  const int offset = layer2 ? 0 : static_cast<int>(f.W2.size());
  const Eigen::VectorXd theta = Theta(f.W1, f.W2);
  const double h = 1e-6;
  Eigen::MatrixXd g(W.rows(), W.cols());
  for (int i = 0; i < W.rows(); ++i)
    for (int j = 0; j < W.cols(); ++j) {
      const int p = offset + i * static_cast<int>(W.cols()) + j;
      Eigen::VectorXd plus = theta, minus = theta;
      plus(p) += h;
      minus(p) -= h;
      // Negated because the engine's gradients are descent directions, the ones added to the
      // weights: G = -d(SSE/2)/dW.
      g(i, j) = -(halfSse(plus) - halfSse(minus)) / (2 * h);
    }
  return g;
}

// The tolerance is relative for derivatives above 1 in size and a flat 1e-6 below, so entries near
// zero don't ask for more digits than a difference quotient has.
void ExpectNearFd(const matriz* G, const Eigen::MatrixXd& fd) {
  for (int i = 0; i < fd.rows(); ++i)
    for (int j = 0; j < fd.cols(); ++j)
      EXPECT_NEAR(G->mat[i][j], fd(i, j), 1e-6 * std::max(1.0, std::fabs(fd(i, j))))
          << i << "," << j;
}

TEST_F(BackpropTest, GradientsEqualCentralDifferences) {
  MixedFixture f;
  MatrizPtr layout = ::ToMatriz(f.layout);
  const NetUnits u = MakeNetUnits(layout.get(), 3, 2, 3);
  MatrizPtr w1 = ToMatriz(f.W1), w2 = ToMatriz(f.W2), phi = ToMatriz(f.PHI), y = ToMatriz(f.Y);
  MatrizPtr phiAug = AugmentWithOnes(phi.get());
  // Sizes for 3 inputs, 3 hidden units, 2 outputs and 7 samples; the fourth row of zaug and the
  // fourth column of g1 and g2 belong to the bias.
  MatrizPtr zaug(mmake(4, 7)), yhat(mmake(2, 7)), g1(mmake(3, 4)), g2(mmake(2, 4));
  const double sse = BackpropBatchGradient(u, w1.get(), w2.get(), phiAug.get(), y.get(), zaug.get(),
                                           yhat.get(), g1.get(), g2.get());
  // The batch call returns the full sum of squares, while the gradients are those of half of it.
  EXPECT_NEAR(sse / 2, f.HalfSse(Theta(f.W1, f.W2)), 1e-14);
  auto all = [&](const Eigen::VectorXd& t) { return f.HalfSse(t); };
  ExpectNearFd(g2.get(), Descent(f, true, all));
  ExpectNearFd(g1.get(), Descent(f, false, all));

  // The first sample alone.
  BackpropSampleGradient(u, w1.get(), w2.get(), phi.get(), y.get(), 0, g1.get(), g2.get());
  auto first = [&](const Eigen::VectorXd& t) {
    return 0.5 * (f.Y.col(0) - f.Outputs(t).col(0)).squaredNorm();
  };
  ExpectNearFd(g2.get(), Descent(f, true, first));
  ExpectNearFd(g1.get(), Descent(f, false, first));
}

// Arguments and results of one training call in one place: training rewrites w1, w2, pi and
// opts.maxiter, which then holds the number of counted passes.
struct TrainRun {
  NEWMAT::Matrix layout, w1, w2, phi, y;
  tparms opts;
  NEWMAT::ColumnVector pi;
  CallbackLog log;
  int rc = -1;
};

// setup runs after the defaults are in place and directly before the call, so a test overrides
// just what it is about. metodo 2 trains by batch, 3 per sample.
TrainRun Train(const TeacherProblem& t, int metodo, const std::function<void(TrainRun&)>& setup) {
  TrainRun run;
  run.layout = t.teacher.layout;
  run.w1 = FromEigen(t.w1Start);
  run.w2 = FromEigen(t.w2Start);
  run.phi = FromEigen(t.phi);
  run.y = FromEigen(t.y);
  run.opts = ProgramOptions(100);
  run.opts.eta = 0.01;
  setup(run);
  run.rc = aldrna::training(run.layout, run.w1, run.w2, run.phi, run.y, &run.opts, run.pi, metodo,
                            &run.log, &CallbackLog::Fn);
  return run;
}

TEST_F(BackpropTest, PassCountsAndStops) {
  TeacherProblem t;
  const NEWMAT::Matrix w1Start = FromEigen(t.w1Start), w2Start = FromEigen(t.w2Start);
  double startCriterion = 0;
  {
    NEWMAT::Matrix layout = t.teacher.layout, w1 = w1Start, w2 = w2Start, phi = FromEigen(t.phi),
                   y = FromEigen(t.y), yhat, e;
    aldrna::neteval(layout, w1, w2, phi, y, yhat, e, &startCriterion);
    // neteval gives the plain sum of squares; training's criterion is that sum divided by twice
    // the sample count.
    startCriterion /= 2.0 * t.phi.cols();
  }
  for (int metodo : {2, 3}) {
    SCOPED_TRACE(metodo == 2 ? "batch" : "per sample");
    // Reference: exactly one pass of weight changes.
    const TrainRun one = Train(t, metodo, [](TrainRun& r) { r.opts.maxiter = 1; });
    ASSERT_EQ(one.rc, 0);
    EXPECT_EQ(one.opts.maxiter, 1);
    EXPECT_EQ(one.pi.Nrows(), 1);

    // With no pass allowed, the weights stay as they were, the callback is never called and pi
    // ends up empty.
    const TrainRun none = Train(t, metodo, [](TrainRun& r) { r.opts.maxiter = 0; });
    EXPECT_EQ(none.rc, 0);
    EXPECT_EQ(none.opts.maxiter, 0);
    EXPECT_EQ(none.pi.Nrows(), 0);
    EXPECT_TRUE(none.log.criteria.empty());
    EXPECT_TRUE(Same(none.w1, w1Start));
    EXPECT_TRUE(Same(none.w2, w2Start));

    // The first criterion is already under this limit, but the pass that finds this out has
    // changed the weights: they equal those of one pass, although the count is 0 and pi is empty.
    const TrainRun below = Train(t, metodo, [&](TrainRun& r) { r.opts.critmin = 2 * startCriterion; });
    EXPECT_EQ(below.rc, 0);
    EXPECT_EQ(below.opts.maxiter, 0);
    EXPECT_EQ(below.pi.Nrows(), 0);
    EXPECT_EQ(below.log.iterations, std::vector<int>{0});
    // The batch criterion is that of the weights before the pass's change.
    if (metodo == 2) {
      EXPECT_NEAR(below.log.criteria[0], startCriterion, 1e-15);
    }
    EXPECT_TRUE(Same(below.w1, one.w1));
    EXPECT_TRUE(Same(below.w2, one.w2));

    // A stop requested at iteration 0 leaves the same state: the change of that pass is kept but
    // not counted.
    const TrainRun stopped = Train(t, metodo, [](TrainRun& r) { r.log.stopAt = 0; });
    EXPECT_EQ(stopped.opts.maxiter, 0);
    EXPECT_TRUE(Same(stopped.w1, one.w1));
    EXPECT_TRUE(Same(stopped.w2, one.w2));

    // Momentum memories start at 0: dW = (1 - alph)·eta·G on the first change.
    const TrainRun half = Train(t, metodo, [](TrainRun& r) {
      r.opts.maxiter = 1;
      r.opts.alpha = 0.5;
    });
    // Only batch makes a single change per pass. Per sample, the memories are no longer 0 after
    // the first sample, so the whole pass isn't simply half as large.
    if (metodo == 2) {
      const Eigen::MatrixXd full = ToEigen(one.w1) - t.w1Start;
      const Eigen::MatrixXd got = ToEigen(half.w1) - t.w1Start;
      EXPECT_LT((got - 0.5 * full).norm(), 1e-9 * (0.5 * full).norm());
      const Eigen::MatrixXd full2 = ToEigen(one.w2) - t.w2Start;
      const Eigen::MatrixXd got2 = ToEigen(half.w2) - t.w2Start;
      EXPECT_LT((got2 - 0.5 * full2).norm(), 1e-9 * (0.5 * full2).norm());
    }

    // Every weight takes part, exact zeros included.
    const TrainRun zero = Train(t, metodo, [](TrainRun& r) {
      r.w1(2, 1) = 0.0;
      r.opts.maxiter = 1;
    });
    EXPECT_NE(zero.w1(2, 1), 0.0);
  }
}

TEST_F(BackpropTest, PerSampleStopsWhenTheCriterionStallsOrRises) {
  TeacherProblem t;
  // With eta = 0 no weight moves, so the second criterion equals the first and the missing fall
  // ends the run after one counted pass.
  const TrainRun still = Train(t, 3, [](TrainRun& r) { r.opts.eta = 0.0; });
  EXPECT_EQ(still.rc, 0);
  EXPECT_EQ(still.opts.maxiter, 1);
  EXPECT_EQ(still.pi.Nrows(), 1);
  EXPECT_TRUE(Same(still.w1, FromEigen(t.w1Start)));

  const TrainRun fast = Train(t, 3, [](TrainRun& r) {
    r.opts.eta = 5.0;
    r.opts.maxiter = 1000;
  });
  ASSERT_EQ(fast.rc, 0);
  const std::vector<double>& c = fast.log.criteria;
  ASSERT_GE(c.size(), 2u);
  const std::size_t last = c.size() - 1;
  // Every fall but the last must exceed 1e-7, or the run should have ended earlier.
  for (std::size_t l = 1; l < last; ++l) EXPECT_GT(c[l - 1] - c[l], 1e-7) << l;
  // Written as a negated > so that a NaN as last criterion also counts as a reason to stop.
  EXPECT_FALSE(c[last - 1] - c[last] > 1e-7);
  // The pass that triggers the stop is reported but not counted: 4 logged criteria mean 3 passes
  // and 3 entries in pi.
  EXPECT_EQ(fast.opts.maxiter, static_cast<int>(last));
  EXPECT_EQ(fast.pi.Nrows(), static_cast<int>(last));
}

TEST_F(BackpropTest, BatchAtTheTeacherStopsOnlyAtPassTwo) {
  TeacherProblem t;
  // Starting at the solution, the criterion is zero up to rounding and has nothing left to fall by
  // at pass 1, yet batch training goes on to pass 2. That gives three reports but a count of 2.
  const TrainRun exact = Train(t, 2, [&](TrainRun& r) {
    r.w1 = FromEigen(t.teacher.W1);
    r.w2 = FromEigen(t.teacher.W2);
    r.opts.maxiter = 50;
  });
  EXPECT_EQ(exact.opts.maxiter, 2);
  ASSERT_EQ(exact.pi.Nrows(), 2);
  EXPECT_LT(exact.pi(1), 1e-20);
  EXPECT_LT(exact.pi(2), 1e-20);
  EXPECT_EQ(exact.log.iterations, (std::vector<int>{0, 1, 2}));
}

TEST_F(BackpropTest, BatchLearnsTheTeacher) {
  TeacherProblem t;
  const TrainRun run = Train(t, 2, [](TrainRun& r) {
    r.opts.eta = 0.01;
    r.opts.alpha = 0.0;
    r.opts.maxiter = 5000;
  });
  ASSERT_EQ(run.rc, 0);
  // Fewer passes than allowed shows that a stopping rule ended the run, not the limit.
  EXPECT_LT(run.opts.maxiter, 5000);
  EXPECT_LT(run.log.criteria.back(), 1e-4);
}

TEST_F(BackpropTest, DivergingWeightsAreAFailure) {
  TeacherProblem t;
  TrainRun run;
  // setup is the last step before the call, so the copies taken in it are exactly what a failed
  // training must hand back.
  const TrainRun diverged = Train(t, 2, [&](TrainRun& r) {
    r.opts.eta = 1e3;
    r.opts.maxiter = 5000;
    run.w1 = r.w1;
    run.w2 = r.w2;
    run.pi = r.pi;
    run.opts = r.opts;
  });
  EXPECT_EQ(diverged.rc, 2);
  EXPECT_TRUE(Same(diverged.w1, run.w1));
  EXPECT_TRUE(Same(diverged.w2, run.w2));
  EXPECT_TRUE(Same(diverged.pi, run.pi));
  // Covers maxiter too: it must still read 5000, not the number of passes made before the failure.
  EXPECT_EQ(std::memcmp(&diverged.opts, &run.opts, sizeof run.opts), 0);
}

}  // namespace
