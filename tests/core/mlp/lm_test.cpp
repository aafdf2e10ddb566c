// Levenberg-Marquardt: Jacobian and gradient against central differences,
// recovery of a teacher network, the damping limit and NaN trials.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/mlp/TrainLevenbergMarquardt.h"
#include "core/mlp/netEval.h"
#include "core/mlp/training.h"
#include "mlpTestSupport.h"

namespace {

using namespace mlptest;

// What a training run leaves behind, copied out of the engine's matrices so that those can be
// freed when RunLm returns.
struct LmRun {
  Eigen::MatrixXd W1, W2;
  std::vector<double> criteria;
  int iterations = -1;
  double lambda = 0;
};

LmRun RunLm(const NEWMAT::Matrix& layoutNm, const Eigen::MatrixXd& W1, const Eigen::MatrixXd& W2,
            const Eigen::MatrixXd& PHI, const Eigen::MatrixXd& Y, TrainerOptions options) {
  MatrizPtr layout = ::ToMatriz(layoutNm);
  MatrizPtr w1 = mlptest::ToMatriz(W1), w2 = mlptest::ToMatriz(W2), phi = mlptest::ToMatriz(PHI),
            y = mlptest::ToMatriz(Y);
  matriz* criteria = nullptr;
  LmRun run;
  TrainLevenbergMarquardt(criteria, run.iterations, run.lambda, layout.get(), w1.get(), w2.get(),
                          phi.get(), y.get(), options, nullptr, nullptr);
  // The trainer allocates criteria and the caller must free it; w1 and w2 are trained in place.
  MatrizPtr owned(criteria);
  for (int k = 0; k < criteria->rows; ++k) run.criteria.push_back(criteria->mat[k][0]);
  run.W1 = FromMatriz(w1.get());
  run.W2 = FromMatriz(w2.get());
  return run;
}

TEST(LevenbergMarquardt, JacobianAndGradientEqualCentralDifferences) {
  // The inner block releases every MatrizPtr before the count is compared at the end.
  const long live = MatrixLiveCount();
  {
    MixedFixture f;
    MatrizPtr layout = ::ToMatriz(f.layout);
    const NetUnits u = MakeNetUnits(layout.get(), 3, 2, 3);
    MatrizPtr w1 = mlptest::ToMatriz(f.W1), w2 = mlptest::ToMatriz(f.W2),
              phi = mlptest::ToMatriz(f.PHI);
    MatrizPtr phiAug = AugmentWithOnes(phi.get());
    const int N = 7, O = 2, P = u.P();
    // psi has one row per weight and one column per output and sample, at o + O * l: output 1 of
    // sample 2 is column 1 + 2 * 2 = 5.
    MatrizPtr zaug(mmake(4, N)), yhat(mmake(O, N)), psi(mmake(P, O * N));
    ForwardPass(u, w1.get(), w2.get(), phiAug.get(), zaug.get(), yhat.get());
    // Cleared first, since the check below wants exact zeros for weights that don't reach an
    // output.
    mzero(psi.get());
    NetJacobian(psi.get(), u, w2.get(), zaug.get(), yhat.get(), phiAug.get());

    const Eigen::VectorXd theta = Theta(f.W1, f.W2);
    const double h = 1e-6;
    for (int p = 0; p < P; ++p) {
      Eigen::VectorXd plus = theta, minus = theta;
      plus(p) += h;
      minus(p) -= h;
      const Eigen::MatrixXd fd = (f.Outputs(plus) - f.Outputs(minus)) / (2 * h);
      for (int l = 0; l < N; ++l)
        for (int o = 0; o < O; ++o) {
          const double ref = fd(o, l);
          EXPECT_NEAR(psi->mat[p][o + O * l], ref, 1e-7 * std::max(1.0, std::fabs(ref)))
              << "position " << p << " sample " << l << " output " << o;
          // Output weights of the other output do not move this output.
          const bool otherOutputsRow = p < O * 4 && p / 4 != o;
          // Positions 0 ... 3 are the weights of output 0 and 4 ... 7 those of output 1: p = 5
          // gives 5 / 4 = 1, so its entry for o = 0 must be exactly 0, not merely within the
          // tolerance.
          if (otherOutputsRow) {
            EXPECT_EQ(psi->mat[p][o + O * l], 0.0);
          }
        }
    }

    // g = Psi·e (no decay) is the descent direction of SSE/2.
    std::vector<int> pos(P);
    // Zero decay, and pos lists every position, so the gradient covers all weights and consists of
    // the error term alone.
    std::vector<double> d(P, 0.0), thetaR(P), e(O * N);
    for (int p = 0; p < P; ++p) {
      pos[p] = p;
      thetaR[p] = theta(p);
    }
    // Target minus output, flattened below in the column order of psi; another sign or order would
    // not give the descent direction.
    const Eigen::MatrixXd E = f.Y - f.Outputs(theta);
    for (int l = 0; l < N; ++l)
      for (int o = 0; o < O; ++o) e[o + O * l] = E(o, l);
    std::vector<double> g;
    LmGradient(g, psi.get(), pos, e, d, thetaR);
    for (int p = 0; p < P; ++p) {
      Eigen::VectorXd plus = theta, minus = theta;
      plus(p) += h;
      minus(p) -= h;
      const double ref = -(f.HalfSse(plus) - f.HalfSse(minus)) / (2 * h);
      EXPECT_NEAR(g[p], ref, 1e-6 * std::max(1.0, std::fabs(ref))) << "position " << p;
    }
  }
  EXPECT_EQ(MatrixLiveCount(), live);
}

TEST(LevenbergMarquardt, RecoversTheTeacherUpToTheDampingLimit) {
  TeacherProblem t;
  TrainerOptions options;
  options.maxiter = 1000;
  // With critmin and the other thresholds at 0, the run should end by the damping limit or by
  // maxiter; the final lambda checked below shows it was the former.
  options.critmin = 0;
  options.critterm = options.gradterm = options.paramterm = 0;
  MatrizPtr D(mmake(1, 1));
  D->mat[0][0] = 0;
  options.D = D.get();
  const LmRun run = RunLm(t.teacher.layout, t.w1Start, t.w2Start, t.phi, t.y, options);
  EXPECT_EQ(run.lambda, 16777216.0);
  ASSERT_FALSE(run.criteria.empty());
  EXPECT_EQ(run.iterations, static_cast<int>(run.criteria.size()));
  EXPECT_LT(run.criteria.back(), 1e-26);
  // Rejected trials leave no entry, so the recorded criteria fall strictly.
  for (std::size_t k = 1; k < run.criteria.size(); ++k) EXPECT_LT(run.criteria[k], run.criteria[k - 1]);
  // Outputs on new inputs are compared rather than weights: swapping hidden units, or flipping the
  // signs into and out of a tanh unit, gives the same function with different weights.
  std::mt19937 gen(99);
  const Eigen::MatrixXd fresh = Uniform(2, 200, 0.2, 0.8, gen);
  const Eigen::MatrixXd out = Forward(run.W1, run.W2, fresh, {72, 72}, {76});
  EXPECT_LT((out - t.teacher.Outputs(fresh)).cwiseAbs().maxCoeff(), 1e-12);
}

// Every weight 0 but the output bias: the gradient vanishes, every trial
// equals the current criterion and is rejected.
TEST(LevenbergMarquardt, TwentyFourRejectionsEndTraining) {
  const NEWMAT::Matrix layout = Mat({{72}, {76}});
  // The bias 0.5 is the mean of the targets, so the errors -0.25 and 0.25 cancel in its gradient.
  // The hidden output is 0 and so is the weight behind it, which makes the other gradients 0 as
  // well.
  const Eigen::MatrixXd W1{{0.0, 0.0}}, W2{{0.0, 0.5}}, PHI{{0.3, 0.6}}, Y{{0.25, 0.75}};
  TrainerOptions options;
  options.maxiter = 100;
  MatrizPtr D(mmake(1, 1));
  D->mat[0][0] = 0;
  options.D = D.get();
  const LmRun run = RunLm(layout, W1, W2, PHI, Y, options);
  EXPECT_EQ(run.iterations, 0);
  EXPECT_TRUE(run.criteria.empty());
  EXPECT_EQ(run.lambda, 16777216.0);  // 2^24; 2^23 = 8388608 is still below 1e7
  // A start damping of 0 could never be doubled to the limit.
  options.lambda = 0.0;
  EXPECT_EQ(RunLm(layout, W1, W2, PHI, Y, options).lambda, 16777216.0);

  // The same network through the exported call: finding no improvement is a success with code 0,
  // pi shrinks from 3 entries to none and maxiter reports 0 iterations.
  NEWMAT::Matrix nl = layout, w1 = FromEigen(W1), w2 = FromEigen(W2), phi = FromEigen(PHI),
                 y = FromEigen(Y);
  const NEWMAT::Matrix w1Before = w1, w2Before = w2;
  tparms opts = ProgramOptions(100);
  NEWMAT::ColumnVector pi(3);
  pi = 7.0;
  EXPECT_EQ(aldrna::training(nl, w1, w2, phi, y, &opts, pi, 1, nullptr, nullptr), 0);
  EXPECT_EQ(pi.Nrows(), 0);
  EXPECT_EQ(opts.maxiter, 0);
  EXPECT_TRUE(Same(w1, w1Before));
  EXPECT_TRUE(Same(w2, w2Before));
}

// A negative decay makes the system indefinite at lambda = 1: the first trial
// criterion is NaN. Rejected trials must raise the damping until it passes.
TEST(LevenbergMarquardt, NaNTrialsAreRejectedAndTrainingEnds) {
  TeacherProblem t;
  TrainerOptions options;
  options.maxiter = 50;
  options.critmin = -1e300;  // the decay term makes the criterion negative
  MatrizPtr D(mmake(1, 1));
  D->mat[0][0] = -5;
  options.D = D.get();
  // Has to exist before RunLm, because it collects the message the engine writes during training.
  SinkCapture sink;
  const LmRun run = RunLm(t.teacher.layout, t.w1Start, t.w2Start, t.phi, t.y, options);
  // Shows that the factorization really failed; without this the run might never have met a NaN
  // trial and the test would prove nothing.
  EXPECT_NE(sink.text.find("Choldc failed. Matrix not positive definite"), std::string::npos);
  EXPECT_LE(run.iterations, 50);
  // Above the starting value of 1, so rejected trials did raise the damping.
  EXPECT_GT(run.lambda, 1.0);
}

}  // namespace
