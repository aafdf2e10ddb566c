/*
 * Writes headed tables of the model report: identification, counts, variable list, descriptive
 * statistics, fit, residual shares, outliers and analysis of variance. Each method takes its
 * figures from the model, the data set or the builder's counts, turns them into text and sends
 * rows to the shared m_hRtf writer, so the sections appear in the order the methods are called. A
 * row defines its cells before any text goes in, and EndTableRow closes it. The regression figures
 * are all read at index m_NeSelec, so they describe the same result.
 */
#include "report/model/ModelReportBuilder.h"

#include "core/stats/StatFunctions.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/NumberText.h"
#include "core/model/dadoModelo.h"
#include "modelfile/catalogue/CListaVariaveis.h"
#include "core/report/ReportTexts.h"
#include "shell/StringTable.h"
#include "shell/TraceLog.h"
#include "core/model/VariableKind.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using modelreport::kCentre;
using modelreport::kLeft;
using modelreport::kRight;

// The name of a 1-based code in a list cut from the string table; empty for
// a code without one.
std::wstring NameOf(const std::vector<std::wstring>& names, int code)
{
    // With three names, code 1 gives names[0] and code 3 gives names[2], while 0 and 4 give an
    // empty string.
    if (code < 1 || code > static_cast<int>(names.size()))
        return {};
    return names[static_cast<std::size_t>(code - 1)];
}

// One string-table entry holds a whole list. A name's place in it is what its code refers to, so
// reordering the entry would relabel the codes stored in models.
std::vector<std::wstring> StringList(quint16 id)
{
    return SplitBarList(StringTable::Get(id).toStdWString());
}

} // namespace

// The typology row is written even without a catalogue or a match, with an empty value, because it
// is the last row and the only one that draws the bottom edge of the box.
void ModelReportBuilder::WriteBasicInformation()
{
    const dadoIdent& ident = m_pModelo->m_Ident;
    Heading(L"INFORMAÇÕES BÁSICAS:");
    m_hRtf->ResetParaProp();
    m_hRtf->ParaIndent(0, 0, 0);

    // A box of two columns: the outer edges only.
    auto row = [this](std::wstring_view label, const std::wstring& value, int alignment, bool first,
                      bool last) {
        // The rows between the first and the last get neither edge, so no line crosses the box.
        // One row must be passed as first and one as last, or the box stays open.
        const int top = first ? 20 : 0;
        const int bottom = last ? 20 : 0;
        BeginRow();
        CellDef(2304, 0, 20, 0, top, bottom);
        CellDef(4320, 0, 0, 20, top, bottom);
        TextCell(label);
        TextCell(value, alignment);
        m_hRtf->EndTableRow();
    };

    // The first typology of the model's area and code; a model without an
    // area is read as area 1.
    std::wstring typology;
    if (m_catalogue) {
        // With area 0 and code 7 the search looks for area 1 and code 7.
        const int area = std::max(ident.m_AreaConcentracao, 1);
        for (const itemLista& item : m_catalogue->m_Tipologias)
            if (item.m_Area == area && item.m_Codigo == ident.m_Tipologia) {
                typology = item.m_Texto;
                break;
            }
    }

    row(L"Autor:", ident.m_Autor, kLeft, true, false);
    row(L"Modelo:", ident.m_Nome, kLeft, false, false);
    row(L"Data do modelo:", LongDate(ident.m_DataCriacao, m_inputs.locale).toStdWString(), kLeft, false,
        false);
    row(L"Tipologia:", typology, kLeft, false, true);
    Trace("Check point #RELPROG06r");
}

void ModelReportBuilder::WriteComplementaryInformation()
{
    m_hRtf->InsertText("\r\n");
    Heading(L"INFORMAÇÕES COMPLEMENTARES:");
    auto row = [this](int shading, std::wstring_view label, const std::wstring& value) {
        BeginRow();
        CellDef(4320, shading, 0, 0, 20, 20);
        CellDef(1440, shading, 0, 0, 20, 20);
        TextCell(label);
        TextCell(value, kCentre);
        m_hRtf->EndTableRow();
    };
    row(30, L"Variáveis e dados do modelo", L"Quant.");
    // This total is the numeric count: the text variables, m_Nv - m_NvNum of them, are not in it.
    // Ten variables of which three are text show 7.
    row(0, L"Total de variáveis:", Printf(m_NvNum, "%2d"));
    row(0, L"Variáveis utilizadas no modelo:", Printf(m_NvConsid, "%2d"));
    row(0, L"Total de dados:", Printf(m_Nd, "%4d"));
    row(0, L"Dados utilizados no modelo:", Printf(m_NdConsid, "%4d"));
    Trace("Check point #RELPROG07r");
}

// Lists all m_Nv variables, text and disabled ones included. Each field is checked against the
// length of its own vector, so a short one leaves an empty cell instead of dropping the row; a
// missing Habilitada entry reads as "Não".
void ModelReportBuilder::WriteVariableDescription()
{
    m_hRtf->InsertText("\r\n");
    Heading(L"DESCRIÇÃO DAS VARIÁVEIS:");
    const int widths[5] = {1728, 1440, 1728, 4031, 1152};
    // Taking an array of five by reference keeps a braced list from holding more texts than there
    // are widths. A shorter list would still compile and leave its last cells empty.
    auto row = [&](int shading, const std::wstring (&texts)[5]) {
        BeginRow();
        for (int width : widths)
            CellDef(width, shading, 0, 0, 20, 20);
        for (const std::wstring& text : texts)
            TextCell(text);
        m_hRtf->EndTableRow();
    };
    row(30, {L"Nome", L"Tipo", L"Classificação", L"Descrição da variável", L"Habilitada"});

    // Classification codes run on across the two lists. If the first holds four names, code 5 is
    // the first name of the second, so the order of appending matters, and a name added to the
    // first list shifts all codes of the second.
    std::vector<std::wstring> classifications = StringList(246);
    for (std::wstring& name : StringList(319))
        classifications.push_back(std::move(name));
    const std::vector<std::wstring> types = StringList(321);

    const dadoVariaveis& v = m_pModelo->m_Variaveis;
    for (int i = 0; i < m_Nv; ++i) {
        const auto at = static_cast<std::size_t>(i);
        row(0, {at < v.Nome.size() ? v.Nome[at] : std::wstring(),
                i < v.Tipo.size() ? NameOf(types, v.Tipo(i)) : std::wstring(),
                i < v.Classificacao.size() ? NameOf(classifications, v.Classificacao(i)) : std::wstring(),
                at < v.Descricao.size() ? v.Descricao[at] : std::wstring(),
                i < v.Habilitada.size() && v.Habilitada(i) != 0 ? L"Sim" : L"Não"});
    }
    Trace("Check point #RELPROG08r");
}

// Covers the enabled numeric variables, with no exception for the dependent one. The figures come
// from the data set's vectors and only the amplitude is computed here: a minimum of 10 and a
// maximum of 25 give 15.
void ModelReportBuilder::WriteDescriptiveStatistics()
{
    // Built afresh every time: the data set's builders share these vectors,
    // so what an earlier build left may hold other variables' values.
    m_pDados->BuildDataMatrix();
    m_hRtf->InsertText("\r\n");
    Heading(L"ESTATÍSTICAS DESCRITIVAS:");
    const int widths[5] = {2880, 1728, 1728, 1728, 1728};
    auto row = [&](int shading, const std::wstring (&texts)[5]) {
        BeginRow();
        for (int width : widths)
            CellDef(width, shading, 0, 0, 20, 20);
        TextCell(texts[0]);
        for (int k = 1; k < 5; ++k)
            TextCell(texts[k], kRight);
        m_hRtf->EndTableRow();
    };
    row(30, {L"Nome da variável", L"Valor Mínimo", L"Valor Máximo", L"Amplitude", L"Valor Médio"});

    const dadoVariaveis& v = m_pModelo->m_Variaveis;
    const Eigen::VectorXd& minimum = m_pDados->m_MinVar;
    const Eigen::VectorXd& maximum = m_pDados->m_MaxVar;
    const Eigen::VectorXd& mean = m_pDados->m_MediaVar;
    auto number = [](double value) {
        std::wstring text;
        FormatNumber(text, value, 2);
        return text;
    };
    for (int i = 0; i < m_Nv; ++i) {
        // Habilitada, Tipo and Nome are indexed directly here, so each must hold an entry for
        // every one of the m_Nv variables.
        if (v.Habilitada(i) == 0 || IsTextCode(v.Tipo(i)))
            continue;
        // The statistics vectors have their own numbering, so i cannot index them. A variable with
        // no position, or with one beyond any of the three vectors, gets no row.
        const int p = m_pModelo->GetEnabledVarPos(i);
        if (p < 0 || p >= minimum.size() || p >= maximum.size() || p >= mean.size())
            continue;
        row(0, {v.Nome[static_cast<std::size_t>(i)], number(minimum(p)), number(maximum(p)),
                number(maximum(p) - minimum(p)), number(mean(p))});
    }
    Trace("Check point #RELPROG09");
}

void ModelReportBuilder::WriteFitStatistics()
{
    const dadoRL& rl = m_pModelo->m_RL;
    const double r = rl.CorrReg(m_NeSelec);
    const double rEst = rl.CorrEst(m_NeSelec);
    const double f = rl.FCalc(m_NeSelec);
    // The upper tail is a probability, turned into a percentage here. Five variables and 30 data
    // used give 4 and 25 degrees of freedom. WriteVarianceAnalysis derives the same two numbers,
    // so a change to one must be made in the other.
    const double significance = 100.0 * FisherUpperTail(f, m_NvConsid - 1, m_NdConsid - m_NvConsid);

    m_hRtf->InsertText("\r\n");
    Heading(L"COEFICIENTES DE CORRELAÇÃO, DETERMINAÇÃO E ESTATÍSTICA F:");
    auto row = [this](int shading, std::wstring_view label, const std::wstring& value, int alignment) {
        BeginRow();
        CellDef(4320, shading, 0, 0, 20, 20);
        CellDef(2880, shading, 0, 0, 20, 20);
        TextCell(label);
        TextCell(value, alignment);
        m_hRtf->EndTableRow();
    };
    row(30, L"Estatísticas do modelo", L"Estatística", kLeft);
    row(0, L"Coeficiente de correlação:", Printf(r, "%8.7f") + L" / " + Printf(rEst, "%8.7f"), kRight);
    // Only the first of the two correlations above is squared: r = 0.9 gives 0.81, whatever rEst
    // is.
    row(0, L"Coeficiente de determinação:", Printf(r * r, "%8.7f"), kRight);
    row(0, L"Fisher - Snedecor:", Printf(f, "%-9.2f"), kRight);
    row(0, L"Significância do modelo (%):", Printf(significance, "%3.2f"), kRight);
    Trace("Check point #RELPROG10");
}

// The index k ties together the label, the normal curve's share and the band asked of Normalidade,
// so the three must keep the same order: k = 1 is ±1.64σ, for which the normal curve holds 90%.
void ModelReportBuilder::WriteResidualNormality()
{
    const dadoRL& rl = m_pModelo->m_RL;
    Separator();
    Heading(L"NORMALIDADE DOS RESÍDUOS:");
    const int widths[3] = {4320, 1440, 1440};
    BeginRow();
    for (int width : widths)
        CellDef(width, 30, 0, 0, 20, 20);
    TextCell(L"Distribuição dos resíduos");
    TextCell(L"Curva Normal");
    TextCell(L"Modelo");
    m_hRtf->EndTableRow();

    // σ is written as the character itself: a reader without the Symbol
    // font's private mapping would show the letter s.
    static const wchar_t* const kFirst[3] = {L"Resíduos situados entre -1σ e + 1σ",
                                             L"Resíduos situados entre -1,64σ e + 1,64σ",
                                             L"Resíduos situados entre -1,96σ e + 1,96σ"};
    static const wchar_t* const kShare[3] = {L"68%", L"90%", L"95%"};
    for (int k = 0; k < 3; ++k) {
        BeginRow();
        for (int width : widths)
            CellDef(width, 0, 0, 0, 20, 20);
        TextCell(kFirst[k]);
        TextCell(kShare[k], kCentre);
        const double share = rl.Normalidade(k, m_NeSelec);
        // The share is cut, not rounded, to a whole percentage: 68.9 prints as 68. The percent
        // sign is left off when the share is not finite, since the text is then not a number.
        TextCell(Printf(std::trunc(share), "%3.2d") + (std::isfinite(share) ? L"%" : L""), kCentre);
        m_hRtf->EndTableRow();
    }
    Trace("Check point #RELPROG11");
}

void ModelReportBuilder::WriteOutliers()
{
    const int outliers = m_pModelo->m_RL.nOutliers(m_NeSelec);
    Separator();
    Heading(L"OUTLIERS DO MODELO DE REGRESSÃO:");
    auto row = [this](std::wstring_view label, const std::wstring& value) {
        BeginRow();
        CellDef(4320, 0, 20, 20, 20, 20);
        CellDef(1440, 0, 20, 20, 20, 20);
        TextCell(label);
        TextCell(value, kRight);
        m_hRtf->EndTableRow();
    };
    row(L"Quantidade de outliers:", Printf(outliers, "%-4.1d"));
    // With no data used there is nothing to divide by, and the share is given as zero. Starting
    // from 100.0 keeps the division in floating point: 2 outliers in 40 data give 5.00%.
    row(L"% de outliers:", m_NdConsid == 0
                               ? std::wstring(L"0%")
                               : Printf(100.0 * outliers / m_NdConsid, "%4.2f") + L"%");
    Trace("Check point #RELPROG12");
}

// Splits the total sum of squares into an explained and a residual part. A total of 100 with a
// residual of 20 leaves 80 explained; with five variables and 30 data used, the mean squares are
// 80 / 4 = 20 and 20 / 25 = 0.8. The degrees of freedom, 4 and 25, add up to the 29 of the total
// row.
void ModelReportBuilder::WriteVarianceAnalysis()
{
    const dadoRL& rl = m_pModelo->m_RL;
    const double sqt = rl.SQTot(m_NeSelec);
    const double sqr = rl.SQRes(m_NeSelec);
    const int dfExplained = m_NvConsid - 1;
    const int dfResidual = m_NdConsid - m_NvConsid;
    // A zero degree of freedom divides by zero: the quotient is not finite
    // and prints "Erro".
    auto quotient = [](double a, int b) { return b == 0 ? NAN : a / b; };

    Separator();
    Heading(L"ANÁLISE DA VARIÂNCIA:");
    // Every row has the five cells of the header, empty where it has no
    // value: a reader lines cells up by their edges, and a shorter row
    // would stretch its last cell under the header's later columns.
    constexpr std::size_t kColumns = 5;
    auto row = [this](int shading, const std::vector<std::wstring>& texts, bool header) {
        BeginRow();
        for (std::size_t k = 0; k < kColumns; ++k)
            CellDef(k == 0 ? 2880 : 1440, shading, 20, 20, 20, 20);
        for (std::size_t k = 0; k < kColumns; ++k)
            TextCell(k < texts.size() ? std::wstring_view(texts[k]) : std::wstring_view(),
                     header || k == 0 ? kLeft : kRight);
        m_hRtf->EndTableRow();
    };
    // The table's four rows stay on one page, under its heading.
    m_hRtf->ParaKeepWithNext(true);
    row(30, {L"Fonte de variação", L"Soma dos Quadrados", L"Graus de Liberdade", L"Quadrado Médio", L"F"},
        true);
    // F is read from the model, not divided out of the two mean squares shown, so it is the same
    // figure WriteFitStatistics prints, here with three decimals.
    row(0, {L"Explicada", Printf(sqt - sqr, "%4.3f"), Printf(dfExplained, "%4d"),
            Printf(quotient(sqt - sqr, dfExplained), "%4.3f"), Printf(rl.FCalc(m_NeSelec), "%4.3f")},
        false);
    row(0, {L"Não Explicada", Printf(sqr, "%4.3f"), Printf(dfResidual, "%4d"),
            Printf(quotient(sqr, dfResidual), "%4.3f")},
        false);
    // Turned off before the last row, which would otherwise be tied to whatever follows the table.
    m_hRtf->ParaKeepWithNext(false);
    row(0, {L"Total", Printf(sqt, "%4.3f"), Printf(m_NdConsid - 1, "%4d")}, false);
}
