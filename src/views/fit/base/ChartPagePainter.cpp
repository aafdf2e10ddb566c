/*
 * Paints one chart page in two coordinate systems. The header and footer lines go first, in device
 * pixels, and report the space they used; the painter is then scaled to 1/96 inch for the title,
 * chart and frame. The title is measured before ChartPageLayout is called, since the chart's
 * position depends on its height.
 */
#include "views/fit/base/ChartPagePainter.h"

#include "chart/CVexChart.h"
#include "kit/print/TablePrinter.h"
#include "views/fit/base/ChartPageLayout.h"

#include <QPainter>

#include <cmath>

namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kChartUnitsPerInch = 96.0;

// For example, 20 mm is 75.6 units and rounds to 76.
int ChartUnits(double mm) { return static_cast<int>(std::lround(mm * kChartUnitsPerInch / kMmPerInch)); }

}  // namespace

void PaintChartPage(QPainter& painter, const PrintPageInfo& info, const ChartPageStyle& style, CVexChart* chart,
                    const QString& title)
{
    painter.save();
    painter.setBackground(Qt::white);
    const QMarginsF used = style.texts ? style.texts->PaintPageTexts(painter, info.paper, info.page, info.pages)
                                      : QMarginsF();

    // From here on one unit is 1/96 inch.
    const double scale = info.dpi / kChartUnitsPerInch;
    painter.scale(scale, scale);
    const QMarginsF& mm = style.marginsMm;
    const PageRect printable{ChartUnits(mm.left()), ChartUnits(mm.top()),
                             static_cast<int>(info.paper.width() / scale) - ChartUnits(mm.right()),
                             static_cast<int>(info.paper.height() / scale) - ChartUnits(mm.bottom())};
    // The used heights are device pixels and must be divided by the scale. Rounding up keeps the
    // chart area clear of the text, with two more units as a gap.
    const int headerHeight = static_cast<int>(std::ceil(used.top() / scale));
    const int footerHeight = static_cast<int>(std::ceil(used.bottom() / scale));
    const PageRect area{printable.left, printable.top + headerHeight + 2, printable.right,
                        printable.bottom - (footerHeight + 2)};

    QFont bold = style.font;
    // A point size would be resolved against the device's dpi and then enlarged again by the
    // painter's scale. In pixels, 10 pt becomes 13 units. A font set in pixels reports -1 here and
    // is left alone.
    if (bold.pointSizeF() > 0)
        bold.setPixelSize(static_cast<int>(std::lround(bold.pointSizeF() * kChartUnitsPerInch / 72.0)));
    bold.setWeight(QFont::Bold);
    painter.setFont(bold);
    painter.setPen(Qt::black);
    const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
    // Must match the title position in ChartPageLayout. The measuring rectangle has no height
    // because only the wrapped text's height is wanted.
    const int titleTop = area.top + area.Height() / 6;
    const QRect measured = painter.boundingRect(QRect(area.left, titleTop, area.Width(), 0), flags, title);
    const ChartPageRects rects = ChartPageLayout(area, title.isEmpty() ? 0 : measured.height());
    // QRect built from two points includes both corners, while PageRect's right and bottom are
    // exclusive, hence the -1.
    painter.drawText(QRect(QPoint(rects.title.left, rects.title.top),
                           QPoint(rects.title.right - 1, rects.title.bottom - 1)),
                     flags, title);

    const PageRect& r = rects.chart;
    if (chart) {
        painter.save();
        if (info.preview) {
            chart->Draw(painter, r.left, r.top, r.right, r.bottom);
        } else {
            // The print call gets device pixels, so the rectangle is mapped through the painter's
            // scale; the +1 afterwards restores exclusive edges.
            const QRect device = painter.transform().mapRect(QRect(QPoint(r.left, r.top),
                                                                   QPoint(r.right - 1, r.bottom - 1)));
            chart->Printer_PrintPartialHandle(painter, device.left(), device.top(), device.right() + 1,
                                              device.bottom() + 1);
        }
        painter.restore();
    }
    if (style.pageFrame) {
        // A pen of width 0 is cosmetic: it stays one device pixel wide despite the scale.
        painter.setPen(QPen(Qt::black, 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(QPoint(area.left, area.top), QPoint(area.right - 1, area.bottom - 1)));
    }
    painter.restore();
    if (chart)
        chart->Repaint();
}

