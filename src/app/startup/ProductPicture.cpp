/*
 * Paints the splash and the About picture at run time. Each creates a pixmap, fills it with the
 * shared backdrop and then writes its text on top, so the backdrop must come first. The backdrop
 * scales with the rectangle it is given, but the text positions are fixed to each picture's size.
 */
#include "app/startup/ProductPicture.h"

#include "app/startup/AboutInfo.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

void Backdrop(QPainter& p, const QRect& r)
{
    QLinearGradient sky(r.topLeft(), r.bottomRight());
    sky.setColorAt(0.0, QColor(0x1F, 0x3A, 0x68));
    sky.setColorAt(1.0, QColor(0x4F, 0x81, 0xBD));
    p.fillRect(r, sky);
    // A fitted line through scattered points: what the program does.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    const int n = 14;
    for (int i = 0; i < n; ++i) {
        const double x = r.left() + r.width() * (0.08 + 0.84 * i / (n - 1));
        // A repeatable scatter of -5 to 5 steps instead of random numbers, so the picture is the
        // same each time: i = 2 gives 74 % 11 - 5 = 3, about 10 pixels down at a height of 281.
        const double noise = ((i * 37) % 11 - 5) * r.height() * 0.012;
        const double y = r.bottom() - r.height() * (0.15 + 0.45 * i / (n - 1)) + noise;
        p.drawEllipse(QPointF(x, y), 3.5, 3.5);
    }
    p.setPen(QPen(QColor(0xF2, 0xC1, 0x4E), 2.5));
    // Heights are subtracted from the bottom because y grows downwards. The line climbs from 13%
    // to 62%, close to the dots' 15% to 60%.
    p.drawLine(QPointF(r.left() + r.width() * 0.05, r.bottom() - r.height() * 0.13),
               QPointF(r.left() + r.width() * 0.95, r.bottom() - r.height() * 0.62));
}

} // namespace

QPixmap ProductPicture::Splash()
{
    QPixmap picture(442, 281);
    QPainter p(&picture);
    Backdrop(p, picture.rect());
    QFont title(QStringLiteral("Sans Serif"), 30, QFont::Bold);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(24, 24, 400, 56), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Ameldo Desk"));
    QFont sub(QStringLiteral("Sans Serif"), 10);
    p.setFont(sub);
    p.drawText(QRect(26, 80, 400, 40), Qt::AlignLeft | Qt::TextWordWrap,
               QStringLiteral("Modelagem de Dados para Avaliação de Imóveis"));
    p.drawText(QRect(26, 250, 400, 20), Qt::AlignLeft, QString::fromUtf8(AboutInfo::kVersion));
    return picture;
}

QPixmap ProductPicture::About()
{
    QPixmap picture(160, 230);
    QPainter p(&picture);
    Backdrop(p, picture.rect());
    p.setPen(Qt::white);
    p.setFont(QFont(QStringLiteral("Sans Serif"), 14, QFont::Bold));
    p.drawText(QRect(10, 10, 140, 30), Qt::AlignLeft, QStringLiteral("Ameldo"));
    return picture;
}
