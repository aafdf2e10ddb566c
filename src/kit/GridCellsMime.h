#pragma once

#include <vector>

class CBCGPGridItemEx;
class QMimeData;

// Cells moved or copied between the program's grids: our own payload (each
// cell's value with its type, user data and flags) beside tab-separated
// text for other programs.
class GridCellsMime
{
public:
    static constexpr const char* kMimeType = "application/x-ameldo-grid-cells";

    // Rows of cells; a null cell travels as an empty one.
    static QMimeData* Encode(const std::vector<std::vector<const CBCGPGridItemEx*>>& rows);
    // Reads the payload into the target cells, row by row; cells beyond the
    // payload stay as they are. Nothing changes when the payload is absent
    // or damaged (then false) or in test mode.
    static bool Decode(const QMimeData& mime, const std::vector<std::vector<CBCGPGridItemEx*>>& targets,
                       bool testMode = false);
};
