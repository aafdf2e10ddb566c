/*
 * Draws one cell of a size picker in which the cells from the top left to the selected one light
 * up. TableSelectionOf turns the gallery's flat selected index into a column and a row. Paint puts
 * its own index on the same grid and compares the two.
 */
#include "report/galleries/CGalleryItemTable.h"

#include <QPainter>

TableSelection TableSelectionOf(const RibbonGalleryItemState& state)
{
    const int width = state.itemSize.width();
    const int columns = width > 0 ? state.areaWidth / width : 0;
    const int s = state.selectedIndex;
    if (s <= 0 || columns <= 0)
        return {};
    // With 10 columns, index 23 gives column 22 % 10 + 1 = 3 and row 22 / 10 + 1 = 3.
    return {(s - 1) % columns + 1, (s - 1) / columns + 1};
}

CGalleryItemTable::CGalleryItemTable(int index)
{
    SetId(index);
}

void CGalleryItemTable::Paint(QPainter& painter, const QRect& rect, const RibbonGalleryItemState& state)
{
    const TableSelection selection = TableSelectionOf(state);
    m_column = selection.column;
    m_row = selection.row;
    const int width = state.itemSize.width();
    const int columns = width > 0 ? state.areaWidth / width : 0;
    int ownColumn = 0;
    int ownRow = 0;
    if (columns > 0 && state.index > 0) {
        ownColumn = (state.index - 1) % columns + 1;
        ownRow = (state.index - 1) / columns + 1;
    }
    // With nothing selected m_row is 0, and a cell whose own position stayed 0 would pass the
    // first two tests; the last one keeps it dark.
    const bool lit = ownRow <= m_row && ownColumn <= m_column && m_row > 0;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    // Inclusive bounds; the right and bottom edges stay free as a gap.
    QRect r(QPoint(rect.left(), rect.top()), QPoint(rect.right() - 1, rect.bottom() - 1));
    auto frame = [&painter](const QRect& box, const QColor& c) {
        painter.setPen(c);
        painter.drawRect(box.adjusted(0, 0, -1, -1));
    };
    if (lit) {
        frame(r, QColor(239, 72, 16));
        r.adjust(1, 1, -1, -1);
        frame(r, QColor(255, 226, 148));
    } else {
        r.adjust(1, 1, -1, -1);
        frame(r, QColor(0, 0, 0));
    }
    r.adjust(1, 1, -1, -1);
    painter.fillRect(r, state.palette.color(QPalette::Base));
    painter.restore();
}
