// Stack-loss data with transformed variables. References: R lm on the
// transformed variables; the estimate-scale values and the growth figures by
// the fit's formulas, evaluated independently in NumPy.
#include "core/qdlCalcular/FitLR.h"
#include "FitTestSupport.h"

#include "core/stats/StatFunctions.h"

#include <gtest/gtest.h>

using namespace fittest;

TEST(Transformed, StackLossWithLogReciprocalAndLogDependent)
{
    // Air.Flow ln, Water.Temp x, Acid.Conc. 1/x, stack.loss ln.
    FitInput in = MakeInput(LoadTable("stackloss.txt"), {3, 1, 2, 3});
    Eigen::VectorXd residuals, residualsRaw;
    ASSERT_EQ(FitLR::Fit(in.work, in.X, in.y, in.Xraw, in.yraw, residuals, residualsRaw,
                           in.mean, in.min, in.max),
              FitLR::FitStatus::Fitted);
    const dadoRL& rl = in.work.m_RL;

    // Rows follow the table's columns, with the constant term last.
    ExpectColumn(rl.b, 0,
                 {2.2920090505503, 0.0618751038959285, -3.87915971966761, -7.91114462575274},
                 1e-9);
    ExpectColumn(rl.t, 0,
                 {5.30450958927208, 3.38933551356322, -0.069658385694685, -4.17653937685936},
                 1e-9);
    ExpectColumnAbsolute(rl.stdt, 0,
                         {99.9941758163756, 99.6512663007813, 5.47215928256553, 99.9367123054047},
                         1e-8);
    // The next figures follow from these sums with 21 rows and 3 regressors: F = ((5.48168 -
    // 0.45341) / 3) / (0.45341 / 17) = 62.84, and DPReg is the root of 0.45341 / 17, or 0.1633.
    ExpectRelative(rl.SQRes(0), 0.453405954327579, 1e-9);
    ExpectRelative(rl.SQTot(0), 5.4816836236974, 1e-9);
    ExpectRelative(rl.CorrReg(0), 0.957751063220925, 1e-9);
    ExpectRelative(rl.FCalc(0), 62.8434037705119, 1e-9);
    ExpectRelative(rl.ProbF(0), 0.999999997918972, 1e-9);
    // ProbF is so close to 1 that its tolerance would hide an error in the tail. The tail itself,
    // 1 - ProbF, is therefore checked directly.
    ExpectRelative(FisherUpperTail(rl.FCalc(0), 3, 17), 2.081027870876591e-09, 1e-9);
    ExpectRelative(rl.DPReg(0), 0.163312395395627, 1e-9);
    // The dependent is logged, so these two, on the scale of the raw values, differ from CorrReg
    // and DPReg.
    ExpectRelative(rl.CorrEst(0), 0.955713789054839, 1e-9);
    ExpectRelative(rl.DPEst(0), 3.24689080333603, 1e-9);
    // Out of 21 residuals: 15 give 71.4, 19 give 90.5 and 20 give 95.2, each cut to a whole
    // number.
    EXPECT_EQ(rl.Normalidade(0, 0), 71.0);
    EXPECT_EQ(rl.Normalidade(1, 0), 90.0);
    EXPECT_EQ(rl.Normalidade(2, 0), 95.0);
    EXPECT_EQ(rl.nOutliers(0), 1);
    ExpectColumn(rl.crescReg, 0, {0.0403865966322154, 0.0225020313190967, 0.000388455938665319},
                 1e-9);
    ExpectColumn(rl.crescEst, 0, {0.11745446697734, 0.0638294682743472, 0.00106872987594873},
                 1e-9);
}
