/*
 * Draws a theme colour set as a row of swatches followed by its name. The theme number is the
 * item's identifier, and the colours are looked up by it at each paint. The highlight goes down
 * first, because the swatches and the text are drawn over it.
 */
#include "report/galleries/CGalleryItemThemeColors.h"

#include "report/galleries/GalleryColors.h"

#include <QPainter>

CGalleryItemThemeColors::CGalleryItemThemeColors(int theme, const QString& name) : RibbonGalleryItem(theme, name) {}

void CGalleryItemThemeColors::Paint(QPainter& painter, const QRect& rect, const RibbonGalleryItemState& state)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    PaintHighlight(painter, rect, state.selected, state.pressed, false);
    const QRect band(QPoint(rect.left() + 2, rect.top() + 2), QPoint(rect.left() + 109, rect.bottom() - 2));
    // The checked mark covers just the band behind the swatches, so the highlight of the whole row
    // is drawn without it.
    if (state.checked && state.enabled)
        PaintHighlight(painter, band, false, false, true);
    QRect square = band.adjusted(2, 2, -2, -2);
    square.setWidth(square.height());
    // Positions 0 and 1 are left out: they are white and black in every set.
    for (int position : {3, 2, 4, 5, 6, 7, 8, 9}) {
        painter.fillRect(square, ToQColor(ThemeColor(Id(), position)));
        painter.setPen(QColor(134, 134, 134));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(square.adjusted(0, 0, -1, -1));
        square.translate(square.width() + 1, 0);
    }
    painter.setFont(state.font);
    painter.setPen(TextColor(state));
    const QRect text(QPoint(rect.left() + 120, rect.top()), rect.bottomRight());
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(Caption(), Qt::ElideRight, text.width()));
    painter.restore();
}
