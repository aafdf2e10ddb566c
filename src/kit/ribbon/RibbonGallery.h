#pragma once

#include <QAbstractScrollArea>
#include <QPointer>
#include <QRect>

#include <vector>

class QAction;
class RibbonGalleryItem;
class RibbonGalleryItems;

// Shows a set of gallery items: labels span the width, items flow left to
// right in rows. The item under the mouse is the selected item; a click
// executes it: the gallery's action is triggered while Executing() names
// this gallery, so the command's handler can read the choice.
class RibbonGallery : public QAbstractScrollArea
{
    Q_OBJECT

public:
    RibbonGallery(RibbonGalleryItems* items, QAction* action, QWidget* parent = nullptr);
    ~RibbonGallery() override;

    RibbonGalleryItems* Items() const { return m_items; }
    QAction* Action() const { return m_action; }

    void SetShowLabels(bool show);
    bool ShowLabels() const { return m_showLabels; }
    void SetShowScrollBar(bool show);
    void SetPreferredSize(const QSize& size);

    int SelectedIndex() const { return m_selected; }
    void SetSelectedIndex(int index);
    RibbonGalleryItem* SelectedItem() const;

    // Item rectangles in viewport coordinates (scrolling applied); empty for
    // a hidden label or an index out of range.
    QRect ItemRect(int index) const;
    // Executes the item as a click would; false for a label or no item.
    bool ExecuteIndex(int index);

    // The gallery whose item is being executed, or null outside an execution.
    static RibbonGallery* Executing();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void ItemExecuted(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void Relayout();
    int IndexAt(const QPoint& viewportPos) const;

    QPointer<RibbonGalleryItems> m_items;
    QAction* m_action;
    bool m_showLabels = true;
    QSize m_preferred;
    int m_selected = -1;
    bool m_pressed = false;
    std::vector<QRect> m_rects; // content coordinates
    int m_contentHeight = 0;
};
