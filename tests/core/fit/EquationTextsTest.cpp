// The body texts of the equation pages, character for character, and the
// printf fields they are made of. Expected texts are written out by hand
// from printf's "%-+1.10G" and "%3.2f".
#include "EquationModels.h"

#include "core/model/NumberText.h"
#include "core/model/Transformacao.h"
#include "support/model/StacklossModel.h"
#include "core/fit/EquationTexts.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace {

// One model, one of the two text functions and a decimal sign, with the exact text they must give.
struct TextCase {
    const char* name;
    std::vector<std::wstring> names;
    // Index into names. codes and exponents have an entry for the dependent at this position; b
    // has none.
    int dep;
    std::vector<int> codes;
    // Shown in the text where the code is 0, as Area^0.50; the other entries are 1.
    std::vector<double> exponents;
    // Regressor coefficients in variable order, then the constant, although the texts print the
    // constant first.
    std::vector<double> b;
    // The estimate function is solved for the dependent, while the regression equation leaves it
    // on its fitted scale.
    bool estimate;  // EstimateFunctionText, else RegressionEquationText
    const wchar_t* decimal;
    std::wstring expected;
};

std::wstring Text(const TextCase& c)
{
    dadoModelo modelo;
    FillTextModel(modelo, c.names, c.dep, c.codes, c.exponents, c.b);
    return c.estimate ? EstimateFunctionText(modelo, c.decimal) : RegressionEquationText(modelo, c.decimal);
}

// In the first case code 3 turns Area into ln (Area), code 1 leaves Idade as it is, and the
// dependent's own code 3 is undone by e^( ... ). A dependent raised to 0.5 is undone by the power
// 1 / 0.5, printed as ^2.00.
const TextCase kCases[] = {
    {"estimate example", {L"Area", L"Idade", L"Valor"}, 2, {3, 1, 3}, {1, 1, 1}, {0.8, -0.01, 1.5}, true, L".",
     L"Valor = e^(\t\r\n\t+1.5\r\n\t+0.8 * ln (Area)\r\n\t-0.01 * Idade)"},
    {"estimate example, comma", {L"Area", L"Idade", L"Valor"}, 2, {3, 1, 3}, {1, 1, 1}, {0.8, -0.01, 1.5}, true,
     L",", L"Valor = e^(\t\r\n\t+1,5\r\n\t+0,8 * ln (Area)\r\n\t-0,01 * Idade)"},
    {"regression example", {L"Y", L"X1", L"X2"}, 0, {3, 1, 6}, {1, 1, 1}, {-0.25, 3.5, 2}, false, L".",
     L"ln (Y) = \t\r\n\t+2\r\n\t-0.25 * X1\r\n\t+3.5 / X2²"},
    {"regression, power dependent", {L"Y", L"X"}, 0, {0, 1}, {-1, 1}, {2, 1}, false, L".",
     L"Y ^-1.00 = \t\r\n\t+1\r\n\t+2 * X"},
    {"estimate, square-root power dependent", {L"Y", L"X"}, 0, {0, 1}, {0.5, 1}, {2, 1}, true, L".",
     L"Y = (\t\r\n\t+1\r\n\t+2 * X)^2.00"},
    {"power regressor", {L"Area", L"Y"}, 1, {0, 1}, {0.5, 1}, {0.123, 7}, true, L".",
     L"Y = \t\r\n\t+7\r\n\t+0.123 * Area^0.50"},
    {"power regressor, comma", {L"Area", L"Y"}, 1, {0, 1}, {0.5, 1}, {0.123, 7}, false, L",",
     L"Y = \t\r\n\t+7\r\n\t+0,123 * Area^0,50"},
    {"every inverse form", {L"A", L"B", L"C", L"D", L"Y"}, 4, {2, 4, 5, 7, 6}, {1, 1, 1, 1, 1}, {1, 2, 3, 4, 5},
     true, L".", L"Y = 1/(\t\r\n\t+5\r\n\t+1 / A\r\n\t+2 * B²\r\n\t+3 * C½\r\n\t+4 / D½)½"},
    {"every inverse form, fitted scale", {L"A", L"B", L"C", L"D", L"Y"}, 4, {2, 4, 5, 7, 7}, {1, 1, 1, 1, 1},
     {1, 2, 3, 4, 5}, false, L".", L"1/Y½ = \t\r\n\t+5\r\n\t+1 / A\r\n\t+2 * B²\r\n\t+3 * C½\r\n\t+4 / D½"},
};

TEST(EquationTexts, TableOfTexts)
{
    for (const TextCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text(c), c.expected);
    }
}

TEST(EquationTexts, StacklossEstimateFunctionWithComma)
{
    StacklossModel m;
    // Ten significant digits: the constant -7.911144625752736 becomes -7,911144626. The G format
    // drops trailing zeros, which is why some coefficients show only nine.
    EXPECT_EQ(EstimateFunctionText(m.modelo, L","),
              L"StackLoss = e^(\t\r\n\t-7,911144626\r\n\t+2,292009051 * ln (AirFlow)\r\n\t+0,0618751039 * "
              L"WaterTemp\r\n\t-3,87915972 / AcidConc)");
    EXPECT_EQ(RegressionEquationText(m.modelo, L"."),
              L"ln (StackLoss) = \t\r\n\t-7.911144626\r\n\t+2.292009051 * ln (AirFlow)\r\n\t+0.0618751039 * "
              L"WaterTemp\r\n\t-3.87915972 / AcidConc");
    m.modelo.m_RL.NeSelec = 1;  // outside the one equation
    EXPECT_EQ(EstimateFunctionText(m.modelo, L"."), L"");
    EXPECT_EQ(RegressionEquationText(m.modelo, L"."), L"");
}

// The "Transf." cells of a power: the exponent as "%3.2f".
TEST(EquationTexts, PowerTransformationCell)
{
    NumberFormat point;
    point.decimal = L".";
    // Left at its defaults, which the second check expects to print a decimal comma.
    NumberFormat comma;
    EXPECT_EQ(TransformationName(0, 0.5, false, point), L"x^0.50");
    EXPECT_EQ(TransformationName(0, 0.5, false, comma), L"x^0,50");
    // The third argument selects y, the dependent, in place of x.
    EXPECT_EQ(TransformationName(0, -1, true, point), L"y^-1.00");
}

// The coefficient fields, whatever the process locale says.
TEST(EquationTexts, CoefficientFieldsIgnoreTheProcessLocale)
{
    const double inf = std::numeric_limits<double>::infinity();
    // G changes to exponent form when the decimal exponent is below -4 or reaches the precision of
    // 10: 0.0001234 stays fixed, while 0.00001234 and 1e10 do not. Negative zero keeps its sign,
    // and NaN and infinity become the word Erro.
    const struct {
        double value;
        const wchar_t* decimal;
        const wchar_t* text;
    } cases[] = {
        {1.5, L".", L"+1.5"},
        {-0.01, L".", L"-0.01"},
        {123456789012.0, L".", L"+1.23456789E+11"},
        {0.0001234, L".", L"+0.0001234"},
        {0.00001234, L".", L"+1.234E-05"},
        {0.0, L".", L"+0"},
        {-0.0, L".", L"-0"},
        {1e10, L".", L"+1E+10"},
        {2.5e-300, L".", L"+2.5E-300"},
        {std::nan(""), L".", L"Erro"},
        {inf, L".", L"Erro"},
        {123456789012.0, L",", L"+1,23456789E+11"},
    };
    // Copied into a string because later setlocale calls may overwrite the buffer it returns.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    // pt_BR writes a decimal comma, which would show up in the cases that ask for a point if the
    // process locale were followed.
    for (const char* locale : {"C", "pt_BR.UTF-8"}) {
        if (!std::setlocale(LC_ALL, locale)) {
            // A missing locale fails the test instead of passing unnoticed, and the loop goes on
            // to the next one.
            ADD_FAILURE() << "locale " << locale << " is missing (scripts/setup generates it)";
            continue;
        }
        SCOPED_TRACE(locale);
        for (const auto& c : cases)
            EXPECT_EQ(FormatPrintf(c.value, "%-+1.10G", c.decimal), c.text) << c.value;
        StacklossModel m;
        // 31 characters reach just past the constant: 15 for the opening, 4 for the white space
        // and 12 for the number.
        EXPECT_EQ(EstimateFunctionText(m.modelo, L".").substr(0, 31), L"StackLoss = e^(\t\r\n\t-7.911144626");
    }
    // The locale belongs to the whole process, so it is put back for later tests. The checks in
    // the loop do not return on failure, so this line is still reached.
    std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
