#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace sheetio {

// What a legacy workbook declares before any cell is read: its sheets
// (BOUNDSHEET records) and the grids their DIMENSIONS records claim. freexl
// allocates a cell slot for every position of a claimed grid as it opens the
// file, so the claims are checked against the cell budget first.
struct BiffClaims {
    std::uint64_t sheets = 0;
    std::uint64_t gridCells = 0; // sum over the sheets of last row × last column
};

// Reads the claims from the bytes of an OLE2 file (its "Workbook" or "Book"
// stream). Empty when the container cannot be followed: freexl then judges the
// file, inside the helper's limits.
std::optional<BiffClaims> ReadBiffClaims(std::string_view file);

} // namespace sheetio
