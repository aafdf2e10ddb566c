/*
 * Lays items out in wrapped rows, scrolls them and runs the chosen one. Relayout fills m_rects
 * with one rectangle per item, and painting, hit testing and tooltips go through ItemRect, so
 * Relayout has to run again after a change of the set, the labels or the width. Hovering moves the
 * selection, and releasing the left button hands the item to ExecuteIndex. That tells listeners
 * first, then triggers the action, then closes the menus around the gallery.
 */
#include "kit/ribbon/RibbonGallery.h"

#include "kit/ribbon/RibbonGalleryItem.h"
#include "kit/ribbon/RibbonGalleryItems.h"

#include <QAction>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

namespace {
// Set while ExecuteIndex runs its listeners and action, so a command handler can ask Executing
// which gallery called it; null otherwise.
RibbonGallery* g_executing = nullptr;
}

RibbonGallery::RibbonGallery(RibbonGalleryItems* items, QAction* action, QWidget* parent)
    : QAbstractScrollArea(parent), m_items(items), m_action(action)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Moves must arrive without a button held, as hovering selects.
    viewport()->setMouseTracking(true);
    setMouseTracking(true);
    viewport()->setBackgroundRole(QPalette::Base);
    if (m_items)
        connect(m_items, &RibbonGalleryItems::Changed, this, [this] {
            if (m_items && m_selected >= m_items->Count())
                m_selected = -1;
            Relayout();
            viewport()->update();
        });
    Relayout();
}

RibbonGallery::~RibbonGallery()
{
    // Keeps Executing from returning a gallery that is gone.
    if (g_executing == this)
        g_executing = nullptr;
}

void RibbonGallery::SetShowLabels(bool show)
{
    m_showLabels = show;
    Relayout();
    viewport()->update();
}

void RibbonGallery::SetShowScrollBar(bool show)
{
    setVerticalScrollBarPolicy(show ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    Relayout();
}

void RibbonGallery::SetPreferredSize(const QSize& size)
{
    m_preferred = size;
    setMinimumSize(size);
    resize(size);
    updateGeometry();
}

QSize RibbonGallery::sizeHint() const
{
    return m_preferred.isValid() ? m_preferred : QSize(200, 120);
}

QSize RibbonGallery::minimumSizeHint() const
{
    return m_preferred.isValid() ? m_preferred : QSize(40, 20);
}

void RibbonGallery::SetSelectedIndex(int index)
{
    if (!m_items || index < 0 || index >= m_items->Count())
        index = -1;
    // Labels are headings and can't be selected; they count as no item.
    if (index >= 0 && m_items->At(index)->IsLabel())
        index = -1;
    if (index == m_selected)
        return;
    m_selected = index;
    viewport()->update();
}

RibbonGalleryItem* RibbonGallery::SelectedItem() const
{
    return m_items ? m_items->At(m_selected) : nullptr;
}

void RibbonGallery::Relayout()
{
    m_rects.clear();
    m_contentHeight = 0;
    if (!m_items)
        return;
    const int width = qMax(1, viewport()->width());
    const QSize itemSize = m_items->ItemSize();
    const int labelHeight = fontMetrics().height() + 6;
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    auto newRow = [&] {
        y += rowHeight;
        x = 0;
        rowHeight = 0;
    };
    for (int i = 0; i < m_items->Count(); ++i) {
        const RibbonGalleryItem* item = m_items->At(i);
        if (item->IsLabel()) {
            if (!m_showLabels) {
                // A hidden label still gets an empty rectangle, so that m_rects keeps the same
                // indexes as the item set. It does not break the row.
                m_rects.emplace_back();
                continue;
            }
            if (x > 0)
                newRow();
            m_rects.emplace_back(0, y, width, labelHeight);
            rowHeight = labelHeight;
            newRow();
            continue;
        }
        QSize size = item->OwnSize().isValid() ? item->OwnSize() : itemSize;
        // A width of 0 or less means the full width of the viewport.
        if (size.width() <= 0)
            size.setWidth(width);
        // In a viewport 100 wide, items of 40 by 20 land at x 0 and 40; the third would end at
        // 120, so it starts a row at y 20. The x > 0 test gives an item wider than the viewport
        // its own row without an empty one above it.
        if (x > 0 && x + size.width() > width)
            newRow();
        m_rects.emplace_back(x, y, size.width(), size.height());
        x += size.width();
        rowHeight = qMax(rowHeight, size.height());
    }
    m_contentHeight = y + rowHeight;
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(qMax(1, itemSize.height()));
    // Set last, because a new range can show or hide the scroll bar, which resizes the viewport
    // and runs Relayout again from resizeEvent.
    verticalScrollBar()->setRange(0, qMax(0, m_contentHeight - viewport()->height()));
}

QRect RibbonGallery::ItemRect(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_rects.size()))
        return {};
    // m_rects holds content coordinates; scrolled by 10, a row at y 20 is found at 10.
    return m_rects[static_cast<std::size_t>(index)].translated(0, -verticalScrollBar()->value());
}

int RibbonGallery::IndexAt(const QPoint& pos) const
{
    for (int i = 0; i < static_cast<int>(m_rects.size()); ++i) {
        const QRect r = ItemRect(i);
        if (!r.isEmpty() && r.contains(pos))
            return i;
    }
    return -1;
}

bool RibbonGallery::ExecuteIndex(int index)
{
    if (!m_items || index < 0 || index >= m_items->Count() || m_items->At(index)->IsLabel())
        return false;
    SetSelectedIndex(index);
    // The handler may rebuild the set; nothing of it is read afterwards.
    RibbonGallery* previous = g_executing;
    // The previous value is put back afterwards, so a handler that executes an item of another
    // gallery leaves Executing right for this one.
    g_executing = this;
    emit ItemExecuted(index);
    if (m_action)
        m_action->trigger();
    g_executing = previous;
    // A gallery in a popup closes it, as a chosen menu entry would.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* menu = qobject_cast<QMenu*>(w)) {
            menu->close();
            // Outer menus of a nested popup close too.
            for (QWidget* up = menu->parentWidget(); up; up = up->parentWidget())
                if (auto* outer = qobject_cast<QMenu*>(up))
                    outer->close();
            break;
        }
    return true;
}

RibbonGallery* RibbonGallery::Executing()
{
    return g_executing;
}

void RibbonGallery::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Base));
    if (!m_items)
        return;
    // One state serves the whole pass; the loop sets just the fields that differ by item.
    RibbonGalleryItemState state;
    state.enabled = isEnabled();
    state.selectedIndex = m_selected;
    state.areaWidth = viewport()->width();
    state.itemSize = m_items->ItemSize();
    state.palette = palette();
    state.font = font();
    const std::optional<int> checked = m_items->CheckedId();
    for (int i = 0; i < m_items->Count() && i < static_cast<int>(m_rects.size()); ++i) {
        const QRect r = ItemRect(i);
        if (r.isEmpty() || !r.intersects(viewport()->rect()))
            continue;
        RibbonGalleryItem* item = m_items->At(i);
        state.index = i;
        state.selected = (i == m_selected);
        state.pressed = state.selected && m_pressed;
        // Checked compares ids, not positions, and is independent of the hover selection.
        state.checked = !item->IsLabel() && checked && *checked == item->Id();
        // Each item starts from the same painter state, whatever clip or pen the one before it
        // set.
        painter.save();
        if (m_items->ClipItems())
            painter.setClipRect(r);
        item->Paint(painter, r, state);
        painter.restore();
    }
}

void RibbonGallery::mouseMoveEvent(QMouseEvent* event)
{
    SetSelectedIndex(IndexAt(event->position().toPoint()));
    QAbstractScrollArea::mouseMoveEvent(event);
}

void RibbonGallery::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        SetSelectedIndex(IndexAt(event->position().toPoint()));
        viewport()->update();
        event->accept();
        return;
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void RibbonGallery::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_pressed) {
        // Cleared before ExecuteIndex, whose handlers may close the popup or rebuild the set.
        m_pressed = false;
        // The item under the release counts, not the one pressed; a release on a gap or a label
        // executes nothing.
        const int index = IndexAt(event->position().toPoint());
        viewport()->update();
        event->accept();
        if (index >= 0)
            ExecuteIndex(index);
        return;
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void RibbonGallery::leaveEvent(QEvent* event)
{
    m_pressed = false;
    SetSelectedIndex(-1);
    QAbstractScrollArea::leaveEvent(event);
}

void RibbonGallery::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    Relayout();
}

bool RibbonGallery::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && m_items) {
        auto* help = static_cast<QHelpEvent*>(event);
        const RibbonGalleryItem* item = m_items->At(IndexAt(help->pos()));
        if (item && !item->ToolTip().isEmpty())
            QToolTip::showText(help->globalPos(), item->ToolTip(), viewport());
        else
            QToolTip::hideText();
        return true;
    }
    // The viewport has its own Leave, for example when the pointer moves onto the scroll bar;
    // leaveEvent handles the gallery's.
    if (event->type() == QEvent::Leave) {
        m_pressed = false;
        SetSelectedIndex(-1);
    }
    return QAbstractScrollArea::viewportEvent(event);
}
