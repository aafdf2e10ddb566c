/*
 * Holds two rows of per-column counters in one vector, numbers first and texts after them.
 */
#include "modelfile/import/TypeCounts.h"

#include <stdexcept>

void TypeCounts::Reset(int columns)
{
    m_columns = columns < 0 ? 0 : columns;
    m_counts.assign(2 * static_cast<std::size_t>(m_columns), 0);
}

int& TypeCounts::At(int kind, int column)
{
    if (kind < 0 || kind > 1 || column < 0 || column >= m_columns)
        throw std::out_of_range("type count outside the table");
    // With 5 columns, the text count of column 2 lies at 1 * 5 + 2 = 7.
    return m_counts[static_cast<std::size_t>(kind) * static_cast<std::size_t>(m_columns)
                    + static_cast<std::size_t>(column)];
}

int TypeCounts::At(int kind, int column) const { return const_cast<TypeCounts*>(this)->At(kind, column); }
