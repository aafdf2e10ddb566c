/*
 * Checks the correlation table and the text form of a single coefficient. The table tests fill a
 * model and its data through the shared fixtures, build the table with a chosen number format and
 * read its cells back as strings. The formatter is also called directly, its result held against
 * both the C library's rounding and a written-out string.
 */
#include "document/dea/DeaCorrelationTable.h"

#include "DeaFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The thousands separator is picked so that it never equals the decimal one: "," gives ".", while
// "." gives ",".
NumberFormat WithDecimal(const wchar_t* decimal)
{
    NumberFormat format;
    format.decimal = decimal;
    format.thousands = std::wstring(decimal) == L"," ? L"." : L",";
    return format;
}

// The three enabled variables' correlations over the eleven considered rows,
// from R's cor(): Valor-Area 0.994405158849383, Valor-Idade
// -0.824925139829908, Area-Idade -0.775768517137722.
TEST(DeaCorrelationTable, SampleInEnabledOrderWhereverTheDependentSits)
{
    struct Case {
        bool dependentLast;
        const wchar_t* decimal;
        std::vector<std::wstring> names;
        // Upper triangle: (0,1), (0,2), (1,2).
        std::vector<std::wstring> upper;
    };
    // Moving the dependent to the end reorders the pairs and leaves the numbers alone: with Area,
    // Idade, Valor the pair (0,1) is Area-Idade, so -0.7758 comes first.
    const Case cases[] = {
        {false, L",", {L"Valor", L"Area", L"Idade"}, {L"0,9944", L"-0,8249", L"-0,7758"}},
        {false, L".", {L"Valor", L"Area", L"Idade"}, {L"0.9944", L"-0.8249", L"-0.7758"}},
        {true, L",", {L"Area", L"Idade", L"Valor"}, {L"-0,7758", L"0,9944", L"-0,8249"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dependentLast ? "dependent last" : "dependent first");
        dadoModelo modelo;
        CDados_Ameldo dados;
        deafix::FillSample(modelo, dados, c.dependentLast);
        const DeaCorrelationTable table(dados, WithDecimal(c.decimal));
        // One heading row plus three variables; a number column and a name column plus three
        // variables.
        ASSERT_EQ(table.Rows(), 4);
        ASSERT_EQ(table.Columns(), 5);
        EXPECT_EQ(table.Cell(0, 0), L"");
        EXPECT_EQ(table.Cell(0, 1), L"Variável");
        const std::wstring one = std::wstring(L"1") + c.decimal + L"0000";
        int pair = 0;
        for (int k = 0; k < 3; ++k) {
            // Each name once along the top and once down the side, and the
            // numbers under their own names.
            EXPECT_EQ(table.Cell(0, k + 2), c.names[static_cast<std::size_t>(k)]);
            EXPECT_EQ(table.Cell(k + 1, 1), c.names[static_cast<std::size_t>(k)]);
            EXPECT_EQ(table.Cell(k + 1, 0), std::to_wstring(k + 1));
            EXPECT_EQ(table.Cell(k + 1, k + 2), one);
            // pair runs on across the outer loop: k=0 uses 0 and 1, k=1 uses 2, and k=2 has no
            // pair left. Each value is expected on both sides of the diagonal.
            for (int j = k + 1; j < 3; ++j, ++pair) {
                EXPECT_EQ(table.Cell(k + 1, j + 2), c.upper[static_cast<std::size_t>(pair)]);
                EXPECT_EQ(table.Cell(j + 1, k + 2), c.upper[static_cast<std::size_t>(pair)]);
            }
        }
    }
}

TEST(DeaCorrelationTable, NumbersFollowTheFormatNotTheLocaleAndNaNIsAnError)
{
    const struct {
        double value;
        const wchar_t* decimal;
        const wchar_t* expected;
    } cases[] = {
        {0.99996, L",", L"1,0000"},
        {0.12345, L",", L"0,1235"},  // stored just above the half
        {-0.00004, L",", L"-0,0000"},
        {0.5, L"·", L"0·5000"},
        {-1.0, L",", L"-1,0000"},
        {std::numeric_limits<double>::quiet_NaN(), L",", L"Erro"},
    };
    for (const auto& c : cases) {
        char printed[32];
        std::snprintf(printed, sizeof printed, "%2.4f", c.value);
        std::wstring expected = c.expected;
        // NaN keeps the literal "Erro", as the text printf gives for it is not a number to compare
        // with.
        if (std::isfinite(c.value)) {
            // The C library's "%2.4f" in the C locale, separator swapped.
            expected.clear();
            for (const char* p = printed; *p != '\0'; ++p)
                expected += *p == '.' ? std::wstring(c.decimal) : std::wstring(1, wchar_t(*p));
        }
        EXPECT_EQ(DeaCorrelationTable::FormatCorrelation(c.value, c.decimal), expected);
        EXPECT_EQ(DeaCorrelationTable::FormatCorrelation(c.value, c.decimal), c.expected);
    }
}

TEST(DeaCorrelationTable, TextAndDisabledVariablesAreLeftOutAndAConstantCorrelatesZero)
{
    dadoModelo modelo;
    CDados_Ameldo dados;
    deafix::FillSample(modelo, dados);
    // m_Valores counts numeric variables only, so Idade is 2 here although Bairro pushes it to 3
    // in the variable list. Without spread the coefficient's denominator is zero; the table must
    // then show 0, with 1 still on the diagonal.
    for (auto& linha : dados.m_Linhas)
        linha->m_Valores(2) = 7.0;  // Idade constant
    const DeaCorrelationTable table(dados, NumberFormat{});
    ASSERT_EQ(table.Columns(), 5);
    for (int c = 2; c < 5; ++c) {
        EXPECT_NE(table.Cell(0, c), L"Bairro");
        EXPECT_NE(table.Cell(0, c), L"Frente");
    }
    EXPECT_EQ(table.Cell(3, 2), L"0,0000");
    EXPECT_EQ(table.Cell(3, 4), L"1,0000");
    EXPECT_EQ(table.Cell(9, 9), L"");  // outside the table
}

}  // namespace
