/*
 * Derives the counts of variables and data rows from a worksheet range, judges whether they can
 * become a model, and words a refusal with the numbers of the same selection and sheet.
 */
#include "modelfile/import/SelectionCheck.h"

#include <algorithm>

SelectionCheck CheckSelection(const Selection& selection, const infoPlanilha& sheet, const TypeCounts& counts)
{
    SelectionCheck check;
    check.nv = selection.lastColumn - selection.firstColumn + 1;
    // A names row is not data: rows 1 to 10 give nd = 9 with it and 10 without it.
    check.nd = selection.lastRow - selection.firstRow + (selection.namesRow ? 0 : 1);
    // A reversed range ends here too, since columns 5 to 2 give nv = -2. The counts stay filled in
    // even when the selection is refused.
    if (check.nv < 2 || check.nd < 1)
        check.result = SelectionCheck::TooSmall;
    else if (counts.Empty())
        check.result = SelectionCheck::NoTypeTable;
    else if (selection.firstColumn < 1 || selection.firstRow < 1
             || selection.lastColumn > std::min(sheet.m_nColunas, counts.Columns())
             || selection.lastRow > sheet.m_nLinhas)
        check.result = SelectionCheck::OutsideSheet;
    else
        check.result = SelectionCheck::Ok;
    return check;
}

std::wstring SelectionMessage(const SelectionCheck& check, const Selection& selection, const infoPlanilha& sheet)
{
    switch (check.result) {
    case SelectionCheck::Ok:
        return {};
    case SelectionCheck::TooSmall:
    case SelectionCheck::NoTypeTable:
        return L"Número insuficiente de dados e/ou variáveis!";
    case SelectionCheck::OutsideSheet:
        break;
    }
    return L"A seleção (colunas " + std::to_wstring(selection.firstColumn) + L" a "
           + std::to_wstring(selection.lastColumn) + L", linhas " + std::to_wstring(selection.firstRow) + L" a "
           + std::to_wstring(selection.lastRow) + L") está fora da área da planilha ("
           + std::to_wstring(sheet.m_nColunas) + L" colunas, " + std::to_wstring(sheet.m_nLinhas) + L" linhas).";
}
