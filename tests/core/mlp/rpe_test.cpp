// Recursive prediction error: psi against central differences, the constant
// trace rule, learning the teacher in all three variants, stops, initial
// weights, and failures that must leave the caller's arguments untouched.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>

#include "core/mlp/TrainRecursivePredictionError.h"
#include "core/mlp/netEval.h"
#include "core/mlp/training.h"
#include "mlpTestSupport.h"

namespace {

using namespace mlptest;

// Locals of a test body are destroyed before TearDown runs, so the count must be back at its SetUp
// value. A matrix that training leaves allocated, even on a failing path, fails the test that
// caused it.
class RpeTest : public ::testing::Test {
 protected:
  void SetUp() override { live_ = MatrixLiveCount(); }
  void TearDown() override { EXPECT_EQ(MatrixLiveCount(), live_); }
  long live_ = 0;
};

TEST_F(RpeTest, PsiEqualsCentralDifferencesAtEverySample) {
  MixedFixture f;
  MatrizPtr layout = ::ToMatriz(f.layout);
  const NetUnits u = MakeNetUnits(layout.get(), 3, 2, 3);
  const NEWMAT::Matrix w1 = FromEigen(f.W1), w2 = FromEigen(f.W2), phi = FromEigen(f.PHI);
  const Eigen::VectorXd theta = Theta(f.W1, f.W2);
  // With this step the truncation error of a central difference is of order h squared, 1e-12, and
  // its rounding error about 1e-16 / 1e-6 = 1e-10. Both stay well under the 1e-7 allowed below.
  const double h = 1e-6;
  NEWMAT::ColumnVector out;
  NEWMAT::Matrix psi;
  for (int t = 0; t < 7; ++t) {
    RpeSample(u, w1, w2, phi, t, out, psi);
    ASSERT_EQ(psi.Nrows(), u.P());
    ASSERT_EQ(psi.Ncols(), 2);
    // Row p of psi must describe the same weight as entry p of theta, so this loop also pins the
    // order in which the two number the weights.
    for (int p = 0; p < u.P(); ++p) {
      Eigen::VectorXd plus = theta, minus = theta;
      plus(p) += h;
      minus(p) -= h;
      const Eigen::VectorXd fd = (f.Outputs(plus).col(t) - f.Outputs(minus).col(t)) / (2 * h);
      // The bound is relative for derivatives above 1 and absolute below: a derivative of 20 may
      // differ by 2e-6, one of 0.01 by 1e-7.
      for (int o = 0; o < 2; ++o)
        EXPECT_NEAR(psi.element(p, o), fd(o), 1e-7 * std::max(1.0, std::fabs(fd(o))))
            << "sample " << t << " position " << p << " output " << o;
    }
  }
}

TEST_F(RpeTest, ConstantTraceKeepsTheTraceOfP) {
  MixedFixture f;
  MatrizPtr layout = ::ToMatriz(f.layout);
  const NetUnits u = MakeNetUnits(layout.get(), 3, 2, 3);
  NEWMAT::Matrix w1 = FromEigen(f.W1), w2 = FromEigen(f.W2), phi = FromEigen(f.PHI);
  tparms opts = ProgramOptions(1);
  std::strcpy(opts.method, "ct");
  const RpeSettings s = RpeSettingsFrom(opts);
  const int r = u.P();
  NEWMAT::Matrix P(r, r);
  P = 0.0;
  for (int k = 0; k < r; ++k) P.element(k, k) = RpeInitialScale(s);
  NEWMAT::ColumnVector thetaR(r), out, E(2);
  const Eigen::VectorXd theta = Theta(f.W1, f.W2);
  for (int k = 0; k < r; ++k) thetaR.element(k) = theta(k);
  NEWMAT::Matrix psi;
  // This is the trace of a matrix scaled to trace alpha_max - alpha_min with alpha_min then added
  // to each of its r diagonal entries. With r = 10, alpha_max = 1 and alpha_min = 0.001 it would
  // be 0.999 + 0.01 = 1.009.
  const double expected = opts.alpha_max - opts.alpha_min + r * opts.alpha_min;
  // P and thetaR carry over from sample to sample, but w1 and w2 are not refreshed from thetaR.
  // The trace rule has to hold whatever psi and E are, so the starting weights serve for all seven
  // samples.
  for (int t = 0; t < 7; ++t) {
    RpeSample(u, w1, w2, phi, t, out, psi);
    for (int o = 0; o < 2; ++o) E.element(o) = f.Y(o, t) - out.element(o);
    RpeUpdate(s, P, psi, E, thetaR);
    EXPECT_NEAR(P.Trace(), expected, 1e-12 * expected) << t;
  }
}

struct RpeRun {
  NEWMAT::Matrix layout, w1, w2, phi, y;
  tparms opts;
  NEWMAT::ColumnVector pi;
  CallbackLog log;
  // No test expects -1, so a run whose code was never assigned cannot pass for a success or for an
  // expected failure.
  int rc = -1;
};

// Builds fresh arguments from the problem, trains once and returns the arguments as training left
// them. The setup callback runs after the defaults and directly before the call, so it can
// override them and also sees exactly what training receives.
RpeRun TrainRpe(const TeacherProblem& t, int metodo, const std::function<void(RpeRun&)>& setup) {
  RpeRun run;
  run.layout = t.teacher.layout;
  run.w1 = FromEigen(t.w1Start);
  run.w2 = FromEigen(t.w2Start);
  run.phi = FromEigen(t.phi);
  run.y = FromEigen(t.y);
  run.opts = ProgramOptions(20);
  run.opts.critterm = 0;
  run.opts.alpha = 1.0;  // the program's gain factor of "efra"
  setup(run);
  run.rc = aldrna::training(run.layout, run.w1, run.w2, run.phi, run.y, &run.opts, run.pi, metodo,
                            &run.log, &CallbackLog::Fn);
  return run;
}

TEST_F(RpeTest, AllThreeVariantsLearnTheTeacher) {
  // Over starts whose first-iteration criterion is of the order of 1e-3,
  // twenty iterations cut the criterion at least kGain-fold for every seed of
  // kSeeds and every variant (the smallest gain is 39-fold, seed 3 with the
  // second variant; most are above 1000-fold), so the bound measures
  // learning, not one lucky start.
  constexpr double kGain = 25.0;
  const unsigned kSeeds[] = {2, 3, 5, 7, 11};
  for (unsigned seed : kSeeds) {
    TeacherProblem t(50, seed);
    for (int metodo : {4, 5, 6}) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << ", variant " << metodo);
      const RpeRun run = TrainRpe(t, metodo, [](RpeRun&) {});
      ASSERT_EQ(run.rc, 0);
      ASSERT_EQ(run.pi.Nrows(), 20);
      EXPECT_LT(run.pi(20), 1e-4);
      // Which of the two bounds is tighter depends on the start: from pi(1) = 1e-3 this one asks
      // for less than 4e-5, while above pi(1) = 2.5e-3 the absolute 1e-4 takes over.
      EXPECT_LT(run.pi(20), run.pi(1) / kGain);
    }
  }
  TeacherProblem t(50, 2);
  for (int metodo : {4, 5, 6}) {
    SCOPED_TRACE(metodo);
    const RpeRun run = TrainRpe(t, metodo, [](RpeRun&) {});
    ASSERT_EQ(run.rc, 0);
    EXPECT_EQ(run.opts.maxiter, 20);
    ASSERT_EQ(run.pi.Nrows(), 20);
    const RpeRun pruned = TrainRpe(t, metodo, [](RpeRun& r) { r.w1(1, 2) = 0.0; });
    ASSERT_EQ(pruned.rc, 0);
    EXPECT_EQ(pruned.w1(1, 2), 0.0);  // a zero weight is never trained
    // NEWMAT counts from 1 and Eigen from 0, so both sides name the same weight. Its change shows
    // that training did move weights while the zero stayed put.
    EXPECT_NE(pruned.w1(2, 2), t.w1Start(1, 1));
    ASSERT_EQ(run.log.iterations.size(), 20u);
    // These variants report iterations from 0, while pi is indexed from 1, so report i belongs to
    // pi(i + 1).
    for (int i = 0; i < 20; ++i) {
      EXPECT_EQ(run.log.iterations[i], i);
      EXPECT_EQ(run.log.criteria[i], run.pi(i + 1));
    }
  }
}

TEST_F(RpeTest, StopsAndMethodTexts) {
  TeacherProblem t;
  const RpeRun none = TrainRpe(t, 4, [](RpeRun& r) { r.opts.maxiter = 0; });
  EXPECT_EQ(none.rc, 0);
  EXPECT_EQ(none.pi.Nrows(), 0);
  EXPECT_EQ(none.opts.maxiter, 0);

  const RpeRun first = TrainRpe(t, 4, [](RpeRun& r) { r.opts.maxiter = 1; });
  // The one-iteration run supplies the criterion that the same start reaches after its first
  // iteration. A critmin of twice that value is already met there, so this run must end after one
  // iteration and write 1 back to maxiter.
  const RpeRun below = TrainRpe(t, 4, [&](RpeRun& r) { r.opts.critmin = 2 * first.pi(1); });
  EXPECT_EQ(below.opts.maxiter, 1);
  EXPECT_EQ(below.pi.Nrows(), 1);

  // A stop requested at the first report still counts the iteration just done: it is kept in pi
  // and in maxiter.
  const RpeRun stopped = TrainRpe(t, 4, [](RpeRun& r) { r.log.stopAt = 0; });
  EXPECT_EQ(stopped.opts.maxiter, 1);
  EXPECT_EQ(stopped.pi.Nrows(), 1);

  // The method text follows metodo, and 9 gets the same text as 4. Starting from "xx" shows that
  // the field is written even when maxiter 0 allows no iteration.
  const std::vector<std::pair<int, std::string>> texts = {{9, "ff"}, {5, "ct"}, {6, "efra"}, {4, "ff"}};
  for (const auto& [metodo, text] : texts) {
    const RpeRun run = TrainRpe(t, metodo, [](RpeRun& r) {
      r.opts.maxiter = 0;
      std::strcpy(r.opts.method, "xx");
    });
    EXPECT_STREQ(run.opts.method, text.c_str()) << metodo;
  }
}

TEST_F(RpeTest, InitialWeightsOnTheTenThousandthGridAndNeverZero) {
  TeacherProblem t;
  // An empty w1 asks for drawn weights, and maxiter 0 returns them as drawn, before training could
  // move them off the grid.
  const RpeRun run = TrainRpe(t, 5, [](RpeRun& r) {
    r.w1 = NEWMAT::Matrix();
    r.opts.seed = 12345;
    r.opts.maxiter = 0;
  });
  ASSERT_EQ(run.rc, 0);
  ASSERT_EQ(run.w1.Nrows(), 2);
  ASSERT_EQ(run.w1.Ncols(), 3);
  ASSERT_EQ(run.w2.Ncols(), 3);
  for (const NEWMAT::Matrix* m : {&run.w1, &run.w2})
    for (int i = 0; i < m->Nrows(); ++i)
      for (int j = 0; j < m->Ncols(); ++j) {
        const double w = m->element(i, j);
        EXPECT_LE(std::fabs(w), 0.5);
        // A draw d from 0 to 10000 becomes (d - 5000) * 1e-4, so w * 1e4 must be a whole number up
        // to rounding.
        EXPECT_NEAR(w * 1e4, std::round(w * 1e4), 1e-6);
        EXPECT_NE(w, 0.0);
      }

  // A draw of 5000 would give an untrainable 0: it is drawn again.
  std::deque<int> script = {5000, 7000, 1234, 1234, 1234, 1234};
  RandomIntRange random(0, 10000);
  random.SetSource([&script]() {
    const int v = script.front();
    script.pop_front();
    return v;
  });
  NEWMAT::Matrix w1, w2;
  RpeInitialWeights(w1, w2, 1, 1, 1, random);
  EXPECT_DOUBLE_EQ(w1(1, 1), 0.2);
  EXPECT_DOUBLE_EQ(w1(1, 2), (1234 - 5000) * 1e-4);
}

TEST_F(RpeTest, RejectedOrFailedTrainingLeavesTheArgumentsUntouched) {
  TeacherProblem t;
  struct Case {
    const char* name;
    int metodo;
    std::function<void(RpeRun&)> setup;
    int expected;
  };
  const std::vector<Case> cases = {
      {"hidden unit without a valid code", 5,
       [](RpeRun& r) { r.layout = Mat({{72, 99}, {76, 0}}); }, 1},
      // Only the input weights of a unit whose output weight is 0 are trained:
      // psi_r = 0 and, with lambda 0, the 1 x 1 gain is singular.
      {"singular gain", 4,
       [](RpeRun& r) {
         r.opts.lambda = 0.0;
         r.w2 = Mat({{0, 0, 0}});
         r.w1 = Mat({{0.3, 0, 0}, {0, 0, 0}});
       },
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NEWMAT::Matrix w1, w2;
    NEWMAT::ColumnVector pi;
    int maxiter = 0;
    // The copies are taken inside the callback, after the case has altered the arguments, so the
    // comparison is with what training was given and not with the defaults.
    const RpeRun run = TrainRpe(t, c.metodo, [&](RpeRun& r) {
      c.setup(r);
      w1 = r.w1;
      w2 = r.w2;
      pi = r.pi;
      maxiter = r.opts.maxiter;
    });
    // Code 1 stands for arguments refused at the check, code 2 for a failure once training is
    // under way.
    EXPECT_EQ(run.rc, c.expected);
    EXPECT_TRUE(Same(run.w1, w1));
    EXPECT_TRUE(Same(run.w2, w2));
    EXPECT_TRUE(Same(run.pi, pi));
    EXPECT_EQ(run.opts.maxiter, maxiter);
  }
}

}  // namespace
