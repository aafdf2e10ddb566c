#pragma once

#include <QColor>
#include <QString>

#include <optional>

class QWidget;

// Text formats of the printable grid's cells (the Windows DrawText flags
// the views pass).
constexpr unsigned DT_LEFT = 0x0;
constexpr unsigned DT_CENTER = 0x1;
constexpr unsigned DT_RIGHT = 0x2;
constexpr unsigned DT_VCENTER = 0x4;
constexpr unsigned DT_SINGLELINE = 0x20;
constexpr unsigned DT_NOPREFIX = 0x800;
constexpr unsigned DT_END_ELLIPSIS = 0x8000;

// One cell of the printable grid: its text and looks, and the editor that
// edits it in place.
class GridCell
{
public:
    GridCell() = default;
    GridCell(const GridCell&) = delete;
    GridCell& operator=(const GridCell&) = delete;
    virtual ~GridCell() = default;

    // The editor for an edit of this cell; the grid shows it over the cell
    // with the cell's text and deletes it when the edit ends.
    virtual QWidget* CreateEditor(QWidget* parent);
    // The format's horizontal alignment, centred vertically.
    Qt::Alignment Alignment() const;

    QString text;
    unsigned format = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
    std::optional<QColor> textColor;
    std::optional<QColor> backgroundColor;
    bool bold = false;
};
