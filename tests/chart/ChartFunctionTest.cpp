// Calculated series: values asked of the parent (26) and the least-squares
// line of another series (13).
#include "ChartTestSupport.h"

#include "chart/CVexChart.h"
#include "chart/TrendLine.h"
#include "chart/VexFunctionEvent.h"

#include <QApplication>
#include <QChart>
#include <QLineSeries>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {


// One question as the parent received it: which series of which chart asked, and for what x.
struct Request {
    long nSerie;
    double x;
    CVexChart* chart;
};

// Answers y = x² (or, with counting on, the number of the request).
class AnsweringParent : public QWidget {
public:
    bool counting = false;
    std::vector<Request> requests;
    // The value must arrive as NaN, which lets the chart recognise a question nobody answered. The
    // request is recorded after answering, so in counting mode the first answer is 0, the next 1,
    // and so on.
    bool event(QEvent* e) override
    {
        if (e->type() != VEXCHART_FUNCTIONCALCULATE)
            return QWidget::event(e);
        auto* fe = static_cast<VexFunctionEvent*>(e);
        dadoFuncao* d = fe->Data();
        EXPECT_TRUE(std::isnan(*d->pY));
        *d->pY = counting ? static_cast<double>(requests.size()) : d->x * d->x;
        requests.push_back({d->nSerie, d->x, fe->Chart()});
        return true;
    }
};

// Counts what was really handed to Qt, summed over every Qt series with that name. The cast is
// unchecked, so the name must belong to a line or scatter series.
std::size_t QtPointCount(CVexChart& chart, const QString& name)
{
    std::size_t n = 0;
    for (QAbstractSeries* s : chart.QtChart()->series())
        if (s->name() == name)
            n += static_cast<std::size_t>(static_cast<QXYSeries*>(s)->count());
    return n;
}

} // namespace

TEST(ChartFunction, ValuesAreAskedOnceInsideSetFunctionAndNeverAgain)
{
    AnsweringParent parent;
    parent.resize(400, 300);
    CVexChart chart;
    chart.Create(&parent, QRect(0, 0, 300, 200), 1);
    chart.AddSeries(4);
    chart.AddSeries(0);
    chart.Series_SetFunction(1, 26, 31, 2.0, 0.1);
    ASSERT_EQ(parent.requests.size(), 31u);
    const auto& points = chart.State().series[1].points;
    ASSERT_EQ(points.size(), 31u);
    for (std::size_t k = 0; k < 31; ++k) {
        EXPECT_EQ(parent.requests[k].nSerie, 1);
        EXPECT_EQ(parent.requests[k].chart, &chart);
        // The values are start + k · step: 2.0 for the first and 2.0 + 30 · 0.1 = 5.0 for the
        // last.
        EXPECT_NEAR(parent.requests[k].x, 2.0 + k / 10.0, 1e-12);
        if (k > 0) {
            EXPECT_GT(parent.requests[k].x, parent.requests[k - 1].x);
        }
        // Compared exactly, because the stored x must be the very number that was asked and not
        // one calculated a second time.
        EXPECT_EQ(points[k].x, parent.requests[k].x);
        EXPECT_EQ(points[k].y, parent.requests[k].x * parent.requests[k].x);
    }

    // From here on everything that draws the chart is exercised: repaint, resize, show, render and
    // copy. The total checked at the end must still be the 31 requests of the first call.
    chart.Repaint();
    chart.SetAutoRepaint(false);
    chart.SetAutoRepaint(true);
    chart.resize(250, 150);
    parent.show();
    QApplication::processEvents();
    parent.hide();
    chart.RenderImage();
    chart.Export_CopyToClipboardBitmap();
    QApplication::processEvents();
    EXPECT_EQ(parent.requests.size(), 31u);

    // A second call asks again and replaces the points; answers by order.
    parent.requests.clear();
    parent.counting = true;
    chart.Series_SetFunction(1, 26, 41, 0.0, 0.25);
    ASSERT_EQ(parent.requests.size(), 41u);
    ASSERT_EQ(chart.State().series[1].points.size(), 41u);
    for (std::size_t k = 0; k < 41; ++k) {
        // Exact comparison is possible here, as multiples of 0.25 have no rounding error in
        // binary.
        EXPECT_EQ(chart.State().series[1].points[k].x, 0.25 * k);
        EXPECT_EQ(chart.State().series[1].points[k].y, static_cast<double>(k));
    }

    // Nothing to ask: no request, an empty series and one warning each.
    struct Empty {
        long n;
        double start;
        double step;
    };
    // A zero, a negative and an absurdly large count, a NaN start and an infinite step are all
    // rejected before the first request. The series still holds 41 points when the first case
    // runs, so rejection must also empty it.
    for (const Empty& e : {Empty{0, 0.0, 0.25}, Empty{-3, 0.0, 0.25}, Empty{1000000000, 0.0, 1.0},
                           Empty{31, kNaN, 0.1}, Empty{31, 2.0, std::numeric_limits<double>::infinity()}}) {
        parent.requests.clear();
        ChartWarnings warnings;
        chart.Series_SetFunction(1, 26, e.n, e.start, e.step);
        EXPECT_TRUE(parent.requests.empty()) << e.n;
        EXPECT_TRUE(chart.State().series[1].points.empty()) << e.n;
        EXPECT_EQ(warnings.Count(), 1) << e.n;
    }
}

TEST(ChartFunction, UnansweredValuesStayNaNAndStayOutOfQt)
{
    // A plain widget does not know the event, so no value is ever filled in.
    QWidget parent;
    CVexChart chart;
    chart.Create(&parent, QRect(), 1);
    chart.AddSeries(4);
    chart.AddSeries(0);
    chart.Series_SetFunction(1, 26, 31, 2.0, 0.1);
    chart.Repaint();
    ASSERT_EQ(chart.State().series[1].points.size(), 31u);
    // All 31 points stay in the chart's own state with y as NaN, but none is passed to Qt, and the
    // axis falls back to [0, 1] as for a chart without data.
    for (const ChartPoint& p : chart.State().series[1].points)
        EXPECT_TRUE(std::isnan(p.y));
    EXPECT_EQ(QtPointCount(chart, "Series1"), 0u);
    auto* left = qobject_cast<QValueAxis*>(chart.QtChart()->axes(Qt::Vertical).front());
    EXPECT_EQ(left->min(), 0.0);
    EXPECT_EQ(left->max(), 1.0);
}

TEST(ChartFunction, TwoChartsInOneParentNameThemselves)
{
    AnsweringParent parent;
    CVexChart a;
    CVexChart b;
    a.Create(&parent, QRect(), 1);
    b.Create(&parent, QRect(), 2);
    a.AddSeries(0);
    b.AddSeries(0);
    // The second series gives b a series number that differs from a's, so a mixed-up sender would
    // show in either field.
    b.AddSeries(0);
    a.Series_SetFunction(0, 26, 2, 0.0, 1.0);
    b.Series_SetFunction(1, 26, 3, 0.0, 1.0);
    ASSERT_EQ(parent.requests.size(), 5u);
    for (std::size_t k = 0; k < 5; ++k) {
        // The first two requests come from a, the next three from b, in the order of the calls.
        EXPECT_EQ(parent.requests[k].chart, k < 2 ? &a : &b);
        EXPECT_EQ(parent.requests[k].nSerie, k < 2 ? 0 : 1);
    }
}

// Least-squares line by hand: x 1..4, y 2, 4.1, 5.9, 8.2: x̄ = 2.5, ȳ = 5.05,
// Sxy = 10.2, Sxx = 5, b = 2.04, a = 5.05 − 2.04·2.5 = −0.05; the line runs
// from (1, 1.99) to (4, 8.11). The NaN point is left out.
TEST(ChartFunction, TrendLineFollowsItsSourceSeries)
{
    struct Case {
        double offset;
        double tol;
    };
    // The large offset tests numerical stability: near 1e8 the squares of x reach 1e16, where
    // neighbouring doubles are 2 apart, too coarse for an Sxx of 5. Only a fit on centred values
    // stays within the tolerance.
    for (const Case c : {Case{0.0, 1e-12}, Case{1e8, 1e-9}}) {
        CVexChart chart;
        chart.Create(nullptr, QRect(), 1);
        chart.AddSeries(6);
        chart.AddSeries(4);
        chart.Series_SetFunction(0, 13, 0, 0.0, 0.0);
        chart.Series_SetDataSource(0, "Series1");
        const double ys[4] = {2.0, 4.1, 5.9, 8.2};
        for (int k = 0; k < 4; ++k)
            chart.Series_AddXY(1, c.offset + k + 1, ys[k], QString(), kVexAutoColor);
        chart.Series_AddXY(1, kNaN, 3.0, QString(), kVexAutoColor);
        chart.Series_CheckDataSource(0);
        // Kept as a reference, so the checks after the refill see the new line without fetching it
        // again.
        const auto& line = chart.State().series[0].points;
        ASSERT_EQ(line.size(), 2u) << "offset " << c.offset;
        // The line ends at the smallest and largest finite x of the source, so two points are
        // enough.
        EXPECT_EQ(line[0].x, c.offset + 1.0);
        EXPECT_EQ(line[1].x, c.offset + 4.0);
        EXPECT_NEAR(line[0].y, 1.99, c.tol) << "offset " << c.offset;
        EXPECT_NEAR(line[1].y, 8.11, c.tol) << "offset " << c.offset;

        // Refilled source: y = 3 − 0.5x exactly.
        chart.Series_Clear(1);
        // At the ends the line gives 3 + 1 = 4 for x = −2 and 3 − 3 = 0 for x = 6. With exact data
        // every residual is zero.
        for (double x : {-2.0, 0.0, 1.0, 6.0})
            chart.Series_AddXY(1, c.offset + x, 3.0 - 0.5 * x, QString(), kVexAutoColor);
        chart.Series_CheckDataSource(0);
        ASSERT_EQ(line.size(), 2u);
        EXPECT_NEAR(line[0].y, 4.0, c.tol);
        EXPECT_NEAR(line[1].y, 0.0, c.tol);
        // Recalculating must not use up the function: the series stays a trend line for the next
        // refill.
        EXPECT_EQ(chart.State().series[0].function.type, 13);
    }

    // One distinct x: no line; the type alone is stored.
    CVexChart chart;
    chart.Create(nullptr, QRect(), 1);
    chart.AddSeries(6);
    chart.AddSeries(4);
    // The count, start and step belong to the asked function and are dropped here, hence the
    // stored n of 0.
    chart.Series_SetFunction(0, 13, 31, 2.0, 0.1);
    EXPECT_EQ(chart.State().series[0].function.n, 0);
    chart.Series_SetDataSource(0, "Series1");
    // Both points share x = 2, so Sxx is 0 and the slope has no value; the series stays empty
    // instead of holding NaN.
    chart.Series_AddXY(1, 2.0, 1.0, QString(), kVexAutoColor);
    chart.Series_AddXY(1, 2.0, 3.0, QString(), kVexAutoColor);
    chart.Series_CheckDataSource(0);
    EXPECT_TRUE(chart.State().series[0].points.empty());
    // The same four points as above, passed straight to the fit, so an error in the arithmetic can
    // be told from one in the series handling.
    const TrendLineResult r = TrendLine::Fit({1, 2, 3, 4}, {2.0, 4.1, 5.9, 8.2});
    ASSERT_TRUE(r.ok);
    EXPECT_NEAR(r.slope, 2.04, 1e-12);
    EXPECT_NEAR(r.intercept, -0.05, 1e-12);
}

TEST(ChartFunction, ParentlessChartAsksNothing)
{
    CVexChart chart;
    chart.Create(nullptr, QRect(), 1);
    chart.AddSeries(0);
    ChartWarnings warnings;
    chart.Series_SetFunction(0, 26, 31, 2.0, 0.1);
    // With nobody to ask, no points are made at all, unlike the silent parent above, which leaves
    // 31 unanswered ones.
    EXPECT_TRUE(chart.State().series[0].points.empty());
    EXPECT_EQ(warnings.Count(), 1);
}
