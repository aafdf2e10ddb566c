/*
 * Writes the model's summary sheet: its author, subject and description, the counts of data and
 * variables and, once the model is calculated, the fit figures and normality of the selected
 * equation. WriteModeloSheet first sets widths and merges, then goes down the page in fixed rows,
 * with row labels in column A and values from B on. Calculado is tested once for the fit merges
 * and again for the fit cells, and the two must stay in step.
 */
#include "export/ReportSheetWriters.h"

#include <algorithm>
#include <array>
#include <string>
#include <tuple>

#include "core/model/NumberText.h"
#include "core/model/WideText.h"
#include "core/model/dadoModelo.h"

namespace exporting {

namespace {
namespace modelo_sheet {

// Corners of a merged area, first row and column and then last, in the argument order of
// MergeCells.
struct Block {
    std::uint32_t r1, c1, r2, c2;
};

// Merged under reportValue: the counts always, the fit figures only when
// calculated (A1:G1 and A10:G13 are made apart, each with its own style).
constexpr std::array<Block, 3> kCountBlocks{{{15, 2, 15, 3}, {16, 2, 16, 3}, {17, 2, 17, 3}}};
// Rows 20 to 23 pair B:C for the regression with D:E for the estimate. The texts and figures are
// written to B and D, so moving a row means changing it here as well.
constexpr std::array<Block, 10> kFitBlocks{{{18, 2, 18, 3},
                                            {20, 2, 20, 3},
                                            {20, 4, 20, 5},
                                            {21, 2, 21, 3},
                                            {21, 4, 21, 5},
                                            {22, 2, 22, 3},
                                            {22, 4, 22, 5},
                                            {23, 2, 23, 3},
                                            {23, 4, 23, 5},
                                            {25, 2, 25, 5}}};

std::string Utf8(const std::wstring& text)
{
    return WideText::ToUtf8(text);
}

// The area by its position in the catalogue (area numbers below 1 count as
// the first), the typology by area and number, first match. A catalogue
// without the entry gives an empty text, so a missing or short catalogue
// never stops the export.
std::string AreaName(const ReportContext& ctx, int area)
{
    // An area of 0 would become -1 and, once cast, a huge index that fails the size test and gives
    // an empty text. WriteModeloSheet therefore raises the number to 1 first.
    const auto index = static_cast<std::size_t>(area - 1);
    return index < ctx.areas.size() ? Utf8(ctx.areas[index].m_Texto) : std::string();
}

std::string TypologyName(const ReportContext& ctx, int area, int typology)
{
    const auto found = std::find_if(ctx.tipologias.begin(), ctx.tipologias.end(), [&](const itemLista& item) {
        return item.m_Area == area && item.m_Codigo == typology;
    });
    return found != ctx.tipologias.end() ? Utf8(found->m_Texto) : std::string();
}

// "[ %i, %i, %i]" of the three bands, each truncated toward zero; an entry
// that is not finite reads "Erro".
std::string NormalityText(const Eigen::MatrixXd& normalidade, int eq)
{
    // Bands of 70.9, 91.2 and 96.0 read "[ 70, 91, 96]". The matrix needs at least three rows, one
    // for each band, and a column eq.
    std::wstring text = L"[ ";
    for (int band = 0; band < 3; ++band) {
        if (band > 0)
            text += L", ";
        text += FormatPrintf(normalidade(band, eq), "%i", L'.');
    }
    return Utf8(text + L"]");
}

}  // namespace modelo_sheet
}  // namespace

void WriteModeloSheet(ReportContext& ctx)
{
    using namespace modelo_sheet;
    ReportWorkbook& book = ctx.book;
    const ReportStyles& st = ctx.styles;
    const auto sheet = ctx.sheets.modelo;
    const dadoIdent& ident = ctx.modelo.m_Ident;

    book.SetDefaultRowHeight(sheet, 15.0);
    // Column 3 has no entry, so this loop leaves its width and style alone.
    const std::array<std::pair<std::uint32_t, double>, 7> widths{
        {{1, 25}, {2, 14}, {4, 10}, {5, 10}, {6, 5}, {7, 4}, {8, 5}}};
    for (const auto& [col, width] : widths) {
        book.SetColumnWidth(sheet, col, col, width);
        book.SetColumnStyle(sheet, col, col, st.reportPlain);
    }
    book.SetRowHeight(sheet, 1, 18.0);

    book.ApplyStyle(st.reportPlain);
    book.MergeCells(sheet, 1, 1, 1, 7);
    book.ApplyStyle(st.reportValue);
    book.MergeCells(sheet, 10, 1, 13, 7);
    for (const Block& b : kCountBlocks)
        book.MergeCells(sheet, b.r1, b.c1, b.r2, b.c2);
    if (ctx.Calculado) {
        for (const Block& b : kFitBlocks)
            book.MergeCells(sheet, b.r1, b.c1, b.r2, b.c2);
    }

    book.ApplyStyle(st.reportTitle);
    book.SetCellText(sheet, 1, 1, "Modelo do Ameldo");

    // Both lookups get the raised number, so a model with area 0 also finds its typology among
    // those of area 1.
    const int area = std::max(ident.m_AreaConcentracao, 1);
    const std::array<std::pair<const char*, std::string>, 5> info{{
        {"Autor:", Utf8(ident.m_Autor)},
        {"Modelo:", Utf8(ident.m_Nome)},
        {"Data de criação:", Utf8(ident.m_DataCriacao)},
        {"Área de concentração:", AreaName(ctx, area)},
        {"Tipologia em estudo:", TypologyName(ctx, area, ident.m_Tipologia)},
    }};
    // The five entries take rows 3 to 7. A sixth would still fit in row 8, but a seventh would
    // collide with the section label in row 9.
    std::uint32_t row = 3;
    for (const auto& [label, value] : info) {
        book.ApplyStyle(st.reportPlain);
        book.SetCellText(sheet, row, 1, label);
        book.ApplyStyle(st.reportInfoValue);
        book.SetCellText(sheet, row, 2, value);
        ++row;
    }

    book.ApplyStyle(st.reportSectionLabel);
    book.SetCellText(sheet, 9, 1, "Descrição do modelo:");
    book.ApplyStyle(st.reportParagraph);
    book.SetCellText(sheet, 10, 1, Utf8(ident.m_Descricao));

    const std::array<std::pair<const char*, int>, 3> counts{{
        {"Dados do modelo:", ctx.Nd},
        {"Dados utilizados:", ctx.NdConsid},
        {"Variáveis do modelo:", ctx.NvConsid},
    }};
    // The three counts take rows 15 to 17, the same rows that kCountBlocks merges.
    row = 15;
    for (const auto& [label, value] : counts) {
        book.ApplyStyle(st.reportLabel);
        book.SetCellText(sheet, row, 1, label);
        book.ApplyStyle(st.reportValue);
        book.SetCellWhole(sheet, row, 2, value);
        ++row;
    }
    // A model that is not calculated ends at row 17; nothing of m_RL is read before this point.
    if (!ctx.Calculado)
        return;

    const dadoRL& rl = ctx.modelo.m_RL;
    const int eq = ctx.NeSelec;
    book.ApplyStyle(st.reportLabel);
    book.SetCellText(sheet, 18, 1, "Variáveis utilizadas:");
    book.ApplyStyle(st.reportValue);
    book.SetCellWhole(sheet, 18, 2, ctx.NvConsid);

    book.ApplyStyle(st.reportBlockHeader);
    book.SetCellText(sheet, 20, 2, "Regressão ");
    book.SetCellText(sheet, 20, 4, "Estimativa");

    // The selected equation is the row index here but the column index in Normalidade. The
    // coefficient of determination is the square of the correlation, so -0.9 gives 0.81 and the
    // sign shows only in the correlation's own row.
    const double corrReg = rl.CorrReg(eq, 0);
    const double corrEst = rl.CorrEst(eq, 0);
    const std::array<std::tuple<const char*, double, double>, 3> figures{{
        {"Coef. de correlação", corrReg, corrEst},
        {"Coef. de determinação", corrReg * corrReg, corrEst * corrEst},
        {"Desvio padrão", rl.DPReg(eq, 0), rl.DPEst(eq, 0)},
    }};
    row = 21;
    for (const auto& [label, regression, estimate] : figures) {
        book.ApplyStyle(st.reportLabel);
        book.SetCellText(sheet, row, 1, label);
        book.ApplyStyle(st.reportValue);
        book.SetCellSignificant(sheet, row, 2, regression);
        book.SetCellSignificant(sheet, row, 4, estimate);
        ++row;
    }

    book.ApplyStyle(st.reportNormalityLabel);
    book.SetCellText(sheet, 25, 1, "Normalidade:");
    book.ApplyStyle(st.reportColumnHeader);
    book.SetCellText(sheet, 25, 2, NormalityText(rl.Normalidade, eq));
}

}  // namespace exporting
