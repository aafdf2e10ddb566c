#pragma once

// Where the title and the chart go on a chart page, in 1/96 inch with
// integer divisions: the title a sixth of the way down the chart area,
// across it; the chart from a sixth to five sixths of the width, twice the
// title's height below its last line, a third of the area high.
struct PageRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const PageRect&) const = default;
};

struct ChartPageRects
{
    PageRect title;
    PageRect chart;
};

// area: the chart area C (inside the margins, below the header, above the
// footer); titleHeight: the title's height h as drawn with word wrap.
ChartPageRects ChartPageLayout(const PageRect& area, int titleHeight);

// A rectangle of 1/96 inch on a device of dpi dots per inch whose drawing
// area starts at origin (device pixels).
PageRect DeviceRect(const PageRect& rect, double dpi, double originX = 0, double originY = 0);
