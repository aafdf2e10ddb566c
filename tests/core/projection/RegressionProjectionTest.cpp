// Regression projection against R 4.2: lm(log(y) ~ I(1/area) + pad) and the
// y, 1/y fits of the engine fixture, predict(..., interval = "confidence" /
// "prediction", level = P), shifted by -s² ("Moda") or +s²/2 ("Média")
// before exp; every figure re-derived with mpmath (30 digits).
#include "EngineFixture.h"

#include "core/model/CDados_Ameldo.h"
#include "core/numeric/ValueEstimate.h"
#include "core/projection/RegressionProjection.h"
#include "core/projection/RegressionSnapshot.h"

#include "core/stats/StatFunctions.h"

#include <gtest/gtest.h>

#include <cmath>

using enginetest::Items;
using enginetest::MakeFixture;
using enginetest::SnapshotOf;

namespace {

// The tolerance scales with the reference: 1e-9 on 4325 allows about 4.3e-6. A NaN result fails
// here, so cases that expect NaN test for it directly.
void ExpectRel(double actual, double expected, double rel, const char* what)
{
    EXPECT_NEAR(actual, expected, rel * std::fabs(expected)) << what;
}

}  // namespace

TEST(RegressionSnapshot, InverseAndStatisticsAgainstR)
{
    auto f = MakeFixture();
    const RegressionSnapshot s = SnapshotOf(*f, 0);
    EXPECT_EQ(s.n, 8);
    // k counts regressors without the intercept. invXtX is therefore 3 x 3 with the intercept
    // first, while media, minimo and maximo start at the first regressor.
    EXPECT_EQ(s.k, 2);
    // diag(solve(crossprod(model.matrix(fit))))
    ExpectRel(s.invXtX(0, 0), 4.73380969438022875, 1e-9, "C00");
    ExpectRel(s.invXtX(1, 1), 9507.89396484307864, 1e-9, "C11");
    ExpectRel(s.invXtX(2, 2), 0.384944720428537188, 1e-9, "C22");
    // Unlike the raw means of ProjectionStatistics, these are taken after the transformation.
    ExpectRel(s.media(0), 0.0104389926593873962, 1e-13, "mean 1/area");
    EXPECT_DOUBLE_EQ(s.media(1), 2.125);
    // Since 1/area falls as area grows, the minimum comes from the largest area, 220, and the
    // maximum from the smallest, 50.
    EXPECT_DOUBLE_EQ(s.minimo(0), 1.0 / 220);
    EXPECT_DOUBLE_EQ(s.maximo(0), 1.0 / 50);
    EXPECT_EQ(s.coef, Eigen::Vector3d(7.962502351676253, 12.76337599069909, 0.1412113682996572));
    EXPECT_EQ(s.s, 0.0193967785162195);
    EXPECT_EQ(s.depCode, 3);
    EXPECT_FALSE(s.limitesInvertidos);
    EXPECT_EQ(s.codigos, Eigen::Vector2i(2, 1));
    EXPECT_TRUE(SnapshotOf(*f, 2).limitesInvertidos);
    EXPECT_TRUE(SnapshotOf(*f, 3).limitesInvertidos);  // power -1
}

TEST(ProjectRegression, TableAgainstR)
{
    struct Case {
        int eq, nivel, estimador;
        double e, minIC, maxIC, minIP, maxIP;
    };
    // The estimator shifts mu before exp, and the bounds with it. With s² = 0.000376235, exp(mu) =
    // 4326.6933 is the median; times exp(-s²) it gives the mode 4325.0657, times exp(s²/2) the
    // mean 4327.5073. The lower bound moves alike: 4281.0259 becomes 4279.4156.
    const Case cases[] = {
        // e0 at 80 %: Moda, Mediana, Média.
        {0, 4, 0, 4325.0657136832, 4279.4155781450, 4371.2028163871, 4195.0141659202,
         4459.1490488031},
        {0, 4, 1, 4326.6932610057, 4281.0259470566, 4372.8477253690, 4196.5927740906,
         4460.8270524625},
        {0, 4, 2, 4327.5072643233, 4281.8313587448, 4373.6704119661, 4197.3823009266,
         4461.6662910682},
        // Moda at 95 % and 99 %; an index outside 0..9 is 80 %.
        {0, 2, 0, 4325.0657136832, 4245.8673173913, 4405.7414020115, 4101.0844647905,
         4561.2797269305},
        {0, 0, 0, 4325.0657136832, 4201.4857279586, 4452.2806071192, 3978.9466088318,
         4701.2928965061},
        {0, 12, 0, 4325.0657136832, 4279.4155781450, 4371.2028163871, 4195.0141659202,
         4459.1490488031},
        // y itself: the estimator is not read.
        {1, 4, 0, 4340.05577253, 4286.69804001, 4393.41350505, 4186.52992431, 4493.58162075},
        {1, 4, 2, 4340.05577253, 4286.69804001, 4393.41350505, 4186.52992431, 4493.58162075},
        // 1/y and y^-1: decreasing, the bounds stored as computed.
        {2, 4, 0, 4313.68218472, 4354.51647155, 4273.60662641, 4433.30012229, 4200.34964514},
        {3, 4, 1, 4313.68218472, 4354.51647155, 4273.60662641, 4433.30012229, 4200.34964514},
    };
    auto f = MakeFixture();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "eq " << c.eq << " level " << c.nivel << " estimator "
                                        << c.estimador);
        const RegressionSnapshot s = SnapshotOf(*f, c.eq);
        // A second item checks that rows do not leak into each other.
        const RegressionProjection r =
            ProjectRegression(s, Items({{100, 2}, {50, 1}}), {c.nivel, c.estimador});
        ASSERT_TRUE(r.ok);
        ASSERT_EQ(r.estimativa.size(), 2);
        ExpectRel(r.estimativa(0), c.e, 1e-9, "estimate");
        // For equations 2 and 3 minIC is the larger figure: the lower bound of 1/y maps back to
        // 4354.5 and the upper one to 4273.6. Code that shows the interval has to consult
        // limitesInvertidos.
        ExpectRel(r.minIC(0), c.minIC, 1e-9, "minIC");
        ExpectRel(r.maxIC(0), c.maxIC, 1e-9, "maxIC");
        ExpectRel(r.minIP(0), c.minIP, 1e-9, "minIP");
        ExpectRel(r.maxIP(0), c.maxIP, 1e-9, "maxIP");
        ExpectRel(r.fatorIC(0), 0.137384963487069872, 1e-9, "h");
        EXPECT_DOUBLE_EQ(r.fatorIP(0), 1.0 + r.fatorIC(0));
    }
    // t, h and mu of e0 (mu before the mode's shift 8.37255884818256).
    EXPECT_NEAR(GetCriticalT(4, 8, 3), 1.47588404882448108, 1e-12);
    // mu can be followed by hand: Items turns area 100 into 0.01, and 7.9625024 + 12.763376 * 0.01
    // + 0.1412114 * 2 = 8.3725588.
    const RegressionProjection r = ProjectRegression(SnapshotOf(*f, 0), Items({{100, 2}}), {4, 1});
    ExpectRel(r.estimativaTransf(0), 8.37255884818256, 1e-13, "mu");
}

TEST(ProjectRegression, CentreSingleColumnAndNoDegreeOfFreedom)
{
    auto f = MakeFixture();
    const RegressionSnapshot s = SnapshotOf(*f, 0);
    // A row at the regressor means: h = 1/n.
    Eigen::MatrixXd centre(1, 2);
    // The means are already on the transformed scale, so they go in directly and not through
    // Items. Here the terms in deviations from the mean vanish, which leaves h = 1/8.
    centre << s.media(0), s.media(1);
    RegressionProjection r = ProjectRegression(s, centre, {});
    EXPECT_NEAR(r.fatorIC(0), 0.125, 1e-15);
    // The empty options give the figures of the mode at 80 %, the same as {4, 0}.
    ExpectRel(r.estimativa(0), 4426.82128491, 1e-9, "e");
    ExpectRel(r.minIC(0), 4382.24202232, 1e-9, "minIC");
    ExpectRel(r.maxIC(0), 4471.85403926, 1e-9, "maxIC");
    ExpectRel(r.minIP(0), 4294.42575129, 1e-9, "minIP");
    ExpectRel(r.maxIP(0), 4563.29852312, 1e-9, "maxIP");

    // An empty grid.
    r = ProjectRegression(s, Eigen::MatrixXd(0, 2), {});
    // No rows is a valid input and gives vectors of length 0; a wrong column count is what turns
    // ok off.
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.estimativa.size(), 0);
    EXPECT_EQ(r.maxIP.size(), 0);
    // Columns that are not the equation's regressors.
    EXPECT_FALSE(ProjectRegression(s, Eigen::MatrixXd::Ones(1, 3), {}).ok);

    // k = 0: both regressors disabled, ln(y) ~ 1.
    auto g = MakeFixture();
    // With both regressors disabled the dependent is the one considered variable, so NvConsid and
    // the row counts of EQ, grau and b must drop to 1 together.
    g->model.m_Variaveis.Habilitada << 0, 0, 1;
    dadoRL& rl = g->model.m_RL;
    rl.NvConsid = 1;
    rl.EQ.resize(1, 4);
    rl.EQ.setConstant(3);
    rl.grau.setOnes(1, 4);
    rl.b.resize(1, 4);
    rl.b.setConstant(8.395813297588933);
    rl.DPReg.setConstant(0.08849839693464244);
    const RegressionSnapshot s0 = SnapshotOf(*g, 0);
    ASSERT_EQ(s0.k, 0);
    EXPECT_EQ(s0.invXtX, Eigen::MatrixXd::Constant(1, 1, 0.125));  // (D'D)^-1 = 1/n
    // With no columns to read, the row count alone tells how many results are wanted, and the
    // three come out equal.
    r = ProjectRegression(s0, Eigen::MatrixXd(3, 0), {});
    ASSERT_EQ(r.estimativa.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(r.fatorIC(i), 0.125);
        EXPECT_DOUBLE_EQ(r.fatorIP(i), 1.125);
        ExpectRel(r.estimativa(i), 4393.93882885, 1e-9, "e");
        ExpectRel(r.minIC(i), 4203.65601888, 1e-9, "minIC");
        ExpectRel(r.maxIC(i), 4592.83498577, 1e-9, "maxIC");
        ExpectRel(r.minIP(i), 3847.45456342, 1e-9, "minIP");
        ExpectRel(r.maxIP(i), 5018.04455736, 1e-9, "maxIP");
    }

    // Three considered rows for three coefficients: no t quantile exists.
    auto h = MakeFixture();
    for (unsigned i = 3; i < 8; ++i) {
        h->data.DisableRow(i);
    }
    ASSERT_EQ(h->model.m_RL.NdConsid, 3);
    // In the model's b the intercept comes last, in the dependent's row, while the snapshot puts
    // it first. For area 100 and pad 2: 40000 * 0.01 + 634.6154 * 2 + 2765.3846 = 4434.6154.
    h->model.m_RL.b.col(1) << 40000, 634.615384615384, 2765.384615384616;
    h->model.m_RL.DPReg(1, 0) = std::nan("");
    const RegressionSnapshot s3 = SnapshotOf(*h, 1);
    // 3 rows less 3 coefficients leave 0 degrees of freedom. The missing quantile must surface as
    // NaN bounds and not as an exception, and the estimate must survive.
    EXPECT_NO_THROW(r = ProjectRegression(s3, Items({{100, 2}}), {4, 1}));
    ExpectRel(r.estimativa(0), 4434.615384615384, 1e-12, "e");
    EXPECT_TRUE(std::isnan(r.minIC(0)) && std::isnan(r.maxIC(0)));
    EXPECT_TRUE(std::isnan(r.minIP(0)) && std::isnan(r.maxIP(0)));
}

TEST(ProjectRegression, AgreesWithItemEstimates)
{
    // The results dialog's routine: centred QR leverage, t at 0.9 (80 %
    // two-sided), the log-normal mode.
    auto f = MakeFixture();
    const RegressionSnapshot s = SnapshotOf(*f, 0);
    // PrepareValueEstimate is given the matrix and means that the data object holds, so equation 0
    // has to be built there first.
    f->data.BuildRegressionMatrix(0);
    ValueEstimateInput in;
    ASSERT_EQ(PrepareValueEstimate(f->model, f->data.GetMatrizRegressao(),
                                   f->data.GetRegressorMean(), Items({{100, 2}}), in),
              1);
    const ItemEstimatesResult items = ComputeItemEstimates(in, StudentTQuantile(0.8, 5));
    ASSERT_TRUE(items.ok);
    const RegressionProjection r = ProjectRegression(s, Items({{100, 2}}), {4, 0});
    ExpectRel(items.items[0].value, r.estimativa(0), 1e-12, "value");
    ExpectRel(items.items[0].minimum, r.minIC(0), 1e-12, "minimum");
    ExpectRel(items.items[0].maximum, r.maxIC(0), 1e-12, "maximum");
    // Agreement alone would not notice an error common to both routines, so one figure is tied to
    // R.
    ExpectRel(items.items[0].minimum, 4279.4155781450, 1e-9, "minimum vs R");
}

TEST(RegressionSnapshot, RefusalsLeaveItUntouched)
{
    auto f = MakeFixture();
    f->data.BuildRegressionMatrix(0);
    const RegressionSnapshot good = SnapshotOf(*f, 0);
    const Eigen::MatrixXd c = good.invXtX;

    RegressionSnapshot s = good;
    // Valid indices run from 0 to Ne - 1, so Ne is the first one out of range. The model is
    // restored after each refusal, so that one thing is wrong at a time.
    f->model.m_RL.NeSelec = f->model.m_RL.Ne;
    EXPECT_FALSE(FillRegressionSnapshot(f->model, f->data, c, s));
    f->model.m_RL.NeSelec = 0;

    Eigen::MatrixXd b = f->model.m_RL.b;
    f->model.m_RL.b.conservativeResize(2, 4);
    EXPECT_FALSE(FillRegressionSnapshot(f->model, f->data, c, s));
    f->model.m_RL.b = b;

    f->model.m_RL.Calculado = 0;
    EXPECT_FALSE(FillRegressionSnapshot(f->model, f->data, c, s));
    f->model.m_RL.Calculado = 1;

    EXPECT_FALSE(FillRegressionSnapshot(f->model, f->data, Eigen::MatrixXd::Identity(2, 2), s));
    EXPECT_EQ(s.coef, good.coef);
    EXPECT_EQ(s.invXtX, good.invXtX);
    EXPECT_EQ(s.media, good.media);
    EXPECT_EQ(s.s, good.s);
    // The restored model is accepted again, which shows that the refusals came from the changes
    // made above.
    EXPECT_TRUE(FillRegressionSnapshot(f->model, f->data, c, s));
}

TEST(RegressionSnapshot, IsolatedFromLaterBuilds)
{
    auto f = MakeFixture();
    const RegressionSnapshot s = SnapshotOf(*f, 0);
    // Another view builds equation 1 on the same data object...
    f->model.m_RL.EQ.col(1) << 3, 3, 1;
    ASSERT_EQ(f->data.BuildRegressionMatrix(1), 1);
    // Guards the premise: the data object now holds the mean of ln(area), which lies between ln 50
    // = 3.9 and ln 220 = 5.4, in place of 0.0104. Without that change the test would prove
    // nothing.
    ASSERT_GT(std::fabs(f->data.GetRegressorMean()(0) - s.media(0)), 1.0);
    // ...and the projection still gives equation 0's values.
    const RegressionProjection r = ProjectRegression(s, Items({{100, 2}}), {4, 0});
    ExpectRel(r.estimativa(0), 4325.0657136832, 1e-9, "e");
    ExpectRel(r.minIC(0), 4279.4155781450, 1e-9, "minIC");
    ExpectRel(r.maxIP(0), 4459.1490488031, 1e-9, "maxIP");
}
