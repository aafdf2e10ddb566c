// The residuals of the selected equation in both scales, the grid's row
// numbers, the chart ranges and the consistency check of the stored tables.
// References: R 4.2 (fitted, residuals, exp(fitted)) on the stack-loss fit.
#include "core/model/ModelChecks.h"
#include "support/model/StacklossModel.h"
#include "core/fit/LinearResiduals.h"
#include "core/fit/ResidualChartRanges.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Members ending in T and those named Regressao are in the logarithmic scale of the fit, the
// others in the original units. Both sets come from one call.
TEST(LinearResiduals, StacklossBothScales)
{
    StacklossModel m;
    const LinearResiduals r = ComputeLinearResiduals(m.modelo, m.dados);
    ASSERT_TRUE(r.Ok());
    ASSERT_EQ(r.Count(), 21);
    EXPECT_NEAR(r.m_ObservadoT(0), std::log(42.0), 1e-15);
    // References printed with eight decimals are compared to half a unit of the last one, 5e-9.
    // The sums below have six decimals and use 5e-7 for the same reason.
    EXPECT_NEAR(r.m_EstimadoT(0), 3.75954182, 5e-9);
    EXPECT_NEAR(r.m_ResiduoT(3), 0.34350532, 5e-9);
    // The estimate in original units is the exponential of the fitted logarithm, the inverse of
    // the transformation of the dependent variable.
    EXPECT_NEAR(r.m_Estimado(3), std::exp(r.m_EstimadoT(3)), 1e-12);
    EXPECT_DOUBLE_EQ(r.m_Observado(20), 15.0);
    // Statistics of the pane (both SSE, the means of both scales).
    EXPECT_NEAR(r.m_VarResidualRegressao, 0.453406, 5e-7);
    EXPECT_NEAR(r.m_VarResidualEstimativa, 179.219098, 5e-7);
    EXPECT_NEAR(r.m_MediaRegressao, 2.72590955315599, 1e-12);
    EXPECT_NEAR(r.m_MediaEstimativa, 17.523809523809524, 1e-12);
    // An intercept fit leaves sigma^2 (n - p) = SSE in the fit's scale.
    EXPECT_NEAR(r.m_VarResidualRegressao, 0.163312395395627 * 0.163312395395627 * 17, 1e-12);
    EXPECT_DOUBLE_EQ(r.m_DPRegressao, 0.163312395395627);
    // The same relation holds in original units: sqrt(179.219098 / 17) = 3.24689.
    EXPECT_DOUBLE_EQ(r.m_DPEstimativa, 3.24689080333603);
}

TEST(LinearResiduals, RowValuesOfBothScales)
{
    StacklossModel m;
    const LinearResiduals r = ComputeLinearResiduals(m.modelo, m.dados);
    ASSERT_TRUE(r.Ok());
    struct Case {
        int k;
        bool regression;
        ResidualRow expected;  // rounded as the grid shows them
        double within;
    };
    // Row 3 in the fit's scale: 0.34350532 / 3.33220451 = 10.31 %, and its share of the squared
    // residuals is 0.34350532^2 / 0.453406 = 26.02 %. The two standardised columns don't depend on
    // the flag: 8.14 / 3.24689 = 2.51 and 0.34350532 / 0.16331 = 2.10 appear in both scales. The
    // last column can be negative, as row 20 shows.
    const Case cases[] = {
        {0, true, {3.73766962, 3.75954182, -0.02187220, -0.59, -0.29, -0.13, 18.67, 0.11, 20.35}, 5e-9},
        {3, true, {3.33220451, 2.98869919, 0.34350532, 10.31, 2.51, 2.10, 6.71, 26.02, 4.96}, 5e-9},
        {20, true, {2.70805020, 3.02131887, -0.31326867, -11.57, -1.70, -1.92, 0.01, 21.64, -1.95}, 5e-9},
        {0, false, {42.00, 42.93, -0.93, -2.21, -0.29, -0.13, 28.95, 0.48, 31.65}, 0.005},
        {3, false, {28.00, 19.86, 8.14, 29.07, 2.51, 2.10, 5.30, 36.97, 2.30}, 0.005},
        {20, false, {15.00, 20.52, -5.52, -36.79, -1.70, -1.92, 0.31, 16.99, -1.27}, 0.005},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.k + 1 << (c.regression ? " regression" : " estimate"));
        const ResidualRow row = ResidualRowValues(r, c.k, c.regression);
        for (std::size_t i = 0; i < row.size(); ++i) {
            // Only observed, estimate and residual change their number of decimals with the scale.
            // The other columns have two, hence half of 0.01.
            const double within = i <= 2 ? c.within : 0.005;
            EXPECT_NEAR(row[i], c.expected[i], within) << "item " << i + 1;
        }
    }
    // The share columns add up to 100 in both scales.
    for (const bool regression : {true, false}) {
        // Collects columns 6, 7 and 8, the percentages. Unrounded values are added, which is why
        // the sums can be held to 1e-9.
        double sums[3] = {0, 0, 0};
        for (Eigen::Index k = 0; k < r.Count(); ++k) {
            const ResidualRow row = ResidualRowValues(r, k, regression);
            for (int j = 0; j < 3; ++j)
                sums[j] += row[6 + static_cast<std::size_t>(j)];
        }
        for (const double s : sums)
            EXPECT_NEAR(s, 100.0, 1e-9);
    }
    // Index 21 is one past the last of 21 rows. The result is a row of NaN in its first item
    // rather than a read beyond the vectors.
    EXPECT_TRUE(std::isnan(ResidualRowValues(r, 21, true)[0]));
}

TEST(LinearResiduals, DisabledRowsAreLeftOut)
{
    StacklossModel m;
    // A disabled row leaves no gap in the result. Later rows move up by one, so a position in the
    // vectors is no longer a position in the data.
    m.dados.DisableRow(3);
    const LinearResiduals r = ComputeLinearResiduals(m.modelo, m.dados);
    ASSERT_TRUE(r.Ok());
    ASSERT_EQ(r.Count(), 20);
    EXPECT_DOUBLE_EQ(r.m_Observado(3), 18.0);  // data row 5
}

TEST(LinearResiduals, StoredZeroDeviationIsShownAsOne)
{
    StacklossModel m;
    // A zero deviation would make standardising a division by zero. The value used becomes 1 while
    // the stored 0 stays readable beside it, and the standardised residual then equals the plain
    // one.
    m.modelo.m_RL.DPReg(0) = 0.0;
    const LinearResiduals r = ComputeLinearResiduals(m.modelo, m.dados);
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.dpRegressaoStored, 0.0);
    EXPECT_EQ(r.m_DPRegressao, 1.0);
    EXPECT_DOUBLE_EQ(ResidualRowValues(r, 3, true)[5], r.m_ResiduoT(3));
}

// Stored tables that do not fit the counts: no vectors, no exception.
TEST(LinearResiduals, InconsistentRecordsGiveNoResiduals)
{
    // Each entry breaks one relation between the tables and the counts. NeSelec is a zero-based
    // index, so Ne is already one too far, and conservativeResize keeps the remaining values so
    // that only the size is wrong.
    const std::pair<const char*, std::function<void(StacklossModel&)>> cases[] = {
        {"NeSelec = Ne", [](StacklossModel& m) { m.modelo.m_RL.NeSelec = m.modelo.m_RL.Ne; }},
        {"b one row short", [](StacklossModel& m) { m.modelo.m_RL.b.conservativeResize(3, 1); }},
        {"EQ short of NvConsid", [](StacklossModel& m) { m.modelo.m_RL.EQ.conservativeResize(3, 1); }},
        {"DPReg empty", [](StacklossModel& m) { m.modelo.m_RL.DPReg.resize(0, 1); }},
        {"DPEst empty", [](StacklossModel& m) { m.modelo.m_RL.DPEst.resize(0, 1); }},
        {"rows fewer than Nd", [](StacklossModel& m) { m.dados.m_Linhas.pop_back(); }},
        {"NvConsid off", [](StacklossModel& m) { m.modelo.m_RL.NvConsid = 3; }},
        {"dependent disabled", [](StacklossModel& m) { m.modelo.m_RL.VarDep = 7; }},
    };
    for (const auto& [name, spoil] : cases) {
        SCOPED_TRACE(name);
        // A new model for each case, so that one spoiled table can't cause the failure expected of
        // the next.
        StacklossModel m;
        spoil(m);
        // Declared outside the macro because ASSERT_NO_THROW runs its statement in an inner block,
        // and the status is checked after it.
        LinearResiduals r;
        ASSERT_NO_THROW(r = ComputeLinearResiduals(m.modelo, m.dados));
        EXPECT_EQ(r.status, LinearResidualsStatus::Inconsistent);
        EXPECT_EQ(r.Count(), 0);
    }
    StacklossModel m;
    // A model without a calculated fit has its own status, so a caller can tell it from tables
    // that disagree.
    m.modelo.m_RL.Calculado = 0;
    EXPECT_EQ(ComputeLinearResiduals(m.modelo, m.dados).status, LinearResidualsStatus::NotCalculated);
}

TEST(LinearResultsConsistent, TablesAgainstCounts)
{
    StacklossModel m;
    EXPECT_TRUE(ModelChecks::LinearResultsAgree(m.modelo));
    m.modelo.m_RL.nOutliers.resize(0);
    EXPECT_FALSE(ModelChecks::LinearResultsAgree(m.modelo));
    // nOutliers is still empty from the step above. The answer changes only because no results are
    // claimed any more.
    m.modelo.m_RL.Calculado = 0;  // nothing stored, nothing to disagree
    EXPECT_TRUE(ModelChecks::LinearResultsAgree(m.modelo));
}

TEST(ResidualChartRanges, StacklossBothScales)
{
    StacklossModel m;
    const LinearResiduals r = ComputeLinearResiduals(m.modelo, m.dados);
    ASSERT_TRUE(r.Ok());
    // The horizontal range is the estimates widened by 2 %: 3.75954 * 1.02 = 3.83473. The vertical
    // one is the largest absolute standardised residual plus 0.5, 2.10336 + 0.5 = 2.60336,
    // mirrored about zero.
    const ChartRanges reg = ResidualChartRanges(r.m_EstimadoT, r.m_ResiduoT / r.m_DPRegressao);
    EXPECT_NEAR(reg.bottomMin, 2.081415012999879, 1e-12);
    EXPECT_NEAR(reg.bottomMax, 3.834732658028348, 1e-12);
    EXPECT_NEAR(reg.leftMax, 2.60336344028029, 1e-12);
    EXPECT_DOUBLE_EQ(reg.leftMin, -reg.leftMax);
    const ChartRanges est = ResidualChartRanges(r.m_Estimado, r.m_Residuo / r.m_DPEstimativa);
    EXPECT_NEAR(est.bottomMin, 8.196360080432477, 1e-11);
    EXPECT_NEAR(est.bottomMax, 43.787327493747, 1e-11);
    EXPECT_NEAR(est.leftMax, 3.00706559343449, 1e-12);
}

TEST(ResidualChartRanges, PaddingTable)
{
    struct Case {
        const char* name;
        std::vector<double> x, z;
        double bottomMin, bottomMax, leftMax;
    };
    // Padding goes outwards whatever the sign: -2.0 becomes -2.04 and -0.5 becomes -0.49. A lone 0
    // gets one unit on each side, since 2 % of it is nothing. The vertical limit doesn't drop
    // below 2.5: 0.3 + 0.5 is raised to it, while 3.0 + 0.5 = 3.5 stands.
    const Case cases[] = {
        // min * 0.98 would give [-1.96, -0.51] and cut both ends off.
        {"negative estimates", {-2.0, -1.5, -1.0, -0.5}, {0.1, -0.2, 0.3, 0.0}, -2.04, -0.49, 2.5},
        {"single zero", {0.0}, {0.0}, -1.0, 1.0, 2.5},
        {"single positive", {50.0}, {0.0}, 49.0, 51.0, 2.5},
        {"small residuals", {1.0, 2.0}, {-0.3, 0.3}, 0.98, 2.04, 2.5},
        {"NaN estimate ignored", {1.0, kNaN, 2.0}, {kNaN, 3.0, -1.0}, 0.98, 2.04, 3.5},
        {"nothing finite", {kNaN}, {kNaN}, 0.0, 1.0, 2.5},
        {"empty", {}, {}, 0.0, 1.0, 2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The maps view the vectors of the case without copying, which works because the table
        // outlives the call.
        const ChartRanges r = ResidualChartRanges(Eigen::Map<const Eigen::VectorXd>(c.x.data(), Eigen::Index(c.x.size())),
                                                  Eigen::Map<const Eigen::VectorXd>(c.z.data(), Eigen::Index(c.z.size())));
        EXPECT_NEAR(r.bottomMin, c.bottomMin, 1e-12);
        EXPECT_NEAR(r.bottomMax, c.bottomMax, 1e-12);
        EXPECT_NEAR(r.leftMax, c.leftMax, 1e-12);
        EXPECT_DOUBLE_EQ(r.leftMin, -r.leftMax);
    }
}

TEST(CookChartRanges, Table)
{
    Eigen::VectorXd d(3);
    d << 0.5, 0.25, kNaN;
    // The second argument sets the horizontal end, 5 + 1 = 6, independently of the three
    // distances. The NaN is skipped, the lower limit is the smallest distance unchanged, and the
    // upper is 0.5 * 1.1 = 0.55.
    ChartRanges r = CookChartRanges(d, 5);
    EXPECT_EQ(r.bottomMin, 0.0);
    EXPECT_EQ(r.bottomMax, 6.0);
    EXPECT_DOUBLE_EQ(r.leftMin, 0.25);
    EXPECT_DOUBLE_EQ(r.leftMax, 0.55);
    // No considered row (or nothing finite): never a reversed axis.
    r = CookChartRanges(Eigen::VectorXd(), 7);
    EXPECT_EQ(r.bottomMax, 8.0);
    EXPECT_EQ(r.leftMin, 0.0);
    EXPECT_DOUBLE_EQ(r.leftMax, 1.1);
}

}  // namespace
