#pragma once

#include <QHeaderView>

class GridControl;
class QPainter;

// A heading of the printable grid that draws every fixed cell of a section
// on its own: beside each other across the fixed columns (the vertical
// heading), above each other down the fixed rows (the horizontal one). The
// vertical heading also draws the corner, the cells where the fixed rows
// and columns meet, in a widget its grid places over the table's corner.
class GridFixedHeader : public QHeaderView
{
public:
    GridFixedHeader(Qt::Orientation orientation, GridControl& grid);

    // The corner widget of the vertical heading; null for the horizontal one.
    QWidget* Corner() const { return m_corner; }
    // The corner over the rect the headings leave free (grid coordinates),
    // shown only where the grid has fixed rows and fixed columns.
    void PlaceCorner(const QRect& rect);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One fixed cell of the grid as a heading section in rect.
    void PaintCell(QPainter& painter, const QRect& rect, int row, int column) const;

    GridControl& m_grid;
    QWidget* m_corner = nullptr;
};
