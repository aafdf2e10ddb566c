/*
 * Pins down what fnCorvel promises its callers. The model's derivatives are checked first, then
 * the bounds, the result codes and the progress hook, and finally all of these together on random
 * problems. Most tests start from danWoodCall(), change one thing, run, and read the outcome from
 * three places: the return value, b, and info, where 0 and 1 hold the first and final sums of
 * squares, 5 the iteration count and 6 the stop reason. A copy taken before the run shows which
 * inputs must come back unchanged.
 */
#include "../../support/TestNumbers.h"
#include "CorvelCall.h"
#include "core/model/Transformacao.h"
#include "core/nlfit/Corvel.h"
#include "core/nlfit/TransformedLinearModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace nlfit_test;

// ---------------------------------------------------------------------------
// Analytic Jacobian against central differences of the model values.

struct JacobianCase {
    int code;
    double p;
    double sign; // -1 puts every t below zero, for the sign-keeping inverses
};

TEST(CorvelJacobian, AnalyticMatchesCentralDifferences)
{
    const std::vector<JacobianCase> cases = {
        {0, 0.5, 1}, {0, 1.0, 1}, {0, 1.0, -1}, {0, 2.0, 1}, {1, 1.0, 1}, {1, 1.0, -1},
        {2, -1.0, 1}, {2, -1.0, -1}, {3, 0.2, 1}, {4, 2.0, 1}, {4, 2.0, -1}, {5, 0.5, 1},
        {5, 0.5, -1}, {6, -2.0, 1}, {6, -2.0, -1}, {7, -0.5, 1}, {7, -0.5, -1}, {9, 1.0, 1}};
    // Regressor pairs with their exponents, cycled over the cases; all are
    // positive on x in [1.5, 4], so t has the sign of b.
    const std::vector<std::pair<Eigen::Vector2i, Eigen::Vector2d>> regressors = {
        {{3, 2}, {0.2, -1.0}}, {{0, 7}, {1.5, -0.5}}, {{5, 6}, {0.5, -2.0}}, {{1, 4}, {1.0, 2.0}}};

    Eigen::MatrixXd x(10, 2);
    for (int i = 0; i < 10; ++i)
        x.row(i) << 1.5 + 0.25 * i, 4.0 - 0.3 * i;

    for (size_t k = 0; k < cases.size(); ++k) {
        const JacobianCase& c = cases[k];
        SCOPED_TRACE("dependent code " + std::to_string(c.code) + " p " + std::to_string(c.p)
                     + " sign " + std::to_string(c.sign));
        const auto& reg = regressors[k % regressors.size()];
        // The dependent variable's code and exponent go last, after those of the regressors, just
        // as the intercept is last in b.
        const Eigen::Vector3i codes(reg.first[0], reg.first[1], c.code);
        const Eigen::Vector3d exps(reg.second[0], reg.second[1], c.p);
        const nlfit::TransformedLinearModel model(x, codes, exps);
        const Eigen::Vector3d b = c.sign * Eigen::Vector3d(0.3, 0.2, 0.5);

        Eigen::MatrixXd jac(10, 3);
        model.jacobian(b, jac);
        ASSERT_TRUE(jac.allFinite());
        // The inverse of an unknown code is the constant 0, so its derivatives must be exactly
        // zero, with no tolerance.
        if (c.code == 9) {
            EXPECT_TRUE(jac.isZero(0.0));
        }
        for (int j = 0; j < 3; ++j) {
            // Each |b[j]| is at most 0.5 here, so the step is 1e-6; the scaling takes effect only
            // for coefficients above 1.
            const double h = 1e-6 * std::max(1.0, std::abs(b[j]));
            Eigen::Vector3d bp = b, bm = b;
            bp[j] += h;
            bm[j] -= h;
            Eigen::VectorXd yp(10), ym(10);
            model.values(bp, yp);
            model.values(bm, ym);
            const Eigen::VectorXd fd = (yp - ym) / (2.0 * h);
            // The limit is absolute for entries below 1 and relative above. For values near 1 a
            // central difference with this step is off by about 1e-10 through rounding, well
            // inside 1e-6.
            for (int i = 0; i < 10; ++i)
                EXPECT_LE(std::abs(jac(i, j) - fd[i]), 1e-6 * std::max(1.0, std::abs(jac(i, j))))
                    << "J(" << i << "," << j << ") = " << jac(i, j) << ", differences " << fd[i];
        }
    }
}

TEST(CorvelJacobian, UnknownDependentCodeLeavesStartInPlace)
{
    Call c = danWoodCall();
    // With code 9 the model predicts 0 whatever b is, so no step can lower the sum; the run counts
    // as converged and must not move b.
    c.codes[1] = 9;
    const Eigen::VectorXd start = c.b;
    EXPECT_EQ(c.run(), 0);
    EXPECT_TRUE(sameBits(c.b, start));
    EXPECT_EQ(c.info[6], 1.0); // the gradient is zero from the start
}

// ---------------------------------------------------------------------------
// Bounds.

TEST(CorvelBounds, ActiveBoundIsHitExactlyAndStillImproves)
{
    Call c = danWoodCall();
    const double a0 = c.b[0];
    c.lower[0] = a0 - 0.01;
    c.upper[0] = a0 + 0.01;
    EXPECT_EQ(c.run(), 0);
    // Exact equality holds only if the solver sets the coefficient to the bound itself rather than
    // stopping close to it.
    EXPECT_EQ(c.b[0], a0 - 0.01); // certified 3.86 lies below the box
    EXPECT_LT(c.info[1], c.info[0]);
    // The reported sum must belong to the returned b, so it is worked out again from the model's
    // definition.
    EXPECT_LT(std::abs(c.info[1] - danWoodSum(c, c.b)), 1e-12);
}

// Prices near 1e5 on 1/area^2 with areas near 2e3 need a coefficient of 2e10,
// beyond the +-1e10 box: the start keeps its place and the box its values.
TEST(CorvelBounds, StartOutsideBoxWidensItForTheRunOnly)
{
    Call c;
    const int m = 12;
    c.X.resize(m, 1);
    c.y.resize(m);
    for (int i = 0; i < m; ++i) {
        const double area = 1000.0 + 180.0 * i;
        c.X(i, 0) = area;
        // The last term cycles through -300, 0 and 300, so the fit cannot be perfect. For i = 0
        // the area is 1000 and the price 50000 + 20000 - 300 = 69700.
        c.y[i] = 5e4 + 2e10 / (area * area) + ((i % 3) - 1) * 300.0;
    }
    c.b = Eigen::Vector2d(2e10, 5e4);
    c.setBounds(1e10);
    c.codes = Eigen::Vector2i(6, 1);
    c.exponents = Eigen::Vector2d(-2.0, 1.0);
    const Call before = c;

    const int result = c.run();
    // Reaching the iteration limit (1) is as acceptable as converging (0); the test is about the
    // box, not the speed.
    EXPECT_TRUE(result == 0 || result == 1) << result;
    EXPECT_LE(c.info[1], c.info[0]);
    // The start of 2e10 lies above the upper bound of 1e10, so for this run the upper limit is the
    // start itself, while the lower limit stays at -1e10.
    EXPECT_LE(c.b[0], 2e10);
    EXPECT_GE(c.b[0], -1e10);
    EXPECT_TRUE(sameBits(c.lower, before.lower));
    EXPECT_TRUE(sameBits(c.upper, before.upper));
}

// ---------------------------------------------------------------------------
// Result codes.

struct ResultCase {
    const char* name;
    std::function<void(Call&)> change;
    int result;
    // Expected info[6]; result is the return value. Both are needed, as result 1 comes with stop 3
    // at the iteration limit and with stop 9 from the hook.
    int stop;
};

TEST(CorvelResult, CodesTable)
{
    // Three kinds of failure before the first iteration: malformed arguments give 2 with stop 8, a
    // model value that is not finite at the start gives 3 with stop 7, and a derivative that is
    // not finite gives 4 with stop 4. X needs one column fewer than b has elements, because the
    // intercept has no column.
    const std::vector<ResultCase> cases = {
        {"X has n columns", [](Call& c) { c.X.conservativeResize(Eigen::NoChange, 2); c.X.col(1).setOnes(); }, 2, 8},
        {"codes of size n-1", [](Call& c) { c.codes.conservativeResize(1); }, 2, 8},
        {"y shorter than X", [](Call& c) { c.y.conservativeResize(5); }, 2, 8},
        {"no iterations allowed", [](Call& c) { c.maxIterations = 0; }, 2, 8},
        {"lower above upper", [](Call& c) { c.lower[1] = 1.0; c.upper[1] = 0.0; }, 2, 8},
        {"NaN bound", [](Call& c) { c.upper[0] = kNaN; }, 2, 8},
        {"power 2 of a negative t", [](Call& c) {
             c.codes[1] = 0;
             c.exponents[1] = 2.0;
             // With slope -1 and intercept 0, t is -ln x, which is negative for x above 1, and the
             // inverse of power 2 has no real value there.
             c.b = Eigen::Vector2d(-1.0, 0.0);
         }, 3, 7},
        {"NaN in X", [](Call& c) { c.X(3, 0) = kNaN; }, 3, 7},
        {"square root inverse at t = 0", [](Call& c) {
             c.codes = Eigen::Vector2i(1, 4);
             // The square root is finite at 0 but its slope 1/(2 sqrt t) is not, so the values
             // pass and the Jacobian fails.
             c.b = Eigen::Vector2d(1.0, -c.X(2, 0)); // t_2 = x_2 - x_2 = 0
         }, 4, 4},
    };
    for (const ResultCase& rc : cases) {
        SCOPED_TRACE(rc.name);
        Call c = danWoodCall();
        rc.change(c);
        // A wrong size and a filler value show that info is resized to 9 and filled even when the
        // call is refused.
        c.info = Eigen::VectorXd::Constant(3, 7.0);
        const Call before = c;
        EXPECT_EQ(c.run(), rc.result);
        ASSERT_EQ(c.info.size(), 9);
        EXPECT_EQ(c.info[6], rc.stop);
        EXPECT_EQ(c.info[5], 0.0);
        // sameBits compares bytes, so a NaN placed in an input still equals its own copy, which ==
        // would deny.
        EXPECT_TRUE(sameBits(c.b, before.b));
        EXPECT_TRUE(sameBits(c.lower, before.lower));
        EXPECT_TRUE(sameBits(c.upper, before.upper));
        EXPECT_TRUE(sameBits(c.codes, before.codes));
        EXPECT_TRUE(sameBits(c.exponents, before.exponents));
        EXPECT_TRUE(sameBits(c.options, before.options));
        EXPECT_TRUE(sameBits(c.y, before.y));
        EXPECT_TRUE(sameBits(c.X, before.X));
    }
}

TEST(CorvelResult, IterationLimitStopsAtBestIterate)
{
    Call c = danWoodCall();
    c.maxIterations = 1;
    EXPECT_EQ(c.run(), 1);
    ASSERT_EQ(c.info.size(), 9);
    EXPECT_EQ(c.info[5], 1.0);
    EXPECT_EQ(c.info[6], 3.0);
    // Stopping early must still leave b no worse than the start, with info[1] describing that b.
    EXPECT_LE(c.info[1], c.info[0]);
    EXPECT_LT(std::abs(c.info[1] - danWoodSum(c, c.b)), 1e-12);
}

TEST(CorvelResult, ProgressHookStopsTheRun)
{
    Call c = danWoodCall();
    std::vector<int> seen;
    // The hook is an argument of fitTransformed that run() does not pass, so the function is
    // called directly here.
    const int result = nlfit::fitTransformed(
        c.y, c.X, c.b, c.lower, c.upper, c.codes, c.exponents, c.options, c.maxIterations, c.info,
        [&seen](int iteration, double) {
            seen.push_back(iteration);
            // Returning false ends the run: iteration 1 goes on, iteration 2 stops it, so the hook
            // sees 1 and 2 and info[5] is 2.
            return iteration < 2;
        });
    EXPECT_EQ(result, 1);
    ASSERT_EQ(c.info.size(), 9);
    EXPECT_EQ(c.info[6], 9.0);
    EXPECT_EQ(c.info[5], 2.0);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_LE(c.info[1], c.info[0]);
}

// ---------------------------------------------------------------------------
// Properties over seeded random problems, malformed ones included.

double sumOfSquares(const Call& c, const Eigen::VectorXd& b)
{
    const Eigen::Index n = b.size();
    double s = 0.0;
    for (Eigen::Index i = 0; i < c.y.size(); ++i) {
        double t = b[n - 1];
        for (Eigen::Index j = 0; j + 1 < n; ++j)
            t += TransformValue(c.X(i, j), c.codes[j], c.exponents[j]) * b[j];
        const double r = c.y[i] - InverseTransformValue(t, c.codes[n - 1], c.exponents[n - 1]);
        s += r * r;
    }
    return s;
}

// Draws sizes, data, start, codes and bounds from one generator, mixing usable problems with
// malformed ones. Each draw advances the generator, so adding, removing or moving one changes
// every problem that follows.
Call randomCall(std::mt19937& gen)
{
    auto uniform = [&gen](double lo, double hi) {
        // The generator yields 32-bit integers, so dividing by 2^32 gives a fraction from 0 up to
        // but not including 1.
        return lo + (hi - lo) * (static_cast<double>(gen()) / 4294967296.0);
    };
    auto chance = [&](double p) { return uniform(0.0, 1.0) < p; };
    // Both ends are included: pick(-1, 1) takes the remainder by 3 and gives -1, 0 or 1.
    auto pick = [&](int lo, int hi) { return lo + static_cast<int>(gen() % static_cast<unsigned>(hi - lo + 1)); };
    // About 2% of the values are NaN and 2% infinite; the rest lie between 0.2 and 3 times the
    // scale, a tenth of them negative.
    auto value = [&](double scale) {
        if (chance(0.02))
            return kNaN;
        if (chance(0.02))
            return chance(0.5) ? kInf : -kInf;
        const double v = scale * uniform(0.2, 3.0);
        return chance(0.1) ? -v : v;
    };
    // In about 4% of cases the size is redrawn within one of the right one, which may still turn
    // out right.
    auto jitter = [&](Eigen::Index size) { return chance(0.04) ? size + pick(-1, 1) : size; };

    Call c;
    const int m = pick(0, 9);
    const int n = pick(0, 4);
    const double xScale = std::pow(10.0, uniform(-6.0, 6.0));
    const double yScale = std::pow(10.0, uniform(-6.0, 6.0));
    const Eigen::Index xRows = std::max<Eigen::Index>(0, jitter(m));
    // With n = 0 the column count starts at -1, so it is clamped before the resize.
    const Eigen::Index xCols = std::max<Eigen::Index>(0, jitter(n - 1));
    c.X.resize(xRows, xCols);
    for (Eigen::Index k = 0; k < c.X.size(); ++k)
        c.X.data()[k] = value(xScale);
    c.y.resize(m);
    for (Eigen::Index k = 0; k < m; ++k)
        c.y[k] = value(yScale);
    c.b.resize(n);
    // The 5% of huge starts usually lie far outside the bounds drawn below, whose finite values
    // stay within 1000, and so exercise the widened box.
    for (Eigen::Index k = 0; k < n; ++k)
        c.b[k] = chance(0.05) ? value(1e12) : uniform(-1.0, 1.0) * std::pow(10.0, uniform(-4.0, 1.0));
    const std::vector<double> exps = {0.2, 0.5, 1.0, 2.0, -1.0, -0.5, 1.5, 0.0};
    c.codes.resize(std::max<Eigen::Index>(0, jitter(n)));
    c.exponents.resize(std::max<Eigen::Index>(0, jitter(n)));
    // The range reaches past the known codes 0 to 7 on both sides.
    for (Eigen::Index k = 0; k < c.codes.size(); ++k)
        c.codes[k] = pick(-1, 9);
    for (Eigen::Index k = 0; k < c.exponents.size(); ++k)
        c.exponents[k] = exps[static_cast<size_t>(pick(0, static_cast<int>(exps.size()) - 1))];
    c.lower.resize(std::max<Eigen::Index>(0, jitter(n)));
    c.upper.resize(std::max<Eigen::Index>(0, jitter(n)));
    for (Eigen::Index k = 0; k < c.lower.size(); ++k)
        c.lower[k] = chance(0.05) ? (chance(0.5) ? -kInf : kNaN) : -std::pow(10.0, uniform(-2.0, 3.0));
    // An upper bound of -1 falls below a lower bound such as -0.5, which makes the box invalid; an
    // infinite one just leaves that side open.
    for (Eigen::Index k = 0; k < c.upper.size(); ++k)
        c.upper[k] = chance(0.05) ? (chance(0.5) ? kInf : -1.0) : std::pow(10.0, uniform(-2.0, 3.0));
    c.maxIterations = pick(0, 60);
    return c;
}

TEST(CorvelProperties, RandomProblemsKeepTheContract)
{
    // The fixed seed makes a failing problem number come up again on the next run of the same
    // build.
    std::mt19937 gen(7u);
    int usable = 0;
    for (int k = 0; k < 200; ++k) {
        SCOPED_TRACE("problem " + std::to_string(k));
        Call c = randomCall(gen);
        const Call before = c;
        const int result = c.run();
        ASSERT_GE(result, 0);
        ASSERT_LE(result, 5);
        ASSERT_EQ(c.info.size(), 9);
        EXPECT_TRUE(sameBits(c.lower, before.lower));
        EXPECT_TRUE(sameBits(c.upper, before.upper));
        EXPECT_TRUE(sameBits(c.codes, before.codes));
        EXPECT_TRUE(sameBits(c.exponents, before.exponents));
        EXPECT_TRUE(sameBits(c.y, before.y));
        EXPECT_TRUE(sameBits(c.X, before.X));
        // From 2 upwards the start must come back bit for bit, and the sums are not compared.
        if (result >= 2) {
            EXPECT_TRUE(sameBits(c.b, before.b));
            continue;
        }
        ++usable;
        EXPECT_LE(c.info[1], c.info[0]);
        const double s = sumOfSquares(c, c.b);
        // The difference is measured against the sum, with a floor tied to the size of y for
        // nearly perfect fits, where the sum is mostly rounding. With y'y = 100 the floor is
        // 1e-12, so at least 1e-21 is allowed.
        EXPECT_LE(std::abs(s - c.info[1]), 1e-9 * std::max(s, 1e-14 * c.y.squaredNorm()))
            << s << " vs " << c.info[1];
        for (Eigen::Index j = 0; j < c.b.size(); ++j) {
            // A start outside the box widens it only as far as that start: bounds of -10 and 10
            // with a start of 50 allow -10 to 50.
            EXPECT_GE(c.b[j], std::min(before.lower[j], before.b[j]));
            EXPECT_LE(c.b[j], std::max(before.upper[j], before.b[j]));
        }
    }
    // The generator must reach the solver often enough to mean something.
    EXPECT_GT(usable, 20);
}

} // namespace
