#pragma once

class CBCGPGridItemEx;

// What a grid cell needs of the model that holds it: the cell at a row and
// column, to find the main cell of a merged range.
class GridItemSource
{
public:
    virtual ~GridItemSource() = default;
    // Null when there is no such row or cell.
    virtual CBCGPGridItemEx* GridItemAt(int row, int column) const = 0;
};
