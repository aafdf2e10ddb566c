#include "core/numeric/LogNormalShift.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A fit of ln y gives mu and s; the estimate is e^(mu + shift). With mu = 0
// the estimates are those of the log-normal distribution itself:
//   mode   R: optimize(function(x) dlnorm(x, 0, s), c(0.01, 5), maximum = TRUE)$maximum
//          = exp(-s^2)
//   median R: qlnorm(0.5, 0, s) = 1
//   mean   R: integrate(function(x) x * dlnorm(x, 0, s), 0, Inf)$value = exp(s^2 / 2)
TEST(LogNormalShift, ModeMedianAndMeanOfTheLogNormal)
{
    struct Case {
        double s;
        double modeShift, meanShift;  // -s^2, s^2/2 by hand
        double mode, mean;            // the R values above
    };
    const Case cases[] = {
        {0.3, -0.09, 0.045, 0.9139311852712282, 1.046027859908717},
        // The report's Stackloss fit: s = 0.163312395395627.
        {0.163312395395627, -0.02667093848985761, 0.013335469244928806, 0.9736815899486644,
         1.0134247831877763},
        {0.0, 0.0, 0.0, 1.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s);
        EXPECT_NEAR(LogNormalShift(LogNormalEstimator::Mode, c.s), c.modeShift, 1e-15);
        EXPECT_EQ(LogNormalShift(LogNormalEstimator::Median, c.s), 0.0);
        EXPECT_NEAR(LogNormalShift(LogNormalEstimator::Mean, c.s), c.meanShift, 1e-15);
        EXPECT_NEAR(std::exp(LogNormalShift(LogNormalEstimator::Mode, c.s)), c.mode, 1e-14);
        EXPECT_NEAR(std::exp(LogNormalShift(LogNormalEstimator::Mean, c.s)), c.mean, 1e-14);
    }
    // The shift depends on s², not on its sign.
    EXPECT_EQ(LogNormalShift(LogNormalEstimator::Mode, -0.3), LogNormalShift(LogNormalEstimator::Mode, 0.3));
}

// "Estimativa pela": 0 "Moda", 1 "Mediana", 2 "Média"; any other index acts
// as "Mediana".
TEST(LogNormalShift, EstimatorByTheChoiceIndex)
{
    EXPECT_EQ(LogNormalEstimatorOf(0), LogNormalEstimator::Mode);
    EXPECT_EQ(LogNormalEstimatorOf(1), LogNormalEstimator::Median);
    EXPECT_EQ(LogNormalEstimatorOf(2), LogNormalEstimator::Mean);
    for (const int other : {-1, 3, 99})
        EXPECT_EQ(LogNormalEstimatorOf(other), LogNormalEstimator::Median) << other;
}

}  // namespace
