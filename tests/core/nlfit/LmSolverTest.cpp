/*
 * Drives LmSolver directly, without the code-based model layer, on a two-parameter curve with
 * known answers. Each NistCase supplies a data file, a start and the certified result; the test
 * wraps the x column in an ExponentialRise, and solve() calls back into it for predictions and
 * derivatives while moving b from the start to the solution. The bounds of 1e10 lie far outside
 * every solution, so they should not shape the result.
 */
#include "NistFixture.h"
#include "core/nlfit/LmSolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace {

using nlfit::LmOptions;
using nlfit::LmResult;
using nlfit::LmSolver;

double relErr(double got, double ref)
{
    return std::abs(got - ref) / std::abs(ref);
}

// y = b1 * (1 - exp(-b2 * x)), the model of NIST Misra1a and BoxBOD.
class ExponentialRise : public nlfit::LmProblem {
public:
    explicit ExponentialRise(Eigen::VectorXd x) : x_(std::move(x)) {}
    Eigen::Index observationCount() const override { return x_.size(); }
    Eigen::Index parameterCount() const override { return 2; }
    void values(const Eigen::VectorXd& b, Eigen::VectorXd& yhat) const override
    {
        yhat = b[0] * (1.0 - (-b[1] * x_.array()).exp());
    }
    // Column 0 is the derivative by b1, column 1 by b2. Only columns are assigned, so jac must
    // arrive with one row per observation and two columns. For b = (100, 0.75) and x = 2, e is
    // 0.223 and the row is (0.777, 44.6).
    void jacobian(const Eigen::VectorXd& b, Eigen::MatrixXd& jac) const override
    {
        const Eigen::ArrayXd e = (-b[1] * x_.array()).exp();
        jac.col(0) = 1.0 - e;
        jac.col(1) = b[0] * x_.array() * e;
    }

private:
    Eigen::VectorXd x_;
};

struct NistCase {
    const char* name;
    const char* file;
    double start[2];
    double b1;
    double b2;
    double rss;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const NistCase& c, std::ostream* os) { *os << c.name; }

class NistExponentialRise : public ::testing::TestWithParam<NistCase> {};

// Certified values of the NIST StRD nonlinear regression data sets, reached
// from both of NIST's starting points. BoxBOD's first start sits where a
// damping scaled by diag(J'J) stalls on a plateau.
TEST_P(NistExponentialRise, ReachesCertifiedValues)
{
    const NistCase& c = GetParam();
    const Eigen::MatrixXd data = nlfit_test::readNistCsv(c.file);
    ASSERT_EQ(data.cols(), 2);
    const Eigen::VectorXd y = data.col(0);
    const ExponentialRise problem(data.col(1));
    const Eigen::VectorXd lower = Eigen::VectorXd::Constant(2, -1e10);
    const Eigen::VectorXd upper = Eigen::VectorXd::Constant(2, 1e10);
    const LmSolver solver(LmOptions::fromVector(Eigen::VectorXd(), 5000));

    Eigen::VectorXd b(2);
    // b is both input and output: it holds the start here and the solution after solve().
    b << c.start[0], c.start[1];
    const nlfit::LmReport rep = solver.solve(problem, y, b, lower, upper);

    EXPECT_EQ(rep.result, LmResult::Converged);
    EXPECT_LT(relErr(b[0], c.b1), 1e-7) << b[0];
    EXPECT_LT(relErr(b[1], c.b2), 1e-7) << b[1];
    EXPECT_LT(relErr(rep.sEnd, c.rss), 1e-9) << rep.sEnd;
    EXPECT_LE(rep.sEnd, rep.sStart);
}

constexpr double kMisraB1 = 2.3894212918E+02;
constexpr double kMisraB2 = 5.5015643181E-04;
constexpr double kMisraRss = 1.2455138894E-01;
constexpr double kBoxB1 = 2.1380940889E+02;
constexpr double kBoxB2 = 5.4723748542E-01;
constexpr double kBoxRss = 1.1680088766E+03;

// Both starts of a data set share one certified result, so the answer must not depend on where the
// search begins. The names become part of the test names and must be unique, using only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Nist, NistExponentialRise,
    ::testing::Values(
        NistCase{"Misra1a_start1", "Misra1a.csv", {500.0, 1e-4}, kMisraB1, kMisraB2, kMisraRss},
        NistCase{"Misra1a_start2", "Misra1a.csv", {250.0, 5e-4}, kMisraB1, kMisraB2, kMisraRss},
        NistCase{"BoxBOD_start1", "BoxBOD.csv", {1.0, 1.0}, kBoxB1, kBoxB2, kBoxRss},
        NistCase{"BoxBOD_start2", "BoxBOD.csv", {100.0, 0.75}, kBoxB1, kBoxB2, kBoxRss}),
    [](const ::testing::TestParamInfo<NistCase>& info) { return std::string(info.param.name); });

} // namespace
