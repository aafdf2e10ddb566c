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
    // The same sum with every record read in the largest way its length
    // allows: a record of 12 or 13 bytes is short for BIFF8 and long for
    // BIFF5, and a reader may take it either way. Above gridCells, the file
    // does not say how large its sheets are.
    std::uint64_t largestCells = 0;
    // The cells the sheets' records hold (numbers, texts, formulas, blanks,
    // each cell of a multiple-cell record). A grid claimed far beyond them is
    // no sheet's size: freexl would still allocate all of it.
    std::uint64_t heldCells = 0;
};

// Reads the claims from the bytes of an OLE2 file (its "Workbook" or "Book"
// stream). Empty when the container cannot be followed: freexl then judges the
// file, inside the helper's limits.
std::optional<BiffClaims> ReadBiffClaims(std::string_view file);

} // namespace sheetio
