/*
 * Shows a font family's name in that font at 15 points, with the name held as caption, tool tip
 * and item data alike.
 */
#include "report/galleries/CGalleryItemFontFace.h"

#include <QPainter>

CGalleryItemFontFace::CGalleryItemFontFace(const QString& faceName)
{
    SetCaption(faceName);
    SetToolTip(faceName);
    SetData(faceName);
}

void CGalleryItemFontFace::Paint(QPainter& painter, const QRect& rect, const RibbonGalleryItemState& state)
{
    painter.save();
    PaintHighlight(painter, rect, state.selected, false, state.checked);
    QFont font(Caption());
    font.setPointSizeF(15.0);
    // Set before the text is elided, since fontMetrics() measures with the painter's current font.
    painter.setFont(font);
    painter.setPen(TextColor(state));
    const QRect text = rect.adjusted(4, 0, 0, 0);
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(Caption(), Qt::ElideRight, text.width()));
    painter.restore();
}
