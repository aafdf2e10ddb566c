// Figures of the report's charts for the stack-loss model. References: R 4.2
// (z = residuals(fit) / s with the stored s; predict() of the fit with the
// other regressors at their means) and values worked by hand.
#include "StacklossReportModel.h"

#include "core/report/ReportChartFigures.h"
#include "core/report/ReportStatistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// l is half the height of a vertical axis centred on zero. The tolerances are relative, and fabs
// keeps them positive when a limit is negative.
void ExpectAxes(const ResidualAxisRange& a, double xlo, double xhi, double l)
{
    EXPECT_NEAR(a.xlo, xlo, 1e-9 * std::fabs(xlo));
    EXPECT_NEAR(a.xhi, xhi, 1e-9 * std::fabs(xhi));
    EXPECT_NEAR(a.ylo, -l, 1e-9 * l);
    EXPECT_NEAR(a.yhi, l, 1e-9 * l);
}

}  // namespace

TEST(ReportCharts, ResidualPointsAndAxes)
{
    // Takes the statistics from the linear model, standardises two residuals, then checks the
    // colour rule and the axes built from the same figures. Index 20 is the 21st observation,
    // because the vectors count from zero.
    StacklossReportModel linear(StackFit::Linear);
    const ReportStatistics r = ComputeReportStatistics(linear.modelo, linear.dados);
    ASSERT_EQ(r.status, ReportStatus::Ok);
    const double z21 = StandardisedResidual(r.ResiduosT[20], r.DesvioPadrao);
    const double z1 = StandardisedResidual(r.ResiduosT[0], r.DesvioPadrao);
    EXPECT_NEAR(z21, -2.2315450999836184, 1e-9 * 2.23);
    EXPECT_NEAR(z1, 0.9973093703434652, 1e-9);
    EXPECT_TRUE(ResidualPointIsRed(z21));
    EXPECT_FALSE(ResidualPointIsRed(z1));
    // The limit itself is red on both sides, and so is a residual that cannot be computed: NaN
    // would fail a plain comparison with 2.
    EXPECT_TRUE(ResidualPointIsRed(2.0));
    EXPECT_TRUE(ResidualPointIsRed(-2.0));
    EXPECT_FALSE(ResidualPointIsRed(1.9999));
    EXPECT_TRUE(ResidualPointIsRed(std::numeric_limits<double>::quiet_NaN()));
    // The vertical limit is the largest standardised residual plus a half: 2.2315451 + 0.5 =
    // 2.7315451, set here by observation 21.
    ExpectAxes(ResidualAxes(r.EstimadosT, r.ResiduosT, r.DesvioPadrao), 5.525810006126312,
               39.695834997950976, 2.73154509998362);

    StacklossReportModel ln(StackFit::Ln);
    const ReportStatistics q = ComputeReportStatistics(ln.modelo, ln.dados);
    ExpectAxes(ResidualAxes(q.EstimadosT, q.ResiduosT, q.DesvioPadrao), 2.0814150129998792,
               3.8347326580283484, 2.603363440280293);
}

// Small inputs whose limits can be worked by hand, covering the least height, the growth beyond
// it, negative fitted values and a zero deviation.
TEST(ReportCharts, ResidualAxesOfSmallCases)
{
    const std::vector<double> fitted{10, 12, 20};
    // Horizontally each end moves out by 2 % of its own size: 10 - 0.2 = 9.8 and 20 + 0.4 = 20.4.
    // Vertically 1.5 + 0.5 = 2.0 stays under the least half-height, so 2.5 is used.
    ExpectAxes(ResidualAxes(fitted, {1, -1.5, 0.5}, 1.0), 9.8, 20.4, 2.5);
    ExpectAxes(ResidualAxes(fitted, {3.1, -1.5, 0.5}, 1.0), 9.8, 20.4, 3.6);
    // The residual is divided by the deviation first: 6.2 / 2 = 3.1, which gives 3.6 as in the
    // case above.
    ExpectAxes(ResidualAxes(fitted, {6.2, -1.5, 0.5}, 2.0), 9.8, 20.4, 3.6);
    // Negative fitted values still get a margin on both sides.
    const ResidualAxisRange negative = ResidualAxes({-20, -10}, {0, 0}, 1.0);
    // The margin follows the magnitude of the limit: 2 % of 20 is 0.4 and 2 % of 10 is 0.2.
    // Multiplying -20 by 0.98 would instead move the end inwards and cut off the point.
    EXPECT_DOUBLE_EQ(negative.xlo, -20.4);
    EXPECT_DOUBLE_EQ(negative.xhi, -9.8);
    // No standard deviation: the left axis keeps the chart's own range.
    const ResidualAxisRange flat = ResidualAxes(fitted, {1, -1, 0}, 0.0);
    EXPECT_FALSE(std::isfinite(flat.ylo));
    EXPECT_FALSE(std::isfinite(flat.yhi));
    EXPECT_FALSE(std::isfinite(StandardisedResidual(1.0, 0.0)));
}

TEST(ReportCharts, FitDiagonalSpansObservedAndEstimated)
{
    StacklossReportModel linear(StackFit::Linear);
    const ReportStatistics r = ComputeReportStatistics(linear.modelo, linear.dados);
    const DiagonalRange d = FitDiagonal(r.ObservadosBrutos, EstimatesInUnits(r));
    // The lower end comes from an estimate and the upper one from an observation, so both series
    // must be searched. The observed 42 is stored as given, hence the exact comparison.
    EXPECT_NEAR(d.lo, 5.6385816389044, 1e-9 * 5.64);
    EXPECT_EQ(d.hi, 42.0);

    // The ln model's estimates come back to the raw scale.
    StacklossReportModel ln(StackFit::Ln);
    const ReportStatistics q = ComputeReportStatistics(ln.modelo, ln.dados);
    // The fitted value is a logarithm, so exp(3.7595) gives about 42.93 in the units of the
    // observations.
    EXPECT_NEAR(EstimatesInUnits(q)[0], std::exp(3.75954182159642), 1e-9 * 42.9);
}

TEST(ReportCharts, ElasticityAbscissas)
{
    // The 31 abscissas span 30 steps. A width of 30 would give a step of exactly 1, and 1.0001 is
    // expected in its place, so the last point falls at 50 + 30 * 1.0001 = 80.003, slightly past
    // the maximum.
    EXPECT_EQ(ElasticityStep(50, 80), 1.0001);
    EXPECT_DOUBLE_EQ(ElasticityX(50, ElasticityStep(50, 80))[30], 80.003);
    EXPECT_DOUBLE_EQ(ElasticityStep(17, 27), 1.0 / 3.0);
    EXPECT_DOUBLE_EQ(ElasticityStep(72, 93), 0.7);
    // A regressor with equal minimum and maximum gives step zero, and all 31 abscissas then repeat
    // that value.
    EXPECT_EQ(ElasticityStep(5, 5), 0.0);
    const std::array<double, 31> same = ElasticityX(5, 0.0);
    for (const double x : same)
        EXPECT_EQ(x, 5.0);
    const std::array<double, 31> agua = ElasticityX(17, ElasticityStep(17, 27));
    EXPECT_EQ(agua[0], 17.0);
    EXPECT_DOUBLE_EQ(agua[30], 27.0);
}

TEST(ReportCharts, ElasticityValues)
{
    StacklossReportModel linear(StackFit::Linear);
    const ReportStatistics r = ComputeReportStatistics(linear.modelo, linear.dados);
    // One regressor varies while the others stay at their means, so the linear model gives a
    // straight line: from 50 to 80.003 the value rises by 21.4714, a slope of about 0.7156.
    EXPECT_NEAR(ElasticityValue(r, 0, 50), 10.0607045758916, 1e-12 * 10.06);
    EXPECT_NEAR(ElasticityValue(r, 0, 80.003), 31.5320575110516, 1e-12 * 31.53);
    EXPECT_NEAR(ElasticityValue(r, 1, 17), 12.2193044429802, 1e-12 * 12.22);
    EXPECT_NEAR(ElasticityValue(r, 2, 93), 16.5024154666686, 1e-12 * 16.50);

    StacklossReportModel ln(StackFit::Ln);
    const ReportStatistics q = ComputeReportStatistics(ln.modelo, ln.dados);
    // The ln model's values are returned in raw units, not as logarithms, so they compare directly
    // with those of the linear model.
    EXPECT_NEAR(ElasticityValue(q, 0, 50), 10.1305986011297, 1e-12 * 10.13);
    EXPECT_NEAR(ElasticityValue(q, 0, 80), 29.7495194956798, 1e-12 * 29.75);
    EXPECT_NEAR(ElasticityValue(q, 2, 72), 15.4999422482429, 1e-12 * 15.50);
    // The regressors are numbered 0 to 2; an index past the last gives NaN instead of a read
    // beyond the vectors.
    EXPECT_TRUE(std::isnan(ElasticityValue(q, 3, 72)));
}

// A 0/1 regressor with code 3 enters the equation at 1 itself, not ln 1.
TEST(ReportCharts, DichotomousPointsEnterUntransformed)
{
    ReportStatistics s;
    s.status = ReportStatus::Ok;
    s.MediasT = {0.0, 2.0};
    s.Coeficientes = {3.0, 0.5};
    s.Codigo = {3, 1};
    s.Expoente = {1.0, 1.0};
    s.Intercepto = 1.0;
    s.CodigoDep = 1;
    // The 1 enters as it is: 1 + 3 * 1 + 0.5 * 2 = 5. The elasticity route applies code 3, and ln
    // 1 = 0 removes the term, leaving 2.
    EXPECT_EQ(DichotomousValue(s, 0, 1.0), 1.0 + 3.0 * 1.0 + 0.5 * 2.0);
    EXPECT_EQ(ElasticityValue(s, 0, 1.0), 1.0 + 3.0 * 0.0 + 0.5 * 2.0);
    // At 0 the term vanishes and leaves 1 + 0.5 * 2 = 2; taking the logarithm here would give
    // minus infinity.
    EXPECT_EQ(DichotomousValue(s, 0, 0.0), 2.0);
}
