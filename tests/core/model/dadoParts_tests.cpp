/*
 * Checks that copying and assigning the parts of a record carries over shapes and values. Fields
 * are filled with distinguishable data through the recordfields visitor or FillPart, then the part
 * is assigned or copy-constructed and compared with PartsEqual. Expected values come from a second
 * table built with the same seed, so a copy that shared storage with its source would show up as a
 * difference.
 */
#include "core/model/dadoModelo.h"

#include "RecordFields.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Values depend on seed and field index, so a field copied into its neighbour is noticed. With
// seed 1 and n 5, field 2 becomes 120 to 124 if numeric, or "1/2/0" to "1/2/4" if it is a name
// list.
dadoVariaveis Table(int n, int seed)
{
    dadoVariaveis v;
    recordfields::ForEachField(v, [&](auto& field, int index) {
        using T = std::remove_reference_t<decltype(field)>;
        if constexpr (std::is_same_v<T, std::vector<std::wstring>>) {
            for (int j = 0; j < n; ++j)
                field.push_back(std::to_wstring(seed) + L"/" + std::to_wstring(index) + L"/" +
                                std::to_wstring(j));
        } else {
            // The upper bound is the lower plus n - 1, which makes the step exactly 1.
            field = T::LinSpaced(n, seed * 100 + index * 10, seed * 100 + index * 10 + n - 1);
        }
    });
    return v;
}

::testing::AssertionResult EveryMemberHasLength(dadoVariaveis& v, std::size_t n)
{
    std::string bad;
    recordfields::ForEachField(v, [&](auto& field, int index) {
        // The first mismatch is kept, so the failure text names the earliest bad member.
        if (static_cast<std::size_t>(field.size()) != n && bad.empty())
            bad = "member #" + std::to_string(index) + " has " + std::to_string(field.size());
    });
    if (bad.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << bad;
}

TEST(dadoVariaveis, AssignmentTakesTheSourceLengthBothWays)
{
    dadoVariaveis five = Table(5, 1);
    dadoVariaveis eight = Table(8, 2);
    const dadoVariaveis eightBefore = Table(8, 2);

    eight = five;
    EXPECT_TRUE(EveryMemberHasLength(eight, 5));
    EXPECT_TRUE(recordfields::PartsEqual(eight, five));

    eight = eightBefore;
    EXPECT_TRUE(EveryMemberHasLength(eight, 8));
    dadoVariaveis expected = Table(8, 2);
    EXPECT_TRUE(recordfields::PartsEqual(eight, expected));

    // Self-assignment must keep lengths and values; releasing the target before reading the source
    // would lose them.
    dadoVariaveis& alias = eight;
    eight = alias;
    EXPECT_TRUE(recordfields::PartsEqual(eight, expected));

    eight = dadoVariaveis{};
    EXPECT_TRUE(EveryMemberHasLength(eight, 0));
}

TEST(dadoVariaveis, CopyIsIndependent)
{
    dadoVariaveis source = Table(4, 1);
    dadoVariaveis copy(source);
    copy.Nome[2] = L"outra";
    copy.Habilitada(1) = 0;
    // Resizing goes further than changing elements: the source must keep its own length as well.
    copy.Tipo.resize(7);
    dadoVariaveis expected = Table(4, 1);
    EXPECT_TRUE(recordfields::PartsEqual(source, expected));
}

TEST(dadoRL, AssignmentTakesTheSourceShapes)
{
    dadoModelo small, large;
    small.Initialize(4, 3, 10, 1, 3);
    // The two records differ in the equation count alone, 3 against 500, so the assignment has to
    // shrink the larger part.
    large.Initialize(4, 3, 10, 1, 500);
    recordfields::FillPart(small.m_RL, 1);

    large.m_RL = small.m_RL;
    EXPECT_TRUE(recordfields::PartsEqual(large.m_RL, small.m_RL));
    EXPECT_EQ(large.m_RL.b.cols(), 3);
    EXPECT_EQ(large.m_RL.Normalidade.cols(), 3);
    EXPECT_EQ(large.m_RL.DPReg.rows(), 3);

    dadoRL empty;
    dadoRL copyOfEmpty(empty);
    EXPECT_TRUE(recordfields::PartsEqual(copyOfEmpty, empty));
    EXPECT_EQ(copyOfEmpty.b.size(), 0);
}

TEST(dadoRNL, AssignmentCopiesEveryResult)
{
    dadoRNL source, target;
    recordfields::FillPart(source, 2);  // each result double gets a value of its own
    recordfields::FillPart(target, 1);
    target = source;
    EXPECT_TRUE(recordfields::PartsEqual(target, source));
    EXPECT_EQ(target.SQR, source.SQR);
    // Guards the test itself: if the filler gave both doubles the same value, swapped fields would
    // pass the comparison.
    EXPECT_NE(target.SQR, target.Outliers);
    EXPECT_EQ(target.Outliers, source.Outliers);
}

TEST(dadoOpcoes, CopiesAsOneBlock)
{
    dadoOpcoes source;
    recordfields::FillPart(source, 2);
    dadoOpcoes copy(source);
    EXPECT_TRUE(recordfields::PartsEqual(copy, source));
}

}  // namespace
