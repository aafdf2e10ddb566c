/*
 * Stretches columns to fill a wider room.
 */
#include "kit/grid/ColumnFit.h"

#include <numeric>

std::vector<int> FitColumnWidths(const std::vector<int>& nominal, int room)
{
    const int total = std::accumulate(nominal.begin(), nominal.end(), 0);
    if (nominal.empty() || total <= 0 || room <= total)
        return {};
    std::vector<int> widths;
    int used = 0;
    for (int width : nominal) {
        widths.push_back(width * room / total);
        used += widths.back();
    }
    // Integer division rounds down: three columns of 10 in a room of 100 get 33 each, and the last
    // becomes 34.
    widths.back() += room - used;
    return widths;
}
