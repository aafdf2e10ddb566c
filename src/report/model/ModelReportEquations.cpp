/*
 * Writes the regression equation, the t tests, the partial correlations and the residual table,
 * and keeps the statistics that these and the charts draw on. Statistics() computes them at first
 * use and caches them; ComputeReportStatistics copies them into the report arrays, which
 * WriteResidualTable reads and ClearReportArrays empties. WriteRegressionEquation also stores
 * m_CodigoDep, from which WriteResidualTable takes its number of decimals, so the equation has to
 * come first. Stored results that are missing are read as NaN or -1, so that a table cell shows
 * "Erro" and the report goes on.
 */
#include "report/model/ModelReportBuilder.h"

#include "core/model/CDados_Ameldo.h"
#include "core/model/NumberText.h"
#include "core/model/Transformacao.h"
#include "core/model/dadoModelo.h"
#include "core/report/ReportTexts.h"
#include "shell/TraceLog.h"
#include "core/model/VariableKind.h"

#include <cmath>
#include <exception>
#include <string>

namespace {

using modelreport::kCentre;
using modelreport::kLeft;
using modelreport::kRight;
// Justified, in a box of wide borders on all four sides.
constexpr int kBoxed = rtf::Builder::kJustify | rtf::Builder::kBorderWide | rtf::Builder::kBorderTop |
                       rtf::Builder::kBorderBottom | rtf::Builder::kBorderLeft | rtf::Builder::kBorderRight;
// A changed flag value in rtf::Builder stops the build here instead of silently altering the box.
static_assert(kBoxed == 2800);

// Element (row, column) of a stored result matrix; NaN outside it, which
// prints "Erro".
double StoredAt(const Eigen::MatrixXd& m, int row, int column)
{
    // The bounds are tested first because Eigen checks an index only by an assertion, which
    // release builds usually drop.
    return row >= 0 && column >= 0 && row < m.rows() && column < m.cols() ? m(row, column) : NAN;
}

// An integer matrix has no NaN, so -1 marks a missing code; WriteHypothesisTests prints "Erro" for
// a negative one.
int StoredCode(const Eigen::MatrixXi& m, int row, int column)
{
    return row >= 0 && column >= 0 && row < m.rows() && column < m.cols() ? m(row, column) : -1;
}

std::wstring Number(double value, int decimals)
{
    std::wstring text;
    FormatNumber(text, value, decimals);
    return text;
}

std::wstring Percent(double value, int decimals)
{
    std::wstring text;
    FormatNumberPct(text, value, decimals, 1);
    return text;
}

} // namespace

// The reference points into m_statistics and is good only until that is reset or assigned again.
// The leading :: on the call is needed: inside the class the plain name finds the member
// ComputeReportStatistics, which takes no arguments.
const ReportStatistics& ModelReportBuilder::Statistics()
{
    if (!m_statistics)
        m_statistics = ::ComputeReportStatistics(*m_pModelo, *m_pDados);
    return *m_statistics;
}

// Copies and does not move, because the equation texts and the chart functions go on reading the
// cached statistics.
void ModelReportBuilder::ComputeReportStatistics()
{
    const ReportStatistics& stats = Statistics();
    m_Medias = stats.Medias;
    m_MediasT = stats.MediasT;
    m_Minimos = stats.Minimos;
    m_Maximos = stats.Maximos;
    m_Coeficientes = stats.Coeficientes;
    m_Dicotomico = stats.Dicotomico;
    m_ObservadosT = stats.ObservadosT;
    m_EstimadosT = stats.EstimadosT;
    m_ResiduosT = stats.ResiduosT;
    m_Alavanca = stats.Alavanca;
    m_DistCook = stats.DistCook;
    m_Linha = stats.Linha;
    m_Intercepto = stats.Intercepto;
}

// Leaves m_statistics alone, so a later ComputeReportStatistics can refill the arrays from the
// cache. A residual table written while they are empty has a header and no rows.
void ModelReportBuilder::ClearReportArrays()
{
    m_Medias.clear();
    m_MediasT.clear();
    m_Minimos.clear();
    m_Maximos.clear();
    m_Coeficientes.clear();
    m_Dicotomico.clear();
    m_ObservadosT.clear();
    m_EstimadosT.clear();
    m_ResiduosT.clear();
    m_Alavanca.clear();
    m_DistCook.clear();
    m_Linha.clear();
}

void ModelReportBuilder::WriteRegressionEquation()
{
    Trace("Check point #RELPROG13");
    const ReportStatistics& stats = Statistics();
    // EQ has one row per enabled variable, the dependent one included, and one column per
    // equation. The code found here decides the heading, the number of boxes and later the
    // decimals of the residual table.
    m_CodigoDep = StoredCode(m_pModelo->m_RL.EQ, m_PosVarDep, m_NeSelec);
    const bool ln = m_CodigoDep == CodeOf(Transformation::Ln);
    Separator();
    Heading(ln ? L"EQUAÇÃO DE REGRESSÃO:"
               : L"EQUAÇÃO DE REGRESSÃO / FUNÇÃO ESTIMATIVA (moda, mediana e média):");
    m_hRtf->TextFont("Calibri", 10, 0, 0);
    m_hRtf->InsertText("\r\n");
    m_hRtf->ParaFlags(kBoxed);
    m_hRtf->InsertUText(EquationText(*m_pModelo, stats));
    m_hRtf->InsertText("\r\n");
    // When the dependent variable is a logarithm, the mode, median and mean of the estimate
    // differ, so each gets its own function below. Otherwise the one text under the joint heading
    // serves all three.
    if (!ln)
        return;

    // The estimate functions are bullets without a number of their own.
    const struct {
        EstimateKind kind;
        const wchar_t* title;
    } functions[3] = {{EstimateKind::Moda, L"FUNÇÃO ESTIMATIVA (moda):"},
                      {EstimateKind::Mediana, L"FUNÇÃO ESTIMATIVA (mediana):"},
                      {EstimateKind::Media, L"FUNÇÃO ESTIMATIVA (média):"}};
    for (const auto& f : functions) {
        // Drops the justified, boxed format of the text before, which would otherwise carry over
        // to the next title.
        m_hRtf->ResetParaProp();
        Continuation();
        m_hRtf->InsertText("\r\n");
        m_hRtf->TextFont("Calibri", 12, rtf::Builder::kBold, 1);
        m_hRtf->ParaIndent(720, 720, -720);
        m_hRtf->ParaBullet(1, 0, 0, 1, "", " ) ", 0);
        m_hRtf->InsertUText(f.title);
        m_hRtf->ResetTextProp();
        m_hRtf->InsertText("\r\n");
        Continuation();
        m_hRtf->InsertText("\r\n");
        // Takes back the title's hanging indent before the box is written.
        m_hRtf->ParaIndent(0, 0, 0);
        m_hRtf->ParaFlags(kBoxed);
        m_hRtf->ResetTextProp();
        m_hRtf->TextFont("Calibri", 10, 0, 0);
        m_hRtf->InsertUText(ReportEstimateFunctionText(*m_pModelo, stats, f.kind));
        m_hRtf->InsertText("\r\n");
    }
}

void ModelReportBuilder::WriteHypothesisTests()
{
    const dadoRL& rl = m_pModelo->m_RL;
    const dadoVariaveis& v = m_pModelo->m_Variaveis;
    // The equation section ends with the boxed format still set, on both of its paths.
    m_hRtf->ResetParaProp();
    Separator();
    Heading(L"TESTES DE HIPÓTESES (significância dos regressores):");
    const int widths[4] = {4320, 1440, 1440, 1440};
    auto row = [&](int shading, const std::wstring (&texts)[4], bool header) {
        BeginRow();
        for (int width : widths)
            CellDef(width, shading, 20, 20, 20, 20);
        TextCell(texts[0], kLeft);
        for (int k = 1; k < 4; ++k)
            TextCell(texts[k], header ? kLeft : kCentre);
        m_hRtf->EndTableRow();
    };
    row(30, {L"Variáveis", L"Transf.", L"t Obs.", L"Sig.(%)"}, true);

    // Regressors hold result rows 0 to m_NvConsid - 2 and the intercept the last one: with 4
    // considered variables, rows 0 to 2 and row 3.
    const int intercept = m_NvConsid - 1;
    for (int i = 0; i < m_Nv && i < v.Tipo.size() && i < v.Habilitada.size(); ++i) {
        if (v.Habilitada(i) == 0 || IsTextCode(v.Tipo(i)))
            continue;
        const bool dependent = i == m_VarDep;
        // Two numberings meet here: EQ and grau are read by position among the enabled variables,
        // t and stdt by position among the regressors. Swapping them would print another
        // variable's values.
        const int position = m_pModelo->GetEnabledVarPos(i);
        // The intercept's test stands in the dependent variable's row.
        int resultRow = dependent ? intercept : m_pModelo->GetRegressorVarPos(i);
        // A regressor without a valid row must not pick up the intercept's test, so its row
        // becomes -1 and StoredAt yields NaN.
        if (!dependent && (resultRow < 0 || resultRow >= intercept))
            resultRow = -1;
        const int code = StoredCode(rl.EQ, position, m_NeSelec);
        const std::wstring label =
            code < 0 ? std::wstring(L"Erro")
                     : TransformLabel(code, StoredAt(rl.grau, position, m_NeSelec), dependent);
        // stdt is a percentage, and the column shows its complement: a stored 97.50 prints as
        // 2.50. A NaN passes through the subtraction and still prints "Erro".
        row(0,
            {static_cast<std::size_t>(i) < v.Nome.size() ? v.Nome[static_cast<std::size_t>(i)] : std::wstring(),
             label, Printf(StoredAt(rl.t, resultRow, m_NeSelec), "%8.2f"),
             Printf(100.0 - StoredAt(rl.stdt, resultRow, m_NeSelec), "%5.2f")},
            false);
    }
    Trace("Check point #RELPROG14");
}

void ModelReportBuilder::WritePartialCorrelations()
{
    Eigen::MatrixXd isolated;
    Eigen::MatrixXd influence;
    bool valid = false;
    // A failing correlation source costs only the values: both tables are still written, filled
    // with "Erro".
    try {
        valid = m_inputs.correlations(*m_pModelo, *m_pDados, isolated, influence);
    } catch (const std::exception& e) {
        Trace(std::string("Relatório do modelo, correlações parciais: ") + e.what());
        valid = false;
    }
    // The source's own success is not enough, since the tables index both matrices up to
    // m_NvConsid. One matrix of the wrong size marks both tables invalid.
    valid = valid && isolated.rows() == m_NvConsid && isolated.cols() == m_NvConsid &&
            influence.rows() == m_NvConsid && influence.cols() == m_NvConsid;
    Separator();
    WriteCorrelationSection(L"CORRELAÇÕES PARCIAIS ISOLADAS:", isolated, valid);
    WriteCorrelationSection(L"CORRELAÇÕES PARCIAIS INFLUÊNCIA:", influence, valid);
    Trace("Check point #RELPROG15");
}

void ModelReportBuilder::WriteCorrelationSection(std::wstring_view title, const Eigen::MatrixXd& matrix,
                                                 bool valid)
{
    Heading(title);
    const dadoVariaveis& v = m_pModelo->m_Variaveis;
    auto name = [&](int position) {
        const int i = m_pModelo->GetEnabledVarIndex(position);
        return i >= 0 && static_cast<std::size_t>(i) < v.Nome.size() ? v.Nome[static_cast<std::size_t>(i)]
                                                                     : std::wstring();
    };
    // Each block is a table of its own that repeats the two label columns and all rows. A block of
    // (8, 2), for example, shows columns 8 and 9 and is 2880 + 1152 + 2 x 720 = 5472 wide.
    for (const std::pair<int, int>& block : CorrelationBlocks(m_NvConsid)) {
        // Named copies, not structured bindings: lambdas below capture them.
        const int first = block.first;
        const int count = block.second;
        auto define = [&](int shading) {
            BeginRow();
            CellDef(2880, shading, 20, 20, 20, 20);
            CellDef(1152, shading, 20, 20, 20, 20);
            for (int c = 0; c < count; ++c)
                CellDef(720, shading, 20, 20, 20, 20);
        };
        define(30);
        TextCell(L"Variável");
        TextCell(L"Alias", kCentre);
        for (int c = first; c < first + count; ++c)
            TextCell(CorrelationAlias(c, m_PosVarDep), kCentre);
        m_hRtf->EndTableRow();
        for (int r = 0; r < m_NvConsid; ++r) {
            define(0);
            TextCell(name(r));
            TextCell(CorrelationAlias(r, m_PosVarDep), kCentre);
            // The matrix is touched only when valid, because after a failure it may be empty.
            for (int c = first; c < first + count; ++c)
                TextCell(valid ? Printf(matrix(r, c), "%4.2f") : std::wstring(L"Erro"), kCentre);
            m_hRtf->EndTableRow();
        }
        Separator();
    }
}

void ModelReportBuilder::WriteResidualTable()
{
    HeadingTableForm(L"TABELA DE RESÍDUOS DA REGRESSÃO E DISTÂNCIA DE COOK");
    BeginRow();
    CellDef(720, 30, 20, 20, 20, 20);
    for (int k = 0; k < 6; ++k)
        CellDef(1440, 30, 20, 20, 20, 20);
    TextCell(L"Dado");
    for (const wchar_t* title :
         {L"Observado", L"Estimado", L"Resíduo", L"Resíduo (%)", L"Resíduo / DP", L"DCook"})
        TextCell(title, kCentre);
    m_hRtf->EndTableRow();

    // The decimals follow the dependent variable's transformation and apply to the observed,
    // estimated and residual columns; the other columns have fixed ones.
    const int precision = ResidualPrecision(m_CodigoDep);
    // The statistics hold one entry per considered row, in data order, with
    // the row's index in the whole data set.
    const std::size_t rows = std::min({m_Linha.size(), m_ObservadosT.size(), m_EstimadosT.size(),
                                       m_DistCook.size()});
    for (std::size_t w = 0; w < rows; ++w) {
        const double o = m_ObservadosT[w];
        const double e = m_EstimadosT[w];
        BeginRow();
        CellDef(720, 30, 20, 20, 20, 20);
        for (int k = 0; k < 6; ++k)
            CellDef(1440, 0, 0, 0, 20, 20);
        TextCell(Printf(m_Linha[w] + 1, "%i"), kRight);
        TextCell(Number(o, precision), kRight);
        TextCell(Number(e, precision), kRight);
        // The residual is taken again from the two values in this row. Observed 200 and estimated
        // 190 with a deviation of 8 give 10, then 5 percent of the observed value, then 1.25
        // deviations.
        TextCell(Number(o - e, precision), kRight);
        TextCell(Percent((o - e) / o * 100.0, 4), kRight);
        TextCell(Number((o - e) / m_DesvioPadrao, 6), kRight);
        TextCell(Number(m_DistCook[w], 8), kRight);
        m_hRtf->EndTableRow();
    }
    Trace("Check point #RELPROG16");
    m_hRtf->InsertText("\r\n\n");
    Continuation();
    m_hRtf->InsertText("\r\n\n");
    // The grading table always starts a new page.
    m_hRtf->InsertBreak(2);
}
