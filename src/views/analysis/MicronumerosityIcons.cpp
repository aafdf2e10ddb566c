/*
 * Builds the icon list of the micronumerosity grid: most entries are taken from the variable strip
 * at the same index, while 9 borrows another strip image and 12 is painted here.
 */
#include "views/analysis/MicronumerosityIcons.h"

#include "kit/VariableIcons.h"

#include <QPainter>
#include <QPixmap>

namespace {

constexpr int kMicroIconCount = 22;
constexpr int kVariableStripPage = 7;  // the strip's page, drawn where this set has its button

QIcon ExclamationIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x80, 0x00, 0x00), 1));
    painter.setBrush(QColor(0xE0, 0x10, 0x10));
    // The half-pixel inset lets the 1-pixel outline, centred on the ellipse's edge, fill the
    // 16-pixel square without being cut.
    painter.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(6.75, 3, 2.5, 6.5), 1, 1);
    painter.drawEllipse(QRectF(6.75, 10.75, 2.5, 2.5));
    return QIcon(pixmap);
}

}  // namespace

std::vector<QIcon> MicronumerosityIcons()
{
    std::vector<QIcon> icons;
    icons.reserve(kMicroIconCount);
    // The position in the vector is the icon index the grid uses, so an entry may be replaced but
    // not skipped or reordered.
    for (int i = 0; i < kMicroIconCount; ++i) {
        if (i == 9)
            icons.push_back(VariableIcon(kVariableStripPage));
        else if (i == 12)
            icons.push_back(ExclamationIcon());
        else
            icons.push_back(VariableIcon(i));
    }
    return icons;
}
