// Creation, numbering, refusals and the window behaviour of the chart.
#include "ChartTestSupport.h"

#include "chart/CVexChart.h"
#include "chart/VexFunctionEvent.h"

#include <QApplication>
#include <QChartView>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTest>
#include <QToolBar>
#include <QWhatsThis>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

// findChild searches the whole widget tree below the chart and returns null when there is no such
// view. Callers use the result unchecked, so pass a chart on which Create has already succeeded.
QChartView* ViewOf(CVexChart& chart)
{
    return chart.findChild<QChartView*>();
}

} // namespace

TEST(ChartLife, SeriesAreNumberedInCreationOrder)
{
    CVexChart chart;
    ASSERT_TRUE(chart.Create(nullptr, QRect(), 1));
    // Declared after Create, so the count checked at the end covers the steps alone.
    ChartWarnings warnings;
    struct Step {
        std::function<long()> call;
        long index;
        QString name;
    };
    // The steps share one chart, and each expects the state its predecessor left, so they can't be
    // reordered or run singly. RemoveAllSeries restarts both index and name at 0.
    const std::vector<Step> steps = {
        {[&] { return chart.AddSeries(6); }, 0, "Series0"},
        {[&] { return chart.AddSeries(4); }, 1, "Series1"},
        {[&] { return chart.AddSeries(0); }, 2, "Series2"},
        {[&] { chart.RemoveAllSeries(); return chart.AddSeries(4); }, 0, "Series0"},
        {[&] { return chart.AddSeries(77); }, 1, "Series1"},
        {[&] { return chart.AddSeries(6); }, 2, "Series2"},
        // Removing moves later series down and keeps their names; a new
        // series takes the next free name.
        {[&] { chart.RemoveSeries(0); return chart.AddSeries(6); }, 2, "Series3"},
    };
    // Before the last step the chart holds Series0, Series1 and Series2. Removing index 0 moves
    // Series1 to 0 and Series2 to 1, so the new series gets index 2 but the name Series3: from
    // then on, index and number in the name differ.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].call(), steps[i].index) << "step " << i;
        EXPECT_EQ(chart.SeriesTitleLegend(steps[i].index), steps[i].name) << "step " << i;
    }
    EXPECT_EQ(chart.SeriesTitleLegend(0), "Series1");
    EXPECT_EQ(warnings.Count(), 1); // the unknown class 77
    // An unknown kind is warned about but not refused: the series exists and keeps the number it
    // was given. It was created at index 1 and moved to 0 by the removal.
    EXPECT_EQ(chart.State().series[0].kind, 77);
}

TEST(ChartLife, CreateSetsIdentifierAndCommandBar)
{
    QWidget parent;
    parent.resize(600, 500);
    auto* chart = new CVexChart;
    ASSERT_TRUE(chart->Create(&parent, QRect(), 1079));
    EXPECT_EQ(chart->m_nID, 1079u);
    ASSERT_TRUE(chart->m_Commander);
    // The bar is a child of the parent, not of the chart, so its geometry is in the parent's
    // coordinates and the chart has to see to its removal itself.
    EXPECT_EQ(chart->m_Commander->parentWidget(), &parent);
    EXPECT_EQ(chart->m_Commander->geometry(), QRect(7, 20, 431, 22));
    // The parent is never shown, so isVisible() would be false here. isHidden() tells whether the
    // bar itself was hidden explicitly.
    EXPECT_FALSE(chart->m_Commander->isHidden());
    QStringList actions;
    for (QAction* a : chart->m_Commander->actions())
        actions << a->text();
    EXPECT_EQ(actions, (QStringList{"Copiar", "Salvar imagem…", "Imprimir…"}));
    EXPECT_FALSE(chart->State().legendVisible);
    ChartWarnings warnings;
    // A second Create on the same chart must fail with one warning; the warning counter starts
    // after the first, successful call.
    EXPECT_FALSE(chart->Create(&parent, QRect(), 1));
    EXPECT_EQ(warnings.Count(), 1);
    delete chart;
}

TEST(ChartLife, ChartAndCommandBarGoWhicheverIsDeletedFirst)
{
    {
        auto* parent = new QWidget;
        // A QPointer turns null when its object is destroyed, so the checks after the delete don't
        // touch freed memory.
        QPointer<CVexChart> chart = new CVexChart;
        chart->Create(parent, QRect(0, 0, 200, 100), 1);
        QPointer<QToolBar> bar = chart->m_Commander.data();
        delete parent;
        EXPECT_TRUE(chart.isNull());
        EXPECT_TRUE(bar.isNull());
    }
    {
        QWidget parent;
        auto* chart = new CVexChart;
        chart->Create(&parent, QRect(0, 0, 200, 100), 1);
        QPointer<QToolBar> bar = chart->m_Commander.data();
        // With the chart deleted first, the parent is still alive and would keep the bar, so the
        // chart's destruction must take the bar along. The parent must end up with no child
        // widgets at all.
        delete chart;
        EXPECT_TRUE(bar.isNull());
        EXPECT_TRUE(parent.findChildren<QWidget*>().isEmpty());
    }
    {
        // A chart held by value in its owner, as the views hold theirs.
        struct Owner : QWidget {
            // The chart is both a member and a Qt child of its owner. Members are destroyed before
            // the QWidget base, so the chart has left the child list by the time the base deletes
            // its children; otherwise Qt would delete an object that was never allocated on its
            // own.
            CVexChart chart;
            Owner() { chart.Create(this, QRect(0, 0, 200, 100), 1); }
        };
        auto* owner = new Owner;
        owner->chart.AddSeries(4);
        owner->chart.Series_AddXY(0, 1.0, 2.0, QString(), kVexAutoColor);
        // No expectation follows: the case passes if this delete completes without a crash.
        delete owner;
    }
}

// A parent that tries to use the chart while it is asked for a value.
class MeddlingParent : public QWidget {
public:
    std::vector<long> results;
    bool event(QEvent* e) override
    {
        if (e->type() == VEXCHART_FUNCTIONCALCULATE) {
            auto* fe = static_cast<VexFunctionEvent*>(e);
            // Calls back into the chart while it is still waiting for this event's answer. The
            // returned index is stored so the test can see the refusal.
            results.push_back(fe->Chart()->AddSeries(4));
            *fe->Data()->pY = 1.0;
            return true;
        }
        return QWidget::event(e);
    }
};

TEST(ChartLife, BadCallsAreRefusedWithOneWarningAndNoChange)
{
    CVexChart uncreated;
    CVexChart chart;
    chart.Create(nullptr, QRect(), 1);
    chart.AddSeries(4);
    chart.Series_AddXY(0, 1.0, 2.0, "a", kVexAutoColor);
    chart.Series_AddXY(0, 2.0, 3.0, "b", kVexAutoColor);
    chart.AddSeries(6);
    chart.AddSeries(6);
    // The fixture is now: series 0 of kind 4 with two points, series 1 of kind 6, series 2 a
    // function series. The histogram added next becomes series 3. The cases below rely on these
    // indices.
    chart.Series_SetFunction(2, 13, 0, 0.0, 0.0);
    chart.AddSeries(29);

    struct Case {
        const char* what;
        CVexChart* on;
        // Methods without a return value are wrapped to return -1 themselves, so for them the
        // warning count and the unchanged state carry the test.
        std::function<long()> call; // returns the documented refusal value
        long refused;
    };
    const long kAuto = static_cast<long>(kVexAutoColor);
    const std::vector<Case> cases = {
        {"index -1", &chart, [&] { return chart.Series_AddXY(-1, 0, 0, "", 0); }, -1},
        {"index 99", &chart, [&] { return chart.FL_AddRealTime(99, 0, 0, "", 0); }, -1},
        {"colour of series 99", &chart, [&] { return long(chart.Series_GetPointColor(99, 0)); }, kAuto},
        {"remove 99", &chart, [&] { chart.RemoveSeries(99); return -1L; }, -1},
        {"title of 99", &chart, [&] { return chart.SeriesTitleLegend(99).isEmpty() ? -1L : 0L; }, -1},
        {"before Create", &uncreated, [&] { return uncreated.AddSeries(4); }, -1},
        {"header before Create", &uncreated,
         [&] { return uncreated.Get_Title_Header().isEmpty() ? -1L : 0L; }, -1},
        {"FL_AddRealTime on kind 4", &chart, [&] { return chart.FL_AddRealTime(0, 1, 1, "", 0); }, -1},
        {"pen on kind 4", &chart, [&] { chart.FL_LinePen_SetWidth(0, 3); return -1L; }, -1},
        {"pointer on kind 6", &chart,
         [&] { chart.Series_Point_Pointer(1, 1, 3, 3, true, 0, 0, 1); return -1L; }, -1},
        {"function on a histogram", &chart,
         [&] { chart.Series_SetFunction(3, 26, 3, 0.0, 1.0); return -1L; }, -1},
        {"AddXY on a function series", &chart, [&] { return chart.Series_AddXY(2, 1, 1, "", 0); }, -1},
        {"point 5 of 2", &chart, [&] { return long(chart.Series_GetPointColor(0, 5)); }, kAuto},
        {"NaN bound", &chart,
         [&] { chart.Axis_Left_SetMinMax(std::numeric_limits<double>::quiet_NaN(), 1.0); return -1L; }, -1},
    };
    for (const Case& c : cases) {
        // A copy of the whole state, compared after the call, shows that a refusal left nothing
        // behind. The warning counter is new in each round, so each case is held to exactly one
        // warning.
        const ChartState before = c.on->State();
        ChartWarnings warnings;
        EXPECT_EQ(c.call(), c.refused) << c.what;
        EXPECT_EQ(warnings.Count(), 1) << c.what;
        EXPECT_TRUE(c.on->State() == before) << c.what;
    }

    // From inside a function request every call on the chart is refused.
    MeddlingParent parent;
    // Declared after its parent, so it is destroyed first and the parent never tries to delete a
    // stack object.
    CVexChart inner;
    inner.Create(&parent, QRect(), 1);
    inner.AddSeries(6);
    ChartWarnings warnings;
    // Asks the parent for three values. Each request triggers one refused AddSeries, hence three
    // results of -1 and three warnings, yet the calculation goes on and the series ends with its
    // three points.
    inner.Series_SetFunction(0, 26, 3, 0.0, 1.0);
    EXPECT_EQ(parent.results, (std::vector<long>{-1, -1, -1}));
    EXPECT_EQ(warnings.Count(), 3);
    EXPECT_EQ(inner.State().series.size(), 1u);
    EXPECT_EQ(inner.State().series[0].points.size(), 3u);
}

TEST(ChartWindow, ContextMenuOffersCopyWhichPutsTheChartOnTheClipboard)
{
    QWidget parent;
    parent.resize(500, 400);
    CVexChart chart;
    chart.Create(&parent, QRect(10, 50, 320, 240), 1);
    chart.AddSeries(4);
    chart.Series_AddXY(0, 1.0, 1.0, QString(), kVexAutoColor);
    // Emptied first, so an image found later must come from the menu action.
    QApplication::clipboard()->clear();

    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(40, 40), QPoint(100, 100));
    QApplication::sendEvent(ViewOf(chart)->viewport(), &event);
    QMenu* menu = chart.ContextMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().front()->text(), "Copiar");
    menu->actions().front()->trigger();
    menu->close();
    const QImage copied = QApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), QSize(320, 240));

    // Context help mode: the right click belongs to the help.
    QApplication::processEvents();
    // The first menu must be gone here, or the null check after the second right click would not
    // show that no new menu was opened.
    ASSERT_EQ(chart.ContextMenu(), nullptr);
    QWhatsThis::enterWhatsThisMode();
    QContextMenuEvent again(QContextMenuEvent::Mouse, QPoint(40, 40), QPoint(100, 100));
    QApplication::sendEvent(ViewOf(chart)->viewport(), &again);
    EXPECT_EQ(chart.ContextMenu(), nullptr);
    // The mode applies to the whole application and would carry over into later tests.
    QWhatsThis::leaveWhatsThisMode();
}

TEST(ChartWindow, ClickGivesFocusToTheChartAndTheFrameStaysOutOfRenders)
{
    QWidget parent;
    parent.resize(700, 300);
    CVexChart first;
    CVexChart second;
    first.Create(&parent, QRect(0, 0, 340, 300), 1);
    second.Create(&parent, QRect(350, 0, 340, 300), 2);
    for (CVexChart* c : {&first, &second}) {
        c->AddSeries(4);
        c->Series_AddXY(0, 1.0, 1.0, QString(), kVexAutoColor);
    }
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    // Taken while neither chart has been clicked, as the reference for the render made once the
    // second chart has focus.
    const QImage unfocused = second.RenderImage();

    QTest::mouseClick(ViewOf(first)->viewport(), Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_TRUE(first.hasFocus());
    QTest::mouseClick(ViewOf(second)->viewport(), Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_TRUE(second.hasFocus());
    EXPECT_FALSE(first.hasFocus());
    EXPECT_EQ(second.RenderImage(), unfocused);
    // The frame is on the widget itself.
    const QImage onScreen = second.grab().toImage();
    EXPECT_NE(onScreen.pixel(0, 0), qRgb(255, 255, 255));
}
