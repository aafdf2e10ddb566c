/*
 * Turns grid cells into numbers and texts by one shared test of the cell's type. IsNumber decides
 * first; ValueOf then parses only texts, while CellText formats numbers and passes other valid
 * cells through as text.
 */
#include "projection/ProjectionCells.h"

#include "core/model/NumberText.h"

namespace projection_cells {

bool IsNumber(const QVariant& cell)
{
    switch (cell.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

double ValueOf(const QVariant& cell)
{
    if (IsNumber(cell))
        return cell.toDouble();
    if (cell.typeId() == QMetaType::QString) {
        // The parser takes a single separator character, so only the first of the format's is
        // used, or a null character when there is none.
        const std::wstring milhar = CurrentNumberFormat().thousands;
        double x = 0.0;
        if (TryParseNumber(cell.toString().toStdWString(), milhar.empty() ? L'\0' : milhar[0], x))
            return x;
    }
    // A text that does not parse counts as 0, just like an empty cell.
    return 0.0;
}

std::wstring NumberText(double value, int decimals)
{
    std::wstring texto;
    FormatNumber(texto, value, decimals);
    return texto;
}

std::wstring CellText(const QVariant& cell, int decimals)
{
    if (IsNumber(cell))
        return NumberText(cell.toDouble(), decimals);
    return cell.isValid() ? cell.toString().toStdWString() : std::wstring();
}

} // namespace projection_cells
