/*
 * Appends a run of columns to a result grid from a table of specs, numbering them consecutively so
 * that calls can be chained.
 */
#include "views/fit/base/ResidualGridColumns.h"

#include "kit/grid/ResultGrid.h"

#include <QString>

int AddResultColumns(ResultGrid& grid, std::span<const ResultColumnSpec> columns, int firstIndex)
{
    int index = firstIndex;
    for (const ResultColumnSpec& c : columns) {
        GridColumn* column = grid.AddColumn(new GridColumn(index++, QString::fromUtf8(c.caption), c.width));
        column->SetAlignment(c.alignment);
    }
    return index;
}
