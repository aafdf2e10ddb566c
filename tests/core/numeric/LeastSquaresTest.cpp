// The least-squares fit against NIST StRD certified values, and its rank rule.
#include "core/numeric/LeastSquares.h"

#include "StrdCertified.h"

#include <Eigen/LU>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using strd::Certified;
using strd::Lre;

// Correct digits reached per statistic. In both vectors the slopes come first and the intercept
// last, the order of the certified values.
struct Measured {
    std::vector<double> lreB, lreSe;
    double lreSd, lreR2;
};

// Fits y on X and scores each statistic against its certified value. A design the fit refuses
// gives empty vectors, because Solve throws on it.
Measured Measure(const Eigen::MatrixXd& X, const Eigen::VectorXd& y, const Certified& c)
{
    const LeastSquares fit(X);
    EXPECT_EQ(fit.Status(), LeastSquaresStatus::Ok);
    Measured m;
    if (!fit.Ok()) {
        return m;
    }
    const LeastSquaresSolution s = fit.Solve(y);
    const Eigen::Index n = X.rows();
    const Eigen::Index k = X.cols();
    // Residual variance with k slopes and an intercept: 82 - 10 - 1 = 71 degrees of freedom for
    // Filip, 16 - 6 - 1 = 9 for Longley.
    const double s2 = s.SSE / static_cast<double>(n - k - 1);
    // The inverse covers the centred slopes only, so its diagonal gives their variances; the
    // intercept's variance factor comes from InterceptFactor.
    const Eigen::MatrixXd C = fit.CentredInverse();
    for (Eigen::Index j = 0; j < k; ++j) {
        m.lreB.push_back(Lre(s.b(j), c.b[static_cast<size_t>(j)]));
        m.lreSe.push_back(Lre(std::sqrt(s2 * C(j, j)), c.se[static_cast<size_t>(j)]));
    }
    m.lreB.push_back(Lre(s.b0, c.b[static_cast<size_t>(k)]));
    m.lreSe.push_back(Lre(std::sqrt(s2 * fit.InterceptFactor()), c.se[static_cast<size_t>(k)]));
    m.lreSd = Lre(std::sqrt(s2), c.residualSd);
    m.lreR2 = Lre(1.0 - s.SSE / s.SST, c.r2);
    return m;
}

// Writes one line per data set, so the digits reached can be read even when the thresholds pass.
void Print(const char* name, const Measured& m)
{
    std::ostringstream out;
    out << name << " LRE b:";
    for (double v : m.lreB) out << ' ' << v;
    out << "; se:";
    for (double v : m.lreSe) out << ' ' << v;
    out << "; residual sd " << m.lreSd << "; R2 " << m.lreR2;
    std::printf("%s\n", out.str().c_str());
}

}  // namespace

// The rank rule on exact dependences, with the regressors it names.
TEST(RankRule, DependentColumnsAreNamed)
{
    // The expected columns are zero-based and name every regressor taking part in the dependence,
    // not just the one that could be dropped.
    struct Case {
        const char* name;
        Eigen::MatrixXd X;
        std::vector<Eigen::Index> dependent;
    };
    Eigen::MatrixXd six(6, 3);
    six.col(0) << 1, 2, 3, 4, 5, 6;
    six.col(1) = 2.0 * six.col(0);
    six.col(2) << 5, 3, 8, 1, 7, 2;
    // A constant column becomes zero once centred: it duplicates the intercept, not another
    // regressor, so it is named alone.
    Eigen::MatrixXd constant = six;
    constant.col(1).setConstant(4.0);
    Eigen::MatrixXd sum(6, 4);
    // LinSpaced gives 1, 8, ..., 36, which is 7 x1 - 6 and would itself be dependent. Changing its
    // first entry to 2.5 makes the column independent, so it must not appear among the named ones.
    sum << six.col(0), six.col(2), six.col(0) + six.col(2), Eigen::VectorXd::LinSpaced(6, 1, 36);
    sum(0, 3) = 2.5;
    const Case cases[] = {{"x2 = 2 x1", six, {0, 1}},
                          {"constant", constant, {1}},
                          {"x3 = x1 + x2", sum, {0, 1, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LeastSquares fit(c.X);
        EXPECT_EQ(fit.Status(), LeastSquaresStatus::Singular);
        EXPECT_EQ(fit.DependentColumns(), c.dependent);
        // A singular fit has no solution to return; callers must check the status before solving.
        EXPECT_THROW(fit.Solve(Eigen::VectorXd::Ones(6)), std::logic_error);
    }
    for (double value : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        Eigen::MatrixXd bad = six;
        // The matrix still has x2 = 2 x1, so this also shows that a non-finite entry is reported
        // ahead of the singularity.
        bad(2, 2) = value;
        EXPECT_EQ(LeastSquares(bad).Status(), LeastSquaresStatus::BadInput) << value;
    }
    // The largest finite values are values.
    Eigen::MatrixXd large = six;
    // Only BadInput is excluded, as the dependent columns remain. Squaring this entry would
    // overflow, so finiteness has to be judged on the entries themselves.
    large(2, 2) = -1.7e308;
    EXPECT_NE(LeastSquares(large).Status(), LeastSquaresStatus::BadInput);
}

// Leverages, the inverse with the intercept and Cook's distances of a small
// design against the explicit formulas: H = D (D'D)^-1 D'.
TEST(Leverages, AgreeWithTheHatMatrix)
{
    Eigen::MatrixXd X(6, 2);
    X << 1, 3, 2, 1, 3, 4, 4, 1, 5, 5, 6, 9;
    Eigen::VectorXd y(6);
    y << 2.0, 2.9, 4.4, 4.1, 6.2, 7.5;
    const LeastSquares fit(X);
    ASSERT_TRUE(fit.Ok());
    Eigen::MatrixXd D(6, 3);
    // The column of ones comes first, so InverseWithIntercept must hold the intercept in row and
    // column 0 to match.
    D << Eigen::VectorXd::Ones(6), X;
    const Eigen::MatrixXd inverse = (D.transpose() * D).inverse();
    EXPECT_LT((fit.InverseWithIntercept() - inverse).cwiseAbs().maxCoeff(), 1e-12);
    const Eigen::MatrixXd H = D * inverse * D.transpose();
    const Eigen::VectorXd h = fit.Leverages();
    EXPECT_LT((h - H.diagonal()).cwiseAbs().maxCoeff(), 1e-13);
    // The trace of H equals the number of parameters: two slopes and the intercept.
    EXPECT_NEAR(h.sum(), 3.0, 1e-13);
    const LeastSquaresSolution s = fit.Solve(y);
    // 6 rows less 3 parameters.
    const double s2 = s.SSE / 3.0;
    const Eigen::VectorXd cook = CookDistances(s.residuals, h, s2, 3);
    for (Eigen::Index i = 0; i < 6; ++i) {
        const double expected =
            s.residuals(i) * s.residuals(i) / (3.0 * s2) * h(i) / std::pow(1.0 - h(i), 2);
        EXPECT_NEAR(cook(i), expected, 1e-12 * expected);
    }
    // The leverage of a single point, passed as a column vector, must agree with the one computed
    // for the same row in bulk.
    EXPECT_NEAR(fit.Leverage(X.row(2).transpose()), h(2), 1e-13);
}

// Filip: y on x, x^2, ..., x^10 (82 rows), the hardest linear StRD set.
TEST(Certified, FilipAtFullRankWithSevenDigits)
{
    const Eigen::MatrixXd table = strd::FilipTable();
    const Eigen::MatrixXd X = table.leftCols(10);
    const Eigen::VectorXd y = table.col(10);
    const Certified& c = strd::Filip();
    // Full rank under the rule: the smallest pivot of the scaled, centred
    // design stands well above n epsilon times the largest.
    const LeastSquares fit(X);
    std::printf("Filip: smallest / largest pivot %.3g, tolerance %.3g\n", fit.PivotRatio(),
                fit.Tolerance());
    EXPECT_GT(fit.PivotRatio(), 100.0 * fit.Tolerance());
    const Measured m = Measure(X, y, c);
    Print("Filip", m);
    for (size_t j = 0; j < m.lreB.size(); ++j) {
        // Seven digits mean a relative error of at most 1e-7.
        EXPECT_GE(m.lreB[j], 7.0) << "b" << j;
        EXPECT_GE(m.lreSe[j], 7.0) << "se" << j;
    }
    EXPECT_GE(m.lreR2, 9.0);
}

// Longley: six regressors, 16 rows.
TEST(Certified, LongleyWithTwelveDigits)
{
    std::ifstream in(std::string(AMELDO_TEST_DATA_DIR) + "/qdlCalcular/longley.txt");
    ASSERT_TRUE(in.good());
    std::string line;
    // Two heading lines precede the numbers.
    std::getline(in, line);
    std::getline(in, line);
    Eigen::MatrixXd X(16, 6);
    Eigen::VectorXd y(16);
    for (Eigen::Index i = 0; i < 16; ++i) {
        for (Eigen::Index j = 0; j < 6; ++j) {
            in >> X(i, j);
        }
        in >> y(i);
    }
    // One check covers the whole table: after a failed extraction the stream stays failed and
    // later reads do nothing.
    ASSERT_TRUE(static_cast<bool>(in));
    const Certified& c = strd::Longley();
    const Measured m = Measure(X, y, c);
    Print("Longley", m);
    for (size_t j = 0; j < m.lreB.size(); ++j) {
        EXPECT_GE(m.lreB[j], 12.0) << "b" << j;
        EXPECT_GE(m.lreSe[j], 12.0) << "se" << j;
    }
    EXPECT_GE(m.lreSd, 12.0);
    EXPECT_GE(m.lreR2, 12.0);
}
