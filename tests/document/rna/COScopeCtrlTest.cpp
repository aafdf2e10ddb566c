/*
 * Draws the scope chart into an image, with no window on screen, and checks single pixels and
 * labels. The Chart fixture fixes size, colours and range; the drawing tests then append values,
 * take the composite image and look up pixels through the plot rectangle and the vertical factor.
 */
#include "document/rna/COScopeCtrl.h"

#include "core/model/NumberText.h"

#include <gtest/gtest.h>

namespace {

const QRgb kWhite = qRgb(255, 255, 255);
const QColor kBack(0, 0, 64);

// The chart as the progress dialog sets it up, 300 x 150, range 0..10.
struct Chart {
    COScopeCtrl scope;
    Chart()
    {
        // Set explicitly, so that the expected labels do not depend on a format left by another
        // test.
        SetNumberFormat(NumberFormat{});
        scope.resize(300, 150);
        scope.SetYCaption(QString());
        scope.SetXCaption(QStringLiteral("Épocas"));
        scope.SetBackColor(kBack);
        scope.SetGridLineColor(QColor(192, 192, 255));
        scope.SetTraceColor(QColor(255, 255, 255));
        scope.SetValueRange(0, 10, 3);
    }
    int YOf(double v) const
    {
        // Image rows grow downwards, so the value is counted up from the bottom edge: 5 * 11.5 =
        // 57.5 is cut to 57 rows. This holds only while the lower limit is 0.
        return scope.PlotRect().bottom() - static_cast<int>(v * scope.VerticalFactor());
    }
};

TEST(COScopeCtrlOffscreen, DefaultRangeAfterConstruction)
{
    COScopeCtrl scope;
    EXPECT_EQ(scope.Lower(), -10.0);
    EXPECT_EQ(scope.Upper(), 10.0);
    EXPECT_EQ(COScopeCtrl::kShift, 4);
    EXPECT_EQ(COScopeCtrl::kHalfShift, 2);
}

TEST(COScopeCtrlOffscreen, TwoEqualValuesDrawAWhiteLevelAtTheirHeight)
{
    Chart c;
    c.scope.AppendValue(5);
    c.scope.AppendValue(5);
    const QImage img = c.scope.Composite();
    const QRect p = c.scope.PlotRect();
    // factor = plot height / range = (150 - 35) / 10
    EXPECT_DOUBLE_EQ(c.scope.VerticalFactor(), 11.5);
    EXPECT_EQ(img.pixel(p.right() - 2, c.YOf(5)), kWhite);
    EXPECT_EQ(img.pixel(0, 0), kBack.rgb());
}

TEST(COScopeCtrlOffscreen, ValueAboveTheRangeIsCutAtTheFrame)
{
    Chart c;
    // Unclipped, 20 would lie 20 * 11.5 = 230 rows up, twice the height of the plot.
    c.scope.AppendValue(20);
    c.scope.AppendValue(20);
    const QImage img = c.scope.Composite();
    const QRect p = c.scope.PlotRect();
    for (int y = 0; y < p.top(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ASSERT_NE(img.pixel(x, y), kWhite) << x << ", " << y;
}

TEST(COScopeCtrlOffscreen, SetTraceColorClearsTheTrace)
{
    Chart c;
    c.scope.AppendValue(5);
    c.scope.AppendValue(5);
    // The same colour as before, so a missing white pixel means the trace is gone and not merely
    // recoloured.
    c.scope.SetTraceColor(QColor(255, 255, 255));
    const QImage img = c.scope.Composite();
    EXPECT_NE(img.pixel(c.scope.PlotRect().right() - 2, c.YOf(5)), kWhite);
}

TEST(COScopeCtrlOffscreen, LimitLabelsWithThreeDecimalsAndTheUsersSeparator)
{
    Chart c;
    EXPECT_EQ(c.scope.UpperLabel(), QStringLiteral("10,000"));
    EXPECT_EQ(c.scope.LowerLabel(), QStringLiteral("0,000"));
}

}  // namespace
