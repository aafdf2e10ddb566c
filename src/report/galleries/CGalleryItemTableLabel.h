#pragma once

#include "kit/ribbon/RibbonGalleryItem.h"

// The head of the insert-table gallery: "Tabela <rows>x<columns>" for the
// cell under the mouse, "Inserir Tabela" otherwise. The report view reads
// the chosen size from it.
class CGalleryItemTableLabel : public RibbonGalleryItem
{
public:
    CGalleryItemTableLabel();

    int SelectedColumn() const { return m_column; }
    int SelectedRow() const { return m_row; }

    void Paint(QPainter& painter, const QRect& rect, const RibbonGalleryItemState& state) override;

private:
    int m_column = 0;
    int m_row = 0;
};
