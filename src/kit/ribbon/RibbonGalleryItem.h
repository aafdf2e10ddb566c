#pragma once

#include <QFont>
#include <QPalette>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVariant>

class QPainter;

// What a gallery tells an item when it asks it to paint itself.
struct RibbonGalleryItemState
{
    bool enabled = true;
    bool selected = false; // under the mouse (the gallery's selected item)
    bool pressed = false;
    bool checked = false;
    int index = -1;         // this item's index in its set
    int selectedIndex = -1; // the gallery's selected item, -1 for none
    int areaWidth = 0;      // width of the gallery's item area
    QSize itemSize;         // the set's item size (0 width: the full width)
    QPalette palette;
    QFont font;
};

// One entry of a gallery: an identifier (what the gallery reports when the
// item is executed), a caption, a tool tip, free data and, when it differs
// from its set's, its own size. Labels span the gallery's width and cannot
// be chosen. Subclasses draw themselves.
class RibbonGalleryItem
{
public:
    RibbonGalleryItem() = default;
    RibbonGalleryItem(int id, const QString& caption);
    RibbonGalleryItem(const RibbonGalleryItem&) = delete;
    RibbonGalleryItem& operator=(const RibbonGalleryItem&) = delete;
    virtual ~RibbonGalleryItem();

    int Id() const { return m_id; }
    void SetId(int id) { m_id = id; }
    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption) { m_caption = caption; }
    QString ToolTip() const { return m_toolTip; }
    void SetToolTip(const QString& toolTip) { m_toolTip = toolTip; }
    bool IsLabel() const { return m_label; }
    void SetLabel(bool label) { m_label = label; }
    QVariant Data() const { return m_data; }
    void SetData(const QVariant& data) { m_data = data; }
    // Invalid: the set's item size.
    QSize OwnSize() const { return m_size; }
    void SetOwnSize(const QSize& size) { m_size = size; }

    // The base look: a label is a caption bar; an item a highlighted
    // background when selected or checked, with its caption.
    virtual void Paint(QPainter& painter, const QRect& rect, const RibbonGalleryItemState& state);

protected:
    // Shared by the subclasses that draw the kit's own backgrounds.
    static void PaintHighlight(QPainter& painter, const QRect& rect, bool selected, bool pressed,
                               bool checked);
    static QColor TextColor(const RibbonGalleryItemState& state);

private:
    int m_id = 0;
    QString m_caption;
    QString m_toolTip;
    bool m_label = false;
    QVariant m_data;
    QSize m_size;
};
