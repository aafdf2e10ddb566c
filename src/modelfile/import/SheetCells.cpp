/*
 * Keeps a worksheet's cells in one flat vector and turns each 1-based position into an index
 * through a single range check that reading and writing share.
 */
#include "modelfile/import/SheetCells.h"

#include <stdexcept>
#include <string>

SheetCells::SheetCells(int rows, int columns)
{
    if (rows < 0 || columns < 0)
        throw std::length_error("negative worksheet size");
    // Widened before multiplying, because 100000 x 100000 would overflow int and could slip under
    // the limit.
    const std::size_t total = static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns);
    if (total > kMaxCells)
        throw std::length_error("worksheet of " + std::to_string(rows) + " x " + std::to_string(columns)
                                + " cells exceeds the grid's limit");
    m_rows = rows;
    m_columns = columns;
    m_cells.resize(total);
}

bool SheetCells::Contains(int row, int column) const
{
    return row >= 1 && row <= m_rows && column >= 1 && column <= m_columns;
}

std::size_t SheetCells::Index(int row, int column) const
{
    if (!Contains(row, column))
        throw std::out_of_range("cell " + std::to_string(row) + "," + std::to_string(column)
                                + " outside the worksheet grid");
    // Row by row: with 5 columns, cell (2, 3) lies at 1 * 5 + 2 = 7.
    return static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(m_columns)
           + static_cast<std::size_t>(column - 1);
}

const CellValue& SheetCells::At(int row, int column) const { return m_cells[Index(row, column)]; }

void SheetCells::Set(int row, int column, CellValue value) { m_cells[Index(row, column)] = std::move(value); }

void SheetCells::SetColumnsOnly(int columns)
{
    // With no rows Contains refuses every position, so At and Set throw while Columns still
    // answers.
    m_rows = 0;
    m_columns = columns < 0 ? 0 : columns;
    m_cells.clear();
}
