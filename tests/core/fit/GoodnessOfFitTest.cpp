// The classes of the standardised residuals and the normal curve of the
// goodness-of-fit page. References: R 4.2 on the stack-loss fit
//   fit <- lm(log(stack.loss) ~ log(Air.Flow) + Water.Temp + I(1/Acid.Conc.))
//   z <- residuals(fit) / summary(fit)$sigma
// with the classes built by hand from range(z) as the page builds them.
#include "support/model/StacklossModel.h"
#include "core/fit/LinearResiduals.h"
#include "core/fit/NormalCurve.h"
#include "core/fit/ResidualHistogram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Standardises each residual in the fit's scale by dividing it by the regression deviation. A
// function that returns a value can't use ASSERT, so a failed computation is only recorded here
// and the caller must check the size before it relies on the values.
std::vector<double> StacklossZ()
{
    StacklossModel m;
    const LinearResiduals r = ComputeLinearResiduals(m.modelo, m.dados);
    EXPECT_TRUE(r.Ok());
    std::vector<double> z(static_cast<std::size_t>(r.Count()));
    for (Eigen::Index k = 0; k < r.Count(); ++k)
        z[static_cast<std::size_t>(k)] = r.m_ResiduoT(k) / r.m_DPRegressao;
    return z;
}

// The tolerance scales with the expected value, so one setting serves numbers of different sizes.
// With an expected 0 it shrinks to 0 and demands equality.
void ExpectRelative(double actual, double expected, double tolerance)
{
    EXPECT_NEAR(actual, expected, tolerance * std::abs(expected)) << "expected " << expected;
}

// floor(max(3, sqrt(n))), at most 32.
TEST(ResidualClasses, DefaultCount)
{
    // The pairs sit on both sides of the steps: sqrt(15) = 3.87 still gives 3 and 16 gives 4,
    // while 1023 gives 31 (31.98 cut down) and 1024 gives 32. From there the cap holds, as 2000
    // would otherwise give 44.
    const std::pair<int, int> cases[] = {{0, 3},   {8, 3},    {15, 3},    {16, 4},    {20, 4},
                                         {21, 4},  {24, 4},   {25, 5},    {1023, 31}, {1024, 32},
                                         {2000, 32}};
    for (const auto& [n, k] : cases)
        EXPECT_EQ(DefaultClassCount(n), k) << "n = " << n;
}

TEST(ResidualClasses, StacklossFourAndThreeClasses)
{
    const std::vector<double> z = StacklossZ();
    ASSERT_EQ(z.size(), 21u);
    struct Case {
        int classes;
        double width;  // (zmax - zmin) / (K - 1)
        std::vector<double> centres;
        std::vector<int> counts;
    };
    // The range of z is 2.10336 + 1.91822 = 4.02158. Four classes divide it by 3 for a width of
    // 1.34053, three classes by 2 for 2.01079. The second of four centres is then -1.91822 +
    // 1.34053 = -0.57769.
    const Case cases[] = {
        {4,
         1.3405269259196977,
         {-1.9182173374788016, -0.5776904115591041, 0.7628365143605936, 2.103363440280291},
         {1, 13, 6, 1}},
        {3, 2.0107903888795464, {-1.9182173374788016, 0.09257305140074479, 2.103363440280291}, {2, 17, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.classes);
        const ResidualHistogramResult h = ResidualHistogram(z, c.classes);
        ASSERT_TRUE(h.Ok());
        ExpectRelative(h.width, c.width, 1e-12);
        // Checked with ASSERT because the loop below indexes centres up to the requested count,
        // and a shorter vector would be read past its end.
        ASSERT_EQ(h.centres.size(), c.classes);
        double total = 0.0;
        for (int k = 0; k < c.classes; ++k) {
            ExpectRelative(h.centres(k), c.centres[static_cast<std::size_t>(k)], 1e-12);
            EXPECT_EQ(h.counts(k), c.counts[static_cast<std::size_t>(k)]) << "class " << k;
            ExpectRelative(h.frequencies(k), c.counts[static_cast<std::size_t>(k)] / 21.0, 1e-12);
            // A class is centred half a width above its lower limit.
            EXPECT_NEAR(h.lower(k) + h.width / 2.0, h.centres(k), 1e-15);
            total += h.frequencies(k);
        }
        // The frequencies reach 1 because the largest residual lies in the middle of the last
        // class. Were it on the open upper limit, it would be lost.
        EXPECT_NEAR(total, 1.0, 1e-12);
        // The end classes are centred on the extreme residuals.
        EXPECT_NEAR(h.centres(0), *std::min_element(z.begin(), z.end()), 1e-14);
        EXPECT_NEAR(h.centres(c.classes - 1), *std::max_element(z.begin(), z.end()), 1e-14);
    }
}

TEST(ResidualClasses, EqualResidualsGiveEmptyClassesOfWidthZero)
{
    // Ten equal values leave a range of 0. The three classes collapse onto 0.75 as [0.75, 0.75),
    // which contains nothing, so even the frequencies are 0 while the status remains Ok.
    const std::vector<double> z(10, 0.75);
    const ResidualHistogramResult h = ResidualHistogram(z, 3);
    ASSERT_TRUE(h.Ok());
    EXPECT_EQ(h.width, 0.0);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(h.lower(k), 0.75);
        EXPECT_EQ(h.centres(k), 0.75);
        EXPECT_EQ(h.counts(k), 0);
        EXPECT_EQ(h.frequencies(k), 0.0);
    }
}

TEST(ResidualClasses, NonFiniteResidualsAreNotCounted)
{
    // Finite z -1, 0, 1 with K = 3: w = 1, classes [-1.5,-0.5), [-0.5,0.5),
    // [0.5,1.5), one each; the frequencies are over all five rows.
    const std::vector<double> z = {-1.0, kNaN, 0.0, std::numeric_limits<double>::infinity(), 1.0};
    const ResidualHistogramResult h = ResidualHistogram(z, 3);
    ASSERT_TRUE(h.Ok());
    EXPECT_EQ(h.width, 1.0);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(h.counts(k), 1);
        EXPECT_DOUBLE_EQ(h.frequencies(k), 0.2);
    }
    EXPECT_EQ(h.centres(0), -1.0);
    EXPECT_EQ(h.centres(2), 1.0);
}

TEST(ResidualClasses, NothingToClassify)
{
    const std::vector<double> none;
    // A list with values but no finite one is treated like an empty list: it has no minimum or
    // maximum to build classes from, and no centres are returned.
    const std::vector<double> nans = {kNaN, kNaN};
    EXPECT_EQ(ResidualHistogram(none, 3).status, ResidualHistogramStatus::NoFiniteValues);
    EXPECT_EQ(ResidualHistogram(nans, 4).status, ResidualHistogramStatus::NoFiniteValues);
    EXPECT_EQ(ResidualHistogram(nans, 4).centres.size(), 0);
    const std::vector<double> z = {1.0, 2.0};
    // The values are finite here, so only the count can be at fault. The accepted range is 2 to
    // 32, and K = 1 would divide by K - 1 = 0.
    for (const int k : {-1, 0, 1, 33})
        EXPECT_EQ(ResidualHistogram(z, k).status, ResidualHistogramStatus::InvalidClassCount) << k;
}

// y = e^(-x^2/2) / sqrt(6.283184), x from -3.1 by repeated + 0.1. The peak
// differs from 1/sqrt(2 pi) = 0.3989422804014327 by 4e-8.
TEST(NormalCurve, SixtyOnePointsWithTheProgramsConstant)
{
    // The step is added before each point is taken, so -3.1 itself isn't a point: the curve runs
    // from -3.0 to 3.0, which is 61 points.
    const auto points = NormalCurvePoints();
    ASSERT_EQ(points.size(), 61u);
    EXPECT_NEAR(points[0].x, -3.0, 1e-12);
    ExpectRelative(points[0].y, 0.004431848872948019, 1e-12);
    // Repeated addition of 0.1 carries a rounding error, so the middle x is only near 0 and can't
    // be compared with it exactly.
    EXPECT_LT(std::abs(points[30].x), 1e-12);
    ExpectRelative(points[30].y, 0.3989423219002315, 1e-12);
    // Requires a visible distance from the exact peak. Replacing the constant by a full-precision
    // 2 pi would close the gap of about 4e-8 and fail here.
    EXPECT_GT(std::abs(points[30].y - 0.3989422804014327), 1e-12 * 0.4);
    // The tolerance is tighter than the accumulated error of 3e-15, so computing x directly as -3
    // + 0.1 i, which ends on 3.0, wouldn't pass.
    EXPECT_NEAR(points[60].x, 3.000000000000003, 1e-15);
    ExpectRelative(points[60].y, 0.0044318488729479764, 1e-12);
    for (std::size_t i = 1; i < points.size(); ++i)
        EXPECT_NEAR(points[i].x - points[i - 1].x, 0.1, 1e-12);
}

}  // namespace
