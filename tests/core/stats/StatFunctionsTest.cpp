// Reference values: R 4.2 qt/pt/pf, spot-checked with SciPy; the Hilbert
// inverse is the textbook closed form.
#include "core/stats/StatFunctions.h"
#include "core/model/dadoModelo.h"

#include <boost/math/distributions/students_t.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Checks probabilities, quantiles and a matrix inverse against fixed numbers. The tabulated tests
// walk a local array of cases, name the current row through SCOPED_TRACE and compare by relative
// error in ExpectRelative; limits such as 0, 1 and NaN are checked exactly. One test instead takes
// Boost's own result as the reference, bit for bit. The tests share no mutable state, so their
// order does not matter.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

void ExpectRelative(double actual, double expected, double tol)
{
    EXPECT_NEAR(actual, expected, tol * std::fabs(expected)) << "expected " << expected;
}

TEST(StudentT, QuantileMatchesReferenceTable)
{
    // p is the central, two-sided probability: 0.95 with 10 degrees gives 2.228, which leaves 2.5
    // % in each tail.
    struct Case { double p; int df; double q; };
    const Case cases[] = {
        {0.95, 10, 2.228138851986274},     {0.80, 10, 1.372183641110336},
        {0.90, 5, 2.015048373333022},      {0.80, 9, 1.383028738396632},
        {0.80, 1, 3.077683537175254},      {0.99, 2, 9.924843200918289},
        {0.80, 17, 1.333379389721627},     {0.95, 1000000, 1.959966356814107},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "p=" << c.p << " df=" << c.df);
        ExpectRelative(StudentTQuantile(c.p, c.df), c.q, 1e-12);
    }
    EXPECT_EQ(StudentTQuantile(0.0, 10), 0.0);
}

TEST(StudentT, ConfidenceMatchesReferenceTable)
{
    struct Case { double t; int df; double c; };
    const Case cases[] = {
        {1.0, 3, 0.6089977810442295},  {2.5, 7, 0.9590077814142471},
        {-2.5, 7, 0.9590077814142471}, {30.0, 5, 0.999999228135138},
        {0.1, 200, 0.07955550749567908},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "t=" << c.t << " df=" << c.df);
        ExpectRelative(StudentTConfidence(c.t, c.df), c.c, 1e-12);
    }
    EXPECT_EQ(StudentTConfidence(0.0, 5), 0.0);
    // An infinite t is a valid limit here, while NaN or zero degrees give 0 and not the NaN that
    // the quantile returns.
    EXPECT_EQ(StudentTConfidence(kInf, 5), 1.0);
    EXPECT_EQ(StudentTConfidence(kNaN, 5), 0.0);
    EXPECT_EQ(StudentTConfidence(2.0, 0), 0.0);
}

// Far out in the tails the confidence is exactly 1 without the incomplete
// beta; no value may change by it, least of all near where Boost's own
// result first rounds to 1.
TEST(StudentT, ConfidenceOfLargeTIsBoostsValueBitForBit)
{
    for (int df : {1, 2, 3, 5, 8, 20, 60, 192, 500, 2000, 9992, 29992, 1000000}) {
        const boost::math::students_t dist(static_cast<double>(df));
        int ones = 0;
        // Steps by a constant ratio, so about 10,600 points per df spread evenly over the
        // magnitudes from 1 to 1e9.
        for (double t = 1.0; t < 1e9; t *= 1.0 + 1.0 / 512.0) {
            const double expected = 1.0 - 2.0 * boost::math::cdf(dist, -t);
            const double actual = StudentTConfidence(t, df);
            ASSERT_EQ(std::memcmp(&actual, &expected, sizeof actual), 0)
                << "t=" << t << " df=" << df << ": " << actual << " against " << expected;
            ones += expected == 1.0 ? 1 : 0;
        }
        // Shows that the comparison really reached the saturated range. One degree cannot get
        // there: its two-sided tail near 1e9 is still about 6.4e-10.
        if (df >= 3) {
            EXPECT_GT(ones, 0) << "df=" << df << ": the grid never reaches a confidence of 1";
        }
    }
}

TEST(Fisher, CdfMatchesReferenceTable)
{
    struct Case { double f; int d1; int d2; double cdf; };
    const Case cases[] = {
        {4.102821015130401, 2, 10, 0.95}, {4.96460274373071, 1, 10, 0.95},
        {1.0, 3, 17, 0.5832129799616269}, {2.5, 4, 30, 0.9365235602017492},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "f=" << c.f << " d1=" << c.d1 << " d2=" << c.d2);
        ExpectRelative(FisherCdf(c.f, c.d1, c.d2), c.cdf, 1e-12);
    }
    EXPECT_EQ(FisherCdf(0.0, 3, 17), 0.0);
}

TEST(Fisher, SquaredTWithOneNumeratorDegreeIsTheTConfidence)
{
    // The square of a t variable with 8 degrees follows F with 1 and 8, so F = 4.84 and |t| = 2.2
    // have the same probability.
    const double t = 2.2;
    ExpectRelative(FisherCdf(t * t, 1, 8), 0.9410060920841765, 1e-12);
    ExpectRelative(StudentTConfidence(t, 8), 0.9410060920841765, 1e-12);
}

TEST(Fisher, UpperTailKeepsTailsBelowEpsilon)
{
    struct Case { double f; int d1; int d2; double tail; };
    // At f = 1e6 the tail is about 1.1e-25, and 1 minus a CDF that has rounded to 1 would give 0.
    const Case cases[] = {
        {1.0, 3, 17, 0.4167870200383731},
        {330.285339234588, 6, 9, 4.984030528724811e-10},
        {1e4, 6, 9, 1.107278837152613e-16},
        {1e6, 6, 9, 1.108288224088105e-25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "f=" << c.f);
        ExpectRelative(FisherUpperTail(c.f, c.d1, c.d2), c.tail, 1e-10);
    }
}

TEST(CriticalT, LevelsOfTheConfidenceTableWithTenDegrees)
{
    // Twelve less two gives ten degrees. The level is an index into falling confidences: 2 is the
    // 95 % value 2.228, 4 the 80 % value 1.372, which also answers the indices -1 and 10 below.
    const double expected[10] = {
        3.16927267261695,   2.763769458112696,  2.228138851986274,  1.812461122811676,
        1.372183641110336,  0.8790578285505893, 0.6998120613124317, 0.5415280387550158,
        0.2601848294920802, 0.1288901892932739,
    };
    for (int level = 0; level < 10; ++level) {
        SCOPED_TRACE(level);
        ExpectRelative(GetCriticalT(level, 12, 2), expected[level], 1e-12);
    }
    ExpectRelative(GetCriticalT(-1, 12, 2), 1.372183641110336, 1e-12);
    ExpectRelative(GetCriticalT(10, 12, 2), 1.372183641110336, 1e-12);
}

TEST(StatFunctions, InvalidArgumentsGiveNaNWithoutThrowing)
{
    EXPECT_TRUE(std::isnan(StudentTQuantile(0.95, 0)));
    EXPECT_TRUE(std::isnan(StudentTQuantile(kNaN, 5)));
    EXPECT_TRUE(std::isnan(StudentTQuantile(1.0, 5)));
    EXPECT_TRUE(std::isnan(StudentTQuantile(1.5, 5)));

    struct Case { double f; int d1; int d2; };
    // Each row spoils one argument of a valid call; unlike an infinite t, an infinite F gives NaN.
    const Case cases[] = {{-1.0, 2, 10}, {kInf, 2, 10}, {kNaN, 2, 10}, {1.0, 0, 10}, {1.0, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "f=" << c.f << " d1=" << c.d1 << " d2=" << c.d2);
        EXPECT_TRUE(std::isnan(FisherCdf(c.f, c.d1, c.d2)));
        EXPECT_TRUE(std::isnan(FisherUpperTail(c.f, c.d1, c.d2)));
    }
    EXPECT_TRUE(std::isnan(GetCriticalT(2, 3, 3)));
}

TEST(ModelFTest, LongleyFStatisticAndRecordsWithoutAFiniteF)
{
    dadoModelo modelo;
    modelo.m_RL.NeSelec = 0;
    // Seven and sixteen give 6 and 9 degrees, so the expected value is 1 less the tail 4.984e-10
    // listed above for the same F.
    modelo.m_RL.NvConsid = 7;
    modelo.m_RL.NdConsid = 16;
    modelo.m_RL.FCalc = Eigen::MatrixXd::Constant(1, 1, 330.285339234588);
    EXPECT_NEAR(ModelFTest(modelo), 0.9999999995015969, 1e-15);

    modelo.m_RL.FCalc(0) = kInf;
    EXPECT_TRUE(std::isnan(ModelFTest(modelo)));

    modelo.m_RL.FCalc.resize(0, 1);
    EXPECT_TRUE(std::isnan(ModelFTest(modelo)));
}

TEST(InvertMatrix, HilbertMatrixGivesItsIntegerInverse)
{
    Eigen::MatrixXd h(3, 3);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            h(i, j) = 1.0 / (i + j + 1);
        }
    }
    Eigen::MatrixXd expected(3, 3);
    expected << 9, -36, 30, -36, 192, -180, 30, -180, 180;
    Eigen::MatrixXd inverse;
    ASSERT_TRUE(InvertMatrix(h, inverse));
    ASSERT_EQ(inverse.rows(), 3);
    ASSERT_EQ(inverse.cols(), 3);
    EXPECT_LE((inverse - expected).cwiseAbs().maxCoeff(), 1e-9);
}

TEST(InvertMatrix, EmptySingularAndNonSquareStillReportSuccess)
{
    Eigen::MatrixXd inverse(2, 2);
    EXPECT_TRUE(InvertMatrix(Eigen::MatrixXd(0, 0), inverse));
    EXPECT_EQ(inverse.size(), 0);

    Eigen::MatrixXd singular(2, 2);
    singular << 1, 2, 2, 4;
    // True does not promise a usable inverse: for a singular input just the row count is checked,
    // and a 2 x 3 input yields a 3 x 2 matrix of NaN.
    EXPECT_TRUE(InvertMatrix(singular, inverse));
    EXPECT_EQ(inverse.rows(), 2);

    const Eigen::MatrixXd wide = Eigen::MatrixXd::Ones(2, 3);
    EXPECT_TRUE(InvertMatrix(wide, inverse));
    ASSERT_EQ(inverse.rows(), 3);
    ASSERT_EQ(inverse.cols(), 2);
    EXPECT_TRUE(inverse.array().isNaN().all());
}

}  // namespace
