/*
 * Draws a theme font set as a framed sample with a capital in the heading font and a small letter
 * in the body font, and beside it the two font names, each in its own face. Both fonts are looked
 * up by the theme number held as identifier. The painter carries one font at a time, so the letter
 * and the name of the heading font are finished before the body font is set.
 */
#include "report/galleries/CGalleryItemThemeFonts.h"

#include "report/galleries/GalleryColors.h"

#include <QPainter>

CGalleryItemThemeFonts::CGalleryItemThemeFonts(int theme, const QString& name) : RibbonGalleryItem(theme, name) {}

void CGalleryItemThemeFonts::Paint(QPainter& painter, const QRect& rect, const RibbonGalleryItemState& state)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    PaintHighlight(painter, rect, state.selected, state.pressed, state.checked);
    // The corners are inclusive, so the box is 43 pixels wide; three one-pixel frames leave 37 for
    // the fill.
    QRect box(QPoint(rect.left() + 6, rect.top() + 6), QPoint(rect.left() + 48, rect.bottom() - 6));
    auto frame = [&painter](const QRect& r, const QColor& c) {
        painter.setPen(c);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r.adjusted(0, 0, -1, -1));
    };
    frame(box, QColor(97, 108, 129));
    box.adjust(1, 1, -1, -1);
    frame(box, QColor(255, 255, 255));
    box.adjust(1, 1, -1, -1);
    frame(box, QColor(195, 200, 213));
    box.adjust(1, 1, -1, -1);
    painter.fillRect(box, QColor(243, 243, 244));

    painter.setPen(QColor(0, 0, 0));
    QFont heading(ThemeHeadingFont(Id()));
    heading.setPointSizeF(13.0);
    painter.setFont(heading);
    painter.drawText(box.adjusted(5, 0, 0, -5), Qt::AlignBottom | Qt::AlignLeft | Qt::TextSingleLine,
                     QStringLiteral("A"));
    painter.drawText(QRect(QPoint(rect.left() + 70, rect.top() + 17), rect.bottomRight()),
                     Qt::AlignTop | Qt::AlignLeft | Qt::TextSingleLine, ThemeHeadingFont(Id()));
    QFont body(ThemeBodyFont(Id()));
    body.setPointSizeF(12.0);
    painter.setFont(body);
    // Same bottom edge as the "A", 15 pixels further right.
    painter.drawText(box.adjusted(20, 0, 0, -5), Qt::AlignBottom | Qt::AlignLeft | Qt::TextSingleLine,
                     QStringLiteral("a"));
    painter.drawText(QRect(QPoint(rect.left() + 70, rect.top() + 37), rect.bottomRight()),
                     Qt::AlignTop | Qt::AlignLeft | Qt::TextSingleLine, ThemeBodyFont(Id()));
    painter.restore();
}
