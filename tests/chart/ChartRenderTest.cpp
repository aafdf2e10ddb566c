// What the chart draws: pixels of renders, value labels, histogram bars and
// the repaint policy.
#include "ChartTestSupport.h"

#include "chart/CVexChart.h"

#include <QApplication>
#include <QBuffer>
#include <QChart>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

namespace {


// Standardised residuals of 12 observations, worked so that both colours
// occur: |z| < 2 blue, otherwise magenta.
const double kResidualX[12] = {10.5, 11.3, 12.1, 12.9, 13.7, 14.5, 15.3, 16.1, 16.9, 17.7, 18.5, 19.3};
// Points 3, 6 and 10 (2.5, -2.8 and 3.1) come out magenta. Point 5 with 1.9 stays just inside the
// limit and is blue.
const double kResidualZ[12] = {0.5, -1.2, 2.5, -0.3, 1.9, -2.8, 0.2, 1.1, -1.7, 3.1, -0.6, 0.9};

VexColor ResidualColour(int k) { return std::fabs(kResidualZ[k]) < 2.0 ? kBlue : kMagenta; }

// The residual view's chart: three reference lines and the residual points.
void BuildResidualChart(CVexChart& chart, long fillStyle)
{
    // Holds back the transfer to Qt until the chart is complete; switching it on again at the end
    // passes everything over in one go.
    chart.SetAutoRepaint(false);
    for (int s = 0; s < 3; ++s)
        chart.AddSeries(6);
    // Becomes index 3, after the three lines at 0 to 2. The code below and the tests rely on this
    // order, also through the names Series1 and Series3.
    chart.AddSeries(4);
    const VexColor lineColours[3] = {kRed, kBlue, kRed};
    const double levels[3] = {-2.0, 0.0, 2.0};
    for (int s = 0; s < 3; ++s) {
        chart.FL_LinePen_SetWidth(s, 2);
        chart.Series_SetColor(s, lineColours[s]);
        // Yellow is used for nothing else, so any yellow pixel in a render would mean that a line
        // took its points' colour instead of its series colour.
        chart.Series_AddXY(s, 10.0, levels[s], QString(), kYellow);
        chart.Series_AddXY(s, 20.0, levels[s], QString(), kYellow);
    }
    chart.Series_Point_Pointer(3, 1, 4, 4, true, 0, kWhite, fillStyle);
    for (int k = 0; k < 12; ++k)
        chart.Series_AddXY(3, kResidualX[k], kResidualZ[k], QString::number(k + 1), ResidualColour(k));
    // Fixed bounds that contain all the data: x runs from 10.5 to 19.3 and z from -2.8 to 3.1. The
    // reference lines run from 10 to 20, the full width of the axis.
    chart.Axis_Bottom_SetMinMax(10.0, 20.0);
    chart.Axis_Left_SetMinMax(-3.5, 3.5);
    chart.Title_Header(QStringLiteral("Resíduos Regressão"), true, 8, true);
    chart.SetAutoRepaint(true);
}

// PNG round trip: what a user would see in a saved picture.
QImage ThroughPng(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    QImage back;
    // If saving or loading fails, the result is a null image, which the caller's size check
    // catches.
    back.loadFromData(bytes, "PNG");
    return back;
}

// The cast is valid only for line and scatter series, so don't pass the name of a histogram. An
// unknown name gives an empty list, the same as a series without points.
std::vector<QPointF> QtPoints(CVexChart& chart, const QString& name)
{
    std::vector<QPointF> out;
    for (QAbstractSeries* s : chart.QtChart()->series())
        if (s->name() == name)
            for (const QPointF& p : static_cast<QXYSeries*>(s)->points())
                out.push_back(p);
    return out;
}

} // namespace

TEST(ChartRender, ResidualChartPixelsMatchTheColourRules)
{
    CVexChart chart;
    ASSERT_TRUE(chart.Create(nullptr, QRect(), 1));
    BuildResidualChart(chart, 2);
    const QImage image = ThroughPng(chart.RenderImage(kSize));
    ASSERT_EQ(image.size(), kSize);
    // Collects the outcome of pixel checks, so that one picture is saved for inspection at the end
    // instead of one for each failed point.
    bool ok = true;

    for (int k = 0; k < 12; ++k) {
        // The size must be the one the image was rendered at, otherwise the mapped position
        // belongs to a different layout.
        const QPointF at = chart.MapToPosition(3, kResidualX[k], kResidualZ[k], kSize);
        EXPECT_TRUE(AllColourNear(image, at, ToRgb(ResidualColour(k)))) << "point " << k + 1;
        EXPECT_EQ(chart.Series_GetPointColor(3, k), ResidualColour(k));
        ok = ok && AllColourNear(image, at, ToRgb(ResidualColour(k)));
    }
    const QPointF red = chart.MapToPosition(2, 15.0, 2.0, kSize);
    const QPointF blue = chart.MapToPosition(1, 15.0, 0.0, kSize);
    EXPECT_TRUE(HasColourNear(image, red, ToRgb(kRed), 2));
    EXPECT_TRUE(HasColourNear(image, blue, ToRgb(kBlue), 2));
    EXPECT_EQ(CountColour(image, ToRgb(kYellow)), 0);
    ok = ok && HasColourNear(image, red, ToRgb(kRed), 2) && CountColour(image, ToRgb(kYellow)) == 0;
    // Lines are drawn in their series colour whatever colour the points got.
    EXPECT_EQ(chart.Series_GetPointColor(0, 0), kRed);
    EXPECT_EQ(chart.Series_GetPointColor(1, 1), kBlue);

    // Qt holds exactly the finite points, in order.
    EXPECT_EQ(QtPoints(chart, "Series1"), (std::vector<QPointF>{{10.0, 0.0}, {20.0, 0.0}}));
    std::vector<QPointF> expected;
    for (int k = 0; k < 12; ++k)
        expected.push_back({kResidualX[k], kResidualZ[k]});
    EXPECT_EQ(QtPoints(chart, "Series3"), expected);
    if (!ok)
        ADD_FAILURE() << "render saved as " << SaveForInspection(image, "residual_chart").toStdString();
}

TEST(ChartRender, HollowMarkerHasWhiteCentreAndColouredRing)
{
    CVexChart chart;
    ASSERT_TRUE(chart.Create(nullptr, QRect(), 1));
    BuildResidualChart(chart, 1);
    const QImage image = chart.RenderImage(kSize);
    for (int k = 0; k < 12; ++k) {
        const QPointF at = chart.MapToPosition(3, kResidualX[k], kResidualZ[k], kSize);
        // Marker 9 px across (2·4+1), ring 2 px wide: the centre stays white,
        // the ring lies 3.5 to 5.5 px from it.
        EXPECT_TRUE(AllColourNear(image, at, qRgb(255, 255, 255), 1)) << "point " << k + 1;
        // 4.5 px is half of the 9 px marker and the middle of the ring, which leaves a pixel of
        // ring on either side for rounding.
        EXPECT_TRUE(HasColourNear(image, at + QPointF(4.5, 0.0), ToRgb(ResidualColour(k)), 1))
            << "point " << k + 1;
    }
}

TEST(ChartRender, MarksLabelEachPointAboveItsMarker)
{
    CVexChart chart;
    ASSERT_TRUE(chart.Create(nullptr, QRect(), 1));
    BuildResidualChart(chart, 2);
    chart.Series_Marks(3, true, 2, true, false, 8, false);
    // Called without a size, as is MapToPosition below, so that labels and points are measured in
    // the same layout.
    const auto labels = chart.MarkLabels();
    ASSERT_EQ(labels.size(), 12u);
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(labels[k].text, QString::number(k + 1));
        const QPointF at = chart.MapToPosition(3, kResidualX[k], kResidualZ[k]);
        EXPECT_NEAR(labels[k].rect.center().x(), at.x(), 1.0);
        // y grows downwards, so a smaller value is higher up. Subtracting 4.5, half the marker,
        // requires the label to end above the marker's upper edge.
        EXPECT_LT(labels[k].rect.bottom(), at.y() - 4.5);
    }
    // A point with a NaN coordinate has no place to draw at, so it gets no label although it has
    // text: the count stays at 12.
    chart.Series_AddXY(3, std::numeric_limits<double>::quiet_NaN(), 1.0, QStringLiteral("13"), kBlue);
    EXPECT_EQ(chart.MarkLabels().size(), 12u);
    chart.Series_Marks(3, false, 2, true, false, 8, false);
    EXPECT_TRUE(chart.MarkLabels().empty());
}

TEST(ChartRender, HistogramBarsAreContiguousAndLabelledWithValues)
{
    CVexChart chart;
    ASSERT_TRUE(chart.Create(nullptr, QRect(), 1));
    chart.AddSeries(29);
    chart.Series_SetColor(0, kGreen);
    // The classes lie at x = -2 to 2, one unit apart, so bars that touch reach 0.5 to each side of
    // their centre.
    const double ys[5] = {0.1, 0.2, 0.4, 0.2, 0.1};
    for (int k = 0; k < 5; ++k)
        chart.Series_AddXY(0, k - 2.0, ys[k], QString(), kVexAutoColor);
    chart.Series_Marks(0, true, 2, false, false, 8, false);

    QStringList texts;
    for (const ChartMarkLabel& l : chart.MarkLabels())
        texts << l.text;
    // The points were added without text, so the labels show the y values, written with a decimal
    // comma.
    EXPECT_EQ(texts, (QStringList{"0,1", "0,2", "0,4", "0,2", "0,1"}));

    const QImage image = chart.RenderImage(kSize);
    bool ok = true;
    for (int k = 0; k < 5; ++k) {
        const double x = k - 2.0;
        // Probes the centre and 0.4 to each side at half the bar's height. Bars narrower than 0.8
        // units would leave the outer probes without green.
        for (double dx : {0.0, -0.4, 0.4}) {
            const QPointF at = chart.MapToPosition(0, x + dx, ys[k] / 2.0, kSize);
            EXPECT_TRUE(AllColourNear(image, at, ToRgb(kGreen))) << "x " << x + dx;
            ok = ok && AllColourNear(image, at, ToRgb(kGreen));
        }
    }
    // The last bar ends at 2.5, so 2.7 must be clear. The height 0.05 is half of that bar's 0.1,
    // so a bar drawn too wide would be hit.
    EXPECT_FALSE(HasColourNear(image, chart.MapToPosition(0, 2.7, 0.05, kSize), ToRgb(kGreen)));
    auto* left = qobject_cast<QValueAxis*>(chart.QtChart()->axes(Qt::Vertical).front());
    // Bars stand on zero, so the automatic left axis has to include it even though the smallest
    // value is 0.1.
    EXPECT_LE(left->min(), 0.0);
    if (!ok)
        ADD_FAILURE() << "render saved as " << SaveForInspection(image, "histogram").toStdString();
}

TEST(ChartRender, RepaintPolicyControlsWhenStateReachesQt)
{
    CVexChart chart;
    ASSERT_TRUE(chart.Create(nullptr, QRect(), 1));
    chart.AddSeries(6);
    chart.SetAutoRepaint(false);
    for (int k = 0; k < 5000; ++k)
        chart.Series_AddXY(0, k, k % 7, QString(), kVexAutoColor);
    // Gives a queued sync the chance to run. Qt's series must still be empty, while the chart's
    // own state already holds all 5000 points.
    QApplication::processEvents();
    EXPECT_TRUE(QtPoints(chart, "Series0").empty());
    EXPECT_EQ(chart.State().series[0].points.size(), 5000u);
    chart.SetAutoRepaint(true);
    // No events are processed in between, so switching repaint on has to sync at once and not
    // merely queue it.
    EXPECT_EQ(QtPoints(chart, "Series0").size(), 5000u);

    const long before = chart.SyncCount();
    for (int k = 0; k < 100; ++k)
        chart.Series_AddXY(0, 5000 + k, 1.0, QString(), kVexAutoColor);
    QApplication::processEvents();
    // With repaint on, 100 changes in a row share one queued sync that runs in the event loop. A
    // sync for each point would raise the counter by 100.
    EXPECT_EQ(chart.SyncCount(), before + 1);
    EXPECT_EQ(QtPoints(chart, "Series0").size(), 5100u);
}
