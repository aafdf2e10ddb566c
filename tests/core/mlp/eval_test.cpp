// Network evaluation: return codes, exact values and an independent forward pass.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/mlp/netEval.h"
#include "mlpTestSupport.h"

namespace {

using namespace mlptest;

TEST(NetEval, EmptyArgumentsGiveTheirCodesAndTouchNothing) {
  NEWMAT::Matrix layout = Mat({{72}, {76}});
  NEWMAT::Matrix w1 = Mat({{0.1, 0.2}}), w2 = Mat({{0.3, 0.4}}), phi = Mat({{1, 2}});
  NEWMAT::Matrix empty;
  const NEWMAT::Matrix sentinel = Mat({{9, 9, 9}});
  NEWMAT::Matrix yhat = sentinel;
  // The code names the first empty argument in the order W1, W2, PHI: with all three empty the
  // answer is 1.
  EXPECT_EQ(aldrna::neteval1(layout, empty, empty, empty, yhat, 1), 1);
  EXPECT_EQ(aldrna::neteval1(layout, w1, empty, phi, yhat, 1), 2);
  EXPECT_EQ(aldrna::neteval1(layout, w1, w2, empty, yhat, 1), 3);
  EXPECT_TRUE(Same(yhat, sentinel));
}

TEST(NetEval, ExactValuesByHand) {
  NEWMAT::Matrix phi = Mat({{0.3, -1.2, 4.0}, {2.0, 0.5, -0.7}});
  // With every weight and bias 0, each unit computes tanh(0) = 0 whatever the input.
  NEWMAT::Matrix w1 = Mat({{0, 0, 0}}), w2 = Mat({{0, 0}}), yhat;
  NEWMAT::Matrix tanhOut = Mat({{72}, {72}});
  ASSERT_EQ(aldrna::neteval1(tanhOut, w1, w2, phi, yhat, 1), 0);
  for (int j = 0; j < 3; ++j) EXPECT_EQ(yhat(1, j + 1), 0.0);

  // Only the output bias is set; the hidden unit still gives 0, so the linear output is 0.5 for
  // every sample.
  w2 = Mat({{0, 0.5}});
  NEWMAT::Matrix linOut = Mat({{72}, {76}});
  ASSERT_EQ(aldrna::neteval1(linOut, w1, w2, phi, yhat, 1), 0);
  for (int j = 0; j < 3; ++j) EXPECT_EQ(yhat(1, j + 1), 0.5);

  // All-linear network with small integers: every product and sum is exact.
  NEWMAT::Matrix allLinear = Mat({{76, 76}, {76, 0}});
  // The last column of each weight matrix is the bias; in the layout, row 1 holds the hidden units
  // and row 2 the outputs, padded with 0.
  NEWMAT::Matrix a1 = Mat({{1, 2, 3}, {-1, 0, 2}}), a2 = Mat({{2, -3, 1}});
  NEWMAT::Matrix x = Mat({{1, 2}, {3, -1}});
  ASSERT_EQ(aldrna::neteval1(allLinear, a1, a2, x, yhat, 1), 0);
  // Hidden: (1+6+3, -1+0+2) = (10, 1); (2-2+3, -2+2) = (3, 0). Output 2h1 - 3h2 + 1.
  EXPECT_EQ(yhat(1, 1), 18.0);
  // 2 * 3 - 3 * 0 + 1 = 7; the first sample gives 2 * 10 - 3 * 1 + 1 = 18.
  EXPECT_EQ(yhat(1, 2), 7.0);
}

// A quotient of exponentials would overflow to inf / inf = NaN at 1000, so the limits are compared
// exactly.
TEST(NetEval, NeuronTanhSaturatesExactly) {
  EXPECT_EQ(NeuronTanh(1000.0), 1.0);
  EXPECT_EQ(NeuronTanh(-1000.0), -1.0);
  EXPECT_EQ(NeuronTanh(0.0), 0.0);
}

// I = 3, H = 3 (72, 76, 72), O = 2 (76, 72).
struct MixedNetwork {
  // Both layers mix tanh and linear units, so codes read from the wrong row or column change the
  // result. The fixed seed repeats the same weights in every test.
  NEWMAT::Matrix layout = Mat({{72, 76, 72}, {76, 72, 0}});
  Eigen::MatrixXd W1, W2, PHI;
  MixedNetwork() {
    std::mt19937 gen(3);
    W1 = Uniform(3, 4, -1, 1, gen);
    W2 = Uniform(2, 4, -1, 1, gen);
    PHI = Uniform(3, 7, 0.2, 0.8, gen);
  }
  Eigen::MatrixXd Reference() const { return Forward(W1, W2, PHI, {72, 76, 72}, {76, 72}); }
};

TEST(NetEval, AgreesWithAnIndependentForwardPass) {
  MixedNetwork net;
  NEWMAT::Matrix w1 = FromEigen(net.W1), w2 = FromEigen(net.W2), phi = FromEigen(net.PHI);
  // Starts with a wrong row count and old values, so a missing resize or leftover data shows up.
  NEWMAT::Matrix yhat = Mat({{1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6, 7}});
  ASSERT_EQ(aldrna::neteval1(net.layout, w1, w2, phi, yhat, 2), 0);
  ASSERT_EQ(yhat.Nrows(), 2);
  ASSERT_EQ(yhat.Ncols(), 7);
  EXPECT_LT((ToEigen(yhat) - net.Reference()).cwiseAbs().maxCoeff(), 1e-14);

  // One output row of a 3 x 7 buffer: resized to 1 x N.
  NEWMAT::Matrix one = Mat({{72, 76, 72}, {76, 0, 0}});
  NEWMAT::Matrix w2one = w2.Row(1);
  ASSERT_EQ(aldrna::neteval1(one, w1, w2one, phi, yhat, 1), 0);
  EXPECT_EQ(yhat.Nrows(), 1);
  EXPECT_EQ(yhat.Ncols(), 7);

  // The network that produced Y fits it exactly.
  NEWMAT::Matrix y = FromEigen(net.Reference()), e;
  double crit = -1;
  ASSERT_EQ(aldrna::neteval(net.layout, w1, w2, phi, y, yhat, e, &crit), 0);
  // Not exactly 0, because Reference() sums independently of the engine and may round differently.
  EXPECT_LT(crit, 1e-28);
  y(1, 1) += 0.5;
  y(2, 3) -= 0.25;
  ASSERT_EQ(aldrna::neteval(net.layout, w1, w2, phi, y, yhat, e, &crit), 0);
  // 0.5^2 + 0.25^2 = 0.3125: a plain sum of squares, not divided by the sample count.
  EXPECT_NEAR(crit, 0.3125, 1e-14);
  // Positive when the target lies above the output: e = y - yhat.
  EXPECT_NEAR(e(1, 1), 0.5, 1e-15);
}

TEST(NetEval, TargetsOfAnotherSampleCountGiveNaNErrors) {
  MixedNetwork net;
  NEWMAT::Matrix w1 = FromEigen(net.W1), w2 = FromEigen(net.W2), phi = FromEigen(net.PHI);
  // Five target columns against seven samples: the call still succeeds with valid outputs, and e
  // takes the shape of the outputs, filled with NaN.
  NEWMAT::Matrix y(2, 5), yhat, e;
  y = 0.0;
  double crit = 0;
  ASSERT_EQ(aldrna::neteval(net.layout, w1, w2, phi, y, yhat, e, &crit), 0);
  EXPECT_TRUE(std::isnan(crit));
  ASSERT_EQ(e.Nrows(), 2);
  ASSERT_EQ(e.Ncols(), 7);
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 7; ++j) EXPECT_TRUE(std::isnan(e(i, j)));
  EXPECT_LT((ToEigen(yhat) - net.Reference()).cwiseAbs().maxCoeff(), 1e-14);
}

TEST(NetEval, InconsistentLayoutsGiveCodeFourAndTouchNothing) {
  NEWMAT::Matrix w1 = Mat({{0.1, 0.2, 0.3}, {0.4, 0.5, 0.6}}), w2 = Mat({{0.7, 0.8, 0.9}});
  NEWMAT::Matrix phi = Mat({{0.2, 0.4}, {0.6, 0.8}});
  struct Case {
    const char* name;
    NEWMAT::Matrix layout, w1, phi;
    int ny;
  };
  // Each case breaks one thing in a network with 2 inputs, 2 tanh hidden units and 1 linear
  // output, which w1, w2 and phi would otherwise fit.
  const std::vector<Case> cases = {
      {"one-row layout", Mat({{72, 72}}), w1, phi, 1},
      {"cols(W1) != rows(PHI) + 1", Mat({{72, 72}, {76, 0}}), w1, Mat({{0.2, 0.4}}), 1},
      {"unit 3 with two rows in W1", Mat({{72, 72, 72}, {76, 0, 0}}), w1, phi, 1},
      {"hidden unit 2 without a code", Mat({{72, 0}, {76, 0}}), w1, phi, 1},
      {"output unit beyond ny", Mat({{72, 72}, {76, 76}}), w1, phi, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NEWMAT::Matrix layout = c.layout, a = c.w1, b = w2, x = c.phi;
    const NEWMAT::Matrix sentinel = Mat({{5, 5}});
    NEWMAT::Matrix yhat = sentinel, e = sentinel, y = Mat({{1, 2}});
    double crit = 42;
    EXPECT_EQ(aldrna::neteval1(layout, a, b, x, yhat, c.ny), 4);
    // neteval has no ny argument; y has a single row here, matching ny = 1 in the cases.
    EXPECT_EQ(aldrna::neteval(layout, a, b, x, y, yhat, e, &crit), 4);
    EXPECT_TRUE(Same(yhat, sentinel));
    EXPECT_TRUE(Same(e, sentinel));
    EXPECT_EQ(crit, 42);
  }
}

}  // namespace
