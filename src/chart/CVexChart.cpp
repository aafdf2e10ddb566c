/*
 * Keeps the description of a chart in m_state and carries it to a Qt chart through ChartSync. A
 * typical edit passes Usable or SeriesFor, changes m_state and calls Changed, which marks the
 * state dirty and queues one SyncNow for many edits. Rendering and measuring go through
 * WithLayout, which syncs pending edits, lays the chart out at the wanted size, runs the work and
 * puts the old size back. Create must come first; before it, and while a function request runs,
 * edits of m_state are refused with a log line.
 */
#include "chart/CVexChart.h"

#include "chart/ChartLog.h"
#include "chart/ChartOverlay.h"
#include "chart/ChartPrinting.h"
#include "chart/ChartSync.h"
#include "chart/ChartTexts.h"
#include "chart/ObliqueProjection.h"
#include "chart/VexChartPrompts.h"
#include "chart/TrendLine.h"
#include "chart/VexFunctionEvent.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QPrinter>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QMenu>
#include <QPainter>
#include <QToolBar>
#include <QValueAxis>
#include <QWhatsThis>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace {

// Stands in when neither the caller nor the widget has a non-empty size.
constexpr QSize kDefaultRenderSize(600, 400);

// The FL_ methods accept either of these kinds and refuse the others.
bool IsLineKind(long kind) { return kind == kVexKindLine || kind == kVexKindFastLine; }

// Decides only whether AddSeries logs a warning; an unlisted kind is still stored as given.
bool IsKnownKind(long kind)
{
    switch (kind) {
    case kVexKindLine:
    case kVexKindBar:
    case kVexKindPoint:
    case kVexKindFastLine:
    case kVexKindPoint3D:
    case kVexKindHistogram:
        return true;
    default:
        return false;
    }
}

// Settles the layout at once instead of leaving it to the event loop, so that plotArea() can be
// read right afterwards. The first pass is never taken as settled, so at least two run; the limit
// of four ends a layout that keeps moving. A chart without a layout is only resized.
void LayOut(QChart* chart, const QSizeF& size)
{
    chart->resize(size);
    QGraphicsLayout* layout = chart->layout();
    if (!layout)
        return;
    // Axis label sizes are only known after a pass, and they change the
    // plot area: lay out until it stands still.
    for (int pass = 0; pass < 4; ++pass) {
        const QRectF before = chart->plotArea();
        layout->invalidate();
        layout->activate();
        if (pass > 0 && chart->plotArea() == before)
            break;
    }
}

} // namespace

CVexChart::CVexChart() = default;

CVexChart::~CVexChart()
{
    // The bar is a child of the chart's parent, not of the chart, so it would outlive the chart.
    // If the parent has deleted it already, the guarded pointer is null and the delete does
    // nothing.
    delete m_Commander.data();
    // The view deletes the chart and the overlays, which still read the sync.
    delete m_view;
    m_view = nullptr;
    m_sync.reset();
}

// ---------------------------------------------------------------- life

bool CVexChart::CreateChart(QWidget* parent, const QRect& rect)
{
    // setParent hides a widget, which is why a chart with a parent is shown again at the end.
    setParent(parent);
    setGeometry(rect);
    setFocusPolicy(Qt::ClickFocus);

    m_chart = new QChart;
    m_chart->setAnimationOptions(QChart::NoAnimation);
    m_chart->setBackgroundBrush(Qt::white);
    m_chart->setBackgroundRoundness(0);
    m_chart->setDropShadowEnabled(false);
    m_chart->setPlotAreaBackgroundBrush(Qt::white);
    m_chart->setPlotAreaBackgroundVisible(true);

    // The view takes ownership of the chart and is itself a child of this widget.
    m_view = new QChartView(m_chart, this);
    m_view->setRenderHint(QPainter::Antialiasing);
    // With no focus and no context menu of its own, the view leaves both to this widget, which
    // draws the focus frame and builds the menu.
    m_view->setFocusPolicy(Qt::NoFocus);
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    m_view->setFrameShape(QFrame::NoFrame);
    // One pixel on each side stays free for the focus frame; resizeEvent keeps the same margin.
    m_view->setGeometry(this->rect().adjusted(1, 1, -1, -1));
    LayOut(m_chart, DefaultRenderSize({}));

    // ChartSync needs the finished chart, and SyncNow does nothing without a ChartSync, so this
    // order is fixed. The first sync draws the state as it stands, including a locale set before
    // creation.
    m_sync = std::make_unique<ChartSync>(m_chart);
    m_created = true;
    SyncNow();
    if (parent)
        show();
    return true;
}

bool CVexChart::Create(QWidget* parent, QRect rect, unsigned id)
{
    if (m_created) {
        qCWarning(lcVexChart) << "Create refused: the chart already exists";
        return false;
    }
    CreateChart(parent, rect);
    m_nID = id;
    if (parent) {
        // The bar is made a child of the parent so that it can be placed outside the chart's
        // rectangle; the destructor therefore has to delete it.
        m_Commander = new QToolBar(parent);
        // The owner moves the bar; until then it sits at the normalised
        // rectangle (7, 42)-(438, 20).
        m_Commander->setGeometry(QRect(QPoint(7, 20), QPoint(437, 41)));
        QAction* copy = m_Commander->addAction(ChartTexts::Copy());
        connect(copy, &QAction::triggered, this, &CVexChart::Export_CopyToClipboardBitmap);
        QAction* save = m_Commander->addAction(ChartTexts::SaveImage());
        connect(save, &QAction::triggered, this, &CVexChart::SaveImageFromBar);
        QAction* print = m_Commander->addAction(ChartTexts::Print());
        connect(print, &QAction::triggered, this, &CVexChart::PrintFromBar);
        m_Commander->show();
        m_Commander->raise();
    }
    return true;
}

bool CVexChart::Create(const QString& windowName, unsigned long, const QRect& rect, QWidget* parent,
                       unsigned id)
{
    if (m_created) {
        qCWarning(lcVexChart) << "Create refused: the chart already exists";
        return false;
    }
    CreateChart(parent, rect);
    setWindowTitle(windowName);
    m_nID = id;
    // CreateChart has already synced without the legend, so the flag needs a second sync to show.
    m_state.legendVisible = true; // as Qt leaves it
    SyncNow();
    return true;
}

// ---------------------------------------------------------------- refusals

bool CVexChart::Usable(const char* op)
{
    if (!m_created) {
        qCWarning(lcVexChart) << op << "refused: the chart was not created";
        return false;
    }
    // The parent's handler runs in the middle of RequestValues. Refusing its edits here keeps the
    // series list, and with it the index that RequestValues holds, unchanged until the values are
    // stored.
    if (m_inRequest) {
        qCWarning(lcVexChart) << op << "refused: a function request of this chart is running";
        return false;
    }
    return true;
}

// The pointer leads into m_state.series and holds only until a series is added or removed. Null
// means the refusal has been logged already, so callers just return.
SeriesState* CVexChart::SeriesFor(const char* op, long s)
{
    if (!Usable(op))
        return nullptr;
    if (s < 0 || static_cast<std::size_t>(s) >= m_state.series.size()) {
        qCWarning(lcVexChart) << op << "refused: no series" << s;
        return nullptr;
    }
    return &m_state.series[static_cast<std::size_t>(s)];
}

// ---------------------------------------------------------------- series

long CVexChart::AddSeries(long seriesClass)
{
    if (!Usable("AddSeries"))
        return -1;
    if (!IsKnownKind(seriesClass))
        qCWarning(lcVexChart) << "AddSeries: unknown class" << seriesClass << "drawn as a line";
    const long index = static_cast<long>(m_state.series.size());
    SeriesState series;
    series.kind = seriesClass;
    // The search starts at the new index and goes up past names in use. With Series0 to Series2
    // and the first one removed, the new index is 2, "Series2" is taken, and the series becomes
    // "Series3". Unique names matter because ComputeTrend finds its source by name and takes the
    // first match.
    for (long n = index;; ++n) {
        const QString name = QStringLiteral("Series%1").arg(n);
        const bool taken = std::any_of(m_state.series.begin(), m_state.series.end(),
                                       [&](const SeriesState& x) { return x.name == name; });
        if (!taken) {
            series.name = name;
            break;
        }
    }
    m_state.series.push_back(std::move(series));
    Changed();
    return index;
}

void CVexChart::RemoveAllSeries()
{
    if (!Usable("RemoveAllSeries"))
        return;
    m_state.series.clear();
    Changed();
}

// The series behind the removed one move down by one: after index 1 goes, the old 2 answers as 1.
// Callers that keep indices, CSeries handles among them, must allow for this.
void CVexChart::RemoveSeries(long index)
{
    if (!SeriesFor("RemoveSeries", index))
        return;
    m_state.series.erase(m_state.series.begin() + index);
    Changed();
}

QString CVexChart::SeriesTitleLegend(long index)
{
    const SeriesState* series = SeriesFor("SeriesTitleLegend", index);
    return series ? series->name : QString();
}

void CVexChart::Series_Clear(long s)
{
    SeriesState* series = SeriesFor("Series_Clear", s);
    if (!series)
        return;
    series->points.clear();
    Changed();
}

// The common end of the methods that add a single point; it returns the new point's index, or -1
// when refused. op is the public method's name, so the log names the call the program made.
long CVexChart::AddPoint(const char* op, long s, double x, double y, double z, const QString& label,
                         VexColor colour)
{
    SeriesState* series = SeriesFor(op, s);
    if (!series)
        return -1;
    // RequestValues and ComputeTrend clear the points before they fill them, so a point added by
    // hand would be lost at the next calculation.
    if (series->function.type != kVexFunctionNone) {
        qCWarning(lcVexChart) << op << "refused: series" << s << "is calculated by a function";
        return -1;
    }
    series->points.push_back(ChartPoint{x, y, z, label, colour});
    Changed();
    return static_cast<long>(series->points.size()) - 1;
}

long CVexChart::Series_AddXY(long s, double x, double y, const QString& label, VexColor colour)
{
    return AddPoint("Series_AddXY", s, x, y, 0.0, label, colour);
}

long CVexChart::FL_AddRealTime(long s, double x, double y, const QString& label, VexColor colour)
{
    const SeriesState* series = SeriesFor("FL_AddRealTime", s);
    if (!series)
        return -1;
    // Only the kind is checked here; AddPoint then repeats the general checks and adds the
    // function test.
    if (!IsLineKind(series->kind)) {
        qCWarning(lcVexChart) << "FL_AddRealTime refused: series" << s << "is not a line";
        return -1;
    }
    return AddPoint("FL_AddRealTime", s, x, y, 0.0, label, colour);
}

long CVexChart::Series_AddXYZ(long s, double x, double y, double z, const QString& label, VexColor colour)
{
    const SeriesState* series = SeriesFor("Series_AddXYZ", s);
    if (!series)
        return -1;
    if (series->kind != kVexKindPoint3D) {
        qCWarning(lcVexChart) << "Series_AddXYZ refused: series" << s << "is not a 3-D point series";
        return -1;
    }
    return AddPoint("Series_AddXYZ", s, x, y, z, label, colour);
}

void CVexChart::Series_FillSampleValues(long s, long count)
{
    // The samples are appended to the points already there, with x starting at 0 again. A count of
    // zero or less changes nothing.
    SeriesState* series = SeriesFor("Series_FillSampleValues", s);
    if (!series || count <= 0)
        return;
    // A fixed seed: the same sample every time, on every machine.
    std::mt19937 generator(20240611u);
    std::uniform_real_distribution<double> step(-1.0, 1.0);
    double y = 50.0;
    for (long k = 0; k < count; ++k) {
        // A random walk: each value moves less than or exactly 10 from the one before, so the
        // first y lies between 40 and 60.
        y += 10.0 * step(generator);
        series->points.push_back(ChartPoint{static_cast<double>(k), y, 0.0, QString(), kVexAutoColor});
    }
    Changed();
}

// ---------------------------------------------------------------- appearance

void CVexChart::Series_SetColor(long s, VexColor colour)
{
    SeriesState* series = SeriesFor("Series_SetColor", s);
    if (!series)
        return;
    series->colour = colour;
    Changed();
}

void CVexChart::Series_SetColorEachPoint(long s, bool on)
{
    SeriesState* series = SeriesFor("Series_SetColorEachPoint", s);
    if (!series)
        return;
    series->colorEachPoint = on;
    Changed();
}

VexColor CVexChart::Series_GetPointColor(long s, long point)
{
    const SeriesState* series = SeriesFor("Series_GetPointColor", s);
    if (!series)
        return kVexAutoColor;
    if (point < 0 || static_cast<std::size_t>(point) >= series->points.size()) {
        qCWarning(lcVexChart) << "Series_GetPointColor refused: series" << s << "has no point" << point;
        return kVexAutoColor;
    }
    // Asks for the colour used in the drawing rather than the stored one, which can be
    // kVexAutoColor and say nothing about the picture.
    return ChartSync::DrawnColour(m_state, static_cast<std::size_t>(s), static_cast<std::size_t>(point));
}

void CVexChart::FL_LinePen_SetWidth(long s, long width)
{
    SeriesState* series = SeriesFor("FL_LinePen_SetWidth", s);
    if (!series)
        return;
    if (!IsLineKind(series->kind)) {
        qCWarning(lcVexChart) << "FL_LinePen_SetWidth refused: series" << s << "is not a line";
        return;
    }
    series->penWidth = width;
    Changed();
}

void CVexChart::Series_Marks(long s, bool visible, long style, bool p3, bool p4, long fontSize,
                             bool fontBold)
{
    SeriesState* series = SeriesFor("Series_Marks", s);
    if (!series)
        return;
    // The marks are replaced as a whole, so a caller has to pass again the settings it wants to
    // keep.
    series->marks = MarksState{visible, style, p3, p4, fontSize, fontBold};
    Changed();
}

void CVexChart::Series_Point_Pointer(long s, long style, long width, long height, bool visible, long,
                                     VexColor colour, long fillStyle)
{
    SeriesState* series = SeriesFor("Series_Point_Pointer", s);
    if (!series)
        return;
    if (series->kind != kVexKindPoint) {
        qCWarning(lcVexChart) << "Series_Point_Pointer refused: series" << s << "is not a point series";
        return;
    }
    // The flag records that a pointer was given explicitly. The unnamed parameter before colour
    // has no effect.
    series->pointer.set = true;
    series->pointer.style = style;
    series->pointer.width = width;
    series->pointer.height = height;
    series->pointer.visible = visible;
    series->pointer.colour = colour;
    series->pointer.fillStyle = fillStyle;
    Changed();
}

void CVexChart::Series_Point3D_Pointer(long s, long style, long width, long height, bool visible, bool p5)
{
    SeriesState* series = SeriesFor("Series_Point3D_Pointer", s);
    if (!series)
        return;
    if (series->kind != kVexKindPoint3D) {
        qCWarning(lcVexChart) << "Series_Point3D_Pointer refused: series" << s
                              << "is not a 3-D point series";
        return;
    }
    // Unlike Series_Point_Pointer, this leaves the pointer's colour and fill style as they were
    // and sets p5 instead.
    series->pointer.set = true;
    series->pointer.style = style;
    series->pointer.width = width;
    series->pointer.height = height;
    series->pointer.visible = visible;
    series->pointer.p5 = p5;
    Changed();
}

// ---------------------------------------------------------------- functions

void CVexChart::Series_SetFunction(long s, long type, long points, double start, double step)
{
    SeriesState* series = SeriesFor("Series_SetFunction", s);
    if (!series)
        return;
    if (series->kind != kVexKindLine && series->kind != kVexKindFastLine
        && series->kind != kVexKindPoint) {
        qCWarning(lcVexChart) << "Series_SetFunction refused: series" << s << "cannot hold a function";
        return;
    }
    // The old parameters are reset first, so that only a calculated function carries a count,
    // start and step. The source name is kept. Choosing a trend fits nothing yet:
    // Series_SetDataSource does so if the type is already set, and Series_CheckDataSource does so
    // for a source named earlier.
    FunctionState& f = series->function;
    f.type = type;
    f.n = 0;
    f.start = 0.0;
    f.step = 0.0;
    if (type == kVexFunctionCalculated) {
        f.n = points;
        f.start = start;
        f.step = step;
        // RequestValues calls Changed itself, and the parent may delete the chart during it, so
        // nothing may touch a member after this call.
        RequestValues(s);
        return;
    }
    if (type != kVexFunctionNone && type != kVexFunctionTrend)
        qCWarning(lcVexChart) << "Series_SetFunction: function type" << type << "computes nothing";
    Changed();
}

// Fills a calculated series by sending the parent one event per point and waiting for each answer.
// The new points collect in a local vector and replace the series in one move at the end.
void CVexChart::RequestValues(long s)
{
    const std::size_t index = static_cast<std::size_t>(s);
    const FunctionState f = m_state.series[index].function;
    // Cleared before the checks, so a refused request leaves an empty series and not the curve of
    // an earlier function.
    m_state.series[index].points.clear();
    QWidget* receiver = parentWidget();
    // Callers ask for a few dozen values; a count beyond any screen's width
    // is a caller's fault and would hold the program in the request loop.
    constexpr long kMaxRequests = 100000;
    if (f.n <= 0 || f.n > kMaxRequests || !std::isfinite(f.start) || !std::isfinite(f.step)) {
        qCWarning(lcVexChart) << "Series_SetFunction: nothing to calculate for" << f.n << "points from"
                              << f.start << "step" << f.step;
        Changed();
        return;
    }
    if (!receiver) {
        qCWarning(lcVexChart) << "Series_SetFunction: a chart without parent asks no values";
        Changed();
        return;
    }
    // The parent answers by call order: k = 0 ... n-1, x_k = start + k*step
    // as a product, so that rounding does not accumulate along the curve.
    std::vector<ChartPoint> points;
    points.reserve(static_cast<std::size_t>(f.n));
    // The parent's handler may delete this chart. The guarded pointer is a local variable, so it
    // can still be tested after the object is gone.
    QPointer<CVexChart> alive(this);
    m_inRequest = true;
    for (long k = 0; k < f.n; ++k) {
        double y = kChartNaN;
        // With n = 3, start = 10 and step = 0.5 the parent is asked for x = 10, 10.5 and 11. It
        // answers through the pointer to y; a point it leaves unanswered stays NaN. sendEvent
        // returns only after the handler has run, so locals can be passed by address.
        dadoFuncao data{s, f.start + static_cast<double>(k) * f.step, &y};
        VexFunctionEvent event(&data, this);
        QCoreApplication::sendEvent(receiver, &event);
        // Leaves without resetting m_inRequest, since the member no longer exists.
        if (!alive)
            return;
        points.push_back(ChartPoint{data.x, y, 0.0, QString(), kVexAutoColor});
    }
    // A queued sync that ran during the request was skipped and left the state dirty; the Changed
    // below queues a new one, which needs the flag down.
    m_inRequest = false;
    m_state.series[index].points = std::move(points);
    Changed();
}

void CVexChart::Series_SetDataSource(long s, const QString& source)
{
    SeriesState* series = SeriesFor("Series_SetDataSource", s);
    if (!series)
        return;
    // The name is stored for a series of any function type, but the line is fitted at once only
    // when the type is already a trend.
    series->function.source = source;
    if (series->function.type == kVexFunctionTrend)
        ComputeTrend(static_cast<std::size_t>(s));
    Changed();
}

// Fits the trend line again, for use after the points of its source have changed.
void CVexChart::Series_CheckDataSource(long s)
{
    SeriesState* series = SeriesFor("Series_CheckDataSource", s);
    if (!series)
        return;
    if (series->function.type != kVexFunctionTrend) {
        qCWarning(lcVexChart) << "Series_CheckDataSource: series" << s << "has no data source function";
        return;
    }
    ComputeTrend(static_cast<std::size_t>(s));
    Changed();
}

// Replaces the points of a trend series by the two ends of the line fitted to its source. Callers
// must pass a valid index and call Changed afterwards. Without a usable source, or when the fit
// fails, the series stays empty.
void CVexChart::ComputeTrend(std::size_t s)
{
    SeriesState& series = m_state.series[s];
    series.points.clear();
    const QString& source = series.function.source;
    const auto it = std::find_if(m_state.series.begin(), m_state.series.end(),
                                 [&](const SeriesState& x) { return x.name == source; });
    // A series may not be its own source: its points have just been cleared, so there would be
    // nothing to fit.
    if (source.isEmpty() || it == m_state.series.end() || &*it == &series) {
        qCWarning(lcVexChart) << "trend line of series" << s << ": no source series named" << source;
        return;
    }
    std::vector<double> xs;
    std::vector<double> ys;
    for (const ChartPoint& p : it->points) {
        xs.push_back(p.x);
        ys.push_back(p.y);
    }
    const TrendLineResult r = TrendLine::Fit(xs, ys);
    if (!r.ok)
        return;
    // A straight line needs only its ends, at the smallest and the largest x of the fit.
    series.points.push_back(ChartPoint{r.xMin, r.yAtMin, 0.0, QString(), kVexAutoColor});
    series.points.push_back(ChartPoint{r.xMax, r.yAtMax, 0.0, QString(), kVexAutoColor});
}

// ---------------------------------------------------------------- axes and titles

void CVexChart::Axis_Left_SetAutomatic(bool on)
{
    if (!Usable("Axis_Left_SetAutomatic"))
        return;
    // Only the flag changes; the bounds from an earlier Axis_Left_SetMinMax stay in the state.
    m_state.left.automatic = on;
    Changed();
}

void CVexChart::Axis_Bottom_SetAutomatic(bool on)
{
    if (!Usable("Axis_Bottom_SetAutomatic"))
        return;
    m_state.bottom.automatic = on;
    Changed();
}

// Sets fixed bounds for either axis and switches its automatic range off. Bounds in the wrong
// order are swapped, while NaN or infinity is refused and leaves the axis as it was.
void CVexChart::SetMinMax(const char* op, AxisState& axis, double min, double max)
{
    if (!Usable(op))
        return;
    if (!std::isfinite(min) || !std::isfinite(max)) {
        qCWarning(lcVexChart) << op << "refused: bounds" << min << max << "are not finite";
        return;
    }
    if (min > max)
        std::swap(min, max);
    // Equal bounds would give an axis of no length, so they are spread by a tenth of their size:
    // 50 and 50 become 45 and 55. At zero a tenth would still be zero, so the range becomes -1 to
    // 1.
    if (min == max) {
        const double d = min == 0.0 ? 1.0 : 0.1 * std::fabs(min);
        min -= d;
        max += d;
    }
    axis.automatic = false;
    axis.min = min;
    axis.max = max;
    Changed();
}

void CVexChart::Axis_Left_SetMinMax(double min, double max)
{
    SetMinMax("Axis_Left_SetMinMax", m_state.left, min, max);
}

void CVexChart::Axis_Bottom_SetMinMax(double min, double max)
{
    SetMinMax("Axis_Bottom_SetMinMax", m_state.bottom, min, max);
}

void CVexChart::Axis_Left(const QString& title, bool titleBold)
{
    if (!Usable("Axis_Left"))
        return;
    m_state.left.title = title;
    m_state.left.titleBold = titleBold;
    Changed();
}

void CVexChart::Axis_Bottom(const QString& title, bool titleBold)
{
    if (!Usable("Axis_Bottom"))
        return;
    m_state.bottom.title = title;
    m_state.bottom.titleBold = titleBold;
    Changed();
}

void CVexChart::Axis_BL_SetStyle(long style)
{
    if (!Usable("Axis_BL_SetStyle"))
        return;
    // The style goes to the bottom axis only; the left axis keeps its own.
    m_state.bottom.gridStyle = style;
    Changed();
}

void CVexChart::Axis_Depth(bool visible, bool p2, const QString& title)
{
    if (!Usable("Axis_Depth"))
        return;
    m_state.depth.visible = visible;
    m_state.depth.p2 = p2;
    m_state.depth.title = title;
    Changed();
}

void CVexChart::Axis_Aspect(long p1, long p2)
{
    if (!Usable("Axis_Aspect"))
        return;
    m_state.aspect = AspectState{true, p1, p2};
    Changed();
}

void CVexChart::Title_Header(const QString& text, bool visible, long fontSize, bool fontBold)
{
    if (!Usable("Title_Header"))
        return;
    m_state.header.visible = visible;
    // Hiding the header keeps its text and font, so Get_Title_Header still returns the last text
    // shown and the arguments of a hiding call are ignored.
    if (visible) {
        m_state.header.text = text;
        m_state.header.fontSize = fontSize;
        m_state.header.bold = fontBold;
    }
    Changed();
}

QString CVexChart::Get_Title_Header()
{
    if (!Usable("Get_Title_Header"))
        return QString();
    return m_state.header.text;
}

void CVexChart::Legend_SetVisible(bool visible)
{
    if (!Usable("Legend_SetVisible"))
        return;
    m_state.legendVisible = visible;
    Changed();
}

// ---------------------------------------------------------------- repainting

void CVexChart::SetAutoRepaint(bool on)
{
    if (!Usable("SetAutoRepaint"))
        return;
    m_state.autoRepaint = on;
    // Edits made while repainting was off have only marked the state dirty, so switching it on
    // brings them to the chart at once.
    if (on)
        SyncNow();
}

void CVexChart::Repaint()
{
    if (!Usable("Repaint"))
        return;
    SyncNow();
}

// Every edit of the state ends here. With automatic repainting off it only sets the dirty mark,
// which Repaint or the next render then settles.
void CVexChart::Changed()
{
    m_dirty = true;
    if (!m_state.autoRepaint || m_syncQueued)
        return;
    // Many single edits in a row cost one sync, after control returns to
    // the event loop.
    m_syncQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The conditions are tested again because things may have changed since queueing: a
            // render may have synced already, repainting may have been switched off, or a function
            // request may be running. The queue flag drops first so that later edits can queue
            // again. With this as context, Qt drops the call if the chart is destroyed.
            m_syncQueued = false;
            if (m_dirty && m_state.autoRepaint && !m_inRequest)
                SyncNow();
        },
        Qt::QueuedConnection);
}

// Brings the whole state to the Qt chart at once, whether it is dirty or not. Before creation
// there is no ChartSync and the call does nothing.
void CVexChart::SyncNow()
{
    if (!m_sync)
        return;
    m_sync->Apply(m_state, m_locale);
    // Settle the on-screen layout now, so that plotArea() and every later
    // render start from the same geometry.
    LayOut(m_chart, m_chart->size());
    m_dirty = false;
    ++m_syncCount;
    update();
}

// Lets renders and range queries show the latest edits even when automatic repainting is off or
// the queued sync has not run yet.
void CVexChart::EnsureSynced()
{
    if (m_dirty)
        SyncNow();
}

void CVexChart::SetNumberLocale(const QLocale& locale)
{
    m_locale = locale;
    // Before creation the locale is only stored, and the first sync in CreateChart picks it up.
    if (m_created)
        SyncNow();
}

// ---------------------------------------------------------------- rendering

QSize CVexChart::DefaultRenderSize(QSize size) const
{
    // A size counts as empty when either side is zero or less, so 300 by 0 falls back to the
    // widget's size and then to 600 by 400.
    if (!size.isEmpty())
        return size;
    return this->size().isEmpty() ? kDefaultRenderSize : this->size();
}

// Runs fn while the chart is laid out at the given size, then restores the on-screen size. fn has
// to return a value, and one that does not refer to the layout, since that is undone before the
// caller sees it. The return type is deduced, so this definition must stand above its callers.
template <typename Fn> auto CVexChart::WithLayout(QSizeF size, Fn fn)
{
    EnsureSynced();
    // Read after the sync, so that the size restored is the one the sync left.
    const QSizeF before = m_chart->size();
    const QSizeF target = size.isEmpty() ? QSizeF(DefaultRenderSize()) : size;
    // Always lay out: titles and axis labels set since the last event-loop
    // pass are placed by the layout only.
    LayOut(m_chart, target);
    auto result = fn();
    if (before != target)
        LayOut(m_chart, before);
    return result;
}

QImage CVexChart::RenderImage(QSize size)
{
    if (!m_created) {
        qCWarning(lcVexChart) << "RenderImage refused: the chart was not created";
        return QImage();
    }
    const QSize target = DefaultRenderSize(size);
    return WithLayout(target, [&] {
        // A new QImage holds undefined pixels, so it is filled before anything is drawn.
        QImage image(target, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // The source rectangle is the chart's own place in the scene. It has the target's size
        // after the layout, so the picture is drawn without stretching.
        m_chart->scene()->render(&painter, QRectF(QPointF(0, 0), QSizeF(target)),
                                 QRectF(m_chart->scenePos(), m_chart->size()), Qt::IgnoreAspectRatio);
        // The painter has to let go of the image before the image is returned.
        painter.end();
        return image;
    });
}

QPointF CVexChart::MapToPosition(long s, double x, double y, QSize size)
{
    return MapToPosition(s, x, y, 0.0, size);
}

// Gives the pixel position of a value in a picture of the given size, or NaN for both coordinates
// when the call is refused. An empty size means the default render size.
QPointF CVexChart::MapToPosition(long s, double x, double y, double z, QSize size)
{
    if (!SeriesFor("MapToPosition", s))
        return QPointF(kChartNaN, kChartNaN);
    const bool projected = m_state.series[static_cast<std::size_t>(s)].kind == kVexKindPoint3D;
    return WithLayout(size, [&] {
        // Points of a 3-D series are placed by the oblique projection while the chart is drawn in
        // depth; otherwise z is ignored and the axes alone decide. Both are read inside
        // WithLayout, so the position belongs to the requested size and not to the screen.
        if (projected && m_sync->ThreeD()) {
            const ObliquePoint p = m_sync->Projection().Project(x, y, z);
            return QPointF(p.x, p.y);
        }
        return m_chart->mapToPosition(QPointF(x, y), m_sync->Anchor());
    });
}

void CVexChart::PaintChart(QPainter& painter, const QRectF& target)
{
    if (!m_created || target.isEmpty())
        return;
    // Layout size in 1/96 inch: the target's device pixels at the device's
    // resolution, so that point sizes stay point sizes on paper.
    const QRectF device = painter.combinedTransform().mapRect(target);
    // At 600 dpi a target 2400 device pixels wide is 4 inches, so the chart is laid out 2400 * 96
    // / 600 = 384 units wide and then scaled up to the target. Without a device 96 dpi is assumed,
    // which leaves the size unchanged.
    const double dpi = painter.device() ? painter.device()->logicalDpiX() : 96.0;
    const QSizeF layout(device.width() * 96.0 / dpi, device.height() * 96.0 / dpi);
    WithLayout(layout, [&] {
        painter.save();
        // The clip is intersected with the caller's own, so the drawing cannot spill over a
        // narrower clip already set; save and restore return the painter as it came.
        painter.setClipRect(target, Qt::IntersectClip);
        painter.fillRect(target, Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        m_chart->scene()->render(&painter, target, QRectF(m_chart->scenePos(), m_chart->size()),
                                 Qt::IgnoreAspectRatio);
        painter.restore();
        // The value is unused; WithLayout needs a result to hold while it restores the layout.
        return 0;
    });
}

// Reads the range from the drawn axes, so an automatic range comes back as real numbers. Pending
// edits are synced first, which means that even this query can change the picture on screen.
std::pair<double, double> CVexChart::AxisRange(Qt::Orientation orientation)
{
    if (!m_created)
        return {kChartNaN, kChartNaN};
    EnsureSynced();
    const QValueAxis* axis = orientation == Qt::Vertical ? m_sync->AxisY() : m_sync->AxisX();
    return {axis->min(), axis->max()};
}

std::vector<ChartMarkLabel> CVexChart::MarkLabels(QSize size)
{
    if (!m_created)
        return {};
    // The labels are worked out while the layout has the requested size, so their places fit a
    // render of that size.
    return WithLayout(size, [&] { return ChartOverlay::Labels(*m_sync); });
}

// ---------------------------------------------------------------- window

void CVexChart::Export_CopyToClipboardBitmap()
{
    if (!Usable("Export_CopyToClipboardBitmap"))
        return;
    // Without a size argument the picture takes the widget's current size.
    QApplication::clipboard()->setImage(RenderImage());
}

// The flag is accepted but has no effect on the copy.
void CVexChart::Export_CopyToClipboardMetafile(bool)
{
    if (!Usable("Export_CopyToClipboardMetafile"))
        return;
    ChartExport::CopyMetafile(*this);
}

bool CVexChart::SaveToBitmapFile(const QString& path)
{
    if (!Usable("SaveToBitmapFile"))
        return false;
    return ChartExport::SaveToFile(*this, path, VexImageFormat::Bmp, {});
}

bool CVexChart::ExportToFile(const QString& path, VexImageFormat format, QSize size)
{
    if (!Usable("ExportToFile"))
        return false;
    return ChartExport::SaveToFile(*this, path, format, size);
}

void CVexChart::Draw(QPainter& painter, long left, long top, long right, long bottom)
{
    if (!Usable("Draw"))
        return;
    // The corners are floating point, so the width is right - left: 0 to 600 gives 600, where
    // QRect's inclusive corners would give 601.
    ChartPrinting::Draw(*this, painter, QRectF(QPointF(left, top), QPointF(right, bottom)));
}

void CVexChart::Printer_PrintPartialHandle(QPainter& painter, long left, long top, long right,
                                           long bottom)
{
    if (!Usable("Printer_PrintPartialHandle"))
        return;
    ChartPrinting::DrawDevice(*this, painter, QRectF(QPointF(left, top), QPointF(right, bottom)));
}

bool CVexChart::PrintChart(QPrinter& printer)
{
    if (!Usable("PrintChart"))
        return false;
    return ChartPrinting::PrintChart(*this, printer);
}

long CVexChart::Printer_GetOrientation() { return ChartPrinting::Orientation(); }
long CVexChart::Printer_GetPageHeight() { return ChartPrinting::PageHeight(); }
long CVexChart::Printer_GetPageWidth() { return ChartPrinting::PageWidth(); }

// The index is not checked here; a handle to a series that does not exist reports itself invalid.
// The handles below do not own the chart and may outlive it.
CSeries CVexChart::Series(long index) { return CSeries(this, index); }
CAxes CVexChart::GetAxis() { return CAxes(this); }
CCanvas CVexChart::GetCanvas() { return CCanvas(this); }
CExport CVexChart::GetExport() { return CExport(this); }
CTitles CVexChart::GetFooter() { return CTitles(this); }
CPanel CVexChart::GetPanel() { return CPanel(this); }
CTitles CVexChart::GetSubHeader() { return CTitles(this); }
CTitles CVexChart::GetSubFooter() { return CTitles(this); }

// Prompts set here take precedence over the default ones for this chart; null goes back to them.
void CVexChart::SetPrompts(VexChartPrompts* prompts)
{
    m_prompts = prompts;
}

namespace {

// Returns a reference, so SetDefaultPrompts can assign through it and the bar's commands can read
// the same variable. The pointer is not owned: the object must live as long as it is set.
VexChartPrompts*& DefaultPrompts()
{
    static VexChartPrompts* prompts = nullptr;
    return prompts;
}

} // namespace

void CVexChart::SetDefaultPrompts(VexChartPrompts* prompts)
{
    DefaultPrompts() = prompts;
}

void CVexChart::SaveImageFromBar()
{
    static VexChartPrompts defaults;
    // The chart's own prompts come first, then the program-wide ones, then a plain VexChartPrompts
    // shared by all charts.
    VexChartPrompts& prompts = m_prompts ? *m_prompts : DefaultPrompts() ? *DefaultPrompts() : defaults;
    const QString path = prompts.AskSavePath(this, ChartTexts::SaveDialogTitle(), ChartTexts::SuggestedName(),
                                             ChartTexts::SaveFilter(), QStringLiteral("png"));
    // An empty path means no file was chosen, which ends the command without an error message.
    if (path.isEmpty())
        return;
    // A name of another kind is still the name the user gave: a PNG picture.
    VexImageFormat format = VexImageFormat::Png;
    // The format is set again on failure, so an unknown suffix means PNG whatever the call has
    // left in the variable.
    if (!ChartExport::FormatFromSuffix(path, format))
        format = VexImageFormat::Png;
    if (!ExportToFile(path, format))
        prompts.ShowError(this, ChartTexts::SaveFailed(path));
}

void CVexChart::PrintFromBar()
{
    static VexChartPrompts defaults;
    VexChartPrompts& prompts = m_prompts ? *m_prompts : DefaultPrompts() ? *DefaultPrompts() : defaults;
    QPrinter printer;
    // Declining the printer is no error and shows no message; only a print that fails does.
    if (!prompts.AskPrinter(this, printer))
        return;
    if (!PrintChart(printer))
        prompts.ShowError(this, ChartTexts::PrintFailed());
}

void CVexChart::OnEditCopy()
{
    Export_CopyToClipboardBitmap();
}

void CVexChart::contextMenuEvent(QContextMenuEvent* event)
{
    // Accepted even when no menu follows, so that the request does not travel on to the parent.
    event->accept();
    if (QWhatsThis::inWhatsThisMode() || !m_created)
        return;
    // At most one menu exists: an earlier one still open is deleted, and the guarded pointer is
    // null if it has closed and deleted itself. popup returns at once, so the new menu has to live
    // on the heap.
    delete m_menu.data();
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* copy = menu->addAction(ChartTexts::Copy());
    connect(copy, &QAction::triggered, this, &CVexChart::OnEditCopy);
    m_menu = menu;
    menu->popup(event->globalPos());
}

void CVexChart::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void CVexChart::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // Repaint syncs even with automatic repainting off, so leaving the chart also shows edits
    // still waiting. The test spares the log a refusal when the focus goes before creation or
    // during a request.
    if (m_created && !m_inRequest)
        Repaint();
    update();
}

void CVexChart::paintEvent(QPaintEvent*)
{
    // The focus frame lives on the widget around the view, never in the
    // chart's scene, so no render carries it.
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (hasFocus()) {
        QPen pen(QColor(90, 90, 90));
        pen.setStyle(Qt::DotLine);
        painter.setPen(pen);
        // Without the -1 the right and bottom lines would fall just outside the widget, as
        // drawRect covers one pixel more than the rectangle's size.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void CVexChart::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A resize can arrive before CreateChart has made the view, for instance from its own
    // setGeometry.
    if (m_view)
        m_view->setGeometry(rect().adjusted(1, 1, -1, -1));
}
