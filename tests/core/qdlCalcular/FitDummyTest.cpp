// A 0/1 regressor next to a logged area, logged price. References: R lm on
// the transformed variables; growth figures by hand from the coefficients.
#include "core/qdlCalcular/FitLR.h"
#include "FitTestSupport.h"

#include <gtest/gtest.h>

using namespace fittest;

TEST(Dummy, TwoValuedRegressorUsesItsMinimumAndMaximum)
{
    Eigen::MatrixXd data(8, 3);
    data.col(0) << 50, 60, 70, 80, 90, 100, 110, 120;
    data.col(1) << 0, 1, 0, 1, 1, 0, 0, 1;
    data.col(2) << 3497, 4471, 4486, 5517, 6437, 5908, 6313, 8184;
    FitInput in = MakeInput(data, {3, 1, 3});
    ASSERT_EQ(in.mean(1), 0.5);
    Eigen::VectorXd residuals, residualsRaw;
    ASSERT_EQ(FitLR::Fit(in.work, in.X, in.y, in.Xraw, in.yraw, residuals, residualsRaw,
                           in.mean, in.min, in.max),
              FitLR::FitStatus::Fitted);
    const dadoRL& rl = in.work.m_RL;

    ExpectColumn(rl.b, 0, {0.804230462804123, 0.139660766905595, 4.98899533933005}, 1e-9);
    ExpectRelative(rl.DPReg(0), 0.0287853749260777, 1e-9);
    // Mean point (ln 85, 0); moved points (ln 92, 0) and (ln 85, 1).
    ExpectColumn(rl.crescReg, 0, {0.00743346261250899, 0.0163118689176433}, 1e-9);
    ExpectColumn(rl.crescEst, 0, {0.0657136236689737, 0.149883654095777}, 1e-9);
    EXPECT_EQ(in.mean(1), 0.0);
    EXPECT_EQ(in.mean(0), 85.0);
}
