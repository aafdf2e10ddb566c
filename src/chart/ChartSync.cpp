/*
 * Turns a ChartState into Qt series, legend, title and axes, and answers layout and colour
 * questions about it. Apply drives everything: it rebuilds the series, keeps a copy of the state,
 * fits the axes, sets the margins and then refreshes both overlays. The projection methods read
 * that copy along with the live axes and chart size, so their results hold only for the current
 * layout. The static helpers work on the state passed to them, so that drawing and axis fitting
 * share the same rules.
 */
#include "chart/ChartSync.h"

#include "chart/ChartOverlay.h"

#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace {

// Dynamic property that ties a Qt series back to its index in ChartState::series.
constexpr const char* kSeriesIndexProperty = "vexSeriesIndex";

// Running minimum and maximum of finite values. The bounds start inverted, so the first value sets
// both, and an extent that got none is still inverted and reports Empty.
struct Extent {
    double min = std::numeric_limits<double>::infinity();
    double max = -std::numeric_limits<double>::infinity();
    void Add(double v)
    {
        if (!std::isfinite(v))
            return;
        min = std::min(min, v);
        max = std::max(max, v);
    }
    bool Empty() const { return !(min <= max); }
};

// The same widening the fixed ranges get, so a single value still shows.
std::pair<double, double> Widened(double lo, double hi)
{
    if (lo < hi)
        return {lo, hi};
    // A lone 50 becomes 45 to 55 and a lone 0 becomes -1 to 1; the absolute value keeps the bounds
    // in order for negative numbers.
    const double d = lo == 0.0 ? 1.0 : 0.1 * std::fabs(lo);
    return {lo - d, hi + d};
}

// 1, 2, 2.5 or 5 times a power of ten, at least raw.
double NiceStep(double raw)
{
    // The negated test also catches NaN. Zero, negative and infinite input gives 1 too, so callers
    // can divide by the result.
    if (!(raw > 0.0) || !std::isfinite(raw))
        return 1.0;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double f = raw / power;
    // For raw = 1.4 the power is 1 and f is 1.4, which gives 2; for raw = 30 the power is 10 and f
    // is 3, which gives 50.
    const double nice = f <= 1.0 ? 1.0 : f <= 2.0 ? 2.0 : f <= 2.5 ? 2.5 : f <= 5.0 ? 5.0 : 10.0;
    return nice * power;
}

Qt::PenStyle GridStyle(long style)
{
    switch (style) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

} // namespace

// The axes and the anchor must be in the chart before attachAxis can join them. The base margins
// are read before any depth widening, because UpdateDepthMargins starts from them each time. The
// resize connection uses m_below as its context, so it ends when that overlay is destroyed.
ChartSync::ChartSync(QChart* chart)
    : m_chart(chart), m_axisX(new QValueAxis), m_axisY(new QValueAxis), m_anchor(new QLineSeries)
{
    m_chart->addAxis(m_axisX, Qt::AlignBottom);
    m_chart->addAxis(m_axisY, Qt::AlignLeft);
    m_axisX->setRange(0.0, 1.0);
    m_axisY->setRange(0.0, 1.0);
    // mapToPosition needs a series on both axes: an empty, never drawn one.
    m_chart->addSeries(m_anchor);
    m_anchor->attachAxis(m_axisX);
    m_anchor->attachAxis(m_axisY);
    m_anchor->setVisible(false);
    m_below = new ChartOverlay(this, ChartOverlay::Layer::BelowSeries);
    m_above = new ChartOverlay(this, ChartOverlay::Layer::AboveSeries);
    m_baseMargins = m_chart->margins();
    QObject::connect(m_chart, &QGraphicsWidget::geometryChanged, m_below, [this] { UpdateDepthMargins(); });
}

bool ChartSync::ThreeD() const
{
    if (!m_applied.aspect.on)
        return false;
    return std::any_of(m_applied.series.begin(), m_applied.series.end(),
                       [](const SeriesState& s) { return s.kind == kVexKindPoint3D; });
}

double ChartSync::DepthLength() const
{
    const QSizeF size = m_chart->size();
    const double side = std::min(size.width(), size.height());
    // Depth 60 on an 800 x 600 chart gives 60 / 300 * 600 = 120 pixels. A negative depth counts as
    // 0.
    return std::max(0.0, static_cast<double>(m_applied.aspect.depth)) / 300.0 * side;
}

ObliqueProjection ChartSync::Projection() const
{
    const QRectF f = m_chart->plotArea();
    // The depth range comes from the last ApplyAxes, the other two ranges from the live axes.
    return ObliqueProjection(f.left(), f.top(), f.width(), f.height(), {m_axisX->min(), m_axisX->max()},
                             {m_axisY->min(), m_axisY->max()}, {m_depthRange.first, m_depthRange.second},
                             DepthLength(), static_cast<double>(m_applied.aspect.angle));
}

void ChartSync::UpdateDepthMargins()
{
    // Starting from the base margins rather than the current ones keeps repeated calls from adding
    // up, and brings the plain margins back once the 3-D view is off.
    QMargins margins = m_baseMargins;
    if (ThreeD()) {
        const ObliquePoint extra =
            ObliqueProjection::Margins(DepthLength(), static_cast<double>(m_applied.aspect.angle));
        // Rounded up so that a fraction of a pixel is not cut off; a negative extra adds nothing.
        margins.setRight(margins.right() + static_cast<int>(std::ceil(std::max(0.0, extra.x))));
        margins.setTop(margins.top() + static_cast<int>(std::ceil(std::max(0.0, extra.y))));
    }
    // Setting margins triggers a new layout, so unchanged ones are left alone.
    if (m_chart->margins() != margins)
        m_chart->setMargins(margins);
}

ChartSync::~ChartSync() = default; // the chart owns axes, series and overlays

VexColor ChartSync::SeriesColour(const ChartState& state, std::size_t s)
{
    const VexColor c = state.series[s].colour;
    return c == kVexAutoColor ? VexPalette(static_cast<long>(s)) : c;
}

// Picks the colour of one point; s and k must be valid indices. Points and histogram classes take
// their own colour first, then the palette by point index if colorEachPoint is set, then, for
// point series only, an explicit pointer colour, and last the series colour. Bars and 3-D points
// use their own colour only while colorEachPoint is set. Lines have one colour throughout.
VexColor ChartSync::DrawnColour(const ChartState& state, std::size_t s, std::size_t k)
{
    const SeriesState& series = state.series[s];
    const VexColor own = series.points[k].colour;
    switch (series.kind) {
    case kVexKindPoint:
    case kVexKindHistogram:
        if (own != kVexAutoColor)
            return own;
        if (series.colorEachPoint)
            return VexPalette(static_cast<long>(k));
        if (series.kind == kVexKindPoint && series.pointer.set
            && series.pointer.colour != kVexAutoColor)
            return series.pointer.colour;
        return SeriesColour(state, s);
    case kVexKindBar:
    case kVexKindPoint3D:
        if (series.colorEachPoint)
            return own != kVexAutoColor ? own : VexPalette(static_cast<long>(k));
        return SeriesColour(state, s);
    default:
        return SeriesColour(state, s);
    }
}

QColor ChartSync::ToQColor(VexColor c)
{
    return QColor(VexRed(c), VexGreen(c), VexBlue(c));
}

int ChartSync::MarkerSize(const SeriesState& series)
{
    if (series.kind != kVexKindPoint && series.kind != kVexKindPoint3D)
        return 0;
    if (!series.pointer.set)
        return 7;
    // The size acts as a radius around a centre pixel, so the diameter is odd, from 1 to 201. The
    // default pointer size of 3 gives 7, the same as a series with no pointer set.
    return 2 * static_cast<int>(std::clamp(std::max(series.pointer.width, series.pointer.height), 0L, 100L)) + 1;
}

// The result runs parallel to series.points, so callers can use the same index for both.
// Neighbours are found among the sorted distinct x values, which makes the order of the points
// irrelevant and gives points with equal x the same extent.
std::vector<std::pair<double, double>> ChartSync::BarExtents(const SeriesState& series)
{
    std::vector<std::pair<double, double>> ext(series.points.size(), {kChartNaN, kChartNaN});
    std::vector<double> xs;
    for (const ChartPoint& p : series.points)
        if (p.IsFinite())
            xs.push_back(p.x);
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    if (xs.empty())
        return ext;

    if (series.kind == kVexKindBar) {
        double gap = std::numeric_limits<double>::infinity();
        for (std::size_t i = 1; i < xs.size(); ++i)
            gap = std::min(gap, xs[i] - xs[i - 1]);
        // For x = 1, 2, 4 the smallest gap is 1, so half is 0.35 and the bar at 2 spans 1.65 to
        // 2.35. A single x has no gap and uses 1.
        const double half = 0.5 * 0.7 * (xs.size() > 1 ? gap : 1.0);
        for (std::size_t k = 0; k < series.points.size(); ++k)
            if (series.points[k].IsFinite())
                ext[k] = {series.points[k].x - half, series.points[k].x + half};
        return ext;
    }

    // Histogram: each class reaches halfway to its neighbours; the end
    // classes mirror their inner half; a class alone is 1 wide.
    for (std::size_t k = 0; k < series.points.size(); ++k) {
        const ChartPoint& p = series.points[k];
        if (!p.IsFinite())
            continue;
        // Every finite x is in xs, so the search lands exactly on it and i is its rank among the
        // distinct values.
        const auto it = std::lower_bound(xs.begin(), xs.end(), p.x);
        const std::size_t i = static_cast<std::size_t>(it - xs.begin());
        if (xs.size() == 1) {
            ext[k] = {p.x - 0.5, p.x + 0.5};
            continue;
        }
        // For x = 1, 2, 4 the classes span 0.5 to 1.5, 1.5 to 3 and 3 to 5. Adjacent classes share
        // an edge, so the bars touch.
        const double leftHalf = i > 0 ? 0.5 * (xs[i] - xs[i - 1]) : 0.5 * (xs[1] - xs[0]);
        const double rightHalf = i + 1 < xs.size() ? 0.5 * (xs[i + 1] - xs[i]) : leftHalf;
        ext[k] = {p.x - leftHalf, p.x + rightHalf};
    }
    return ext;
}

// Tests the state passed in rather than m_applied, because Apply asks before it has stored the new
// state.
bool ChartSync::DrawnByOverlay(const ChartState& state, const SeriesState& series)
{
    return series.kind == kVexKindHistogram || series.kind == kVexKindBar
        || (series.kind == kVexKindPoint3D && state.aspect.on);
}

QString ChartSync::MarkText(const ChartPoint& p, const QLocale& locale)
{
    if (!p.label.isEmpty())
        return p.label;
    QString t = locale.toString(p.y, 'f', 3);
    const QChar dot = locale.decimalPoint().isEmpty() ? QChar('.') : locale.decimalPoint().front();
    // Zeros are stripped only behind a decimal separator; otherwise 100 would shrink to 1. So
    // 2.500 becomes 2.5, and 3.000 loses its zeros and then the separator.
    if (t.contains(dot)) {
        while (t.endsWith(QChar('0')))
            t.chop(1);
        if (t.endsWith(dot))
            t.chop(1);
    }
    // A small negative such as -0.0001 rounds to -0.000 and is stripped to -0, which would read
    // oddly as a label.
    if (t == QStringLiteral("-0"))
        t = QStringLiteral("0");
    return t;
}

void ChartSync::Apply(const ChartState& state, const QLocale& locale)
{
    m_locale = locale;
    m_chart->setLocalizeNumbers(true);
    m_chart->setLocale(locale);

    // removeSeries hands ownership back to the caller, hence the delete. The anchor has to
    // survive, since position mapping depends on it.
    for (QAbstractSeries* old : m_chart->series()) {
        if (old == m_anchor)
            continue;
        m_chart->removeSeries(old);
        delete old;
    }

    for (std::size_t s = 0; s < state.series.size(); ++s) {
        const SeriesState& series = state.series[s];
        std::vector<QXYSeries*> made;
        const QColor seriesColour = ToQColor(SeriesColour(state, s));
        const bool scatter = series.kind == kVexKindPoint || series.kind == kVexKindPoint3D;

        if (DrawnByOverlay(state, series)) {
            // Only stands for the series in the legend; the overlay paints it.
            auto* proxy = new QScatterSeries;
            proxy->setColor(seriesColour);
            proxy->setBorderColor(seriesColour);
            made.push_back(proxy);
        } else if (scatter) {
            // Holds the points for Qt (legend, series lists); the overlay
            // paints the markers, each in its own colour, centred exactly on
            // its point. An undrawn line rather than a QScatterSeries: Qt
            // makes one graphics item per scatter point, which costs more
            // than the whole rest of a 5,000-point render.
            auto* sc = new QLineSeries;
            sc->setPen(QPen(Qt::NoPen));
            sc->setPointsVisible(false);
            QList<QPointF> pts;
            pts.reserve(static_cast<qsizetype>(series.points.size()));
            // Skipping missing points means an index in the Qt series can differ from the index in
            // the state: if point 1 is missing, state point 2 is Qt point 1.
            for (const ChartPoint& p : series.points)
                if (p.IsFinite())
                    pts.append(QPointF(p.x, p.y));
            sc->replace(pts);
            made.push_back(sc);
        } else {
            auto* line = new QLineSeries;
            QPen pen(seriesColour);
            pen.setWidth(static_cast<int>(std::clamp(series.penWidth, 1L, 50L)));
            line->setPen(pen);
            QList<QPointF> pts;
            pts.reserve(static_cast<qsizetype>(series.points.size()));
            for (const ChartPoint& p : series.points)
                if (p.IsFinite())
                    pts.append(QPointF(p.x, p.y));
            line->replace(pts);
            made.push_back(line);
        }

        for (std::size_t i = 0; i < made.size(); ++i) {
            QXYSeries* q = made[i];
            q->setName(series.name);
            q->setProperty(kSeriesIndexProperty, static_cast<qlonglong>(s));
            // The chart takes ownership here, and the series must belong to it before the axes can
            // be attached.
            m_chart->addSeries(q);
            q->attachAxis(m_axisX);
            q->attachAxis(m_axisY);
            if (i > 0)
                for (QLegendMarker* m : m_chart->legend()->markers(q))
                    m->setVisible(false);
        }
    }
    // The anchor is internal and must not appear as a legend entry.
    for (QLegendMarker* m : m_chart->legend()->markers(m_anchor))
        m->setVisible(false);
    m_chart->legend()->setVisible(state.legendVisible);

    // Title: hiding keeps text and font in the state only.
    QFont titleFont = m_chart->titleFont();
    titleFont.setPointSize(static_cast<int>(std::clamp(state.header.fontSize, 1L, 200L)));
    titleFont.setBold(state.header.bold);
    m_chart->setTitleFont(titleFont);
    m_chart->setTitle(state.header.visible ? state.header.text : QString());

    // Stored before the calls below, because ThreeD and DepthLength read m_applied when the
    // margins are computed and the overlays paint from it.
    m_applied = state;
    ApplyAxes(state);
    UpdateDepthMargins();
    m_below->Refresh();
    m_above->Refresh();
}

// Fits the two shared axes and the depth range to the finite points of all series together.
void ChartSync::ApplyAxes(const ChartState& state)
{
    Extent ex;
    Extent ey;
    Extent ez;
    for (const SeriesState& series : state.series) {
        const bool bars = series.kind == kVexKindHistogram || series.kind == kVexKindBar;
        const auto extents = bars ? BarExtents(series) : std::vector<std::pair<double, double>>{};
        for (std::size_t k = 0; k < series.points.size(); ++k) {
            const ChartPoint& p = series.points[k];
            if (!p.IsFinite())
                continue;
            ey.Add(p.y);
            if (bars) {
                // Bars count with both edges, so the outermost ones are not cut in half at the
                // plot border.
                ex.Add(extents[k].first);
                ex.Add(extents[k].second);
                // Bars keep the zero line in an automatic range: values from 5 to 8 are fitted
                // from 0 to 8.
                ey.Add(0.0);
            } else {
                ex.Add(p.x);
            }
            // IsFinite does not look at z; Extent::Add drops a missing one.
            if (series.kind == kVexKindPoint3D)
                ez.Add(p.z);
        }
    }

    auto apply = [](QValueAxis* axis, const AxisState& a, const Extent& e) {
        if (!a.automatic) {
            // A fixed range keeps its bounds; its ticks sit on nice
            // multiples inside it, so that no label shows a rounded value
            // (five even ticks over [−3.5, 3.5] would read "1,8" at 1.75).
            const double step = NiceStep((a.max - a.min) / 5.0);
            // Range and interval change under fixed ticks: laid out on the
            // old interval, a new range of +-1000 after one of +-2.5 would
            // create thousands of tick labels (seconds of a frozen window).
            axis->setTickType(QValueAxis::TicksFixed);
            axis->setRange(a.min, a.max);
            axis->setTickInterval(step);
            // The anchor is the first multiple of step at or above the minimum. For -3.5 to 3.5
            // the step is 2 and the anchor is ceil(-1.75) * 2 = -2, giving ticks at -2, 0 and 2.
            axis->setTickAnchor(std::ceil(a.min / step) * step);
            axis->setTickType(QValueAxis::TicksDynamic);
        } else {
            axis->setTickType(QValueAxis::TicksFixed);
            // applyNiceNumbers may change the tick count, so each pass starts again from 5.
            axis->setTickCount(5);
            if (e.Empty()) {
                axis->setRange(0.0, 1.0);
            } else {
                const auto [lo, hi] = Widened(e.min, e.max);
                axis->setRange(lo, hi);
                axis->applyNiceNumbers();
            }
        }
        axis->setTitleText(a.title);
        QFont f = axis->titleFont();
        f.setBold(a.titleBold);
        axis->setTitleFont(f);
    };
    apply(m_axisX, state.bottom, ex);
    apply(m_axisY, state.left, ey);

    // The existing pen is modified so that its colour and width stay as they were.
    QPen grid = m_axisX->gridLinePen();
    grid.setStyle(GridStyle(state.bottom.gridStyle));
    m_axisX->setGridLinePen(grid);

    if (ez.Empty()) {
        m_depthRange = {0.0, 1.0};
    } else {
        // Nice numbers the same way the value axes get them.
        const auto [lo, hi] = Widened(ez.min, ez.max);
        // Depth has no axis in the chart; this temporary one only does the rounding, and its
        // bounds are copied out before it goes.
        QValueAxis tmp;
        tmp.setTickCount(5);
        tmp.setRange(lo, hi);
        tmp.applyNiceNumbers();
        m_depthRange = {tmp.min(), tmp.max()};
    }
}
