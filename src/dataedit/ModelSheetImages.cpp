/*
 * Paints the sheet's pictures with QPainter at run time, so no image resources are needed. Each
 * Draw function assumes a 48 x 48 transparent canvas and fixed coordinates on it;
 * ModelSheetHeaderImage prepares that canvas and picks the function. The side picture has its own
 * size and reuses the emblem at its top.
 */
#include "dataedit/ModelSheetImages.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// The coordinates in the Draw functions are written for this size and do not scale with it.
constexpr int kSize = 48;
const QColor kInk(0x1f, 0x4e, 0x79);
const QColor kAccent(0x4f, 0x9d, 0xd9);

QPixmap Blank(int width, int height)
{
    QPixmap pixmap(width, height);
    // A new pixmap's content is undefined until filled; transparency lets the page background show
    // around the shapes.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void DrawEmblem(QPainter& p)
{
    p.setPen(QPen(kInk, 3));
    p.setBrush(kAccent);
    // The 3-wide pen reaches 1.5 beyond the circle, from 2.5 to 45.5, so the outline stays inside
    // the 48 pixels.
    p.drawEllipse(QRectF(4, 4, 40, 40));
    // A rising line of points: a fitted trend over observations.
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(13, 33), QPointF(35, 15));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    for (const QPointF& c : {QPointF(15, 26), QPointF(22, 27), QPointF(27, 18), QPointF(33, 22)})
        p.drawEllipse(c, 2.5, 2.5);
}

void DrawPlus(QPainter& p)
{
    p.setPen(QPen(kInk, 2));
    p.setBrush(QColor(0x3c, 0xa0, 0x4a));
    QPainterPath plus;
    plus.addRect(19, 6, 10, 36);
    plus.addRect(6, 19, 36, 10);
    // simplified() merges the two crossing bars into one outline; without it the pen would also
    // draw the edges inside the crossing.
    p.drawPath(plus.simplified());
}

void DrawBinoculars(QPainter& p)
{
    p.setPen(QPen(kInk, 2));
    p.setBrush(QColor(0x44, 0x44, 0x44));
    p.drawRoundedRect(QRectF(8, 10, 12, 20), 3, 3);
    p.drawRoundedRect(QRectF(28, 10, 12, 20), 3, 3);
    p.drawRect(QRectF(19, 16, 10, 8));
    p.setBrush(kAccent);
    // The lenses come after the barrels because they overlap: the barrels end at 30, the lenses
    // begin at 26 and cover their lower ends.
    p.drawEllipse(QRectF(4, 26, 18, 18));
    p.drawEllipse(QRectF(26, 26, 18, 18));
}

void DrawPadlock(QPainter& p)
{
    p.setPen(QPen(QColor(0x70, 0x70, 0x70), 5));
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree, counted anticlockwise from three o'clock, so this is
    // the upper half of the ellipse. It ends at height 18 (5 + 13), where the two straight legs
    // start.
    p.drawArc(QRectF(13, 5, 22, 26), 0, 180 * 16);
    p.drawLine(QPointF(13, 18), QPointF(13, 22));
    p.drawLine(QPointF(35, 18), QPointF(35, 22));
    p.setPen(QPen(kInk, 2));
    p.setBrush(QColor(0xe0, 0xa8, 0x20));
    // Drawn after the shackle, so that the body, starting at 21, hides the ends of the legs at 22.
    p.drawRoundedRect(QRectF(8, 21, 32, 23), 3, 3);
    p.setBrush(kInk);
    p.drawEllipse(QRectF(21, 28, 6, 6));
    p.drawRect(QRectF(23, 33, 2, 6));
}

}  // namespace

QPixmap ModelSheetHeaderImage(int index)
{
    QPixmap pixmap = Blank(kSize, kSize);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (index) {
    case 1:
        DrawPlus(p);
        break;
    case 2:
        DrawBinoculars(p);
        break;
    case 3:
        DrawPadlock(p);
        break;
    default:
        DrawEmblem(p);
        break;
    }
    return pixmap;
}

QPixmap ModelSheetSidePicture()
{
    constexpr int width = 96;
    constexpr int height = 260;
    QPixmap pixmap = Blank(width, height);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, height);
    fill.setColorAt(0, kAccent);
    fill.setColorAt(1, kInk);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0, 0, width, height), 6, 6);
    // Houses of a street, the things the models value.
    p.setBrush(QColor(255, 255, 255, 200));
    for (int i = 0; i < 3; ++i) {
        // The roofs start at 60, 124 and 188; the last house ends at 188 + 46 = 234, inside the
        // height of 260.
        const qreal top = 60 + i * 64;
        QPainterPath house;
        house.moveTo(24, top + 22);
        house.lineTo(48, top);
        house.lineTo(72, top + 22);
        house.lineTo(66, top + 22);
        house.lineTo(66, top + 46);
        house.lineTo(30, top + 46);
        house.lineTo(30, top + 22);
        house.closeSubpath();
        p.drawPath(house);
    }
    // 24 + 48 + 24 = 96 centres the emblem, and it ends at 56, just above the first roof.
    p.drawPixmap(24, 8, ModelSheetHeaderImage(0));
    return pixmap;
}
