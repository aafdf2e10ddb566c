// The report's computed texts, exact. Coefficient texts are Python's
// "%-+1.10G" / "%-+ 1.10G" of R's coefficients; the constants of the
// estimate functions are mpmath's exp(b0 - s²), exp(b0), exp(b0 + s²/2).
#include "StacklossReportModel.h"

#include "core/model/NumberText.h"
#include "core/report/ReportStatistics.h"
#include "core/report/ReportTexts.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <locale.h>
#include <string>
#include <utility>
#include <vector>

namespace {

// Perda = f(Ar): one regressor with coefficient 2 and intercept 1.
struct OneRegressor {
    dadoModelo modelo;
    ReportStatistics stats;

    // The figures are entered by hand, with no rows and no fit, so the texts can be tried with any
    // pair of codes. One exponent serves both the regressor and the dependent.
    OneRegressor(int depCode, int code, double exponent)
    {
        modelo.Initialize(2, 2, 0, 0, 1);
        modelo.m_Variaveis.Nome = {L"Ar", L"Perda"};
        modelo.m_RL.VarDep = 1;
        // No computation runs here to set the status, so it is set along with the figures.
        stats.status = ReportStatus::Ok;
        stats.Coeficientes = {2.0};
        stats.Codigo = {code};
        stats.Expoente = {exponent};
        stats.MediasT = {0.0};
        stats.Intercepto = 1.0;
        stats.CodigoDep = depCode;
        stats.ExpoenteDep = exponent;
    }
};

}  // namespace

TEST(ReportTexts, StacklossEquations)
{
    StacklossReportModel ln(StackFit::Ln);
    const ReportStatistics q = ComputeReportStatistics(ln.modelo, ln.dados);
    // Coefficients show ten significant digits, a forced sign and no trailing zeros:
    // 0.0618751038959285 rounds to 0.06187510390 and prints as +0,0618751039. A reciprocal
    // regressor is written as a division by its name.
    EXPECT_EQ(EquationText(ln.modelo, q),
              L"ln (Perda) = -7,911144626 +2,292009051 * ln (Ar) +0,0618751039 * Agua -3,87915972 / Acido");

    StacklossReportModel linear(StackFit::Linear);
    const ReportStatistics r = ComputeReportStatistics(linear.modelo, linear.dados);
    EXPECT_EQ(EquationText(linear.modelo, r),
              L"Perda = -39,91967442 +0,7156402005 * Ar +1,295286124 * Agua -0,1521225191 * Acido");

    // The dependent's place in the table must not reach the text: same variables, same order of
    // terms.
    StacklossReportModel first(StackFit::Ln, true);
    EXPECT_EQ(EquationText(first.modelo, ComputeReportStatistics(first.modelo, first.dados)),
              EquationText(ln.modelo, q));
    // Figures that were never computed give an empty text, not an equation without terms.
    EXPECT_EQ(EquationText(linear.modelo, ReportStatistics{}), L"");
}

TEST(ReportTexts, EstimateFunctionsOfTheLnModel)
{
    // Here s² is about 0.02667, so the mode is exp(-0.02667) = 0.9737 times the median and the
    // mean exp(0.01334) = 1.0134 times it. The three constants therefore always rise in the order
    // mode, median, mean when s is not zero.
    const EstimateFunctionConstant c =
        EstimateFunctionConstants(-7.91114462575274, 0.163312395395627);
    EXPECT_EQ(FormatPrintf(c.moda, "%-+1.10G", L'.'), L"+0.000356985439");
    EXPECT_EQ(FormatPrintf(c.mediana, "%-+1.10G", L'.'), L"+0.0003666346808");
    EXPECT_EQ(FormatPrintf(c.media, "%-+1.10G", L'.'), L"+0.0003715566719");

    StacklossReportModel ln(StackFit::Ln);
    const ReportStatistics q = ComputeReportStatistics(ln.modelo, ln.dados);
    // Undoing the logarithm turns the sum into a product: the constant takes the place of the
    // intercept and each term becomes a factor e^( ... ). The double space before the operator
    // belongs to the expected text.
    EXPECT_EQ(ReportEstimateFunctionText(ln.modelo, q, EstimateKind::Moda),
              L"Perda = +0,000356985439 * e^( +2,292009051  * ln (Ar)) * e^( +0,0618751039  * Agua)"
              L" * e^( -3,87915972  / Acido)");
    const std::wstring media = ReportEstimateFunctionText(ln.modelo, q, EstimateKind::Media);
    // The first 24 characters hold the name, the equals sign and the constant, which is the part
    // that depends on the kind of estimate.
    EXPECT_EQ(media.substr(0, 24), L"Perda = +0,0003715566719");
    const std::wstring mediana = ReportEstimateFunctionText(ln.modelo, q, EstimateKind::Mediana);
    EXPECT_EQ(mediana.substr(0, 24), L"Perda = +0,0003666346808");
}

TEST(ReportTexts, EveryTransformationInTheEquations)
{
    // One row for each code: the left side of the equation, its regressor term, and the same term
    // as a factor of the estimate function. The factor has two spaces before the operator where
    // the equation has one.
    struct Case {
        int code;
        const wchar_t* left;
        const wchar_t* term;
        const wchar_t* estimateTerm;
    };
    const Case cases[] = {
        {0, L"Perda^0,50 = ", L" +2 * Ar^0,50", L" * e^( +2  * Ar^0,50)"},
        {1, L"Perda = ", L" +2 * Ar", L" * e^( +2  * Ar)"},
        {2, L"1/Perda = ", L" +2 / Ar", L" * e^( +2  / Ar)"},
        {3, L"ln (Perda) = ", L" +2 * ln (Ar)", L" * e^( +2  * ln (Ar))"},
        {4, L"Perda² = ", L" +2 * Ar²", L" * e^( +2  * Ar²)"},
        {5, L"Perda½ = ", L" +2 * Ar½", L" * e^( +2  * Ar½)"},
        {6, L"1/Perda² = ", L" +2 / Ar²", L" * e^( +2  / Ar²)"},
        {7, L"1/Perda½ = ", L" +2 / Ar½", L" * e^( +2  / Ar½)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The same code goes to both sides, so one pass covers the dependent's form and the
        // regressor's. The exponent 0.5 shows up only under code 0.
        const OneRegressor m(c.code, c.code, 0.5);
        EXPECT_EQ(EquationText(m.modelo, m.stats), std::wstring(c.left) + L"+1" + c.term);
        const std::wstring f = ReportEstimateFunctionText(m.modelo, m.stats, EstimateKind::Mediana);
        // The comparison starts at the first factor, because the text before it changes with the
        // dependent's transformation. If no factor were found, substr would throw and the test
        // would fail.
        EXPECT_EQ(f.substr(f.find(L" * e^(")), c.estimateTerm);
    }
}

TEST(ReportTexts, ResidualPrecisionByDependentCode)
{
    // The reciprocal codes 2, 6 and 7 get eight decimals because their values are small: 1/42 is
    // 0.0238, and two decimals would leave only 0,02.
    const int decimals[8] = {2, 2, 8, 2, 2, 2, 8, 8};
    for (int code = 0; code < 8; ++code)
        EXPECT_EQ(ResidualPrecision(code), decimals[code]) << code;
}

TEST(ReportTexts, CorrelationBlocksAndAliases)
{
    using Blocks = std::vector<std::pair<int, int>>;
    // Each pair is a start and a count, with at most eight variables in a block. Nine variables
    // give a full block and a second one that starts at 8 and holds a single variable.
    EXPECT_EQ(CorrelationBlocks(4), (Blocks{{0, 4}}));
    EXPECT_EQ(CorrelationBlocks(8), (Blocks{{0, 8}}));
    EXPECT_EQ(CorrelationBlocks(9), (Blocks{{0, 8}, {8, 1}}));
    EXPECT_EQ(CorrelationBlocks(16), (Blocks{{0, 8}, {8, 8}}));
    EXPECT_EQ(CorrelationBlocks(0), Blocks{});

    // The number in an alias is the variable's own position plus one, and the dependent's place
    // does not close the gap: with y at position 1 the list goes x1, y, x3, and there is no x2.
    const std::vector<std::wstring> last{L"x1", L"x2", L"x3", L"y"};
    const std::vector<std::wstring> second{L"x1", L"y", L"x3", L"x4"};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(CorrelationAlias(r, 3), last[static_cast<std::size_t>(r)]);
        EXPECT_EQ(CorrelationAlias(r, 1), second[static_cast<std::size_t>(r)]);
    }
}

TEST(ReportTexts, PartitionIntoTables)
{
    using Tables = std::vector<std::pair<int, int>>;
    // Unlike the correlation blocks, these pairs are the first and last index, both included: five
    // items at four to a table give 0 to 3 and then 4 to 4.
    EXPECT_EQ(Partition(5, 4), (Tables{{0, 3}, {4, 4}}));
    EXPECT_EQ(Partition(8, 4), (Tables{{0, 3}, {4, 7}}));
    EXPECT_EQ(Partition(15, 7), (Tables{{0, 6}, {7, 13}, {14, 14}}));
    EXPECT_EQ(Partition(3, 4), (Tables{{0, 2}}));
    // With nothing to divide, or a table size of zero, the result is an empty list.
    EXPECT_EQ(Partition(0, 7), Tables{});
    EXPECT_EQ(Partition(3, 0), Tables{});
}

TEST(ReportTexts, TransformationLabelsByCode)
{
    const wchar_t* dependent[] = {L"y^0,50", L"y", L"1/y", L"ln(y)", L"y²", L"y½", L"1/y²", L"1/y½"};
    const wchar_t* regressor[] = {L"x^0,50", L"x", L"1/x", L"ln(x)", L"x²", L"x½", L"1/x²", L"1/x½"};
    // The exponent is passed for every code, but only code 0 may print it.
    for (int code = 0; code <= 7; ++code) {
        EXPECT_EQ(TransformLabel(code, 0.5, true), dependent[code]) << code;
        EXPECT_EQ(TransformLabel(code, 0.5, false), regressor[code]) << code;
    }
    // The report's numbers carry the user's separator.
    EXPECT_EQ(TransformLabel(0, -1.25, false), L"x^-1,25");
    // A code past the last transformation gives an empty label, so a caller can ask without
    // checking the range first.
    EXPECT_EQ(TransformLabel(8, 0.5, false), L"");
}

TEST(ReportTexts, NameListsOfTheStringTable)
{
    const wchar_t* classes[] = {L"",
                                L"Quantitativa",
                                L"Qualitativa (Códigos Alocados)",
                                L"Proxy",
                                L"Dicotômica",
                                L"Codificação Binária",
                                L"Códigos Ajustados",
                                L"Dependente",
                                L"Texto",
                                L""};
    // The loop runs from 0 to 9 although only 1 to 8 have names: the codes just outside the list
    // must give an empty text.
    for (int code = 0; code <= 9; ++code)
        EXPECT_EQ(ClassificationName(code), classes[code]) << code;
    const wchar_t* types[] = {L"", L"Numérica", L"Texto", L"Data", L"Moeda", L""};
    for (int code = 0; code <= 5; ++code)
        EXPECT_EQ(TypeName(code), types[code]) << code;
    EXPECT_EQ(ClassificationName(-1), L"");

    // A bar ends an entry, and the blanks around the entry are trimmed. Text with no bar after it
    // is dropped, so a list without any bar is empty, while a lone bar ends one empty entry.
    EXPECT_EQ(SplitBarList(L"a | b |"), (std::vector<std::wstring>{L"a", L"b"}));
    EXPECT_EQ(SplitBarList(L"no bar"), std::vector<std::wstring>{});
    EXPECT_EQ(SplitBarList(L"|"), std::vector<std::wstring>{L""});
}

// The printf texts carry the separator they are given whatever the locale
// of the thread.
TEST(ReportTexts, PrintfNumbersWithAPoint)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        const char* conversion;
        const wchar_t* expected;
    };
    // Integer conversions cut the fraction off, so 68.97 prints as 68, and the precision sets the
    // least number of digits, so 5 becomes 05 padded to width three. Infinity, NaN and values too
    // large for a 32-bit int, such as 3e9, give the bare word Erro without padding.
    const Case cases[] = {
        {68, "%3.2d", L" 68"},
        {68.97, "%3.2d", L" 68"},
        {5, "%3.2d", L" 05"},
        {4, "%-4.1d", L"4   "},
        {8.0, "%4.2f", L"8.00"},
        {0.9, "%8.7f", L"0.9000000"},
        {59.9022258996566, "%-9.2f", L"59.90    "},
        {-7.91114462575274, "%-+1.10G", L"-7.911144626"},
        {inf, "%4.3f", L"Erro"},
        {std::numeric_limits<double>::quiet_NaN(), "%3.2f", L"Erro"},
        {3e9, "%4d", L"Erro"},
    };
    // The same cases run twice, under the starting locale and under one whose printf writes a
    // decimal comma. The checks inside are non-fatal, so a failure cannot skip the restoring of
    // the locale below.
    const auto check = [&cases] {
        for (const Case& c : cases)
            EXPECT_EQ(FormatPrintf(c.value, c.conversion, L'.'), c.expected)
                << c.conversion << " of " << c.value;
        EXPECT_EQ(FormatPrintf(59.9022258996566, "%-9.2f", L','), L"59,90    ");
    };
    check();

    locale_t brazil = newlocale(LC_ALL_MASK, "pt_BR.UTF-8", static_cast<locale_t>(nullptr));
    // The handle must be checked before use: uselocale with a null handle changes nothing and
    // merely returns the current locale, so the second run would prove nothing.
    ASSERT_NE(brazil, static_cast<locale_t>(nullptr)) << "pt_BR.UTF-8 is installed by scripts/setup";
    // This switches the calling thread alone and returns the earlier locale, which has to be kept
    // for the way back.
    const locale_t previous = uselocale(brazil);
    check();
    // The earlier locale must be in force again before the handle is freed, since a locale still
    // in use may not be freed.
    uselocale(previous);
    freelocale(brazil);
}
