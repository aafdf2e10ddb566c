// Projection statistics and interval operations on the analysis fixture;
// references R 4.2 solve(crossprod(cbind(1, x1, x2))) and predict(lm(log(y)
// ~ x1 + x2), interval = "confidence" / "prediction").
#include "core/projection/IntervalOps.h"
#include "core/projection/ProjectionStatistics.h"

#include "../analysis/AnalysisFixture.h"

#include "core/stats/StatFunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

using analysistest::MakeFixture;

TEST(ProjectionStatistics, FixtureAgainstR)
{
    auto f = MakeFixture();
    const ProjectionStatistics s = ComputeProjectionStatistics(f->model, f->data);
    ASSERT_TRUE(s.ok);
    EXPECT_FALSE(s.singular);
    EXPECT_EQ(s.dependentPosition, 2);
    // The vectors cover the dependent as well as the regressors and hold untransformed values:
    // 18.875 is the mean of y, not of ln y.
    EXPECT_TRUE(s.m_Media.isApprox(Eigen::Vector3d(4.5, 3.875, 18.875), 1e-15));
    EXPECT_EQ(s.m_Minimo, Eigen::Vector3d(1, 1, 10));
    EXPECT_EQ(s.m_Maximo, Eigen::Vector3d(8, 9, 28));
    Eigen::Matrix3d r;
    r << 0.6596675415573057, -0.0879265091863518, -0.0358705161854768,
        -0.0879265091863518, 0.0308398950131234, -0.0131233595800525,
        -0.0358705161854768, -0.0131233595800525, 0.0244969378827647;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            EXPECT_NEAR(s.m_XtXInv(i, j), r(i, j), 1e-10 * std::fabs(r(i, j)));
        }
    }
    // With x1 at its mean the leverage can be worked by hand: 1/8 + (4 - 3.875)² * 0.0244969 =
    // 0.125 + 0.00038276 = 0.12538276.
    const Eigen::Vector3d point(1, 4.5, 4);
    EXPECT_NEAR(point.dot(s.m_XtXInv * point), 0.125382764654418, 1e-13);

    // The dependent's transformation decides the exchange of bounds.
    struct Dep {
        int code;
        double grau;
        bool decreasing;
    };
    // Code 0 is a power, so the sign of grau decides: y^-1 falls as y grows, y^2 does not. The
    // other codes carry grau 1 and are told apart by the code.
    for (const Dep d : {Dep{2, 1, true}, Dep{6, 1, true}, Dep{7, 1, true}, Dep{1, 1, false},
                        Dep{3, 1, false}, Dep{4, 1, false}, Dep{5, 1, false}, Dep{0, -1, true},
                        Dep{0, 2, false}}) {
        auto g = MakeFixture();
        g->model.m_RL.EQ(2, 0) = d.code;
        g->model.m_RL.grau(2, 0) = d.grau;
        EXPECT_EQ(ComputeProjectionStatistics(g->model, g->data).m_bTransfDecrescente,
                  d.decreasing)
            << d.code << " " << d.grau;
    }
}

TEST(ProjectionStatistics, OtherEquationSingularAndNoRows)
{
    // Equation 1 with x2^1.8: another matrix, the same vectors.
    auto f = MakeFixture();
    const ProjectionStatistics s0 = ComputeProjectionStatistics(f->model, f->data);
    f->model.m_RL.EQ.col(1) << 1, 0, 3;
    f->model.m_RL.grau(1, 1) = 1.8;
    f->model.m_RL.NeSelec = 1;
    const ProjectionStatistics s1 = ComputeProjectionStatistics(f->model, f->data);
    // Means and extremes come from raw values, so a new exponent must not move them. The inverse
    // is built from transformed columns and has to change.
    EXPECT_EQ(s1.m_Media, s0.m_Media);
    EXPECT_EQ(s1.m_Maximo, s0.m_Maximo);
    EXPECT_GT((s1.m_XtXInv - s0.m_XtXInv).cwiseAbs().maxCoeff(), 1e-6);

    // x2 := x1: singular, NaN matrix.
    auto g = MakeFixture();
    // Two equal columns make X'X rank deficient. That shows in singular while ok stays true; ok
    // turns false when no row is left, as below.
    for (auto& row : g->data.m_Linhas) row->m_Valores(1) = row->m_Valores(0);
    const ProjectionStatistics sg = ComputeProjectionStatistics(g->model, g->data);
    EXPECT_TRUE(sg.ok);
    EXPECT_TRUE(sg.singular);
    EXPECT_TRUE(sg.m_XtXInv.array().isNaN().all());

    // Every row left out: nothing built, NaN vectors.
    auto h = MakeFixture();
    for (auto& row : h->data.m_Linhas) row->m_bNaoConsiderado = true;
    const ProjectionStatistics sh = ComputeProjectionStatistics(h->model, h->data);
    EXPECT_FALSE(sh.ok);
    // The size needs its own check because all() is also true for an empty array and would pass
    // without a single NaN.
    EXPECT_EQ(sh.m_Media.size(), 3);
    EXPECT_TRUE(sh.m_Media.array().isNaN().all());
    EXPECT_TRUE(sh.m_XtXInv.array().isNaN().all());
}

TEST(IntervalOps, BoundsAgainstR)
{
    const double e = 2.88362898623014, sigma = 0.0723978084141057, h = 0.125382764654418;
    struct Level {
        int index;
        double t, confLow, confHigh, predLow, predHigh;
    };
    // Index 4 is 80 %, 2 is 95 % and 0 is 99 %, two-sided, with 8 - 3 = 5 degrees of freedom. NAN
    // marks a level without prediction references, which the loop skips.
    const Level levels[] = {
        {4, 1.47588404882448, 2.84579373871046, 2.92146423374981, 2.77027735133038,
         2.99698062112989},
        {2, 2.57058183563631, 2.8177304489444, 2.94952752351588, 2.68620178729464,
         3.08105618516563},
        {0, 4.03214298355523, 2.78026237830518, 2.9869955941551, NAN, NAN},
    };
    for (const Level& l : levels) {
        SCOPED_TRACE(l.index);
        const double t = GetCriticalT(l.index, 8, 3);
        EXPECT_NEAR(t, l.t, 1e-12);
        const Eigen::VectorXd est = Eigen::VectorXd::Constant(1, e);
        Eigen::VectorXd low(1), high(1);
        // The bound is est - t * sigma * sqrt(h). At index 4: 1.47588 * 0.0723978 = 0.106851,
        // times sqrt(0.125383) = 0.354094 gives 0.037835, and 2.883629 - 0.037835 = 2.845794.
        LowerBound(low, est, Eigen::VectorXd::Constant(1, h), t * sigma, 0, 1);
        UpperBound(high, est, Eigen::VectorXd::Constant(1, h), t * sigma, 0, 1);
        EXPECT_NEAR(low(0), l.confLow, 1e-12);
        EXPECT_NEAR(high(0), l.confHigh, 1e-12);
        if (!std::isnan(l.predLow)) {
            // A single new observation adds its own variance, hence 1 + h: at index 4 the
            // half-width grows from 0.037835 to 0.106851 * 1.06084 = 0.113352.
            LowerBound(low, est, Eigen::VectorXd::Constant(1, 1 + h), t * sigma, 0, 1);
            UpperBound(high, est, Eigen::VectorXd::Constant(1, 1 + h), t * sigma, 0, 1);
            EXPECT_NEAR(low(0), l.predLow, 1e-12);
            EXPECT_NEAR(high(0), l.predHigh, 1e-12);
        }
    }
}

TEST(IntervalOps, RangesAndZeroDeviation)
{
    const Eigen::Vector4d e(1, 2, 3, 4), w(1, 1, 1, 1);
    Eigen::VectorXd r = Eigen::Vector4d(9, 9, 9, 9);
    // Zero deviation must give the estimate itself, and the nines show that old contents are
    // overwritten.
    LowerBound(r, e, w, 0.0, 0, 4);
    EXPECT_EQ(r, Eigen::VectorXd(e));
    Eigen::VectorXd v = Eigen::Vector4d(0, 0, 0, 0);
    // The end index is excluded: 1, 3 touches elements 1 and 2.
    AddConstant(v, 1, 3, 2.5);
    EXPECT_EQ(v, Eigen::VectorXd(Eigen::Vector4d(0, 2.5, 2.5, 0)));
    SubtractConstant(v, 1, 3, 0.5);
    EXPECT_EQ(v, Eigen::VectorXd(Eigen::Vector4d(0, 2, 2, 0)));
    CopyRange(v, e, 1, 3);
    EXPECT_EQ(v, Eigen::VectorXd(Eigen::Vector4d(0, 2, 3, 0)));
    const Eigen::VectorXd before = v;
    // The start 2 is valid and the end 6 exceeds the size 4, so a check made while writing would
    // already have changed v(2) and v(3). The comparison with before shows that the range is
    // refused first.
    EXPECT_THROW(AddConstant(v, 2, 6, 1.0), std::out_of_range);
    EXPECT_THROW(UpperBound(v, e, w, 1.0, 2, 6), std::out_of_range);
    EXPECT_THROW(CopyRange(v, e, 3, 2), std::out_of_range);
    EXPECT_EQ(v, before);
}
