/*
 * Places a chart page's title and chart with integer arithmetic, and converts such rectangles to
 * device pixels.
 */
#include "views/fit/base/ChartPageLayout.h"

#include <cmath>

ChartPageRects ChartPageLayout(const PageRect& area, int titleHeight)
{
    const int w = area.Width();
    const int v = area.Height();
    ChartPageRects rects;
    rects.title = {area.left, area.top + v / 6, area.right, area.top + v / 6 + titleHeight};
    rects.chart.left = area.left + w / 6;
    // The division comes before the multiplication: a width of 700 gives 116 * 5 = 580, not 583.
    rects.chart.right = area.left + (w / 6) * 5;
    rects.chart.top = rects.title.bottom + 2 * titleHeight;
    rects.chart.bottom = rects.chart.top + v / 3;
    return rects;
}

PageRect DeviceRect(const PageRect& rect, double dpi, double originX, double originY)
{
    // At 300 dpi the scale is 3.125, so 100 units become 312.5 and round to 313.
    const double scale = dpi / 96.0;
    auto x = [&](int v) { return static_cast<int>(std::lround(originX + v * scale)); };
    auto y = [&](int v) { return static_cast<int>(std::lround(originY + v * scale)); };
    return {x(rect.left), y(rect.top), x(rect.right), y(rect.bottom)};
}
