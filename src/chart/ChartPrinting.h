#pragma once
// Painting a chart into any painter (image, printer, print preview). The
// chart is laid out at the target's size in 1/96-inch units and scaled into
// the target, so fonts keep their point size on paper; the on-screen layout
// is restored afterwards and no function value is asked for. Page handling
// (begin, new page, end) stays with the caller, except in PrintChart.
#include "VexChart_export.h"

#include <QRectF>

class CVexChart;
class QPainter;
class QPrinter;

class VEXCHART_EXPORT ChartPrinting {
public:
    // Into that rectangle in the painter's current coordinates.
    static void Draw(CVexChart& chart, QPainter& painter, const QRectF& rect);
    // Into that rectangle in device coordinates: the painter's world
    // transform is set aside for the call and restored.
    static void DrawDevice(CVexChart& chart, QPainter& painter, const QRectF& rect);
    // One page, the chart at the top centre of the page rectangle with the
    // widget's aspect ratio (3:2 without one); false when printing fails.
    static bool PrintChart(CVexChart& chart, QPrinter& printer);
    // The default printer's page: 1 portrait, 2 landscape; sizes in points.
    static long Orientation();
    static long PageWidth();
    static long PageHeight();
};
