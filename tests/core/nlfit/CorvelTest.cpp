/*
 * Runs the fit behind Call::run() the way a caller would: a test fills y, X, the start in b,
 * bounds, codes and exponents, runs it and reads the result from b and info. Results are held
 * against certified NIST values, Eigen's Levenberg-Marquardt minimiser on the same model, or the
 * same fits run in sequence. The last entry of b is the intercept and the last code belongs to y.
 * Since run() overwrites b, a start needed later is copied beforehand.
 */
#include "../../support/TestNumbers.h"
#include "CorvelCall.h"
#include "NistFixture.h"

#include <gtest/gtest.h>
#include <unsupported/Eigen/LevenbergMarquardt>

#include <cmath>
#include <limits>
#include <random>
#include <thread>
#include <vector>

namespace {

using namespace nlfit_test;

TEST(Corvel, DanWoodReachesCertifiedValuesInOwnModelFamily)
{
    Call c = danWoodCall();
    ASSERT_EQ(c.y.size(), 6);
    EXPECT_NEAR(c.b[0], 3.9172056365, 1e-9);
    EXPECT_NEAR(c.b[1], -0.2877549456, 1e-9);
    const double sStart = danWoodSum(c, c.b);
    EXPECT_LT(relErr(sStart, 5.72295e-03), 1e-5);
    const Call before = c;

    EXPECT_EQ(c.run(), 0);

    // The power curve B1 * x^B2 is fitted as exp(b[1] + b[0] * ln x), so b[0] compares with B2
    // directly but B1 has to be recovered as exp(b[1]). The start of -0.28775 thus stands for a
    // factor of about 0.75.
    EXPECT_LT(relErr(c.b[0], kDanWoodB2), 1e-7) << c.b[0];
    EXPECT_LT(relErr(std::exp(c.b[1]), kDanWoodB1), 1e-7) << std::exp(c.b[1]);
    ASSERT_EQ(c.info.size(), 9);
    EXPECT_LT(relErr(c.info[1], kDanWoodRss), 1e-9) << c.info[1];
    EXPECT_LT(relErr(c.info[0], sStart), 1e-13);
    EXPECT_GT(c.info[5], 0.0);
    EXPECT_GT(c.info[7], 0.0);
    EXPECT_GT(c.info[8], 0.0);
    EXPECT_TRUE(c.info[6] == 1 || c.info[6] == 2 || c.info[6] == 5 || c.info[6] == 6) << c.info[6];
    // From here on, everything except b and info must come back bit for bit as it was passed in.
    EXPECT_TRUE(sameBits(c.codes, before.codes));
    EXPECT_TRUE(sameBits(c.exponents, before.exponents));
    EXPECT_TRUE(sameBits(c.lower, before.lower));
    EXPECT_TRUE(sameBits(c.upper, before.upper));
    EXPECT_TRUE(sameBits(c.options, before.options));
    EXPECT_TRUE(sameBits(c.y, before.y));
    EXPECT_TRUE(sameBits(c.X, before.X));
}

// Short or out-of-range option vectors fall back to the defaults entry by
// entry and are never written to.
TEST(Corvel, OptionsOutOfRangeOrMissingTakeDefaults)
{
    const std::vector<std::vector<double>> cases = {
        {}, {0.5}, {-1.0, kNaN, -3.0, kInf}, {2.0, 1e-15, 1e-15, 1e-20, 1e-6, 99.0}};
    for (const std::vector<double>& opts : cases) {
        SCOPED_TRACE(::testing::PrintToString(opts));
        Call c = danWoodCall();
        c.options = Eigen::Map<const Eigen::VectorXd>(opts.data(), static_cast<Eigen::Index>(opts.size()));
        // One case holds a NaN, which is unequal to itself under ==, so the check for untouched
        // options has to compare bits.
        const Eigen::VectorXd before = c.options;
        EXPECT_EQ(c.run(), 0);
        EXPECT_LT(relErr(c.b[0], kDanWoodB2), 1e-7);
        EXPECT_LT(relErr(c.info[1], kDanWoodRss), 1e-9);
        EXPECT_TRUE(sameBits(c.options, before));
    }
}

// With identity codes the model is linear and the fit is ordinary least
// squares: NIST StRD Longley, a badly conditioned design.
TEST(Corvel, IdentityCodesReproduceLongleyLeastSquares)
{
    const Eigen::MatrixXd data = nlfit_test::readNistCsv("Longley.csv");
    ASSERT_EQ(data.rows(), 16);
    ASSERT_EQ(data.cols(), 7);
    Eigen::VectorXd certified(7);
    // Six slopes in the column order of X, then the intercept, matching the layout of b.
    certified << 15.0618722713733, -0.0358191792925910, -2.02022980381683, -1.03322686717359,
        -0.0511041056535807, 1829.15146461355, -3482258.63459582;

    Call c;
    c.y = data.col(0);
    c.X = data.rightCols(6);
    // Starting 0.1% off moves the intercept by about 3482, so the fit has real work to do before
    // it meets the 1e-7 tolerance.
    c.b = certified * 1.001;
    c.setBounds(1e10);
    c.codes = Eigen::VectorXi::Ones(7);
    c.exponents = Eigen::VectorXd::Ones(7);

    EXPECT_EQ(c.run(), 0);
    for (Eigen::Index j = 0; j < 7; ++j)
        EXPECT_LT(relErr(c.b[j], certified[j]), 1e-7) << "coefficient " << j << " = " << c.b[j];
    EXPECT_LT(relErr(c.info[1], 836424.055505915), 1e-9) << c.info[1];
}

// Appraisal-like data: log price on ln(area), 1/area^2 and 1/sqrt(age), with
// coefficient scales from below 1 to 3e4.
struct Appraisal {
    Eigen::VectorXd y;
    Eigen::MatrixXd X;
};

Appraisal appraisalData(unsigned seed, int rows)
{
    std::mt19937 gen(seed);
    // The half step keeps the result strictly between 0 and 1: a draw of 0 gives about 1.2e-10, so
    // the logarithm in the noise term stays finite.
    auto uniform = [&gen] { return (static_cast<double>(gen()) + 0.5) / 4294967296.0; };
    Appraisal d{Eigen::VectorXd(rows), Eigen::MatrixXd(rows, 3)};
    for (int i = 0; i < rows; ++i) {
        const double area = 50.0 + 450.0 * uniform();
        const double age = 1.0 + 19.0 * uniform();
        // Box-Muller turns two uniforms into one normal deviate, scaled to a standard deviation of
        // 0.15 on the log scale.
        const double noise = 0.15 * std::sqrt(-2.0 * std::log(uniform())) * std::cos(2.0 * M_PI * uniform());
        // Area fills two columns because each column carries a single transformation, and the
        // model needs both ln(area) and 1/area^2.
        d.X.row(i) << area, area, age;
        // Without noise, area 100 and age 4 give an exponent of 9 + 4.145 + 3 + 0.25 = 16.395, a
        // price of about 1.32e7.
        d.y[i] = std::exp(9.0 + 0.9 * std::log(area) + 3e4 / (area * area) + 0.5 / std::sqrt(age) + noise);
    }
    return d;
}

Eigen::MatrixXd appraisalRegressors(const Eigen::MatrixXd& x)
{
    Eigen::MatrixXd z(x.rows(), 3);
    z.col(0) = x.col(0).array().log();
    z.col(1) = x.col(1).array().square().inverse();
    z.col(2) = x.col(2).array().sqrt().inverse();
    return z;
}

Call appraisalCall(unsigned seed, int rows)
{
    const Appraisal d = appraisalData(seed, rows);
    Call c;
    c.y = d.y;
    c.X = d.X;
    // The start is taken from ln y, where the model is linear. The fit then minimises errors in y
    // itself, so its optimum lies elsewhere.
    c.b = linearStart(appraisalRegressors(d.X), d.y.array().log().matrix());
    c.setBounds(1e10);
    // The first three codes select the same ln, 1/x^2 and 1/sqrt(x) as appraisalRegressors; the
    // fourth puts y on the log scale.
    c.codes = Eigen::Vector4i(3, 6, 7, 3);
    c.exponents = Eigen::Vector4d(0.2, -2.0, -0.5, 0.2);
    return c;
}

// Residuals exp(Z b) - y for Eigen's MINPACK port, written from the model's
// definition and independent of the library under test.
struct LogLinearResiduals : Eigen::DenseFunctor<double> {
    // The column of ones goes last so that b has the same order here as in Call. z_ gets its full
    // size in the initialiser list because the comma initialiser fills a matrix but does not
    // resize it.
    LogLinearResiduals(const Eigen::MatrixXd& z, const Eigen::VectorXd& y)
        : DenseFunctor<double>(static_cast<int>(z.cols()) + 1, static_cast<int>(z.rows())), z_(z.rows(), z.cols() + 1), y_(y)
    {
        z_ << z, Eigen::VectorXd::Ones(z.rows());
    }
    int operator()(const Eigen::VectorXd& b, Eigen::VectorXd& f) const
    {
        f = (z_ * b).array().exp().matrix() - y_;
        return 0;
    }
    int df(const Eigen::VectorXd& b, Eigen::MatrixXd& jac) const
    {
        // The derivative of exp(z_i b) by b_j is exp(z_i b) * z_ij, so each row of z_ is scaled by
        // its own prediction; y is constant and drops out.
        jac = (z_ * b).array().exp().matrix().asDiagonal() * z_;
        return 0;
    }
    Eigen::MatrixXd z_;
    Eigen::VectorXd y_;
};

TEST(Corvel, AgreesWithMinpackOnUnequalCoefficientScales)
{
    Call c = appraisalCall(20240611u, 40);
    const Eigen::VectorXd start = c.b;
    ASSERT_EQ(c.run(), 0);
    EXPECT_LT(c.info[1], c.info[0]);
    EXPECT_GT(std::abs(c.b[1]), 1e3) << "the 1/area^2 coefficient should be of order 3e4";

    LogLinearResiduals f(appraisalRegressors(c.X), c.y);
    Eigen::LevenbergMarquardt<LogLinearResiduals> lm(f);
    // Tolerances this tight take the reference well past the 1e-7 and 1e-9 compared below, so a
    // mismatch points at the fit under test.
    lm.setFtol(1e-15);
    lm.setXtol(1e-15);
    lm.setGtol(0.0);
    lm.setMaxfev(100000);
    Eigen::VectorXd ref = start;
    lm.minimize(ref);
    Eigen::VectorXd r;
    f(ref, r);
    const double sRef = r.squaredNorm();

    for (Eigen::Index j = 0; j < 4; ++j)
        EXPECT_LT(relErr(c.b[j], ref[j]), 1e-7) << "coefficient " << j << ": " << c.b[j] << " vs " << ref[j];
    EXPECT_LT(relErr(c.info[1], sRef), 1e-9) << c.info[1] << " vs " << sRef;
}

// No shared mutable state: fits running side by side give the same bits as
// the same fits one after the other.
TEST(Corvel, ConcurrentFitsMatchSequentialBitForBit)
{
    std::vector<Call> sequential;
    for (unsigned seed = 1; seed <= 4; ++seed)
        sequential.push_back(appraisalCall(seed, 400));
    // Copied before any run, so both sets begin from identical inputs.
    std::vector<Call> concurrent = sequential;

    std::vector<int> seqResults(4), conResults(4);
    for (size_t k = 0; k < 4; ++k)
        seqResults[k] = sequential[k].run();
    std::vector<std::thread> threads;
    // Each thread touches only its own Call and its own int, so no lock is needed. k is captured
    // by value because the loop goes on changing it.
    for (size_t k = 0; k < 4; ++k)
        threads.emplace_back([&concurrent, &conResults, k] { conResults[k] = concurrent[k].run(); });
    for (std::thread& t : threads)
        t.join();

    for (size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE("fit " + std::to_string(k));
        EXPECT_EQ(seqResults[k], 0);
        EXPECT_EQ(conResults[k], seqResults[k]);
        EXPECT_TRUE(sameBits(concurrent[k].b, sequential[k].b));
        EXPECT_TRUE(sameBits(concurrent[k].info, sequential[k].info));
    }
}

} // namespace
