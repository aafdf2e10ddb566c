// Bars with one colour per bar and 3-D points in oblique projection.
#include "ChartTestSupport.h"

#include "chart/CVexChart.h"
#include "chart/ChartExport.h"
#include "chart/ObliqueProjection.h"

#include <QChart>
#include <QValueAxis>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <set>

namespace {


} // namespace

TEST(ChartBars, EachBarInItsColourFromZeroToItsValue)
{
    // Both sets mix signs, so bars are checked on either side of zero.
    const double yl[4] = {0.80, -0.30, 0.55, 0.95};
    const double yr[4] = {0.5, 0.1, -0.6, 0.3};
    CVexChart left;
    left.Create(nullptr, QRect(), 1);
    left.AddSeries(1);
    left.Series_SetColorEachPoint(0, true);
    for (int k = 0; k < 4; ++k)
        left.Series_AddXY(0, k + 1, yl[k], QString(), kVexAutoColor);
    VexColor c[4];
    std::set<VexColor> distinct;
    for (int k = 0; k < 4; ++k) {
        c[k] = left.Series_GetPointColor(0, k);
        // With one colour per point, an automatic colour resolves to the palette entry of the
        // point's index, not of the series.
        EXPECT_EQ(c[k], VexPalette(k));
        distinct.insert(c[k]);
    }
    EXPECT_EQ(distinct.size(), 4u);

    // The second chart takes the colours the first one chose.
    CVexChart right;
    right.Create(nullptr, QRect(), 1);
    right.AddSeries(1);
    right.Series_SetColorEachPoint(0, true);
    for (int k = 0; k < 4; ++k)
        right.Series_AddXY(0, k + 1, yr[k], QString(), c[k]);

    left.Series_Marks(0, true, 2, true, false, 8, false);
    for (auto [chart, ys] : {std::pair{&left, yl}, std::pair{&right, yr}}) {
        // Each bar is sampled at half its value. The second bar of the left chart ends at −0.30
        // and is probed at −0.15, which lies inside only if bars start from zero.
        const QImage image = chart->RenderImage(kSize);
        for (int k = 0; k < 4; ++k)
            EXPECT_TRUE(AllColourNear(image, chart->MapToPosition(0, k + 1, ys[k] / 2.0, kSize), ToRgb(c[k])))
                << "bar " << k;
    }
    const QImage image = left.RenderImage(kSize);
    EXPECT_TRUE(AllColourNear(image, left.MapToPosition(0, 2.0, -0.15, kSize), ToRgb(c[1])));
    // The mirrored spot above zero must be free of the bar's colour, so a bar drawn upwards by its
    // absolute value would fail here.
    EXPECT_FALSE(HasColourNear(image, left.MapToPosition(0, 2.0, 0.15, kSize), ToRgb(c[1])));
    auto* axis = qobject_cast<QValueAxis*>(left.QtChart()->axes(Qt::Vertical).front());
    // The range has to reach the lowest and the highest bar, otherwise a bar would be cut off and
    // the samples above would mislead.
    EXPECT_LE(axis->min(), -0.30);
    EXPECT_GE(axis->max(), 0.95);

    const auto labels = left.MarkLabels(kSize);
    QStringList texts;
    for (const ChartMarkLabel& l : labels)
        texts << l.text;
    // Mark texts use the decimal comma and drop trailing zeros: 0.80 becomes 0,8 while 0.55 keeps
    // both digits.
    EXPECT_EQ(texts, (QStringList{"0,8", "-0,3", "0,55", "0,95"}));
    ASSERT_EQ(labels.size(), 4u);
    // Image y grows downwards. The label of the negative bar therefore starts below the bar's end,
    // while that of the positive bar ends above its top.
    EXPECT_GT(labels[1].rect.top(), left.MapToPosition(0, 2.0, -0.30, kSize).y());
    EXPECT_LT(labels[0].rect.bottom(), left.MapToPosition(0, 1.0, 0.80, kSize).y());

    // Switching the option off must reach points that were added while it was on: all four bars
    // fall back to the single series colour.
    left.Series_SetColorEachPoint(0, false);
    const VexColor series = VexPalette(0);
    const QImage plain = left.RenderImage(kSize);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(left.Series_GetPointColor(0, k), series);
        EXPECT_TRUE(AllColourNear(plain, left.MapToPosition(0, k + 1, yl[k] / 2.0, kSize), ToRgb(series)));
    }
}

// Worked by hand: F = (100, 50, 400 × 300), ranges [0, 10], L = 60, θ = 30°:
// L·cos θ = 51.9615, L·sin θ = 30.
TEST(Chart3D, ObliqueProjectionTable)
{
    // The origin maps to the lower left corner, (100, 50 + 300) = (100, 350). For (5, 5, 5) half
    // of each range counts: x = 100 + 200 + 25.9808 = 325.9808 and y = 350 − 150 − 15 = 185.
    const ObliqueProjection p(100, 50, 400, 300, {0, 10}, {0, 10}, {0, 10}, 60, 30);
    struct Case {
        double x, y, z, px, py;
    };
    for (const Case& c : {Case{0, 0, 0, 100, 350}, Case{10, 10, 0, 500, 50}, Case{0, 0, 10, 151.9615, 320},
                          Case{5, 5, 5, 325.9808, 185}}) {
        const ObliquePoint q = p.Project(c.x, c.y, c.z);
        EXPECT_NEAR(q.x, c.px, 1e-4) << c.x << "," << c.y << "," << c.z;
        EXPECT_NEAR(q.y, c.py, 1e-4) << c.x << "," << c.y << "," << c.z;
    }
}

namespace {

// Coordinates are spread out, so that the markers do not cover each other at the sampled
// positions.
const double kVx[8] = {1.0, 2.5, 4.0, 5.5, 6.0, 7.5, 8.0, 9.5};
const double kVy[8] = {3.0, 8.0, 5.0, 1.5, 6.5, 4.0, 9.0, 2.0};
const double kVz[8] = {20.0, 35.0, 50.0, 28.0, 62.0, 41.0, 57.0, 33.0};

// The variables chart: red points in 3-D, added with colour 0.
void BuildVariablesChart(CVexChart& chart, bool aspect)
{
    chart.AddSeries(19);
    chart.Series_SetColor(0, kRed);
    chart.Series_Point3D_Pointer(0, 1, 4, 4, true, false);
    // Only with an aspect does z shift a point on the picture; the flat variant still stores the z
    // values.
    if (aspect) {
        chart.Axis_Aspect(75, 30);
        chart.Axis_Depth(true, true, QStringLiteral("Idade"));
    }
    // The colour given per point is black, yet the tests expect red: this series type draws with
    // the series colour. The text k + 1 later becomes the mark label.
    for (int k = 0; k < 8; ++k)
        chart.Series_AddXYZ(0, kVx[k], kVy[k], kVz[k], QString::number(k + 1), kBlack);
}

} // namespace

TEST(Chart3D, PointsAreDrawnInTheSeriesColourAtTheirProjection)
{
    CVexChart chart;
    chart.Create(nullptr, QRect(), 1);
    BuildVariablesChart(chart, true);
    const QImage image = chart.RenderImage(kSize);
    // Failures are gathered over the loop, so the picture is saved once for inspection instead of
    // once per point.
    bool ok = true;
    for (int k = 0; k < 8; ++k) {
        const QPointF at = chart.MapToPosition(0, kVx[k], kVy[k], kVz[k], kSize);
        const bool red = AllColourNear(image, at, ToRgb(kRed));
        EXPECT_TRUE(red) << "point " << k + 1;
        ok = ok && red;
        // Deeper points lie further right and up than their flat position.
        const QPointF flat = chart.MapToPosition(0, kVx[k], kVy[k], 0.0, kSize);
        EXPECT_GT(at.x(), flat.x());
        EXPECT_LT(at.y(), flat.y());
    }
    if (!ok)
        ADD_FAILURE() << "render saved as " << SaveForInspection(image, "variables_3d").toStdString();

    const QByteArray svg = ChartExport::SvgBytes(chart, kSize);
    // Reading to the end checks the markup as well, since a parse error also ends the loop and is
    // tested afterwards. Finding the title as characters shows that it was written as text and not
    // as outlines.
    QXmlStreamReader xml(svg);
    bool idade = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isCharacters() && xml.text().toString().contains(QStringLiteral("Idade")))
            idade = true;
    }
    EXPECT_FALSE(xml.hasError());
    EXPECT_TRUE(idade);

    chart.Series_Marks(0, true, 2, true, false, 8, false);
    const auto labels = chart.MarkLabels(kSize);
    ASSERT_EQ(labels.size(), 8u);
    for (const ChartMarkLabel& l : labels) {
        // The label carries the index of its point, so the match does not depend on the order of
        // the list.
        const int k = static_cast<int>(l.point);
        const QPointF at = chart.MapToPosition(0, kVx[k], kVy[k], kVz[k], kSize);
        EXPECT_EQ(l.text, QString::number(k + 1));
        // A label is centred over its marker to within a pixel, and its lower edge lies above the
        // marker's centre.
        EXPECT_NEAR(l.rect.center().x(), at.x(), 1.0);
        EXPECT_LT(l.rect.bottom(), at.y());
    }
}

TEST(Chart3D, WithoutAspectPointsAreAFlatScatter)
{
    CVexChart chart;
    chart.Create(nullptr, QRect(), 1);
    BuildVariablesChart(chart, false);
    CVexChart flat;
    flat.Create(nullptr, QRect(), 1);
    // A plain scatter with the same x and y serves as reference. Equal positions mean that z moves
    // no point and that both charts settle on the same axis ranges.
    flat.AddSeries(4);
    for (int k = 0; k < 8; ++k)
        flat.Series_AddXY(0, kVx[k], kVy[k], QString(), kRed);
    const QImage image = chart.RenderImage(kSize);
    for (int k = 0; k < 8; ++k) {
        const QPointF at = chart.MapToPosition(0, kVx[k], kVy[k], kVz[k], kSize);
        EXPECT_EQ(at, flat.MapToPosition(0, kVx[k], kVy[k], kSize));
        EXPECT_TRUE(AllColourNear(image, at, ToRgb(kRed)));
    }
}
