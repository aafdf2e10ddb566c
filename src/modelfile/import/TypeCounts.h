#pragma once

#include <vector>

// Per grid column, how many cells hold numbers (row 0) and how many hold
// text (row 1). Columns are 0-based like the grid's.
class TypeCounts {
public:
    static constexpr int kNumeric = 0;
    static constexpr int kText = 1;

    bool Empty() const { return m_columns == 0; }
    int Columns() const { return m_columns; }
    // Sized to 2 × columns and zeroed.
    void Reset(int columns);

    // Out of range: std::out_of_range.
    int& At(int kind, int column);
    int At(int kind, int column) const;

    // A column becomes numeric unless its texts outnumber its numbers.
    bool IsNumeric(int column) const { return At(kNumeric, column) >= At(kText, column); }

private:
    int m_columns = 0;
    std::vector<int> m_counts;
};
