#pragma once

#include <vector>

// Widths that share room in proportion to the nominal widths, the last
// column taking what rounding leaves. Empty when the room is not wider than
// the nominal widths together: they stay, with a scroll bar.
std::vector<int> FitColumnWidths(const std::vector<int>& nominal, int room);
