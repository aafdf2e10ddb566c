// The appraisal estimates table: each item's value, 80 % limits,
// percentages and precision grade. References: R 4.2,
// predict(lm(log(y) ~ x1 + x2), interval = "confidence", level = 0.8) with
// s² subtracted and exp applied, on the analysis fixture.
#include "core/numeric/ValueEstimate.h"

#include "../qdlCalcular/FitTestSupport.h"

#include "core/stats/StatFunctions.h"
#include "core/model/Transformacao.h"
#include "core/numeric/LeastSquares.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// Fed in both as an amplitude and as a critical t, to pin down how NaN travels through the grade
// and the limits.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// x1 = 1..8, x2 = 3 1 4 1 5 9 2 6, y = 10 12 15 16 21 27 22 28.
Eigen::MatrixXd Regressors()
{
    // The column means are 4.5 and 31/8 = 3.875; the leverage checks at the means rely on these
    // two numbers.
    Eigen::MatrixXd x(8, 2);
    x.col(0) << 1, 2, 3, 4, 5, 6, 7, 8;
    x.col(1) << 3, 1, 4, 1, 5, 9, 2, 6;
    return x;
}

Eigen::VectorXd Y()
{
    Eigen::VectorXd y(8);
    y << 10, 12, 15, 16, 21, 27, 22, 28;
    return y;
}

// The comma initialiser fills row by row, so the items are (4.5, 4), (8, 9) and (1, 1), with
// columns in the order of the regressors.
Eigen::MatrixXd Items()
{
    Eigen::MatrixXd items(3, 2);
    items << 4.5, 4, 8, 9, 1, 1;
    return items;
}

// Equation 0: ln y on x1 and x2, coefficients and s from the fit.
ValueEstimateInput LogEquation()
{
    ValueEstimateInput in;
    in.regressors = Regressors();
    in.regressorMeans = in.regressors.colwise().mean().transpose();
    in.items = Items();
    // The fit sees only the design; ln y enters through Solve, so the same regressors can serve
    // another dependent variable.
    const LeastSquares fit(in.regressors);
    const LeastSquaresSolution s = fit.Solve(Y().array().log().matrix());
    in.coefficients.resize(3);
    // The slopes come first and the intercept last. The routine reads the vector in this order,
    // and the size of 3 must match two slopes plus one intercept or Eigen's initialiser asserts.
    in.coefficients << s.b, s.b0;
    // Residual standard deviation: 8 rows less 2 slopes and the intercept leave 5 degrees of
    // freedom.
    in.dpReg = std::sqrt(s.SSE / 5.0);
    in.depCode = CodeOf(Transformation::Ln);
    return in;
}

// 1/y on x1 and x2 (coefficients and s of R's fit).
ValueEstimateInput ReciprocalEquation(int code, double grau)
{
    // Regressors, means and items do not depend on y, so they are kept; everything that does
    // depend on it is overwritten below.
    ValueEstimateInput in = LogEquation();
    in.coefficients << -0.00798991824254291, -0.00160023662867058, 0.10194616350565602;
    in.dpReg = 0.00754654100638402;
    in.depCode = code;
    in.depGrau = grau;
    return in;
}

// The tolerance scales with the expected value, so one setting suits values near 4 and near 70. An
// expected value of 0 would demand an exact match.
void ExpectRel(double actual, double expected, double tol = 1e-10)
{
    EXPECT_NEAR(actual, expected, tol * std::fabs(expected)) << "expected " << expected;
}

// The 0.9 quantile of Student's t with 5 degrees of freedom: 10 % in each tail leaves the 80 %
// interval.
const double kTc = 1.47588404882448;  // GetCriticalT(4, 8, 3)

}  // namespace

TEST(ItemEstimates, LogModelAgainstR)
{
    EXPECT_NEAR(GetCriticalT(4, 8, 3), kTc, 1e-12);
    const ItemEstimatesResult r = ComputeItemEstimates(LogEquation(), kTc);
    // Fatal, like the size check below, because the loop indexes the items.
    ASSERT_TRUE(r.ok);
    EXPECT_FALSE(r.singular);
    ASSERT_EQ(r.items.size(), 3u);
    struct Row {
        double v, max, min, amp, pmax, pmin;
        const wchar_t* grade;
    };
    // Percentages are relative to the value. For the first item (18.4714 - 17.7856) / 17.7856 =
    // 3.856 % and (17.7856 - 17.1252) / 17.7856 = 3.713 %, together the amplitude of 7.569 %. The
    // upper part is the larger because exp stretches an interval that is symmetric in ln y.
    const Row rows[] = {
        {17.7855715865, 18.4713852442, 17.1252211177, 7.5688550126, 3.8560113428, 3.7128436698,
         L"III"},
        {33.3254757768, 36.3842514409, 30.5238473177, 17.5853577078, 9.1784906075,
         8.4068671003, L"III"},
        {10.2271183821, 10.9793177348, 9.5264526384, 14.2060064443, 7.3549491124, 6.8510573319,
         L"III"},
    };
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const ItemEstimate& e = r.items[i];
        ExpectRel(e.value, rows[i].v);
        ExpectRel(e.maximum, rows[i].max);
        ExpectRel(e.minimum, rows[i].min);
        // Percentages come from differences of nearby numbers, which lose relative digits, hence
        // the wider tolerance.
        ExpectRel(e.pctAmp, rows[i].amp, 1e-9);
        ExpectRel(e.pctMax, rows[i].pmax, 1e-9);
        ExpectRel(e.pctMin, rows[i].pmin, 1e-9);
        EXPECT_EQ(std::wstring(e.grade), rows[i].grade);
    }
    // h at (4.5, 4), and at the means, where it is 1/n.
    const LeastSquares design(Regressors());
    // x1 is at its mean and x2 only 0.125 away from it, so h exceeds 1/8 by a mere 0.00038.
    ExpectRel(design.Leverage(Eigen::Vector2d(4.5, 4)), 0.125382764654418);
    ExpectRel(design.Leverage(Eigen::Vector2d(4.5, 3.875)), 0.125, 1e-12);
    ValueEstimateInput atMeans = LogEquation();
    // The assignment resizes the items to a single row. At the means the fitted ln y is the mean
    // of ln y, so the value is the geometric mean of y, about 17.796, times exp(-s²), which gives
    // 17.703.
    atMeans.items = Eigen::RowVector2d(4.5, 3.875);
    ExpectRel(ComputeItemEstimates(atMeans, kTc).items[0].value, 17.7028505389);
}

// A decreasing dependent transformation: limits exchanged, as 1/y and as
// the power -1.
TEST(ItemEstimates, ReciprocalDependentKeepsMaximumAboveMinimum)
{
    // The same transformation in its two encodings: its own code, or code 0 with the exponent in
    // depGrau.
    for (const auto& [code, grau] :
         {std::pair<int, double>{CodeOf(Transformation::Inverse), 1.0}, std::pair<int, double>{0, -1.0}}) {
        SCOPED_TRACE(code);
        const ItemEstimatesResult r = ComputeItemEstimates(ReciprocalEquation(code, grau), kTc);
        ASSERT_EQ(r.items.size(), 3u);
        const double tol = 1e-10;
        // In the 1/y scale the interval is symmetric, 0.05959 ± 0.00394. Its lower end 0.05565
        // becomes the maximum 17.97 and its upper end 0.06353 the minimum 15.74, so the limits
        // must be exchanged after the inversion.
        ExpectRel(r.items[0].value, 16.7811744370, tol);
        ExpectRel(r.items[0].maximum, 17.9705025077, tol);
        ExpectRel(r.items[0].minimum, 15.7394991603, tol);
        ExpectRel(r.items[0].pctAmp, 13.2946794384, 1e-9);
        EXPECT_EQ(std::wstring(r.items[0].grade), L"III");
        ExpectRel(r.items[1].value, 42.3286015005, tol);
        ExpectRel(r.items[1].maximum, 69.1026788642, tol);
        ExpectRel(r.items[1].minimum, 30.5081217944, tol);
        ExpectRel(r.items[1].pctAmp, 91.1784365691, 1e-9);
        ExpectRel(r.items[1].pctMax, 63.2529221722, 1e-9);
        ExpectRel(r.items[1].pctMin, 27.9255143969, 1e-9);
        // An amplitude of 91.18 % is beyond the last graded band.
        EXPECT_EQ(std::wstring(r.items[1].grade), L" - ");
        // Also covers the third item, which has no reference figures here.
        for (const ItemEstimate& e : r.items) {
            EXPECT_GE(e.maximum, e.minimum);
        }
    }
    // Both codes give the same rows.
    const auto a = ComputeItemEstimates(ReciprocalEquation(CodeOf(Transformation::Inverse), 1.0), kTc);
    const auto b = ComputeItemEstimates(ReciprocalEquation(0, -1.0), kTc);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(a.items[i].value, b.items[i].value, 1e-12 * a.items[i].value);
        EXPECT_NEAR(a.items[i].maximum, b.items[i].maximum, 1e-12 * a.items[i].maximum);
        EXPECT_NEAR(a.items[i].minimum, b.items[i].minimum, 1e-12 * a.items[i].minimum);
    }
}

// The landed value estimation shares the routine: its reciprocal stack-loss
// items with the dependent stored as the power -1 give its 1/y figures,
// minimum below maximum.
TEST(ItemEstimates, ValueEstimatesExchangeBoundsOfANegativePower)
{
    const Eigen::MatrixXd data = fittest::LoadTable("stackloss.txt");
    ValueEstimateInput in;
    in.regressors = data.leftCols(3);
    in.regressorMeans = in.regressors.colwise().mean().transpose();
    in.items.resize(2, 3);
    in.items << 70, 20, 85, 58, 18, 89;
    in.coefficients.resize(4);
    // Three slopes, then the intercept.
    in.coefficients << -0.00221621765278506, -0.00316758220284738, -0.000800287727072605,
        0.34362152049183;
    in.dpReg = 0.0174580072722672;
    in.depCode = 0;
    in.depGrau = -1.0;
    Eigen::VectorXd moda, est, media, mn, mx, a, b, c, d;
    // A return of 1 means the estimates were written. Only the estimate and its bounds are
    // checked; the other vectors just fill the parameter list.
    ASSERT_EQ(ComputeValueEstimates(in, moda, est, media, mn, mx, a, b, c, d), 1);
    // Each row holds minimum, estimate, maximum.
    const double expected[2][3] = {{14.25104096266, 17.5100118933668, 22.7014471363129},
                                   {10.4161886136301, 11.5155885762506, 12.8744513909513}};
    for (Eigen::Index i = 0; i < 2; ++i) {
        EXPECT_NEAR(mn(i), expected[i][0], 1e-12 * expected[i][0]);
        EXPECT_NEAR(est(i), expected[i][1], 1e-12 * expected[i][1]);
        EXPECT_NEAR(mx(i), expected[i][2], 1e-12 * expected[i][2]);
        EXPECT_LT(mn(i), mx(i));
    }
}

TEST(ItemEstimates, Edges)
{
    struct Grade {
        double amplitude;
        const wchar_t* grade;
    };
    // The upper edges belong to their band: 30 is still III and 50 still I, while 30.01 and 50.01
    // fall to the next one. NaN and infinity get the dash rather than a grade.
    for (const Grade g : {Grade{22.0, L"III"}, Grade{30.0, L"III"}, Grade{30.01, L"II"},
                          Grade{40.0, L"II"}, Grade{45.0, L"I"}, Grade{50.0, L"I"},
                          Grade{50.01, L" - "}, Grade{kNaN, L" - "},
                          Grade{std::numeric_limits<double>::infinity(), L" - "}}) {
        EXPECT_EQ(std::wstring(PrecisionGrade(g.amplitude)), g.grade) << g.amplitude;
    }

    // b = 0 with code 1: V = 0, percentages not finite.
    ValueEstimateInput zero = LogEquation();
    zero.coefficients.setZero();
    zero.depCode = CodeOf(Transformation::X);
    const auto z = ComputeItemEstimates(zero, kTc);
    EXPECT_EQ(z.items[0].value, 0.0);
    EXPECT_FALSE(std::isfinite(z.items[0].pctAmp));
    EXPECT_EQ(std::wstring(z.items[0].grade), L" - ");

    // x2 := x1: singular, V finite, limits NaN.
    ValueEstimateInput same = LogEquation();
    // The coefficients stay those of the earlier fit, so the value can still be computed; only the
    // limits need the inverse that this design lacks.
    same.regressors.col(1) = same.regressors.col(0);
    const auto s = ComputeItemEstimates(same, kTc);
    EXPECT_TRUE(s.singular);
    for (const ItemEstimate& e : s.items) {
        EXPECT_TRUE(std::isfinite(e.value));
        EXPECT_TRUE(std::isnan(e.maximum));
        EXPECT_TRUE(std::isnan(e.minimum));
        EXPECT_EQ(std::wstring(e.grade), L" - ");
    }

    // tc NaN: limits NaN.
    const auto n = ComputeItemEstimates(LogEquation(), kNaN);
    // NaN limits alone do not mean a singular design; the flag tells the two causes apart.
    EXPECT_FALSE(n.singular);
    EXPECT_TRUE(std::isnan(n.items[0].maximum));
    EXPECT_TRUE(std::isnan(n.items[0].minimum));
    EXPECT_TRUE(std::isfinite(n.items[0].value));
}
