#include "chart/CVexChart.h"

#include "chart/ChartLog.h"
#include "chart/ChartOverlay.h"
#include "chart/ChartSync.h"
#include "chart/TrendLine.h"
#include "chart/VexFunctionEvent.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QMenu>
#include <QPainter>
#include <QToolBar>
#include <QWhatsThis>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr QSize kDefaultRenderSize(600, 400);

bool IsLineKind(long kind) { return kind == kVexKindLine || kind == kVexKindFastLine; }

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

void LayOut(QChart* chart, const QSizeF& size)
{
    chart->resize(size);
    if (QGraphicsLayout* layout = chart->layout()) {
        layout->invalidate();
        layout->activate();
    }
}

} // namespace

CVexChart::CVexChart() = default;

CVexChart::~CVexChart()
{
    delete m_Commander.data();
    // The view deletes the chart and the overlays, which still read the sync.
    delete m_view;
    m_view = nullptr;
    m_sync.reset();
}

// ---------------------------------------------------------------- life

bool CVexChart::CreateChart(QWidget* parent, const QRect& rect)
{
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

    m_view = new QChartView(m_chart, this);
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setFocusPolicy(Qt::NoFocus);
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setGeometry(this->rect().adjusted(1, 1, -1, -1));
    LayOut(m_chart, RenderSize({}));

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
        m_Commander = new QToolBar(parent);
        // The owner moves the bar; until then it sits at the normalised
        // rectangle (7, 42)-(438, 20).
        m_Commander->setGeometry(QRect(QPoint(7, 20), QPoint(437, 41)));
        QAction* copy = m_Commander->addAction(QStringLiteral("Copiar"));
        connect(copy, &QAction::triggered, this, &CVexChart::Export_CopyToClipboardBitmap);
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
    if (m_inRequest) {
        qCWarning(lcVexChart) << op << "refused: a function request of this chart is running";
        return false;
    }
    return true;
}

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

long CVexChart::AddPoint(const char* op, long s, double x, double y, double z, const QString& label,
                         VexColor colour)
{
    SeriesState* series = SeriesFor(op, s);
    if (!series)
        return -1;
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
    if (!IsLineKind(series->kind)) {
        qCWarning(lcVexChart) << "FL_AddRealTime refused: series" << s << "is not a line";
        return -1;
    }
    return AddPoint("FL_AddRealTime", s, x, y, 0.0, label, colour);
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
    series->pointer.set = true;
    series->pointer.style = style;
    series->pointer.width = width;
    series->pointer.height = height;
    series->pointer.visible = visible;
    series->pointer.colour = colour;
    series->pointer.fillStyle = fillStyle;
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
    FunctionState& f = series->function;
    f.type = type;
    f.n = 0;
    f.start = 0.0;
    f.step = 0.0;
    if (type == kVexFunctionCalculated) {
        f.n = points;
        f.start = start;
        f.step = step;
        RequestValues(s);
        return;
    }
    if (type != kVexFunctionNone && type != kVexFunctionTrend)
        qCWarning(lcVexChart) << "Series_SetFunction: function type" << type << "computes nothing";
    Changed();
}

void CVexChart::RequestValues(long s)
{
    const std::size_t index = static_cast<std::size_t>(s);
    const FunctionState f = m_state.series[index].function;
    m_state.series[index].points.clear();
    QWidget* receiver = parentWidget();
    if (f.n <= 0 || !std::isfinite(f.start) || !std::isfinite(f.step)) {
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
    points.reserve(static_cast<std::size_t>(std::min(f.n, 1000000L)));
    QPointer<CVexChart> alive(this);
    m_inRequest = true;
    for (long k = 0; k < f.n; ++k) {
        double y = kNaN;
        dadoFuncao data{s, f.start + static_cast<double>(k) * f.step, &y};
        VexFunctionEvent event(&data, this);
        QCoreApplication::sendEvent(receiver, &event);
        if (!alive)
            return;
        points.push_back(ChartPoint{data.x, y, 0.0, QString(), kVexAutoColor});
    }
    m_inRequest = false;
    m_state.series[index].points = std::move(points);
    Changed();
}

void CVexChart::Series_SetDataSource(long s, const QString& source)
{
    SeriesState* series = SeriesFor("Series_SetDataSource", s);
    if (!series)
        return;
    series->function.source = source;
    if (series->function.type == kVexFunctionTrend)
        ComputeTrend(static_cast<std::size_t>(s));
    Changed();
}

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

void CVexChart::ComputeTrend(std::size_t s)
{
    SeriesState& series = m_state.series[s];
    series.points.clear();
    const QString& source = series.function.source;
    const auto it = std::find_if(m_state.series.begin(), m_state.series.end(),
                                 [&](const SeriesState& x) { return x.name == source; });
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
    series.points.push_back(ChartPoint{r.xMin, r.yAtMin, 0.0, QString(), kVexAutoColor});
    series.points.push_back(ChartPoint{r.xMax, r.yAtMax, 0.0, QString(), kVexAutoColor});
}

// ---------------------------------------------------------------- axes and titles

void CVexChart::Axis_Left_SetAutomatic(bool on)
{
    if (!Usable("Axis_Left_SetAutomatic"))
        return;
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
    m_state.bottom.gridStyle = style;
    Changed();
}

void CVexChart::Title_Header(const QString& text, bool visible, long fontSize, bool fontBold)
{
    if (!Usable("Title_Header"))
        return;
    m_state.header.visible = visible;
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
    if (on)
        SyncNow();
}

void CVexChart::Repaint()
{
    if (!Usable("Repaint"))
        return;
    SyncNow();
}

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
            m_syncQueued = false;
            if (m_dirty && m_state.autoRepaint && !m_inRequest)
                SyncNow();
        },
        Qt::QueuedConnection);
}

void CVexChart::SyncNow()
{
    if (!m_sync)
        return;
    m_sync->Apply(m_state, m_locale);
    m_dirty = false;
    ++m_syncCount;
    update();
}

void CVexChart::EnsureSynced()
{
    if (m_dirty)
        SyncNow();
}

void CVexChart::SetNumberLocale(const QLocale& locale)
{
    m_locale = locale;
    if (m_created)
        SyncNow();
}

// ---------------------------------------------------------------- rendering

QSize CVexChart::RenderSize(QSize size) const
{
    if (!size.isEmpty())
        return size;
    return this->size().isEmpty() ? kDefaultRenderSize : this->size();
}

template <typename Fn> auto CVexChart::WithLayout(QSize size, Fn fn)
{
    EnsureSynced();
    const QSizeF before = m_chart->size();
    const QSizeF target = RenderSize(size);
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
    const QSize target = RenderSize(size);
    return WithLayout(target, [&] {
        QImage image(target, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        m_chart->scene()->render(&painter, QRectF(QPointF(0, 0), QSizeF(target)),
                                 QRectF(m_chart->scenePos(), m_chart->size()), Qt::IgnoreAspectRatio);
        painter.end();
        return image;
    });
}

QPointF CVexChart::MapToPosition(long s, double x, double y, QSize size)
{
    if (!SeriesFor("MapToPosition", s))
        return QPointF(kNaN, kNaN);
    return WithLayout(size, [&] { return m_chart->mapToPosition(QPointF(x, y), m_sync->Anchor()); });
}

std::vector<ChartMarkLabel> CVexChart::MarkLabels(QSize size)
{
    if (!m_created)
        return {};
    return WithLayout(size, [&] { return ChartOverlay::Labels(*m_sync); });
}

// ---------------------------------------------------------------- window

void CVexChart::Export_CopyToClipboardBitmap()
{
    if (!Usable("Export_CopyToClipboardBitmap"))
        return;
    QApplication::clipboard()->setImage(RenderImage());
}

void CVexChart::OnEditCopy()
{
    Export_CopyToClipboardBitmap();
}

void CVexChart::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    if (QWhatsThis::inWhatsThisMode() || !m_created)
        return;
    delete m_menu.data();
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* copy = menu->addAction(QStringLiteral("Copiar"));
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
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void CVexChart::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_view)
        m_view->setGeometry(rect().adjusted(1, 1, -1, -1));
}
