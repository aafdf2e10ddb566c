/*
 * Copies one worksheet into a grid, a record of its extent and per-column counts of numeric and
 * text cells. The used range is settled first because it sizes both the grid and the counts before
 * any cell is stored.
 */
#include "modelfile/import/LoadWorksheet.h"

#include "core/model/WideText.h"
#include "modelfile/sheetio/sheet.h"

LoadedSheet LoadWorksheet(const sheetio::Sheet& sheet, int sheetCount)
{
    LoadedSheet out;
    infoPlanilha& info = out.info;
    info.m_nPlanilhas = sheetCount;
    info.m_NomePlanilha = WideText::FromUtf8(sheet.name());

    const auto used = sheet.usedRange();
    if (used) {
        info.m_nLinhaInicial = static_cast<int>(used->firstRow);
        info.m_nLinhaFinal = static_cast<int>(used->lastRow);
        info.m_nColunaInicial = static_cast<int>(used->firstCol);
        info.m_nColunaFinal = static_cast<int>(used->lastCol);
    }
    // The last used row and column serve as sizes, not the span of the range: cells used in rows 3
    // to 10 give 10 rows, so grid coordinates equal worksheet coordinates.
    info.m_nLinhas = info.m_nLinhaFinal;
    info.m_nColunas = info.m_nColunaFinal;
    const int columns = info.m_nColunas;

    if (info.m_nLinhas < 2) {
        out.cells.SetColumnsOnly(columns);
        return out;
    }

    out.cells = SheetCells(info.m_nLinhas, columns);
    out.counts.Reset(columns);
    // Only the stored cells: the rest of the rectangle stays empty.
    for (const sheetio::Cell* cell : sheet.cells()) {
        const auto r = cell->row;
        const auto c = cell->col;
        const int row = static_cast<int>(r);
        const int col = static_cast<int>(c);
        // Grid columns count from 1 but the counters from 0, hence col - 1. Any other kind code
        // leaves its cell empty and uncounted.
        switch (sheet.kindCode(r, c)) {
        case 1:
            out.cells.Set(row, col, sheet.readInt(r, c));
            ++out.counts.At(TypeCounts::kNumeric, col - 1);
            break;
        case 2:
        case 3:
            out.cells.Set(row, col, sheet.readReal(r, c));
            ++out.counts.At(TypeCounts::kNumeric, col - 1);
            break;
        case 7:
            out.cells.Set(row, col, WideText::FromUtf8(sheet.readText(r, c)));
            ++out.counts.At(TypeCounts::kText, col - 1);
            break;
        default:
            break;
        }
    }
    out.result = 1;
    return out;
}
