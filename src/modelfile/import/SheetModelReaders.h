#pragma once

#include "modelfile/import/SheetCells.h"
#include "modelfile/import/TypeCounts.h"

class CDados_Ameldo;
struct NumberFormat;
struct dadoModelo;

// Fills the record's variable table for its Nv variables from the worksheet
// columns firstCol, firstCol + 1, … (1-based worksheet numbers): kind from
// the column's type counts, the display attributes of a fresh numeric or
// text variable, and the name from the cell in row firstRow (namesRow) or
// "Col %i" with the worksheet column. The table must already hold Nv entries
// (Initialize). Returns Nv. A cell outside the grid throws std::out_of_range.
int ReadVariables(dadoModelo& record, const SheetCells& cells, const TypeCounts& counts, bool namesRow,
                  int firstRow, int firstCol, const NumberFormat& format);

// Fills the data set's Nd rows from the worksheet rows after firstRow
// (namesRow) or from firstRow on, one column per variable from firstCol.
// Text variables take the cell's text; numeric variables take a number cell
// as it is, 0 for an empty cell, and a text cell read with ParseNumber after
// removing the first character of the thousands separator (0 when it does not
// start with a number). Returns Nd. A cell outside the grid throws
// std::out_of_range.
int ReadDataRows(CDados_Ameldo& data, const SheetCells& cells, bool namesRow, int firstRow, int firstCol,
                 const NumberFormat& format);
