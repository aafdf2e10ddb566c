// NIST StRD Longley: certified coefficients, standard errors, sums of squares,
// R² and F (certified to 15 digits); stdt and the growth figures worked out
// from the certified values by the formulas of the fit.
#include "core/qdlCalcular/FitLR.h"
#include "FitTestSupport.h"

#include <gtest/gtest.h>

using namespace fittest;

TEST(Longley, CertifiedLeastSquaresResults)
{
    FitInput in = MakeInput(LoadTable("longley.txt"), {1, 1, 1, 1, 1, 1, 1});
    Eigen::VectorXd residuals, residualsRaw;
    ASSERT_EQ(FitLR::Fit(in.work, in.X, in.y, in.Xraw, in.yraw, residuals, residualsRaw,
                           in.mean, in.min, in.max),
              FitLR::FitStatus::Fitted);
    const dadoRL& rl = in.work.m_RL;

    ExpectColumn(rl.b, 0,
                 {15.0618722713733, -0.0358191792925910, -2.02022980381683, -1.03322686717359,
                  -0.0511041056535807, 1829.15146461355, -3482258.63459582},
                 1e-9);
    // t = coefficient / certified standard error.
    ExpectColumn(rl.t, 0,
                 {0.177376028230017, -1.06951631722107, -4.13642735594075, -4.82198531044549,
                  -0.226051144664196, 4.01588981270981, -3.91080291815437},
                 1e-9);
    ExpectColumnAbsolute(rl.stdt, 0,
                         {13.68591671908, 68.7318938907297, 99.7464908265889, 99.9055633235838,
                          17.3788204236347, 99.696319665837, 99.6439596336274},
                         1e-8);
    ExpectRelative(rl.SQRes(0), 836424.055505915, 1e-9);
    ExpectRelative(rl.SQTot(0), 185008826.0, 1e-9);
    ExpectRelative(rl.CorrReg(0) * rl.CorrReg(0), 0.995479004577296, 1e-9);
    ExpectRelative(rl.FCalc(0), 330.285339234588, 1e-9);
    ExpectRelative(rl.DPReg(0), 304.854073561965, 1e-9);
    EXPECT_NEAR(rl.ProbF(0), 0.9999999995015969, 1e-15);

    // Code 1 on the dependent variable: both scales coincide.
    EXPECT_EQ(rl.CorrEst(0), rl.CorrReg(0));
    EXPECT_EQ(rl.DPEst(0), rl.DPReg(0));
    EXPECT_EQ(rl.Normalidade(0, 0), 75.0);
    EXPECT_EQ(rl.Normalidade(1, 0), 100.0);
    EXPECT_EQ(rl.Normalidade(2, 0), 100.0);
    EXPECT_EQ(rl.nOutliers(0), 0);

    const std::vector<double> cresc = {0.000781722170334817, -0.0175816525209405,
                                       -0.00908093559717615, -0.0033820277141009,
                                       -0.00175829043947444, 0.0420063260241621};
    ASSERT_EQ(rl.crescReg.rows(), 6);
    ExpectColumn(rl.crescReg, 0, cresc, 1e-8);
    ExpectColumn(rl.crescEst, 0, cresc, 1e-8);
    EXPECT_EQ(residuals.size(), 16);
    EXPECT_TRUE(residuals.isApprox(residualsRaw));
}
