#pragma once

#include "kit/ribbon/RibbonGalleryItem.h"

// Row and column of the table gallery's selected cell (1-based; 0 when no
// cell is selected), worked out from the selected index and the columns the
// gallery's width holds. Index 0 is the gallery's label.
struct TableSelection
{
    int column = 0;
    int row = 0;
};
TableSelection TableSelectionOf(const RibbonGalleryItemState& state);

// A cell of the insert-table gallery; cells up to the selected one's row and
// column light up.
class CGalleryItemTable : public RibbonGalleryItem
{
public:
    explicit CGalleryItemTable(int index);

    int SelectedColumn() const { return m_column; }
    int SelectedRow() const { return m_row; }

    void Paint(QPainter& painter, const QRect& rect, const RibbonGalleryItemState& state) override;

private:
    int m_column = 0;
    int m_row = 0;
};
