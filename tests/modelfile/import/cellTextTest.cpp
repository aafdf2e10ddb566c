/*
 * Checks the text CellText gives for each kind of cell value: numbers take the format's decimal
 * text without grouping, an empty cell gives an empty text, NaN gives "Erro" and texts pass
 * unchanged.
 */
#include "core/model/NumberText.h"
#include "modelfile/import/CellValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct Case {
    CellValue value;
    std::wstring expected;
};

TEST(CellText, ConvertsEachKindWithTheUsersDecimalText)
{
    NumberFormat format;
    format.decimal = L",";
    format.thousands = L".";
    const Case cases[] = {
        {12.5, L"12,5"},
        {std::int32_t{7}, L"7"},
        {3.0, L"3"},
        {1e20, L"1e+20"},
        {-0.25, L"-0,25"},
        {0.1, L"0,1"},
        {1234567.5, L"1234567,5"}, // never grouped
        {CellValue{}, L""},
        {std::wstring(L"Área útil"), L"Área útil"},
        {std::int32_t{-2147483647 - 1}, L"-2147483648"},
        {std::numeric_limits<double>::quiet_NaN(), L"Erro"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CellText(c.value, format), c.expected);
}

TEST(CellText, FollowsAnotherDecimalText)
{
    NumberFormat format;
    format.decimal = L".";
    format.thousands = L",";
    // The number follows the format's point, while the text "1,5" keeps its comma because texts
    // are not reinterpreted as numbers.
    EXPECT_EQ(CellText(12.5, format), L"12.5");
    EXPECT_EQ(CellText(std::wstring(L"1,5"), format), L"1,5");
}

} // namespace
