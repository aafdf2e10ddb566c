// The frequency classes of a variable and the record member that keeps the
// chosen counts while a model is open.
#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"
#include "modelfile/ModelFile.h"
#include "support/model/ModelFixtures.h"
#include "core/fit/FrequencyClasses.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// Copies the braced numbers in the order written into a vector sized beforehand, since writing
// through operator[] doesn't grow an Eigen vector. An empty list gives size 0.
Eigen::VectorXd FreqValues(std::initializer_list<double> list)
{
    Eigen::VectorXd v(static_cast<Eigen::Index>(list.size()));
    Eigen::Index i = 0;
    for (double x : list)
        v[i++] = x;
    return v;
}

// The ASSERT on the size leaves only this helper, so a wrong length never reaches got[i], while
// the calling test carries on. Elements are compared to within 4 ULPs because sums such as 0.3 +
// 0.2 + 0.1 aren't exact in binary.
void ExpectVector(const Eigen::VectorXd& got, std::initializer_list<double> expected, const char* what)
{
    ASSERT_EQ(got.size(), static_cast<Eigen::Index>(expected.size())) << what;
    Eigen::Index i = 0;
    for (double x : expected) {
        EXPECT_DOUBLE_EQ(got[i], x) << what << " [" << i << "]";
        ++i;
    }
}

// Worked by hand: w = (50 - 10) / 4 = 10, lower(0) = 10 - 5 = 5, then
// 15, 25, 35, 45 (sums of integers, exact). 10, 11, 14 in [5, 15); 15 and
// 22 in [15, 25); 26; 37; 49, 50, 50 in [45, 55). Relative = count / 10.
TEST(FrequencyClasses, TenValuesInFiveClasses)
{
    // The last three values are out of order, so counting can't depend on sorted input. The limits
    // 10 and 50 are arguments and the class count comes last.
    const FrequencyClasses c =
        ComputeFrequencyClasses(FreqValues({10, 11, 14, 15, 22, 26, 37, 50, 50, 49}), 10, 50, 5);
    EXPECT_TRUE(c.Ok());
    EXPECT_EQ(c.m_Largura, 10.0);
    ExpectVector(c.m_LimiteInferior, {5, 15, 25, 35, 45}, "lower");
    ExpectVector(c.m_FreqAbsoluta, {3, 2, 1, 1, 3}, "absolute");
    ExpectVector(c.m_FreqRelativa, {0.3, 0.2, 0.1, 0.1, 0.3}, "relative");
    // Running sum of the relative column: 0.3, 0.3 + 0.2 = 0.5, then 0.6, 0.7 and 1.0. The last
    // entry reaches 1 only if no value fell outside the classes.
    ExpectVector(c.m_FreqAcumulada, {0.3, 0.5, 0.6, 0.7, 1.0}, "cumulative");
}

// Two-valued: 3 classes of width 0.5 centred on 0, 0.5 and 1.
TEST(FrequencyClasses, ZeroOneVariableInThreeClasses)
{
    // Six zeros and four ones. The middle class [0.25, 0.75) stays empty, so the cumulative column
    // repeats 0.6 before it reaches 1.
    const FrequencyClasses c = ComputeFrequencyClasses(FreqValues({0, 0, 1, 0, 1, 0, 0, 1, 1, 0}), 0, 1, 3);
    EXPECT_TRUE(c.Ok());
    ExpectVector(c.m_LimiteInferior, {-0.25, 0.25, 0.75}, "lower");
    ExpectVector(c.m_FreqAbsoluta, {6, 0, 4}, "absolute");
    ExpectVector(c.m_FreqAcumulada, {0.6, 0.6, 1.0}, "cumulative");
}

TEST(FrequencyClasses, ConstantNonFiniteAndBadCounts)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();

    // Equal limits give width (7 - 7) / 4 = 0. A half-open class [7, 7) holds nothing, so the
    // three values go uncounted, yet the status stays Ok and all five entries exist.
    const FrequencyClasses constant = ComputeFrequencyClasses(FreqValues({7, 7, 7}), 7, 7, 5);
    EXPECT_TRUE(constant.Ok());
    EXPECT_EQ(constant.m_Largura, 0.0);
    ExpectVector(constant.m_FreqAbsoluta, {0, 0, 0, 0, 0}, "constant");

    // What the data builder gives for a column holding a NaN: NaN limits.
    const FrequencyClasses withNan = ComputeFrequencyClasses(FreqValues({1, nan, 3}), nan, nan, 4);
    // Unlike a bad class count, NaN limits keep the requested shape: four entries with zero
    // counts, and the status tells the caller why.
    EXPECT_EQ(withNan.status, FrequencyClassesStatus::NonFiniteValues);
    EXPECT_EQ(withNan.m_FreqAbsoluta.sum(), 0.0);
    EXPECT_EQ(withNan.m_FreqAcumulada.size(), 4);

    // Finite limits given with a NaN and an infinity among the values: the
    // finite ones are counted, the status still says so.
    const FrequencyClasses partly = ComputeFrequencyClasses(FreqValues({1, nan, 3, inf}), 1, 3, 3);
    // Here w = (3 - 1) / 2 = 1 and the classes are [0.5, 1.5), [1.5, 2.5) and [2.5, 3.5), so 1 and
    // 3 land in the outer two.
    EXPECT_EQ(partly.status, FrequencyClassesStatus::NonFiniteValues);
    ExpectVector(partly.m_FreqAbsoluta, {1, 0, 1}, "partly");

    // Valid counts run from 2 to 64. One class would divide the range by K - 1 = 0, and the
    // rejected counts leave the vectors empty.
    for (int k : {-1, 0, 1, 65}) {
        const FrequencyClasses bad = ComputeFrequencyClasses(FreqValues({1, 2}), 1, 2, k);
        EXPECT_EQ(bad.status, FrequencyClassesStatus::InvalidClassCount) << k;
        EXPECT_EQ(bad.m_FreqAbsoluta.size(), 0) << k;
    }
    // With no values the relative frequencies must be 0 and not the NaN of 0 / 0. The two classes
    // are still laid out.
    const FrequencyClasses none = ComputeFrequencyClasses(Eigen::VectorXd(), 0, 1, 2);
    ExpectVector(none.m_FreqRelativa, {0, 0}, "no values");
}

TEST(FrequencyClasses, DefaultAndStoredCounts)
{
    // A stored count from 2 to 64 is taken as it stands, and anything else falls back on
    // floor(sqrt(n)) held to the same range. So 4095 gives 63 (63.99 cut down), 5000 gives 64
    // (70.7 capped), and a stored -3 with 100 rows gives 10.
    const struct {
        int stored, n, expected;
    } rows[] = {
        {0, 150, 12},  // sqrt(150) = 12.25
        {0, 2, 2},     {0, 1, 2},    {0, 0, 2},     {0, 5000, 64},  {0, 4095, 63}, {0, 4096, 64},
        {65, 150, 12}, {1, 150, 12}, {64, 150, 64}, {2, 5000, 2},   {-3, 100, 10},
    };
    for (const auto& r : rows)
        EXPECT_EQ(FrequencyClassCount(r.stored, r.n), r.expected) << r.stored << " " << r.n;
    EXPECT_EQ(DefaultFrequencyClassCount(150), 12);
}

// The counts must follow the record through copy, Assign and Swap, but reading a workbook or
// calling Initialize has to leave them empty.
TEST(FrequencyClassesRecord, KeptWhileOpenNeverStored)
{
    dadoModelo fresh;
    EXPECT_EQ(fresh.m_RL.nClasses.size(), 0);

    dadoModelo modelo;
    CDados_Ameldo dados;
    FillFiveRowModel(modelo, dados);
    EXPECT_EQ(modelo.m_RL.nClasses.size(), 0);
    // A non-empty vector with a recognisable value, so that a copy which dropped the member would
    // differ from its source.
    modelo.m_RL.nClasses = Eigen::VectorXi::Constant(2, 7);

    const dadoModelo copy(modelo);
    EXPECT_EQ(copy.m_RL.nClasses, modelo.m_RL.nClasses);
    dadoModelo assigned;
    assigned.Assign(modelo);
    EXPECT_EQ(assigned.m_RL.nClasses, modelo.m_RL.nClasses);
    dadoModelo swapped;
    // Swapping with a fresh record checks both directions: the two counts move over and the fresh
    // record's empty vector comes back.
    swapped.Swap(assigned);
    EXPECT_EQ(swapped.m_RL.nClasses.size(), 2);
    EXPECT_EQ(assigned.m_RL.nClasses.size(), 0);

    sheetio::Workbook wb = CreateModelWorkbook();
    // modelo still holds its two counts at this point, so an empty vector after reading isn't just
    // the result of having had nothing to write.
    WriteModelWorkbook(dados, wb);
    dadoModelo opened;
    CDados_Ameldo read;
    // The reader receives only the data object, so the model it fills must be attached before the
    // call. opened is declared first and therefore outlives read.
    read.m_pModelo = &opened;
    ModelFileError error;
    ASSERT_EQ(ReadModelWorkbook(wb, read, error), 1) << error.message;
    // Four names prove that the model really was read. Without this, an untouched record would
    // also pass the check on empty counts.
    EXPECT_EQ(opened.m_Variaveis.Nome.size(), 4u);
    EXPECT_EQ(opened.m_RL.nClasses.size(), 0);

    modelo.Initialize(2, 2, 3, 0, 0);
    EXPECT_EQ(modelo.m_RL.nClasses.size(), 0);
}

}  // namespace
