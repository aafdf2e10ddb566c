/*
 * Draws the grid's fixed rows and columns as heading sections, with text, colours and alignment
 * taken from the grid's cells. Sections arrive through paintSection; the block where fixed rows
 * and columns cross belongs to no section, so a separate widget covers it and is painted through
 * eventFilter. Both routes end in PaintCell, which takes grid coordinates that count the fixed
 * cells.
 */
#include "kit/grid/GridFixedHeader.h"

#include "kit/grid/GridControl.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionHeader>

GridFixedHeader::GridFixedHeader(Qt::Orientation orientation, GridControl& grid)
    : QHeaderView(orientation, &grid), m_grid(grid)
{
    // The grid is the corner's parent and so deletes it. The event filter lets this heading paint
    // a plain QWidget without a subclass for it.
    if (orientation == Qt::Vertical) {
        m_corner = new QWidget(&grid);
        m_corner->setObjectName(QStringLiteral("fixedCorner"));
        m_corner->installEventFilter(this);
        m_corner->hide();
    }
}

void GridFixedHeader::PlaceCorner(const QRect& rect)
{
    if (!m_corner)
        return;
    const bool shown = m_grid.GetFixedRowCount() > 0 && m_grid.GetFixedColumnCount() > 0 && !rect.isEmpty();
    m_corner->setGeometry(rect);
    m_corner->setVisible(shown);
    if (shown)
        m_corner->raise();
}

void GridFixedHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    const bool vertical = orientation() == Qt::Vertical;
    const int fixed = vertical ? m_grid.GetFixedColumnCount() : m_grid.GetFixedRowCount();
    if (fixed == 0) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    // The last cell takes what is left, so the section is covered whole.
    int start = vertical ? rect.left() : rect.top();
    for (int i = 0; i < fixed; ++i) {
        // With fixed columns 40 and 60 wide in a section from 0 to 99, the cells cover 0 to 39 and
        // 40 to 99. The + 1 is needed because QRect::right() is the last pixel inside, not the
        // edge past it.
        const int end = i + 1 < fixed ? start + (vertical ? m_grid.GetColumnWidth(i) : m_grid.GetRowHeight(i))
                                      : (vertical ? rect.right() + 1 : rect.bottom() + 1);
        const QRect cell = vertical ? QRect(start, rect.top(), end - start, rect.height())
                                    : QRect(rect.left(), start, rect.width(), end - start);
        // Sections leave out the fixed rows and columns, so their count is added: with 2 fixed
        // rows, section 0 is grid row 2.
        if (vertical)
            PaintCell(*painter, cell, logicalIndex + m_grid.GetFixedRowCount(), i);
        else
            PaintCell(*painter, cell, i, logicalIndex + m_grid.GetFixedColumnCount());
        start = end;
    }
}

void GridFixedHeader::PaintCell(QPainter& painter, const QRect& rect, int row, int column) const
{
    const GridCell* cell = m_grid.GetCell(row, column);
    if (!cell || rect.width() <= 0 || rect.height() <= 0)
        return;
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.text = cell->text;
    option.textAlignment = cell->Alignment();
    option.position = QStyleOptionHeader::Middle;
    if (cell->backgroundColor) {
        // Both roles are set because styles differ in which one fills a heading.
        option.palette.setColor(QPalette::Button, *cell->backgroundColor);
        option.palette.setColor(QPalette::Window, *cell->backgroundColor);
    }
    if (cell->textColor)
        option.palette.setColor(QPalette::ButtonText, *cell->textColor);
    painter.save();
    painter.setFont(font());
    // The clip keeps a long text out of the neighbouring cell; restore() lifts it before the next
    // cell is drawn.
    painter.setClipRect(rect);
    style()->drawControl(QStyle::CE_Header, &option, &painter, this);
    painter.restore();
}

bool GridFixedHeader::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_corner || event->type() != QEvent::Paint)
        return QHeaderView::eventFilter(watched, event);
    QPainter painter(m_corner);
    // The step adds the height of row r before r moves on, so top is where the next row begins.
    for (int r = 0, top = 0; r < m_grid.GetFixedRowCount(); top += m_grid.GetRowHeight(r), ++r) {
        const bool last = r + 1 == m_grid.GetFixedRowCount();
        const int height = last ? m_corner->height() - top : m_grid.GetRowHeight(r);
        for (int c = 0, left = 0; c < m_grid.GetFixedColumnCount(); left += m_grid.GetColumnWidth(c), ++c) {
            const int width = c + 1 == m_grid.GetFixedColumnCount() ? m_corner->width() - left
                                                                    : m_grid.GetColumnWidth(c);
            PaintCell(painter, QRect(left, top, width, height), r, c);
        }
    }
    // True ends the event here, so the widget's own paint handling does not run.
    return true;
}
