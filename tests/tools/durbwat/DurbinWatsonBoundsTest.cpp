#include "DurbinWatsonBounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using durbwat::Bound;
using durbwat::CriticalBound;
using durbwat::ImhofLowerTail;

// Closed forms of P(sum lambda_j xi_j^2 <= 0) for small sets of weights:
// xi_1^2 <= c xi_2^2 is F(1,1) <= c, i.e. (2/pi) atan(sqrt c);
// chi2_2 <= a chi2_2' is F(2,2) <= a, i.e. a / (1 + a).
TEST(ImhofLowerTail, ClosedForms)
{
    const double pi = std::numbers::pi;
    struct Case {
        std::vector<double> lambda;
        double expected;
    };
    const Case cases[] = {
        {{1.0, -1.0}, 0.5},
        {{1.0, -3.0}, 2.0 / pi * std::atan(std::sqrt(3.0))},
        {{2.0, -0.5}, 2.0 / pi * std::atan(0.5)},
        {{1.0, 1.0, -4.0, -4.0}, 4.0 / 5.0},
        {{3.0, 3.0, -1.0, -1.0}, (1.0 / 3.0) / (1.0 + 1.0 / 3.0)},
        {{1.0, 2.0, 3.0}, 0.0},
        {{-1.0, -0.5}, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_NEAR(ImhofLowerTail(c.lambda), c.expected, 1e-9);
    }
    EXPECT_TRUE(std::isnan(ImhofLowerTail(std::vector<double>{0.0, 0.0})));
}

// Savin and White (Econometrica 1977), alpha = 0.05, three decimals.
TEST(CriticalBound, SavinWhiteFivePercent)
{
    struct Case {
        int n;
        int kPrime;  // regressors besides the intercept
        double lower;
        double upper;
    };
    const Case cases[] = {
        {6, 1, 0.610, 1.400},
        {8, 1, 0.763, 1.332},
        {10, 1, 0.879, 1.320},
        {10, 2, 0.697, 1.641},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "n " << c.n << " k' " << c.kPrime);
        EXPECT_NEAR(CriticalBound(c.n, c.kPrime + 1, 0.05, Bound::Lower), c.lower, 0.0006);
        EXPECT_NEAR(CriticalBound(c.n, c.kPrime + 1, 0.05, Bound::Upper), c.upper, 0.0006);
    }
}

TEST(CriticalBound, RefusesImpossibleArguments)
{
    EXPECT_TRUE(std::isnan(CriticalBound(5, 5, 0.05, Bound::Lower)));
    EXPECT_TRUE(std::isnan(CriticalBound(10, 0, 0.05, Bound::Upper)));
    EXPECT_TRUE(std::isnan(CriticalBound(10, 2, 0.0, Bound::Lower)));
    EXPECT_TRUE(std::isnan(CriticalBound(10, 2, 1.0, Bound::Lower)));
}

}  // namespace
