#pragma once

#include <cstddef>
#include <vector>

#include "modelfile/import/CellValue.h"

// The cells of one worksheet as the grid shows them: a dense rectangle from
// row 1, column 1, stored row by row. Rows and columns are 1-based.
class SheetCells {
public:
    SheetCells() = default;
    // Throws std::length_error when rows × columns exceeds kMaxCells.
    SheetCells(int rows, int columns);

    // A dense grid of the used rectangle: a lone cell far down and right
    // would otherwise ask for billions of cells.
    static constexpr std::size_t kMaxCells = 5'000'000;

    int Rows() const { return m_rows; }
    int Columns() const { return m_columns; }
    bool Contains(int row, int column) const;

    // Out of the grid: std::out_of_range.
    const CellValue& At(int row, int column) const;
    void Set(int row, int column, CellValue value);

    // Columns only, no rows (a worksheet with fewer than two used rows).
    void SetColumnsOnly(int columns);

private:
    std::size_t Index(int row, int column) const;

    int m_rows = 0;
    int m_columns = 0;
    std::vector<CellValue> m_cells;
};
