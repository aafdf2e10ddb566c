// The order of the models list under its four criteria, with entries whose
// figures are not finite, and the worst significance of an equation.
#include "ResultsDialogFixture.h"

#include "views/analysis/ResumoEquacao.h"

#include <limits>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A and B are the analysis fixture's two equations; C and D carry NaN.
std::vector<resumoEquacao> Entries()
{
    return {
        {0.98653307815159, 0.985298951206949, 90.9492602610282, 2.1682170611025, 0},   // A
        {0.989056035315459, 0.988792075351118, 112.346643636853, 1.2597954798263, 1},  // B
        {0.9950, kNaN, kNaN, 0.0, 2},                                                  // C
        {kNaN, 0.97, 80.0, kNaN, 3},                                                   // D
    };
}

std::vector<int> Order(const std::vector<resumoEquacao>& entries)
{
    std::vector<int> eqs;
    for (const resumoEquacao& e : entries)
        eqs.push_back(e.eq);
    return eqs;
}

} // namespace

TEST(ResumoEquacao, EachCriterionOrdersAndPutsNonFiniteLast)
{
    enum { A, B, C, D };
    const struct {
        int criterion;
        std::vector<int> order;
    } cases[] = {
        {0, {C, B, A, D}},  // corrReg falling, NaN last
        {1, {B, A, D, C}},  // corrEst falling
        {2, {B, A, D, C}},  // F falling
        {3, {C, B, A, D}},  // worst significance rising, NaN last
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.criterion);
        std::vector<resumoEquacao> entries = Entries();
        SortModels(entries, c.criterion);
        EXPECT_EQ(Order(entries), c.order);
        // The same order from any starting order, through CompareModels.
        std::vector<resumoEquacao> reversed(entries.rbegin(), entries.rend());
        const int saved = g_nCriterio;
        g_nCriterio = c.criterion;
        std::stable_sort(reversed.begin(), reversed.end(), CompareModels);
        g_nCriterio = saved;
        EXPECT_EQ(Order(reversed), c.order);
    }
}

TEST(ResumoEquacao, EqualKeysKeepEquationOrder)
{
    std::vector<resumoEquacao> entries = {
        {0.9, 0.8, 10.0, 1.0, 0}, {0.95, 0.8, 10.0, 1.0, 1}, {0.9, 0.8, 10.0, 1.0, 2}, {0.95, 0.8, 10.0, 1.0, 3}};
    SortModels(entries, 0);
    EXPECT_EQ(Order(entries), (std::vector<int>{1, 3, 0, 2}));
    SortModels(entries, 2);  // every F equal: order kept as it stands
    EXPECT_EQ(Order(entries), (std::vector<int>{1, 3, 0, 2}));
}

TEST(ResumoEquacao, WorstSignificanceIncludesTheConstantAndIsNeverBelowZero)
{
    dadoModelo m;
    CDados_Ameldo d;
    FillAnalysisFixture(m, d);
    // Equation 0: stdt 99.98224, 97.83178, 99.99997 (constant); the worst
    // significance is 100 - 97.8317829388975 = 2.1682170611025.
    const resumoEquacao e0 = SummariseEquation(m, 0, 3);
    EXPECT_NEAR(e0.sigMax, 2.1682170611025, 1e-11);
    EXPECT_EQ(e0.corrReg, 0.98653307815159);
    EXPECT_EQ(e0.corrEst, 0.985298951206949);
    EXPECT_EQ(e0.fCalc, 90.9492602610282);
    EXPECT_EQ(e0.eq, 0);

    // The constant alone the worst: its row counts.
    m.m_RL.stdt.col(0) << 99.9, 99.9, 95.0;
    EXPECT_NEAR(SummariseEquation(m, 0, 3).sigMax, 5.0, 1e-12);

    // Every row at or above 100 %: significances <= 0, sigMax 0.
    m.m_RL.stdt.col(0) << 100.0, 100.5, 100.0;
    EXPECT_EQ(SummariseEquation(m, 0, 3).sigMax, 0.0);
}
