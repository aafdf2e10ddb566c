// Axes, titles, legend and number locale as they reach Qt Charts.
#include "ChartTestSupport.h"

#include "chart/CVexChart.h"

#include <QChart>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {


// Returns the first axis of that orientation. The chart must already have one, because front() on
// an empty list is undefined; an axis that is not a value axis gives null.
QValueAxis* Axis(CVexChart& chart, Qt::Orientation o)
{
    return qobject_cast<QValueAxis*>(chart.QtChart()->axes(o).front());
}

} // namespace

TEST(ChartAxes, RangesFollowDataOrTheFixedBounds)
{
    struct Case {
        const char* what;
        std::function<void(CVexChart&)> act;
        double lo; // expected left range; NaN: "covers the data" check
        double hi;
        bool automatic;
        int warnings;
    };
    // Reversed bounds are swapped, so (5, 1) becomes [1, 5]. Equal bounds are widened by a tenth
    // of their value, so 3 gives 3 − 0.3 = 2.7 and 3 + 0.3 = 3.3; zero has no tenth to add and
    // gets [−1, 1]. A NaN bound leaves the earlier [0, 0.4] in place and warns once.
    const std::vector<Case> cases = {
        {"automatic", [](CVexChart&) {}, kNaN, kNaN, true, 0},
        {"fixed without SetAutomatic(0)", [](CVexChart& c) { c.Axis_Left_SetMinMax(0, 0.4); }, 0.0, 0.4, false, 0},
        {"reversed", [](CVexChart& c) { c.Axis_Left_SetMinMax(5, 1); }, 1.0, 5.0, false, 0},
        {"equal", [](CVexChart& c) { c.Axis_Left_SetMinMax(3, 3); }, 2.7, 3.3, false, 0},
        {"equal zero", [](CVexChart& c) { c.Axis_Left_SetMinMax(0, 0); }, -1.0, 1.0, false, 0},
        {"NaN bound", [](CVexChart& c) { c.Axis_Left_SetMinMax(0, 0.4); c.Axis_Left_SetMinMax(kNaN, 1); },
         0.0, 0.4, false, 1},
        {"back to automatic",
         [](CVexChart& c) { c.Axis_Left_SetMinMax(0, 0.4); c.Axis_Left_SetAutomatic(true); }, kNaN, kNaN,
         true, 0},
    };
    for (const Case& c : cases) {
        CVexChart chart;
        chart.Create(nullptr, QRect(), 1);
        chart.AddSeries(4);
        for (double y : {3.2, 50.0, 97.5})
            chart.Series_AddXY(0, y / 10.0, y, QString(), kVexAutoColor);
        // Created after the series is filled, so the count belongs to the case's own action and
        // the repaint.
        ChartWarnings warnings;
        c.act(chart);
        chart.Repaint();
        QValueAxis* left = Axis(chart, Qt::Vertical);
        if (std::isnan(c.lo)) {
            EXPECT_LE(left->min(), 3.2) << c.what;
            EXPECT_GE(left->max(), 97.5) << c.what;
            // The data span 97.5 − 3.2 = 94.3. An automatic range may round outwards, but to no
            // more than twice that, so the points still fill at least half of the axis.
            EXPECT_LE(left->max() - left->min(), 2 * 94.3) << c.what;
        } else {
            EXPECT_NEAR(left->min(), c.lo, 1e-12) << c.what;
            EXPECT_NEAR(left->max(), c.hi, 1e-12) << c.what;
        }
        EXPECT_EQ(chart.State().left.automatic, c.automatic) << c.what;
        EXPECT_EQ(warnings.Count(), c.warnings) << c.what;
    }
}

TEST(ChartAxes, NoFiniteDataGivesUnitRangeAndGridStyleIsBottomOnly)
{
    CVexChart chart;
    chart.Create(nullptr, QRect(), 1);
    chart.AddSeries(6);
    // Each point has one coordinate that is not finite, which drops the whole point: the finite
    // 1.0 and 2.0 must not reach the ranges either, and both axes fall back to [0, 1].
    chart.Series_AddXY(0, kNaN, 1.0, QString(), kVexAutoColor);
    chart.Series_AddXY(0, 2.0, kInf, QString(), kVexAutoColor);
    // The left style is remembered rather than assumed, so the test holds whatever the default
    // grid style is.
    const Qt::PenStyle leftBefore = Axis(chart, Qt::Vertical)->gridLinePen().style();
    chart.Axis_BL_SetStyle(2);
    chart.Repaint();
    for (Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
        EXPECT_EQ(Axis(chart, o)->min(), 0.0);
        EXPECT_EQ(Axis(chart, o)->max(), 1.0);
    }
    EXPECT_EQ(Axis(chart, Qt::Horizontal)->gridLinePen().style(), Qt::DotLine);
    EXPECT_EQ(Axis(chart, Qt::Vertical)->gridLinePen().style(), leftBefore);
}

TEST(ChartAxes, HeaderAxisTitlesAndLegend)
{
    CVexChart chart;
    chart.Create(nullptr, QRect(), 1);
    chart.AddSeries(6);
    chart.AddSeries(4);
    // Only the second series gets a point; the legend check at the end still expects an entry for
    // the empty first one.
    chart.Series_AddXY(1, 1.0, 1.0, QString(), kVexAutoColor);
    chart.Title_Header(QStringLiteral("Distância de Cook"), true, 8, true);
    chart.Axis_Left(QStringLiteral("Resíduos"), true);
    chart.Axis_Bottom(QStringLiteral("Valores estimados"), false);
    chart.Repaint();
    QChart* q = chart.QtChart();
    EXPECT_EQ(q->title(), QStringLiteral("Distância de Cook"));
    EXPECT_EQ(q->titleFont().pointSize(), 8);
    EXPECT_TRUE(q->titleFont().bold());
    EXPECT_EQ(Axis(chart, Qt::Vertical)->titleText(), QStringLiteral("Resíduos"));
    EXPECT_TRUE(Axis(chart, Qt::Vertical)->titleFont().bold());
    EXPECT_EQ(Axis(chart, Qt::Horizontal)->titleText(), QStringLiteral("Valores estimados"));
    EXPECT_FALSE(Axis(chart, Qt::Horizontal)->titleFont().bold());

    // Hiding the header clears the title in Qt only. The stored text survives the empty string,
    // and the size 12 and the plain weight passed here are not applied: the font stays bold at 8
    // points.
    chart.Title_Header(QString(), false, 12, false);
    chart.Repaint();
    EXPECT_TRUE(q->title().isEmpty());
    EXPECT_EQ(chart.Get_Title_Header(), QStringLiteral("Distância de Cook"));
    EXPECT_EQ(q->titleFont().pointSize(), 8);
    EXPECT_TRUE(q->titleFont().bold());

    EXPECT_FALSE(q->legend()->isVisible());
    chart.Legend_SetVisible(true);
    chart.Repaint();
    EXPECT_TRUE(q->legend()->isVisible());
    QStringList shown;
    chart.RenderImage(); // lays the legend out
    // Hidden markers are skipped, so the list is what a user would read in the legend. The names
    // are the defaults, numbered from zero.
    for (QLegendMarker* m : q->legend()->markers())
        if (m->isVisible())
            shown << m->label();
    EXPECT_EQ(shown, (QStringList{"Series0", "Series1"}));
}

TEST(ChartAxes, AxisLabelsUseTheNumberLocale)
{
    CVexChart chart;
    chart.Create(nullptr, QRect(), 1);
    chart.AddSeries(6);
    // With the range fixed, the top label is known to be 2.5 written with two decimals, so only
    // the decimal separator can vary.
    chart.Axis_Left_SetMinMax(0.0, 2.5);
    // Collects the text of every text item in the scene. The render must come first in each call,
    // since labels are only up to date after a layout.
    auto labels = [&] {
        chart.RenderImage(); // lays the axes out
        QStringList texts;
        for (QGraphicsItem* item : chart.QtChart()->scene()->items())
            if (auto* text = dynamic_cast<QGraphicsTextItem*>(item))
                texts << text->toPlainText();
        return texts;
    };
    EXPECT_TRUE(labels().contains("2,50"));
    // The comma is the chart's default. After the switch the old text must be gone too, which
    // shows that existing labels are rewritten and not just joined by new ones.
    chart.SetNumberLocale(QLocale::c());
    EXPECT_TRUE(labels().contains("2.50"));
    EXPECT_FALSE(labels().contains("2,50"));
}
