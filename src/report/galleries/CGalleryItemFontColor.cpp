/*
 * Draws a colour swatch for the colour galleries. Both constructors store the colour as the item's
 * identifier, and Paint reads it back through Color(), so no second copy can disagree with it. The
 * margin flags set the item's own height in the captioned form and, in Paint, where the fill
 * starts and ends and which edges get a line.
 */
#include "report/galleries/CGalleryItemFontColor.h"

#include <QPainter>

CGalleryItemFontColor::CGalleryItemFontColor(ColorRef color, int toolTipStringId)
    : m_top(true), m_bottom(true)
{
    SetId(static_cast<int>(color));
    SetToolTip(HighlightColorName(toolTipStringId));
}

CGalleryItemFontColor::CGalleryItemFontColor(ColorRef color, const QString& text, bool topMargin,
                                             bool bottomMargin)
    : m_top(topMargin), m_bottom(bottomMargin)
{
    SetId(static_cast<int>(color));
    SetCaption(text);
    SetToolTip(text);
    // Both margins give 13 + 2 + 2 = 17, a square; without them the fill takes the full height, so
    // stacked swatches touch.
    SetOwnSize(QSize(17, 13 + (topMargin ? 2 : 0) + (bottomMargin ? 2 : 0)));
}

void CGalleryItemFontColor::Paint(QPainter& painter, const QRect& rect, const RibbonGalleryItemState& state)
{
    // Inclusive pixel bounds, as the swatch frames are drawn pixel by pixel.
    int left = rect.left() + 2;
    int right = rect.right() - 2;
    int top = rect.top() + (m_top ? 2 : 0);
    int bottom = rect.bottom() - (m_bottom ? 2 : 0);
    if (right < left || bottom < top)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRect(QPoint(left, top), QPoint(right, bottom)), ToQColor(Color()));
    auto frame = [&painter](int l, int t, int r, int b, const QColor& c) {
        painter.setPen(c);
        painter.setBrush(Qt::NoBrush);
        // With a one-pixel pen drawRect reaches one pixel past the rectangle's width and height;
        // the adjustment keeps the frame inside r and b.
        painter.drawRect(QRect(QPoint(l, t), QPoint(r, b)).adjusted(0, 0, -1, -1));
    };
    if (state.selected || state.checked) {
        // Selected wins over checked when both are set.
        frame(left, top, right, bottom, state.selected ? QColor(242, 148, 54) : QColor(239, 72, 16));
        frame(left + 1, top + 1, right - 1, bottom - 1, QColor(255, 226, 148));
    } else {
        painter.setPen(QColor(197, 197, 197));
        if (m_top)
            painter.drawLine(left, top, right, top);
        painter.drawLine(left, top, left, bottom);
        painter.drawLine(right, top, right, bottom);
        if (m_bottom)
            painter.drawLine(left, bottom, right, bottom);
    }
    painter.restore();
}
