/*
 * Checks how a chart page is divided and how its rectangles scale to the printer. The title starts
 * a sixth of the height down, and the chart follows two title heights below it. Both functions
 * depend on their arguments alone.
 */
#include "views/fit/base/ChartPageLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(ChartPageLayout, TitleAndChartFromTheChartArea)
{
    struct Case
    {
        PageRect area;
        int titleHeight;
        PageRect title;
        PageRect chart;
    };
    const Case cases[] = {
        {{0, 0, 700, 900}, 20, {0, 150, 700, 170}, {116, 210, 580, 510}},
        // (W / 6) · 5 with integer division: 580, not 584.
        {{0, 0, 701, 901}, 17, {0, 150, 701, 167}, {116, 201, 580, 501}},
        {{10, 20, 610, 740}, 30, {10, 140, 610, 170}, {110, 230, 510, 470}},
    };
    for (const Case& c : cases) {
        const ChartPageRects rects = ChartPageLayout(c.area, c.titleHeight);
        EXPECT_EQ(rects.title, c.title) << c.area.Width();
        EXPECT_EQ(rects.chart, c.chart) << c.area.Width();
    }
}

TEST(ChartPageLayout, DeviceRectangleScalesFrom96PerInch)
{
    const PageRect r{116, 210, 580, 510};
    // Halves round up: 210 * 6.25 = 1312.5 becomes 1313.
    EXPECT_EQ(DeviceRect(r, 600), (PageRect{725, 1313, 3625, 3188}));  // × 6.25, rounded
    EXPECT_EQ(DeviceRect(r, 300), (PageRect{363, 656, 1813, 1594}));   // × 3.125
    // The offset is added after scaling, in device units.
    EXPECT_EQ(DeviceRect(r, 600, 100, 50), (PageRect{825, 1363, 3725, 3238}));
    EXPECT_EQ(DeviceRect(r, 96), r);
}

}  // namespace
