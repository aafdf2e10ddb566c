// Edge cases of the fit: one regressor, the residual bands, degenerate fits,
// the stages run on their own, and arrays of the wrong shape.
#include "core/qdlCalcular/FitLR.h"
#include "FitTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>

using namespace fittest;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The length of x sets the row count, so y must have at least as many values. The dependent goes
// last, as MakeInput expects.
Eigen::MatrixXd TwoColumns(const std::vector<double>& x, const std::vector<double>& y)
{
    Eigen::MatrixXd data(static_cast<Eigen::Index>(x.size()), 2);
    for (size_t i = 0; i < x.size(); ++i) {
        data(static_cast<Eigen::Index>(i), 0) = x[i];
        data(static_cast<Eigen::Index>(i), 1) = y[i];
    }
    return data;
}

// Fit can write to the means it is given: the dummy-variable test sees one go from 0.5 to 0. Build
// a new FitInput for each fit instead of running this twice on the same one.
FitLR::FitStatus RunFit(FitInput& in, Eigen::VectorXd& residuals, Eigen::VectorXd& residualsRaw)
{
    return FitLR::Fit(in.work, in.X, in.y, in.Xraw, in.yraw, residuals, residualsRaw, in.mean,
                      in.min, in.max);
}

}  // namespace

TEST(OneRegressor, SquaredTIsFAndRIsTheCorrelationOfYAndFit)
{
    // Air flow against stack loss.
    const Eigen::MatrixXd table = LoadTable("stackloss.txt");
    Eigen::MatrixXd data(table.rows(), 2);
    data << table.col(0), table.col(3);
    FitInput in = MakeInput(data, {1, 1});
    Eigen::VectorXd residuals, residualsRaw;
    ASSERT_EQ(RunFit(in, residuals, residualsRaw), FitLR::FitStatus::Fitted);
    const dadoRL& rl = in.work.m_RL;
    // With a single regressor F equals the square of its t. Row 0 holds the regressor; the
    // constant term is in the last row.
    ExpectRelative(rl.t(0, 0) * rl.t(0, 0), rl.FCalc(0), 1e-12);

    const Eigen::VectorXd y = in.y.col(0);
    // The residuals are observed minus fitted, so subtracting them from y gives the fitted values
    // back without using the coefficients.
    const Eigen::VectorXd yhat = y - residuals;
    const Eigen::VectorXd yc = y.array() - y.mean();
    const Eigen::VectorXd fc = yhat.array() - yhat.mean();
    // The correlation is worked out from the centred vectors, independently of the sums of squares
    // that the fit stores.
    ExpectRelative(rl.CorrReg(0), yc.dot(fc) / std::sqrt(yc.squaredNorm() * fc.squaredNorm()),
                   1e-12);
}

TEST(ResidualBands, CumulativeTruncatedBandsAndOutliers)
{
    struct Case {
        std::vector<double> residuals;
        double pct[3];
        int outliers;
    };
    // The bands end at 1, 1.64 and 1.96 deviations, limits included, and each one contains the one
    // before. In the first case NaN still counts in the divisor: 3 of 9 is 33.3, cut to 33, where
    // 3 of 8 would give 37. In the second, 1.5 joins at the middle band, so 8 of 9 gives 88 twice.
    const Case cases[] = {
        // |z| on the limits: 1.64 counts in bands 1 and 2, exactly 2 is no
        // outlier, NaN counts nowhere. 3, 4, 5 of 9.
        {{0.5, -1.0, 1.64, -1.96, 2.0, 2.5, kNaN, -0.2, 3.0}, {33, 44, 55}, 2},
        // 7 of 9 within one deviation: 77.7 truncates to 77.
        {{0.1, -0.2, 0.3, -0.4, 0.5, -0.6, 0.7, 1.5, -2.5}, {77, 88, 88}, 1},
    };
    for (const Case& c : cases) {
        const Eigen::VectorXd r =
            Eigen::Map<const Eigen::VectorXd>(c.residuals.data(),
                                              static_cast<Eigen::Index>(c.residuals.size()));
        // A deviation of 1 makes the residuals their own z values, so the limits can be read
        // straight from the table.
        const FitLR::ResidualBands bands = FitLR::Bands(r, 1.0);
        for (int b = 0; b < 3; ++b) {
            // Exact comparison works because the percentages are cut to whole numbers.
            EXPECT_EQ(bands.pct[b], c.pct[b]) << "band " << b;
        }
        EXPECT_EQ(bands.nOutliers, c.outliers);
    }
}

TEST(Degenerate, ExactFitAndConstantDependentAreDegenerateWithoutThrowing)
{
    // The points lie on y = 3x + 2. The residual sum is exactly zero, so F divides by zero and
    // becomes infinite, and ProbF is NaN. The coefficients are still usable and are checked to
    // rounding.
    FitInput exact = MakeInput(TwoColumns({1, 2, 3, 4}, {5, 8, 11, 14}), {1, 1});
    Eigen::VectorXd residuals, residualsRaw;
    EXPECT_EQ(RunFit(exact, residuals, residualsRaw), FitLR::FitStatus::Degenerate);
    EXPECT_EQ(exact.work.m_RL.SQRes(0), 0.0);
    EXPECT_EQ(exact.work.m_RL.FCalc(0), std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(exact.work.m_RL.ProbF(0)));
    EXPECT_NEAR(exact.work.m_RL.b(0, 0), 3.0, 1e-14);
    EXPECT_NEAR(exact.work.m_RL.b(1, 0), 2.0, 1e-14);

    // A constant y has neither explained nor residual variation, so F is 0/0: NaN here, not
    // infinity as above.
    FitInput constant = MakeInput(TwoColumns({1, 2, 3, 4}, {7, 7, 7, 7}), {1, 1});
    EXPECT_EQ(RunFit(constant, residuals, residualsRaw), FitLR::FitStatus::Degenerate);
    EXPECT_TRUE(std::isnan(constant.work.m_RL.FCalc(0)));
    EXPECT_TRUE(std::isnan(constant.work.m_RL.ProbF(0)));

    // Collinear regressors are refused as singular, not degenerate.
    Eigen::MatrixXd collinear(5, 3);
    // Values fill the matrix row by row: (1, 2, 3), (2, 4, 4) and so on. The second column is
    // twice the first, so the two regressors can't be told apart.
    collinear << 1, 2, 3, 2, 4, 4, 3, 6, 8, 4, 8, 9, 5, 10, 12;
    FitInput singular = MakeInput(collinear, {1, 1, 1});
    EXPECT_EQ(RunFit(singular, residuals, residualsRaw), FitLR::FitStatus::Singular);
}

// The fast route (the search's scores) and the QR route (what is stored)
// agree to rounding on a well-conditioned design.
TEST(Stages, FastRouteAgreesWithTheStoredFit)
{
    const Eigen::MatrixXd table = LoadTable("stackloss.txt");
    FitInput shared = MakeInput(table, {3, 1, 2, 1});
    FitLR::RegressorStage regressors;
    // Prepared once and then used for all three dependent codes. This checks that the regressor
    // stage doesn't depend on how the dependent is transformed; shared.y is never read.
    FitLR::PrepareRegressors(shared.X, shared.Xraw, Eigen::Vector3i(3, 1, 2),
                             Eigen::Vector3d::Ones(), shared.mean, shared.min, shared.max,
                             regressors);
    for (int depCode : {1, 2, 3}) {
        SCOPED_TRACE(depCode);
        // The reference is a complete fit on fresh input, so it takes nothing from the staged run.
        FitInput whole = MakeInput(table, {3, 1, 2, depCode});
        Eigen::VectorXd residuals, residualsRaw;
        RunFit(whole, residuals, residualsRaw);
        const dadoRL& rl = whole.work.m_RL;

        FitLR::ScoreStage score;
        FitLR::ScoreDependent(regressors, shared.X, whole.y, whole.yraw, depCode, 1.0, score);
        FitLR::StatisticsStage stats;
        FitLR::ComputeStatistics(regressors, score, depCode, 1.0, stats);

        // The length of the fast vector decides how many rows are compared. The tolerance scales
        // with the fast value, which is passed as the expected one.
        const auto near = [](const Eigen::VectorXd& fast, const Eigen::MatrixXd& stored) {
            for (Eigen::Index i = 0; i < fast.size(); ++i) {
                ExpectRelative(stored(i, 0), fast(i), 1e-11);
            }
        };
        Eigen::VectorXd b(4);
        // The score stage keeps the constant term apart in b0, while the stored column has it
        // after the three regressors. Joining them in that order makes the rows line up.
        b << score.b, score.b0;
        near(b, rl.b.col(0));
        near(stats.t, rl.t.col(0));
        near(stats.stdt, rl.stdt.col(0));
        near(stats.crescReg, rl.crescReg.col(0));
        near(stats.crescEst, rl.crescEst.col(0));
        // Residuals can lie close to zero, where a relative tolerance would shrink to almost
        // nothing, so the largest absolute difference is bounded instead.
        EXPECT_LT((score.residuals - residuals).cwiseAbs().maxCoeff(), 1e-11);
        EXPECT_LT((score.residualsRaw - residualsRaw).cwiseAbs().maxCoeff(), 1e-9);
        // Paired by position with fromFit below: a statistic added to or moved in one list needs
        // the same change in the other.
        const double fromStages[] = {score.SSE,     score.SST,   score.fCalc, score.corrReg,
                                     stats.dpReg,   stats.probF, score.corrEst, stats.dpEst};
        const double fromFit[] = {rl.SQRes(0), rl.SQTot(0),   rl.FCalc(0),  rl.CorrReg(0),
                                  rl.DPReg(0), rl.ProbF(0),   rl.CorrEst(0), rl.DPEst(0)};
        for (size_t i = 0; i < std::size(fromFit); ++i) {
            ExpectRelative(fromFit[i], fromStages[i], 1e-11);
        }
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(stats.bands.pct[r], rl.Normalidade(r, 0));
        }
        EXPECT_EQ(stats.bands.nOutliers, rl.nOutliers(0));
    }
}

TEST(Shapes, ArraysTooSmallThrowBeforeWritingAnything)
{
    const Eigen::MatrixXd table = LoadTable("stackloss.txt");
    // The valid input has 4 variables, 21 rows and one equation column. Each entry breaks one
    // thing: 3 rows where 4 are needed, 20 observations instead of 21, or equation index 1 when
    // only column 0 exists.
    const std::vector<std::function<void(FitInput&)>> faults = {
        [](FitInput& in) { in.work.m_RL.b.conservativeResize(3, Eigen::NoChange); },
        [](FitInput& in) { in.work.m_RL.t.conservativeResize(3, Eigen::NoChange); },
        [](FitInput& in) { in.work.m_RL.stdt.conservativeResize(3, Eigen::NoChange); },
        [](FitInput& in) { in.work.m_RL.EQ.conservativeResize(3, Eigen::NoChange); },
        [](FitInput& in) { in.work.m_RL.grau.conservativeResize(3, Eigen::NoChange); },
        [](FitInput& in) { in.work.m_RL.Normalidade.conservativeResize(2, Eigen::NoChange); },
        [](FitInput& in) { in.work.m_RL.nOutliers.resize(0); },
        [](FitInput& in) { in.work.m_RL.DPEst.resize(0, 1); },
        [](FitInput& in) { in.work.m_RL.EstatEq16.resize(0, 1); },
        [](FitInput& in) { in.work.m_RL.NeSelec = 1; },
        [](FitInput& in) { in.mean.conservativeResize(3); },
        [](FitInput& in) { in.max.conservativeResize(3); },
        [](FitInput& in) { in.X.conservativeResize(20, Eigen::NoChange); },
        [](FitInput& in) { in.yraw.conservativeResize(20, Eigen::NoChange); },
    };
    for (size_t f = 0; f < faults.size(); ++f) {
        SCOPED_TRACE(testing::Message() << "fault " << f);
        FitInput in = MakeInput(table, {3, 1, 2, 3});
        faults[f](in);
        // Copied after the fault is put in, so a difference found later can only come from the
        // fit.
        const dadoRL before = in.work.m_RL;
        const Eigen::VectorXd meanBefore = in.mean;
        // Two elements of 9.0 match neither the length nor the content of a real result, so a
        // resize or a write before the throw would be seen.
        Eigen::VectorXd residuals = Eigen::VectorXd::Constant(2, 9.0);
        Eigen::VectorXd residualsRaw = residuals;
        EXPECT_THROW(RunFit(in, residuals, residualsRaw), std::length_error);
        EXPECT_TRUE(SameRL(before, in.work.m_RL));
        EXPECT_TRUE(SameBits(meanBefore, in.mean));
        // The expected value is wrapped in a VectorXd because SameBits needs both arguments to
        // have one type with real storage, which the Constant expression is not.
        EXPECT_TRUE(SameBits(residuals, Eigen::VectorXd(Eigen::VectorXd::Constant(2, 9.0))));
    }
}
