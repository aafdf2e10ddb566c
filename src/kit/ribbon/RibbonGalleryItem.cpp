/*
 * Draws one gallery entry entirely from the state its caller passes in. Paint branches on the
 * label flag: a label becomes a bold caption bar, any other item gets a highlight with its
 * caption, elided to fit, on top. PaintHighlight and TextColor read no item members, so a subclass
 * can combine them with drawing of its own.
 */
#include "kit/ribbon/RibbonGalleryItem.h"

#include <QPainter>

RibbonGalleryItem::RibbonGalleryItem(int id, const QString& caption)
    : m_id(id), m_caption(caption), m_toolTip(caption)
{
}

RibbonGalleryItem::~RibbonGalleryItem() = default;

void RibbonGalleryItem::PaintHighlight(QPainter& painter, const QRect& rect, bool selected,
                                       bool pressed, bool checked)
{
    // An item that is neither hovered, pressed nor checked keeps the background already there.
    if (!selected && !pressed && !checked)
        return;
    QColor fill = pressed ? QColor(251, 140, 60) : checked ? QColor(255, 189, 105)
                                                           : QColor(255, 231, 162);
    // Tested last, so a checked item under the mouse takes this shade whatever was picked above.
    if (checked && selected)
        fill = QColor(254, 164, 83);
    // A one-pixel outline covers one pixel more than its rectangle each way, so a 20 by 20 item
    // passes 19 by 19 and the frame still ends inside it.
    painter.fillRect(rect.adjusted(0, 0, -1, -1), fill);
    painter.setPen(QColor(194, 118, 43));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

QColor RibbonGalleryItem::TextColor(const RibbonGalleryItemState& state)
{
    return state.palette.color(state.enabled ? QPalette::Active : QPalette::Disabled,
                               QPalette::WindowText);
}

void RibbonGalleryItem::Paint(QPainter& painter, const QRect& rect,
                              const RibbonGalleryItemState& state)
{
    painter.save();
    if (m_label) {
        painter.fillRect(rect, QColor(221, 231, 238));
        painter.setPen(QColor(197, 197, 197));
        painter.drawLine(rect.bottomLeft(), rect.bottomRight());
        QFont bold = state.font;
        bold.setBold(true);
        painter.setFont(bold);
        painter.setPen(TextColor(state));
        painter.drawText(rect.adjusted(6, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                         m_caption);
    } else {
        PaintHighlight(painter, rect, state.selected, state.pressed, state.checked);
        painter.setFont(state.font);
        painter.setPen(TextColor(state));
        // The 8 pixels are the 4-pixel margins used below; qMax keeps the width from going
        // negative in a very narrow item.
        const QString text = painter.fontMetrics().elidedText(m_caption, Qt::ElideRight,
                                                              qMax(0, rect.width() - 8));
        painter.drawText(rect.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                         text);
    }
    painter.restore();
}
