/*
 * Describes one result column as plain values that the grid's owner sets and reads back. Nothing
 * here checks a value or tells a view of a change, so code that alters a column must refresh what
 * shows it.
 */
#pragma once

#include <QString>
#include <Qt>

// One column of a result grid: which item of each record it shows and how.
class GridColumn
{
public:
    // The item index, auto-size flag and header icon are fixed here, as they have no setters;
    // caption, width, sortable and visible can change later.
    GridColumn(int itemIndex, const QString& caption, int width, bool autoSize = true,
               int headerIcon = -1, bool sortable = true, bool visible = true)
        : m_itemIndex(itemIndex), m_caption(caption), m_width(width), m_autoSize(autoSize),
          m_headerIcon(headerIcon), m_sortable(sortable), m_visible(visible)
    {
    }

    int GetItemIndex() const { return m_itemIndex; }
    QString GetCaption() const { return m_caption; }
    void SetCaption(const QString& caption) { m_caption = caption; }
    int GetWidth() const { return m_width; }
    void SetWidth(int width) { m_width = width; }
    bool IsAutoSize() const { return m_autoSize; }
    int GetHeaderIcon() const { return m_headerIcon; }
    bool IsSortable() const { return m_sortable; }
    void SetSortable(bool sortable) { m_sortable = sortable; }
    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }

    // Both the heading and the cells.
    void SetAlignment(Qt::Alignment alignment)
    {
        // This overwrites an earlier heading alignment. For a heading that differs from its cells,
        // call SetHeaderAlignment after SetAlignment, not before.
        m_headerAlignment = alignment;
        m_alignment = alignment;
    }
    void SetHeaderAlignment(Qt::Alignment alignment) { m_headerAlignment = alignment; }
    Qt::Alignment GetAlignment() const { return m_alignment; }
    Qt::Alignment GetHeaderAlignment() const { return m_headerAlignment; }

private:
    int m_itemIndex;
    QString m_caption;
    int m_width;
    bool m_autoSize;
    int m_headerIcon;
    bool m_sortable;
    bool m_visible;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    Qt::Alignment m_headerAlignment = Qt::AlignLeft;
};
