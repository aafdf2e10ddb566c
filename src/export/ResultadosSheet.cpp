/*
 * Lists each enabled, non-text variable with its statistics and regression figures, then writes
 * the analysis of variance of the selected equation below them. Column widths and styles are set
 * even without a calculated model; everything after that needs one. The writer first has the data
 * record rebuild its regression matrix, because the means and extremes come from that build while
 * the coefficients come from the fitted model. WriteResiduosSheet reads the matrices this build
 * leaves behind, so this sheet must be written before it.
 */
#include "export/ReportSheetWriters.h"

#include <array>
#include <limits>
#include <string>
#include <tuple>

#include "core/model/CDados_Ameldo.h"
#include "core/model/WideText.h"
#include "core/model/dadoModelo.h"
#include "core/report/ReportTexts.h"
#include "core/model/VariableKind.h"

namespace exporting {

namespace {
namespace resultados_sheet {

// The zeros are what the sheet shows when there is nothing to measure, so a default-made value can
// be written as it is.
struct Statistics {
    double mean = 0.0;
    double minimum = 0.0;
    double maximum = 0.0;
};

// The dependent variable's transformed values over the considered rows.
// Mean = sum / NdConsid (0 without considered rows).
Statistics DependentStatistics(const CDados_Ameldo& d, int ndConsid)
{
    const Eigen::MatrixXd& y = d.m_MatrizY;
    Statistics s;
    // Eigen's minCoeff and maxCoeff need at least one element, so an empty matrix leaves here with
    // zeros.
    if (y.size() == 0)
        return s;
    // The sum covers the whole matrix, so this is the mean only while m_MatrizY holds one column
    // with ndConsid rows.
    s.mean = ndConsid > 0 ? y.sum() / ndConsid : 0.0;
    s.minimum = y.minCoeff();
    s.maximum = y.maxCoeff();
    return s;
}

// Reads the mean and extremes the build stored for regressor p. The three vectors are indexed in
// parallel; a p outside any one of them gives zeros for all three, not a partly filled result.
Statistics RegressorStatistics(const CDados_Ameldo& d, int p)
{
    Statistics s;
    if (p < 0 || p >= d.m_MediaReg.size() || p >= d.m_MinReg.size() || p >= d.m_MaxReg.size())
        return s;
    s.mean = d.m_MediaReg(p);
    s.minimum = d.m_MinReg(p);
    s.maximum = d.m_MaxReg(p);
    return s;
}

// A sum of squares over its degrees of freedom; none over 0 degrees.
double MeanSquare(double sumOfSquares, int degrees)
{
    return degrees != 0 ? sumOfSquares / degrees : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace resultados_sheet
}  // namespace

void WriteResultadosSheet(ReportContext& ctx)
{
    using namespace resultados_sheet;
    ReportWorkbook& book = ctx.book;
    const ReportStyles& st = ctx.styles;
    const auto sheet = ctx.sheets.resultados;
    const int n = ctx.NvConsid;

    book.SetDefaultRowHeight(sheet, 15.0);
    // Each entry is first column, last column and width in characters; {6, 7, 9} gives F and G a
    // width of 9.
    const std::array<std::tuple<std::uint32_t, std::uint32_t, double>, 6> widths{
        {{1, 1, 5}, {2, 2, 25}, {3, 3, 11}, {4, 4, 12}, {5, 5, 10}, {6, 7, 9}}};
    for (const auto& [c1, c2, width] : widths) {
        book.SetColumnWidth(sheet, c1, c2, width);
        book.SetColumnStyle(sheet, c1, c2, st.reportPlain);
    }
    // Names and numbers are never cut: a column grows to its longest one.
    book.GrowColumnsToFit(sheet, 2, 9);
    // Made current before the merge below, because the merged cells not yet written take the
    // current style.
    book.ApplyStyle(st.reportTableTitle);
    if (!ctx.Calculado)
        return;

    // Variable rows start at row 4, so the title leaves a blank row after n of them: with n = 3
    // they take rows 4 to 6, row 7 stays empty and the title stands in row 8.
    const auto titleRow = static_cast<std::uint32_t>(n + 5);
    book.MergeCells(sheet, titleRow, 2, titleRow, 6);

    book.ApplyStyle(st.reportColumnHeader);
    const std::array<const char*, 8> headers{"Variável", "Média", "Mínimo", "Máximo",
                                             "Coeficiente", "t", "Sig(%)", "transf"};
    for (std::uint32_t c = 0; c < headers.size(); ++c)
        book.SetCellText(sheet, 3, c + 2, headers[c]);

    // With no considered row nothing is built and the work members still
    // hold another build: the statistics are then 0.
    CDados_Ameldo& d = ctx.dados;
    const bool built = d.BuildRegressionMatrix(-1) == 1;

    const dadoModelo& m = ctx.modelo;
    const dadoRL& rl = m.m_RL;
    const dadoVariaveis& v = m.m_Variaveis;
    const int eq = ctx.NeSelec;
    for (int j = 0; j < ctx.Nv; ++j) {
        if (IsTextCode(v.Tipo(j)) || v.Habilitada(j) == 0)
            continue;
        // The row follows the position among the enabled variables instead of j, so a disabled
        // variable leaves no gap in the table.
        const int pos = m.GetEnabledVarPos(j);
        const auto row = static_cast<std::uint32_t>(pos + 4);
        const bool dependent = j == ctx.VarDep;
        // The first n - 1 entries of a column of b belong to the regressors, so the dependent
        // variable's row shows the entry after them, at index n - 1.
        const int p = dependent ? n - 1 : m.GetRegressorVarPos(j);
        Statistics s;
        // Only the statistics depend on the build; b, t and stdt come from the fitted model and
        // are shown either way.
        if (built)
            s = dependent ? DependentStatistics(d, ctx.NdConsid) : RegressorStatistics(d, p);
        const std::wstring label = TransformLabel(rl.EQ(pos, eq), rl.grau(pos, eq), dependent);

        book.ApplyStyle(st.reportOutputName);
        book.SetCellText(sheet, row, 2, WideText::ToUtf8(v.Nome[static_cast<std::size_t>(j)]));
        book.ApplyStyle(st.reportOutputNumber);
        // The order is that of the headers from column C on, so index c lands in column c + 3. The
        // last value is the complement of stdt, which is taken as a percentage: 97.5 is shown as
        // 2.5.
        const std::array<double, 6> numbers{s.mean,       s.minimum,   s.maximum,
                                            rl.b(p, eq), rl.t(p, eq), 100.0 - rl.stdt(p, eq)};
        // Each with the decimals its digits need: a coefficient of
        // -0.0006 is as significant as one of 2.
        for (std::uint32_t c = 0; c < numbers.size(); ++c)
            book.SetCellSignificant(sheet, row, c + 3, numbers[c]);
        book.SetCellText(sheet, row, 9, WideText::ToUtf8(label));
    }

    book.ApplyStyle(st.reportTableTitle);
    book.SetCellText(sheet, titleRow, 2, "Análise da Variância");
    book.ApplyStyle(st.reportLabel);
    const std::array<const char*, 5> anovaHeaders{"Fonte de Variação", "Soma dos Quadrados",
                                                  "Graus de Liberdade", "Quadrado Médio", "F calculado"};
    for (std::uint32_t c = 0; c < anovaHeaders.size(); ++c)
        book.SetCellText(sheet, titleRow + 1, c + 2, anovaHeaders[c]);

    // Degrees of freedom: n - 1 explained, NdConsid - n unexplained,
    // NdConsid - 1 in all; a mean square over 0 degrees is not a number and
    // is written "=NA()".
    const double sqRes = rl.SQRes(eq, 0);
    const double sqTot = rl.SQTot(eq, 0);
    // Derived by subtraction, so the explained and unexplained sums add up to the total row.
    const double sqExp = sqTot - sqRes;
    // With 20 considered rows and n = 4 the degrees are 3, 16 and 19, and the first two add up to
    // the third. With 4 considered rows glRes is 0 and the unexplained mean square becomes #N/A.
    const int glExp = n - 1;
    const int glRes = ctx.NdConsid - n;
    const int glTot = ctx.NdConsid - 1;
    book.ApplyStyle(st.reportAnovaRow);
    auto r = titleRow + 2;
    book.SetCellText(sheet, r, 2, "Explicada");
    book.SetCellSignificant(sheet, r, 3, sqExp);
    book.SetCellWhole(sheet, r, 4, glExp);
    book.SetCellSignificant(sheet, r, 5, MeanSquare(sqExp, glExp));
    book.SetCellSignificant(sheet, r, 6, rl.FCalc(eq, 0));
    ++r;
    book.SetCellText(sheet, r, 2, "Não explicada");
    book.SetCellSignificant(sheet, r, 3, sqRes);
    book.SetCellWhole(sheet, r, 4, glRes);
    book.SetCellSignificant(sheet, r, 5, MeanSquare(sqRes, glRes));
    // No F value belongs to this row; the blank cell carries the row's style on to column F.
    book.SetCellText(sheet, r, 6, "");
    ++r;
    book.SetCellText(sheet, r, 2, "Total");
    book.SetCellSignificant(sheet, r, 3, sqTot);
    book.SetCellWhole(sheet, r, 4, glTot);
    book.SetCellText(sheet, r, 5, "");
    book.SetCellText(sheet, r, 6, "");
}

}  // namespace exporting
