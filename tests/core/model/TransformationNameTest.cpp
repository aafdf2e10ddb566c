// The transformation texts every analysis window shows, by code.
#include "core/model/NumberText.h"
#include "core/model/Transformacao.h"

#include <gtest/gtest.h>

#include <string>

namespace transformnametest {

struct NameCase {
    int code;
    double grau;
    bool dependent;
    const wchar_t* expected;
};

const NameCase kNames[] = {
    {1, 0.0, false, L"x"},       {2, 0.0, false, L"1/x"},   {3, 0.0, false, L"ln(x)"},
    {4, 0.0, false, L"x²"},      {5, 0.0, false, L"x½"},    {6, 0.0, false, L"1/x²"},
    {7, 0.0, false, L"1/x½"},    {1, 0.0, true, L"y"},      {2, 0.0, true, L"1/y"},
    {3, 0.0, true, L"ln(y)"},    {4, 0.0, true, L"y²"},     {5, 0.0, true, L"y½"},
    {6, 0.0, true, L"1/y²"},     {7, 0.0, true, L"1/y½"},
    // The power form takes the exponent with two decimals (the code 0 of a
    // search, and anything below it).
    {0, 0.5, false, L"x^0,50"},  {-1, 2.0, true, L"y^2,00"}, {-1, -0.25, false, L"x^-0,25"},
    {0, 1.8000000000000007, false, L"x^1,80"},
    // No transformation has a code above 7: nothing to show, nothing read.
    {8, 0.0, false, L""},        {1000, 0.0, true, L""},
};

TEST(TransformationName, Table)
{
    NumberFormat pt;
    pt.decimal = L",";
    pt.thousands = L".";
    for (const NameCase& c : kNames)
        EXPECT_EQ(TransformationName(c.code, c.grau, c.dependent, pt), c.expected)
            << "code " << c.code << " dependent " << c.dependent;
}

TEST(TransformationName, PowerTakesTheFormatsDecimalText)
{
    NumberFormat en;
    en.decimal = L".";
    en.thousands = L",";
    EXPECT_EQ(TransformationName(0, 0.5, false, en), L"x^0.50");
    NumberFormat longDecimal;
    longDecimal.decimal = L"<>";
    EXPECT_EQ(TransformationName(0, 2.0, true, longDecimal), L"y^2<>00");
}

}  // namespace transformnametest
