/*
 * Writes two sheets straight from the model and its data: a table describing the variables, one
 * per row, and the data table, one variable per column and one datum per row. Neither needs a
 * calculated regression, and both keep disabled variables and data left out of the fit. Variable i
 * stands in row i + 4 of the first sheet and in column i + 2 of the second.
 */
#include "export/ReportSheetWriters.h"

#include <array>
#include <string>

#include "core/model/CDados_Ameldo.h"
#include "core/model/WideText.h"
#include "core/model/dadoModelo.h"
#include "core/report/ReportTexts.h"
#include "core/model/VariableKind.h"

namespace exporting {

// Headers go in row 2 and variables from row 4 on, so row 3 stays empty.
void WriteVariaveisSheet(ReportContext& ctx)
{
    ReportWorkbook& book = ctx.book;
    const ReportStyles& st = ctx.styles;
    const auto sheet = ctx.sheets.variaveis;
    const dadoVariaveis& v = ctx.modelo.m_Variaveis;

    struct Column {
        double width;
        const char* header;
        ReportWorkbook::StyleRef style;
    };
    // Columns B to F; the header of E is spelled as the report has always
    // shown it.
    const std::array<Column, 5> columns{{
        {17, "Nome", st.reportHeader},
        {11, "Tipo", st.reportHeader},
        {14, "Classificação", st.reportHeader},
        {45, "Descrição da variável", st.reportHeaderCentred},
        {16, "Habilitada", st.reportHeader},
    }};
    // Entry c describes sheet column c + 2, which leaves column A free as a margin.
    for (std::uint32_t c = 0; c < columns.size(); ++c) {
        book.SetColumnWidth(sheet, c + 2, c + 2, columns[c].width);
        book.SetColumnStyle(sheet, c + 2, c + 2, st.reportPlain);
    }
    for (std::uint32_t c = 0; c < columns.size(); ++c) {
        book.ApplyStyle(columns[c].style);
        book.SetCellText(sheet, 2, c + 2, columns[c].header);
    }

    for (int i = 0; i < ctx.Nv; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const auto row = static_cast<std::uint32_t>(i + 4);
        book.ApplyStyle(st.reportTableText);
        // Nome and Descricao are indexed directly, so each must hold at least Nv entries.
        book.SetCellText(sheet, row, 2, WideText::ToUtf8(v.Nome[k]));
        book.SetCellText(sheet, row, 3, WideText::ToUtf8(TypeName(v.Tipo(i))));
        book.SetCellText(sheet, row, 4, WideText::ToUtf8(ClassificationName(v.Classificacao(i))));
        book.SetCellText(sheet, row, 5, WideText::ToUtf8(v.Descricao[k]));
        book.SetCellText(sheet, row, 6, v.Habilitada(i) != 0 ? "sim" : "não");
    }
}

// Names go in row 2 and datum j in row j + 5, with column A kept for the mark of data left out.
void WriteDadosSheet(ReportContext& ctx)
{
    ReportWorkbook& book = ctx.book;
    const ReportStyles& st = ctx.styles;
    const auto sheet = ctx.sheets.dados;
    const dadoVariaveis& v = ctx.modelo.m_Variaveis;

    for (int i = 0; i < ctx.Nv; ++i) {
        const auto col = static_cast<std::uint32_t>(i + 2);
        book.ApplyStyle(st.reportLabel);
        book.SetCellText(sheet, 2, col, WideText::ToUtf8(v.Nome[static_cast<std::size_t>(i)]));
        // Can be asked for before the data rows exist, because the width is worked out at
        // Finalize.
        book.AutoFitColumns(sheet, col, col);
    }

    for (int j = 0; j < ctx.Nd; ++j) {
        const dadoLinha& linha = *ctx.dados.m_Linhas[static_cast<std::size_t>(j)];
        const auto row = static_cast<std::uint32_t>(j + 5);
        book.ApplyStyle(st.reportRowMark);
        // A considered row gets a space, not an empty text, which would make the cell a blank one.
        book.SetCellText(sheet, row, 1, linha.m_bNaoConsiderado ? "*" : " ");
        book.ApplyStyle(st.reportDataCell);
        // Texts and numbers are kept apart in the row, each in variable order.
        std::size_t text = 0;
        // Each counter advances only for its own kind. For the types number, text, number the
        // cells read m_Valores(0), m_Textos[0] and m_Valores(1).
        Eigen::Index number = 0;
        // No variable may be skipped here without advancing its counter, or every later value of
        // that kind would land under the wrong name.
        for (int i = 0; i < ctx.Nv; ++i) {
            const auto col = static_cast<std::uint32_t>(i + 2);
            if (IsTextCode(v.Tipo(i)))
                book.SetCellText(sheet, row, col, WideText::ToUtf8(linha.m_Textos[text++]));
            else
                book.SetCellNumber(sheet, row, col, linha.m_Valores(number++));
        }
    }
}

}  // namespace exporting
