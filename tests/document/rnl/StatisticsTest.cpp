// Goodness of fit of a stored non-linear fit, against values worked out by
// hand and R's pf().
#include "RnlFixture.h"

#include "document/RnlStatistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using rnltest::Var;

// One regressor x and the dependent y (last), identity transformation in
// the linear equation; the non-linear fit t = b0 x + b1, the dependent's
// code and exponent as given.
struct Fit {
    rnltest::Model m;
    Fit(const std::vector<double>& x, const std::vector<double>& y, double b0, double b1,
        std::vector<bool> considered = {}, int depCode = 1, double depExponent = 1.0)
    {
        if (considered.empty())
            considered.assign(x.size(), true);
        rnltest::Fill(m, {{L"x", 1, true, x}, {L"y", 1, true, y}}, 1, considered, 1);
        dadoRL& rl = m.modelo.m_RL;
        rl.EQ.col(0) << 1, depCode;
        rl.grau.col(0) << 1, depExponent;
        dadoRNL& r = m.modelo.m_RNL;
        r.b.resize(2, 1);
        r.b << b0, b1;
        r.EQ.resize(2, 1);
        r.EQ << 1, depCode;
        r.Grau.resize(2, 1);
        r.Grau << 0.2, depExponent;
        r.Calculado = 1;
        m.dados.BuildDataMatrix();
        EXPECT_TRUE(ComputeRNLStatistics(m.modelo, m.dados));
    }
    const dadoRNL& rnl() const { return m.modelo.m_RNL; }
};

// y = x + e: with b = (1, 0) the residuals are e.
Fit WithResiduals(const std::vector<double>& e)
{
    std::vector<double> x, y;
    for (std::size_t i = 0; i < e.size(); ++i) {
        x.push_back(static_cast<double>(3 * i + 1));
        y.push_back(x.back() + e[i]);
    }
    return Fit(x, y, 1, 0);
}

void ExpectClose(double actual, double expected)
{
    EXPECT_NEAR(actual, expected, std::abs(expected) * 1e-14);
}

TEST(RnlStatistics, HandCaseWithRowLeftOut)
{
    // t = (3, 5, 7) against y = (2, 6, 7); the row with y = 1000 is not
    // considered and must not shift the pairing.
    const Fit f({1, 2, 50, 3}, {2, 6, 1000, 7}, 2, 1, {true, true, false, true});
    const dadoRNL& r = f.rnl();
    EXPECT_EQ(r.SQR, 2.0);
    EXPECT_EQ(r.SQRT, 14.0);
    ExpectClose(r.r2, 0.9258200997725514);
    ExpectClose(r.r2Ajust, 0.7142857142857143);
    ExpectClose(r.f, 6.0);
    ExpectClose(r.DP, 1.414213562373095);
    EXPECT_EQ(r.Res, Eigen::Vector3d(100, 100, 100));
    EXPECT_EQ(r.Outliers, 0.0);
    // R: pf(6, 1, 1); the linear equation's FCalc (zero here) plays no part.
    EXPECT_NEAR(r.sndc, 0.7532482855711502, 1e-14);
}

TEST(RnlStatistics, BandsOutliersAndTruncation)
{
    struct Case {
        const char* what;
        std::vector<double> e;
        Eigen::Vector3d res;
        double outliers;
    };
    const Case cases[] = {
        // z = 0.49 (7 rows), 1.27 (2), 1.76 (1).
        {"bands of ten rows", {0.5, -0.5, 0.5, -0.5, 0.5, -0.5, 0.5, 1.3, -1.3, 1.8},
         {70, 90, 100}, 0},
        // 4 of 6 within 1: 66.7 % is stored as 66, not rounded to 67.
        {"truncated percentage", {0.1, -0.1, 0.1, -0.1, 1.35, -1.35}, {66, 100, 100}, 0},
        // DP = sqrt(1875 / 3) = 25 exactly; 41 / 25 is the double 1.64.
        {"exactly 1.64 DP", {41, 13, 5, 0, 0}, {80, 100, 100}, 0},
        // DP = sqrt(3125 / 5) = 25; z = 2 is neither within 1.96 nor an
        // outlier, z = 1 is within every band.
        {"exactly 2 DP", {50, 25, 0, 0, 0, 0, 0}, {85, 85, 85}, 0},
        // z = 2.44 for the large residual of eight rows.
        {"one outlier", {0.1, -0.1, 0.1, -0.1, 0.1, -0.1, 0.1, 4.0}, {87, 87, 87}, 1},
    };
    for (const Case& c : cases) {
        const Fit f = WithResiduals(c.e);
        EXPECT_EQ(f.rnl().Res, c.res) << c.what;
        EXPECT_EQ(f.rnl().Outliers, c.outliers) << c.what;
    }
}

TEST(RnlStatistics, DegenerateFitsKeepTheirNonFiniteFigures)
{
    {
        SCOPED_TRACE("perfect fit");
        const Fit f({1, 2, 3, 4}, {3, 5, 7, 9}, 2, 1);
        const dadoRNL& r = f.rnl();
        EXPECT_EQ(r.SQR, 0.0);
        EXPECT_EQ(r.DP, 0.0);
        EXPECT_EQ(r.r2, 1.0);
        EXPECT_EQ(r.f, std::numeric_limits<double>::infinity());
        EXPECT_TRUE(std::isnan(r.sndc));
        EXPECT_EQ(r.Res, Eigen::Vector3d::Zero());
        EXPECT_EQ(r.Outliers, 0.0);
    }
    {
        SCOPED_TRACE("constant dependent");
        const Fit f({1, 2, 3, 4}, {5, 5, 5, 5}, 1, 0);
        const dadoRNL& r = f.rnl();
        EXPECT_EQ(r.SQRT, 0.0);
        EXPECT_FALSE(std::isfinite(r.r2));
        EXPECT_FALSE(std::isfinite(r.r2Ajust));
        EXPECT_LT(r.f, 0.0);
        EXPECT_TRUE(std::isnan(r.sndc));
    }
    {
        SCOPED_TRACE("residuals larger than the spread");
        // Residuals (-2, 0, 2): SQR 8 > SQRT 2, R2 = -3.
        const Fit f({3, 2, 1}, {1, 2, 3}, 1, 0);
        const dadoRNL& r = f.rnl();
        EXPECT_EQ(r.SQR, 8.0);
        EXPECT_EQ(r.SQRT, 2.0);
        EXPECT_TRUE(std::isnan(r.r2));
        EXPECT_EQ(r.r2Ajust, -7.0);
        EXPECT_EQ(r.f, -0.75);
        EXPECT_TRUE(std::isnan(r.sndc));
    }
}

TEST(RnlStatistics, LogarithmicDependentComesBackThroughExp)
{
    // t = x = (0, 1, 2), so the fitted values are (1, e, e^2).
    const Fit f({0, 1, 2}, {1, 3, 7}, 1, 0, {}, 3, 0.2);
    const double e = std::exp(1.0);
    const double sqr = (3 - e) * (3 - e) + (7 - e * e) * (7 - e * e);
    EXPECT_NEAR(f.rnl().SQR, sqr, sqr * 1e-14);
    EXPECT_NEAR(f.rnl().SQRT, 56.0 / 3.0, 1e-13);
}

}  // namespace
