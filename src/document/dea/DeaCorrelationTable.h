#pragma once

#include "core/model/NumberText.h"

#include <string>
#include <vector>

class CDados_Ameldo;

// The texts of the DEA set-up's correlation table: (NvConsid + 1) rows by
// (NvConsid + 2) columns. Row 0 and columns 0 and 1 are headings: (0, 0)
// empty, (0, 1) "Variável", column 0 the row numbers from 1, and the names
// of the enabled numeric variables in index order along row 0 from column 2
// and down column 1 from row 1. Cell (k + 1, j + 2) is the correlation of
// variables k and j over the considered rows, raw values, the dependent
// variable at its own place like every other: "%2.4f" with the format's
// decimal text and no grouping, "Erro" when it is not a number. Without
// Qt and without the C library's locale.
class DeaCorrelationTable {
public:
    // The record is the one dados points to. A model whose counts disagree
    // with its tables or rows gets the headings with empty numbers.
    DeaCorrelationTable(const CDados_Ameldo& dados, const NumberFormat& format);

    int Rows() const { return m_rows; }
    int Columns() const { return m_columns; }
    const std::wstring& Cell(int row, int column) const;

    // value as "%2.4f" with decimal in place of the point.
    static std::wstring FormatCorrelation(double value, const std::wstring& decimal);

private:
    int m_rows = 0;
    int m_columns = 0;
    std::vector<std::wstring> m_cells;  // row-major
};
