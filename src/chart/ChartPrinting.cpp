/*
 * Lays a chart out for printing and reports the default printer's page. All painting goes through
 * CVexChart::PaintChart; the methods here only choose the target rectangle and the coordinate
 * system it is read in. PrintChart alone starts and ends the painter itself.
 */
#include "chart/ChartPrinting.h"

#include "chart/CVexChart.h"
#include "chart/ChartLog.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include <cmath>

void ChartPrinting::Draw(CVexChart& chart, QPainter& painter, const QRectF& rect)
{
    chart.PaintChart(painter, rect.normalized());
}

void ChartPrinting::DrawDevice(CVexChart& chart, QPainter& painter, const QRectF& rect)
{
    painter.save();
    // Without the reset, a transform set by the caller would shift or scale a rectangle that is
    // already in device coordinates.
    painter.resetTransform();
    chart.PaintChart(painter, rect.normalized());
    painter.restore();
}

bool ChartPrinting::PrintChart(CVexChart& chart, QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer)) {
        qCWarning(lcVexChart) << "chart not printed: the printer did not start";
        return false;
    }
    const QRectF page(QPointF(0, 0),
                      QSizeF(printer.pageLayout().paintRectPixels(printer.resolution()).size()));
    const QSize widget = chart.size();
    const double aspect = widget.isEmpty() ? 1.5 : static_cast<double>(widget.width()) / widget.height();
    double w = page.width();
    double h = w / aspect;
    // Full width is tried first. A square widget on an 800 x 600 page gives h = 800, so both
    // become 600 and the left offset is 100.
    if (h > page.height()) {
        h = page.height();
        w = h * aspect;
    }
    chart.PaintChart(painter, QRectF(page.left() + 0.5 * (page.width() - w), page.top(), w, h));
    if (!painter.end()) {
        qCWarning(lcVexChart) << "chart not printed: the printer did not finish";
        return false;
    }
    return true;
}

long ChartPrinting::Orientation()
{
    QPrinter printer;
    return printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
}

long ChartPrinting::PageWidth()
{
    QPrinter printer;
    return std::lround(printer.pageLayout().fullRect(QPageLayout::Point).width());
}

long ChartPrinting::PageHeight()
{
    QPrinter printer;
    return std::lround(printer.pageLayout().fullRect(QPageLayout::Point).height());
}
