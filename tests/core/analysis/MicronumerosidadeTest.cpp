// Micronumerosity counting: ni by the number of considered rows, distinct
// values with their counts (worked out by hand).
#include "core/analysis/Micronumerosidade.h"

#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"
#include "support/analysis/AnalysisFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace microtest {

constexpr double kNaNValue = std::numeric_limits<double>::quiet_NaN();

DistinctCounts Count(const std::vector<double>& column)
{
    return CountDistinctValues(column);
}

TEST(Micronumerosity, MinimumByConsideredRows)
{
    // The expected minimum is a tenth of the rows rounded up, held between 3 and 10: 31 rows give
    // 4, 41 give 5, and 5000 stay at 10.
    const std::pair<int, int> cases[] = {{0, 3},   {1, 3},   {29, 3},  {30, 3},   {31, 4},
                                         {40, 4},  {41, 5},  {99, 10}, {100, 10}, {101, 10},
                                         {5000, 10}};
    for (const auto& [n, ni] : cases)
        EXPECT_EQ(MicronumerosityMinimum(n), ni) << n;
}

TEST(Micronumerosity, CountsRunsOfEqualValues)
{
    // The two 1s are not adjacent, yet they must end up as one value with count 2.
    const DistinctCounts c = Count({1, 2, 1});
    EXPECT_EQ(c.values, (std::vector<double>{1, 2}));
    EXPECT_EQ(c.counts, (std::vector<int>{2, 1}));
    // A count below the minimum is what matters: 1 is under 3, but no count is under 1.
    EXPECT_TRUE(HasMicronumerosity(c, 3));
    EXPECT_FALSE(HasMicronumerosity(c, 1));
}

// The fixture's Esquina (disabled, but a numeric variable) over the eight
// considered rows: four 0 and four 1; x2 has seven values, 1 twice.
TEST(Micronumerosity, FixtureColumnsAfterBuildNumericMatrix)
{
    dadoModelo modelo;
    CDados_Ameldo dados;
    FillAnalysisFixture(modelo, dados);
    // Must run before the matrix is read. Rua D is left out, hence 8 rows, and the text variable
    // has no column, hence 4.
    ASSERT_EQ(dados.BuildNumericMatrix(), 1);
    const Eigen::MatrixXd& m = dados.m_MatrizNumerica;
    ASSERT_EQ(m.rows(), 8);
    ASSERT_EQ(m.cols(), 4);
    const int ni = MicronumerosityMinimum(modelo.m_RL.NdConsid);
    EXPECT_EQ(ni, 3);

    // Eigen stores a MatrixXd column by column, so a pointer to the column's first element and the
    // length 8 cover exactly that column.
    const DistinctCounts esquina = CountDistinctValues({m.col(1).data(), 8});
    EXPECT_EQ(esquina.values, (std::vector<double>{0, 1}));
    EXPECT_EQ(esquina.counts, (std::vector<int>{4, 4}));
    EXPECT_FALSE(HasMicronumerosity(esquina, ni));

    const DistinctCounts x2 = CountDistinctValues({m.col(2).data(), 8});
    EXPECT_EQ(x2.values, (std::vector<double>{1, 2, 3, 4, 5, 6, 9}));
    EXPECT_EQ(x2.counts, (std::vector<int>{2, 1, 1, 1, 1, 1, 1}));
    EXPECT_TRUE(HasMicronumerosity(x2, ni));
}

TEST(Micronumerosity, EdgeColumns)
{
    // Neighbouring doubles stay apart: equality is exact, with no tolerance, and the smaller comes
    // first.
    const DistinctCounts ulp = Count({std::nextafter(1.0, 2.0), 1.0});
    EXPECT_EQ(ulp.values, (std::vector<double>{1.0, std::nextafter(1.0, 2.0)}));
    EXPECT_EQ(ulp.counts, (std::vector<int>{1, 1}));

    const DistinctCounts one = Count({7.5});
    EXPECT_EQ(one.values, (std::vector<double>{7.5}));
    EXPECT_EQ(one.counts, (std::vector<int>{1}));

    const DistinctCounts none = Count({});
    EXPECT_TRUE(none.values.empty());
    EXPECT_TRUE(none.counts.empty());
    EXPECT_FALSE(HasMicronumerosity(none, 3));

    // NaN differs from itself under ==, yet both NaNs must share one entry, placed after the
    // numbers. That is also why values[1] is tested with isnan.
    const DistinctCounts nan = Count({kNaNValue, 1, kNaNValue});
    ASSERT_EQ(nan.values.size(), 2u);
    EXPECT_EQ(nan.values[0], 1.0);
    EXPECT_TRUE(std::isnan(nan.values[1]));
    EXPECT_EQ(nan.counts, (std::vector<int>{1, 2}));

    // -0 and 0 are equal values.
    EXPECT_EQ(Count({0.0, -0.0, 0.0}).counts, (std::vector<int>{3}));
}

// A column already in order (years, codes) is the case a last-element
// quicksort turns quadratic and deep; this one must simply finish.
TEST(Micronumerosity, LongSortedColumn)
{
    std::vector<double> column(100000);
    // Integer division gives each value twice, 0, 0, 1, 1 and so on up to 49999, hence 50000
    // distinct values.
    for (std::size_t i = 0; i < column.size(); ++i)
        column[i] = static_cast<double>(i / 2);
    const DistinctCounts c = Count(column);
    ASSERT_EQ(c.values.size(), 50000u);
    EXPECT_EQ(c.values.front(), 0.0);
    EXPECT_EQ(c.values.back(), 49999.0);
    EXPECT_EQ(c.counts.front(), 2);
    // Each count is 2, which meets a minimum of 2 but not of 3.
    EXPECT_FALSE(HasMicronumerosity(c, 2));
    EXPECT_TRUE(HasMicronumerosity(c, 3));
}

}  // namespace microtest
