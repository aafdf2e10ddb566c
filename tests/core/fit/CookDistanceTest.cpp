// Leverages and Cook's distances against R 4.2 (hatvalues, cooks.distance)
// and hand-worked values, without an n x n hat matrix.
#include "support/model/StacklossModel.h"
#include "core/fit/Leverages.h"
#include "core/fit/LinearResiduals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

using fitcompute::CookDistances;
using fitcompute::Leverages;

// The bound scales with the expected value, so distances near 5e-05 and near 0.5 are held to the
// same number of digits. An expected 0 would demand an exact match, and a NaN fails because the
// comparison is false.
void ExpectRelative(double actual, double expected, double tolerance)
{
    EXPECT_LE(std::abs(actual - expected), tolerance * std::abs(expected))
        << "actual " << actual << " expected " << expected;
}

// cooks.distance(lm(log(stack.loss) ~ log(Air.Flow) + Water.Temp + I(1/Acid.Conc.), stackloss))
const double kStacklossCook[21] = {
    2.42282215607014e-03, 1.21348492000139e-01, 3.49261797685525e-02, 1.66340660180171e-01,
    3.50706624672519e-04, 1.04330880733699e-03, 6.20699754312570e-03, 4.82617195664754e-05,
    7.06654453651111e-03, 1.00526850135903e-01, 6.18095997601660e-02, 8.88998964885296e-02,
    8.94035967000987e-03, 5.15209527032894e-03, 7.09436536275060e-03, 6.39707678957125e-02,
    1.62197667816589e-01, 2.29750088305183e-02, 5.65539752349784e-03, 3.33682453393669e-02,
    5.08364211289370e-01};

TEST(CookDistance, StacklossMatchesR)
{
    StacklossModel m;
    const LinearResiduals r = ComputeLinearResiduals(m.modelo, m.dados);
    ASSERT_TRUE(r.Ok());
    const fitcompute::LeverageResult lev = Leverages(m.dados.GetMatrizRegressao());
    // Three regressors plus the intercept, which Leverages adds to the matrix itself.
    EXPECT_EQ(lev.rank, 4);
    ASSERT_EQ(lev.h.size(), 21);
    ExpectRelative(lev.h(0), 0.2800513971543711, 1e-10);
    ExpectRelative(lev.h(3), 0.1172057166274025, 1e-10);
    ExpectRelative(lev.h(16), 0.4840354312567534, 1e-10);
    ExpectRelative(lev.h(20), 0.2836161325447126, 1e-10);
    // The leverages are the diagonal of a projection, so they sum to its rank.
    EXPECT_NEAR(lev.h.sum(), 4.0, 1e-12);

    // The reference model is fitted to log(stack.loss), so the residuals have to be the ones on
    // that scale.
    const Eigen::VectorXd d = CookDistances(r.m_ResiduoT, lev.h, r.dpRegressaoStored, m.modelo.m_RL.NvConsid);
    ASSERT_EQ(d.size(), 21);
    for (int i = 0; i < 21; ++i) {
        SCOPED_TRACE(i + 1);
        ExpectRelative(d(i), kStacklossCook[i], 1e-10);
    }
}

TEST(CookDistance, SimpleLineByHand)
{
    // x = 1..5: h_i = 1/5 + (x_i - 3)^2 / 10.
    Eigen::MatrixXd X(5, 1);
    X << 1, 2, 3, 4, 5;
    Eigen::VectorXd y(5);
    y << 2.1, 3.9, 6.2, 8.1, 9.7;
    // 0.18 + 1.94 x is the least-squares line: the means are 3 and 6, the slope is 19.4 / 10, and
    // 6 - 1.94 * 3 = 0.18.
    const Eigen::VectorXd e = (y.array() - 0.18 - 1.94 * X.col(0).array()).matrix();
    const fitcompute::LeverageResult lev = Leverages(X);
    EXPECT_EQ(lev.rank, 2);
    const double h[] = {0.6, 0.3, 0.2, 0.3, 0.6};
    const double D[] = {0.0181451612903223, 0.1895984200131671, 0.1512096774193551, 0.1895984200131659,
                        1.4697580645161261};
    // The residuals are -0.02, -0.16, 0.2, 0.16 and -0.18, so s = sqrt(0.124 / 3) = 0.2033; 2
    // counts slope and intercept. Row 5 gives 0.0324 / (2 * 0.041333) * 0.6 / 0.4² = 1.4698.
    const Eigen::VectorXd d = CookDistances(e, lev.h, 0.203306009093026, 2);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_NEAR(lev.h(i), h[i], 1e-14);
        ExpectRelative(d(i), D[i], 1e-10);
    }
    EXPECT_GE(d(4), 1.0);
}

TEST(CookDistance, RankDeficientDesignGivesNaNWithoutThrowing)
{
    Eigen::MatrixXd X(6, 2);
    X.col(0) << 1, 2, 4, 3, 7, 5;
    // Equal columns leave rank 2 out of 3 with the intercept.
    X.col(1) = X.col(0);
    fitcompute::LeverageResult lev;
    ASSERT_NO_THROW(lev = Leverages(X));
    EXPECT_LT(lev.rank, 3);
    ASSERT_EQ(lev.h.size(), 6);
    // The residuals, deviation and count are ordinary numbers here, so the NaN has to come in
    // through the leverages.
    const Eigen::VectorXd d = CookDistances(Eigen::VectorXd::Ones(6), lev.h, 1.0, 3);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(std::isnan(d(i)));
}

TEST(CookDistance, EdgeCasesGiveNonFiniteNeverThrow)
{
    Eigen::VectorXd e(2), h(2);
    e << 1.0, 0.5;
    h << 1.0, 0.5;  // a row that carries its own fit
    const Eigen::VectorXd d = CookDistances(e, h, 1.0, 2);
    // 1 - h is 0 for this row, and the distance divides by its square.
    EXPECT_FALSE(std::isfinite(d(0)));
    // e² / (p s²) * h / (1 - h)² with e = 0.5, p = 2, s = 1 and h = 0.5, which is 0.25.
    EXPECT_DOUBLE_EQ(d(1), 0.25 / 2.0 * 0.5 / 0.25);
    // A stored standard deviation of 0 is used as stored.
    EXPECT_FALSE(std::isfinite(CookDistances(e, h, 0.0, 2)(1)));
    // Lengths that disagree.
    const Eigen::VectorXd bad = CookDistances(e, Eigen::VectorXd::Constant(3, 0.1), 1.0, 2);
    // The result takes the length of the residuals, not that of the leverages.
    ASSERT_EQ(bad.size(), 2);
    EXPECT_TRUE(std::isnan(bad(0)));
    // Intercept only: every row has leverage 1/n.
    const fitcompute::LeverageResult only = Leverages(Eigen::MatrixXd(4, 0));
    EXPECT_EQ(only.rank, 1);
    EXPECT_DOUBLE_EQ(only.h(2), 0.25);
}

TEST(CookDistance, TwentyThousandRowsWithoutHatMatrix)
{
    // An n x n hat matrix of 20,000 rows needs 3.2 GB.
    constexpr int n = 20000;
    std::mt19937 gen(4631);
    // The standard fixes the output of mt19937 but not that of normal_distribution, so the checks
    // below use properties that do not depend on the exact draw.
    std::normal_distribution<double> normal(0.0, 1.0);
    Eigen::MatrixXd X(n, 3);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < 3; ++j)
            X(i, j) = 10.0 * j + normal(gen);
    const fitcompute::LeverageResult lev = Leverages(X);
    EXPECT_EQ(lev.rank, 4);
    EXPECT_NEAR(lev.h.sum(), 4.0, 1e-9);
    EXPECT_GT(lev.h.minCoeff(), 0.0);
    EXPECT_LT(lev.h.maxCoeff(), 1.0);
}

}  // namespace
