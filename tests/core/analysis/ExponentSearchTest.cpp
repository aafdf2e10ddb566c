// The exponent search with criteria computed here (R² of least-squares fits
// of the analysis fixture); figures from R 4.2 lm().
#include "core/analysis/ExponentSearch.h"

#include "core/numeric/LeastSquares.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

Eigen::VectorXd V(std::initializer_list<double> v)
{
    Eigen::VectorXd out(static_cast<Eigen::Index>(v.size()));
    Eigen::Index i = 0;
    for (double x : v) out(i++) = x;
    return out;
}

const Eigen::VectorXd kX1 = V({1, 2, 3, 4, 5, 6, 7, 8});
const Eigen::VectorXd kX2 = V({3, 1, 4, 1, 5, 9, 2, 6});
const Eigen::VectorXd kY = V({10, 12, 15, 16, 21, 27, 22, 28});

Eigen::VectorXd Pow(const Eigen::VectorXd& v, double p)
{
    Eigen::VectorXd out(v.size());
    for (Eigen::Index i = 0; i < v.size(); ++i) out(i) = std::pow(v(i), p);
    return out;
}

// R² (regression scale) or R²est (back on y's scale, inverse back()).
template <typename Back>
double Criterion(const Eigen::VectorXd& a, const Eigen::VectorXd& b, const Eigen::VectorXd& y,
                 const Eigen::VectorXd& yraw, bool estimates, Back back)
{
    Eigen::MatrixXd X(a.size(), 2);
    X << a, b;
    const LeastSquares fit(X);
    const LeastSquaresSolution s = fit.Solve(y);
    if (!estimates) {
        return (s.SST - s.SSE) / s.SST;
    }
    double sse = 0.0, sst = 0.0;
    const double mean = yraw.mean();
    for (Eigen::Index i = 0; i < y.size(); ++i) {
        sse += std::pow(yraw(i) - back(s.fitted(i)), 2);
        sst += std::pow(yraw(i) - mean, 2);
    }
    return (sst - sse) / sst;
}

double Exp(double v) { return std::exp(v); }

}  // namespace

TEST(ExponentStart, Table)
{
    struct Row {
        int code;
        double grau, p0;
        bool down;
    };
    for (const Row r : {Row{0, 0.7, 0.7, false}, Row{0, -0.3, -0.3, true}, Row{1, 9, 1, false},
                        Row{2, 9, -1, true}, Row{3, 9, 0.2, true}, Row{4, 9, 2, false},
                        Row{5, 9, 0.5, true}, Row{6, 9, -2, true}, Row{7, 9, -0.5, true},
                        Row{9, 9, 1, true}}) {
        const ExponentStartInfo s = ExponentStart(r.code, r.grau);
        EXPECT_EQ(s.p0, r.p0) << r.code;
        EXPECT_EQ(s.downwards, r.down) << r.code;
    }
}

TEST(RunExponentSearch, FixtureSearches)
{
    const Eigen::VectorXd lnY = kY.array().log();
    // (a) R² of ln y on x1 and x2^p from x (p0 1, up).
    {
        const auto r = RunExponentSearch({1.0, false, 1.0, 0.1}, 0.973247514287252, [&](double p) {
            return ExponentCriterion(Criterion(kX1, Pow(kX2, p), lnY, kY, false, Exp));
        });
        EXPECT_EQ(r.status, ExponentSearchStatus::Changed);
        EXPECT_EQ(r.p, 1.8000000000000007);
        EXPECT_EQ(r.accepted, 8);
        ASSERT_EQ(r.trace.size(), 9u);
        EXPECT_EQ(r.trace[1].first, 1.2000000000000002);
        EXPECT_NEAR(r.trace[0].second, 0.9744937544641494, 1e-12);
        EXPECT_NEAR(r.trace[7].second, 0.9782318409939339, 1e-12);
        EXPECT_EQ(r.trace[8].first, 1.9000000000000008);
        EXPECT_NEAR(r.trace[8].second, 0.978199304131253, 1e-12);
    }
    // (b) the same with R²est.
    {
        const double start = Criterion(kX1, kX2, lnY, kY, true, Exp);
        const auto r = RunExponentSearch({1.0, false, 1.0, 0.1}, start, [&](double p) {
            return ExponentCriterion(Criterion(kX1, Pow(kX2, p), lnY, kY, true, Exp));
        });
        EXPECT_EQ(r.p, 1.8000000000000007);
    }
    // (c) x2 as 1/x2: worse at -1.1, reversed, then through 0 to 0.1.
    {
        const auto r = RunExponentSearch({-1.0, true, 1.0, 0.1}, 0.9334454010250565, [&](double p) {
            return ExponentCriterion(Criterion(kX1, Pow(kX2, p), lnY, kY, false, Exp));
        });
        EXPECT_TRUE(r.reversed);
        EXPECT_NEAR(r.trace[0].second, 0.9321318629619133, 1e-12);
        EXPECT_EQ(r.status, ExponentSearchStatus::Changed);
        EXPECT_EQ(r.accepted, 10);
        EXPECT_EQ(r.p, 0.09999999999999987);
        EXPECT_EQ(r.trace[9].first, -0.10000000000000014);
    }
    // (d) ticked dependent ln y: y^p against x1 and x2 (p0 0.2, down).
    {
        const auto r = RunExponentSearch({0.2, true, 1.0, 0.1}, 0.973247514287252, [&](double p) {
            return ExponentCriterion(Criterion(kX1, kX2, Pow(kY, p), kY, false, Exp));
        });
        ASSERT_EQ(r.trace.size(), 2u);
        EXPECT_NEAR(r.trace[0].second, 0.9765102437224531, 1e-12);
        EXPECT_EQ(r.trace[1].first, -0.1);
        EXPECT_NEAR(r.trace[1].second, 0.9696373839562628, 1e-12);
        EXPECT_EQ(r.status, ExponentSearchStatus::Changed);
        EXPECT_EQ(r.p, 0.1);
    }
    // (e) x1 as ln x1: worse both ways, Unchanged at p0 exactly.
    {
        const Eigen::VectorXd y2 = V({8.2, 11.4, 16.3, 17.1, 22.8, 28.2, 25.2, 30.5});
        const Eigen::VectorXd lnY2 = y2.array().log();
        const auto r = RunExponentSearch({0.2, true, 1.0, 0.1}, 0.9993955150791504, [&](double p) {
            return ExponentCriterion(Criterion(Pow(kX1, p), kX2, lnY2, y2, false, Exp));
        });
        ASSERT_EQ(r.trace.size(), 2u);
        EXPECT_NEAR(r.trace[0].second, 0.9988250511022339, 1e-12);
        EXPECT_EQ(r.trace[1].first, 0.30000000000000004);
        EXPECT_NEAR(r.trace[1].second, 0.9932656222199177, 1e-12);
        EXPECT_EQ(r.status, ExponentSearchStatus::Unchanged);
        EXPECT_EQ(r.p, 0.2);
        EXPECT_EQ(r.accepted, 0);
    }
}

TEST(RunExponentSearch, Edges)
{
    int calls = 0;
    const auto flat = [&](double) {
        ++calls;
        return ExponentCriterion(0.5);
    };
    // (f) flat: every one of the N steps accepted.
    auto r = RunExponentSearch({1.0, false, 1.0, 0.1}, 0.5, flat);
    EXPECT_EQ(r.accepted, 10);
    EXPECT_EQ(r.status, ExponentSearchStatus::Changed);
    // (g) NaN at step 2: ends at step 1's p.
    r = RunExponentSearch({1.0, false, 1.0, 0.1}, 0.5, [](double p) {
        return ExponentCriterion(p > 1.15 ? kNaN : 0.6);
    });
    EXPECT_EQ(r.p, 1.1);
    EXPECT_EQ(r.accepted, 1);
    // (h) NaN at step 1: reverses.
    r = RunExponentSearch({1.0, false, 1.0, 0.1}, 0.5, [](double p) {
        return ExponentCriterion(p > 1.0 ? kNaN : 0.6);
    });
    EXPECT_TRUE(r.reversed);
    EXPECT_EQ(r.accepted, 10);  // 0.9 down to 0.1, then 0 skipped: about -0.1
    EXPECT_NEAR(r.p, -0.1, 1e-12);
    // (i) step 0 counts as 1: one step.
    r = RunExponentSearch({1.0, false, 1.0, 0.0}, 0.5, flat);
    EXPECT_EQ(r.accepted, 1);
    EXPECT_EQ(r.p, 2.0);
    // (j) no step to take: the criterion is never called.
    calls = 0;
    for (const auto& [inc, step] : {std::pair{0.0, 0.1}, std::pair{0.05, 0.1}, std::pair{1.0, -0.1}}) {
        r = RunExponentSearch({1.0, false, inc, step}, 0.5, flat);
        EXPECT_EQ(r.status, ExponentSearchStatus::InvalidSteps);
    }
    EXPECT_EQ(calls, 0);
    // (k) progress false at step 3: cancelled at p0.
    r = RunExponentSearch({1.0, false, 1.0, 0.1}, 0.5, flat,
                          [](int done, int) { return done < 3; });
    EXPECT_EQ(r.status, ExponentSearchStatus::Cancelled);
    EXPECT_EQ(r.p, 1.0);
    // A design singular at every exponent: Singular, not Unchanged.
    r = RunExponentSearch({1.0, false, 1.0, 0.1}, 0.5,
                          [](double) { return ExponentCriterion::Singular(); });
    EXPECT_EQ(r.status, ExponentSearchStatus::Singular);
    EXPECT_EQ(r.p, 1.0);
}
