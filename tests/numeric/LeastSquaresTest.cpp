// The least-squares fit against NIST StRD certified values, and its rank rule.
#include "numeric/LeastSquares.h"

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

// Log relative error: the number of correct significant digits.
double Lre(double estimate, double certified)
{
    // Takes -log10 of the relative error. An estimate of 2.001 against 2 is off by 0.0005 of its
    // size, which gives 3.3 digits. An exact match would need the logarithm of 0, so it counts as
    // 16, about what a double holds. The certified value must not be 0, as it is the divisor.
    const double e = std::fabs(estimate - certified);
    if (e == 0.0) {
        return 16.0;
    }
    return -std::log10(e / std::fabs(certified));
}

// The data lines of a StRD file (after its header of `skip` lines).
std::vector<std::vector<double>> StrdRows(const std::string& name, int skip)
{
    std::ifstream in(std::string(AMELDO_TEST_DATA_DIR) + "/nist/" + name);
    // EXPECT rather than ASSERT, because ASSERT can only be used in a function returning void.
    // With a missing file the result is empty, and the callers' check of the row count stops the
    // test.
    EXPECT_TRUE(in.good()) << name;
    std::vector<std::vector<double>> rows;
    std::string line;
    for (int i = 0; i < skip && std::getline(in, line); ++i) {
    }
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::vector<double> row;
        double v = 0.0;
        // Reading stops at the first field that is not a number, so a line of words or a blank one
        // yields an empty row, which is dropped below.
        while (fields >> v) {
            row.push_back(v);
        }
        if (!row.empty()) {
            rows.push_back(row);
        }
    }
    return rows;
}

// The intercept comes last in both vectors, so index j matches column j of X and index k, the
// number of columns, is the intercept. Measured keeps the same order.
struct Certified {
    std::vector<double> b;   // B1..Bk, then B0
    std::vector<double> se;  // likewise
    double residualSd;
    double r2;
};

struct Measured {
    std::vector<double> lreB, lreSe;
    double lreSd, lreR2;
};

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
    // The degrees of freedom lose one for each of the k slopes and one for the intercept, which X
    // does not contain: 82 - 10 - 1 = 71 for Filip, 16 - 6 - 1 = 9 for Longley.
    const double s2 = s.SSE / static_cast<double>(n - k - 1);
    const Eigen::MatrixXd C = fit.CentredInverse();
    for (Eigen::Index j = 0; j < k; ++j) {
        m.lreB.push_back(Lre(s.b(j), c.b[static_cast<size_t>(j)]));
        m.lreSe.push_back(Lre(std::sqrt(s2 * C(j, j)), c.se[static_cast<size_t>(j)]));
    }
    m.lreB.push_back(Lre(s.b0, c.b[static_cast<size_t>(k)]));
    // The centred inverse covers only the slopes, so the intercept's variance needs its own
    // factor.
    m.lreSe.push_back(Lre(std::sqrt(s2 * fit.InterceptFactor()), c.se[static_cast<size_t>(k)]));
    m.lreSd = Lre(std::sqrt(s2), c.residualSd);
    m.lreR2 = Lre(1.0 - s.SSE / s.SST, c.r2);
    return m;
}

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
    struct Case {
        const char* name;
        Eigen::MatrixXd X;
        std::vector<Eigen::Index> dependent;
    };
    Eigen::MatrixXd six(6, 3);
    six.col(0) << 1, 2, 3, 4, 5, 6;
    // Column 1 is exactly twice column 0, so neither can be told from the other and both are
    // expected by name.
    six.col(1) = 2.0 * six.col(0);
    six.col(2) << 5, 3, 8, 1, 7, 2;
    Eigen::MatrixXd constant = six;
    // A constant column depends on the intercept alone: centring turns it into zeros. Hence it is
    // the only one named.
    constant.col(1).setConstant(4.0);
    Eigen::MatrixXd sum(6, 4);
    sum << six.col(0), six.col(2), six.col(0) + six.col(2), Eigen::VectorXd::LinSpaced(6, 1, 36);
    // LinSpaced gives 1, 8, 15, 22, 29, 36, which is 7 x1 - 6 and so would itself depend on column
    // 0 and the intercept. Changing the first entry to 2.5 breaks that line and leaves column 3
    // independent, which is why it is absent from the expected list.
    sum(0, 3) = 2.5;
    const Case cases[] = {{"x2 = 2 x1", six, {0, 1}},
                          {"constant", constant, {1}},
                          {"x3 = x1 + x2", sum, {0, 1, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LeastSquares fit(c.X);
        EXPECT_EQ(fit.Status(), LeastSquaresStatus::Singular);
        EXPECT_EQ(fit.DependentColumns(), c.dependent);
        EXPECT_THROW(fit.Solve(Eigen::VectorXd::Ones(6)), std::logic_error);
    }
    Eigen::MatrixXd bad = six;
    // Columns 0 and 1 are still dependent here, so this also shows that a NaN is reported ahead of
    // singularity.
    bad(2, 2) = std::nan("");
    EXPECT_EQ(LeastSquares(bad).Status(), LeastSquaresStatus::BadInput);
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
    // The column of ones goes first, so InverseWithIntercept is expected to keep the intercept in
    // row and column 0.
    D << Eigen::VectorXd::Ones(6), X;
    const Eigen::MatrixXd inverse = (D.transpose() * D).inverse();
    EXPECT_LT((fit.InverseWithIntercept() - inverse).cwiseAbs().maxCoeff(), 1e-12);
    const Eigen::MatrixXd H = D * inverse * D.transpose();
    const Eigen::VectorXd h = fit.Leverages();
    EXPECT_LT((h - H.diagonal()).cwiseAbs().maxCoeff(), 1e-13);
    // The leverages are the diagonal of H, whose trace equals the number of columns of D: two
    // regressors and the intercept make 3.
    EXPECT_NEAR(h.sum(), 3.0, 1e-13);
    const LeastSquaresSolution s = fit.Solve(y);
    // The 3 here is the degrees of freedom, 6 rows less 3 parameters; the 3 handed to
    // CookDistances is the number of parameters. They are equal only by the size of this example.
    const double s2 = s.SSE / 3.0;
    const Eigen::VectorXd cook = CookDistances(s.residuals, h, s2, 3);
    for (Eigen::Index i = 0; i < 6; ++i) {
        const double expected =
            s.residuals(i) * s.residuals(i) / (3.0 * s2) * h(i) / std::pow(1.0 - h(i), 2);
        EXPECT_NEAR(cook(i), expected, 1e-12 * expected);
    }
    EXPECT_NEAR(fit.Leverage(X.row(2).transpose()), h(2), 1e-13);
}

// Filip: y on x, x^2, ..., x^10 (82 rows), the hardest linear StRD set.
TEST(Certified, FilipAtFullRankWithSevenDigits)
{
    const auto rows = StrdRows("Filip.dat", 60);
    ASSERT_EQ(rows.size(), 82u);
    Eigen::MatrixXd X(82, 10);
    Eigen::VectorXd y(82);
    for (Eigen::Index i = 0; i < 82; ++i) {
        y(i) = rows[static_cast<size_t>(i)][0];
        const double x = rows[static_cast<size_t>(i)][1];
        double p = 1.0;
        for (Eigen::Index j = 0; j < 10; ++j) {
            // p holds x^(j+1) when it is stored, so column 0 is x itself. There is no column for
            // x^0, since the fit brings its own intercept and a constant column would make the
            // design singular.
            p *= x;
            X(i, j) = p;
        }
    }
    const Certified c{
        {-2772.17959193342, -2316.37108160893, -1127.97394098372, -354.478233703349,
         -75.1242017393757, -10.8753180355343, -1.06221498588947, -0.670191154593408E-01,
         -0.246781078275479E-02, -0.402962525080404E-04, -1467.48961422980},
        {559.779865474950, 466.477572127796, 227.204274477751, 71.6478660875927,
         15.2897178747400, 2.23691159816033, 0.221624321934227, 0.142363763154724E-01,
         0.535617408889821E-03, 0.896632837373868E-05, 298.084530995537},
        0.334801051324544E-02, 0.996727416185620};
    // Full rank under the rule: the smallest pivot of the scaled, centred
    // design stands well above n epsilon times the largest.
    const LeastSquares fit(X);
    std::printf("Filip: smallest / largest pivot %.3g, tolerance %.3g\n", fit.PivotRatio(),
                fit.Tolerance());
    // Asks for a hundredfold margin over the tolerance, so that a small rounding difference cannot
    // tip this design into being called singular.
    EXPECT_GT(fit.PivotRatio(), 100.0 * fit.Tolerance());
    const Measured m = Measure(X, y, c);
    Print("Filip", m);
    for (size_t j = 0; j < m.lreB.size(); ++j) {
        EXPECT_GE(m.lreB[j], 7.0) << "b" << j;
        EXPECT_GE(m.lreSe[j], 7.0) << "se" << j;
    }
    EXPECT_GE(m.lreR2, 9.0);
}

// Longley: six regressors, 16 rows.
TEST(Certified, LongleyWithTwelveDigits)
{
    // The name steps out of the nist folder that StrdRows puts in front. In this file y is the
    // last column, index 6, whereas Filip's rows begin with y.
    const auto rows = StrdRows("../qdlCalcular/longley.txt", 2);
    ASSERT_EQ(rows.size(), 16u);
    Eigen::MatrixXd X(16, 6);
    Eigen::VectorXd y(16);
    for (Eigen::Index i = 0; i < 16; ++i) {
        for (Eigen::Index j = 0; j < 6; ++j) {
            X(i, j) = rows[static_cast<size_t>(i)][static_cast<size_t>(j)];
        }
        y(i) = rows[static_cast<size_t>(i)][6];
    }
    const Certified c{
        {15.0618722713733, -0.358191792925910E-01, -2.02022980381683, -1.03322686717359,
         -0.511041056535807E-01, 1829.15146461355, -3482258.63459582},
        {84.9149257747669, 0.334910077722432E-01, 0.488399681651699, 0.214274163161675,
         0.226073200069370, 455.478499142212, 890420.383607373},
        304.854073561965, 0.995479004577296};
    const Measured m = Measure(X, y, c);
    Print("Longley", m);
    for (size_t j = 0; j < m.lreB.size(); ++j) {
        // Twelve digits mean a relative error of at most 1e-12; for the first slope, 15.06, that
        // is about 1.5e-11.
        EXPECT_GE(m.lreB[j], 12.0) << "b" << j;
        EXPECT_GE(m.lreSe[j], 12.0) << "se" << j;
    }
    EXPECT_GE(m.lreSd, 12.0);
    EXPECT_GE(m.lreR2, 12.0);
}
