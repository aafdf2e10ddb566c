/*
 * Paints the parts of a chart that lie over or under the Qt Charts series: the depth frame and
 * bars in the lower layer, markers, 3-D points and value labels in the upper one. Everything is
 * computed at paint time from the state ChartSync last applied, and no positions are kept between
 * paints. Data values become chart coordinates through the axes of an anchor series or, for 3-D
 * points, through the oblique projection. A change of the plot area triggers a repaint, because
 * every position depends on it.
 */
#include "chart/ChartOverlay.h"

#include "chart/ChartSync.h"

#include <QChart>
#include <QFontMetricsF>
#include <QLineSeries>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

QPointF Map(const ChartSync& sync, double x, double y)
{
    // mapToPosition needs a series to know which axes to use, and the anchor supplies them. The
    // result is in chart coordinates, which this child item shares as long as it stays at the
    // chart's origin.
    return sync.Chart()->mapToPosition(QPointF(x, y), sync.Anchor());
}

QFont MarkFont(const MarksState& m)
{
    QFont f;
    // Qt rejects point sizes of zero or less, so 0 becomes 1; at the other end 500 becomes 200.
    f.setPointSize(static_cast<int>(std::clamp(m.fontSize, 1L, 200L)));
    f.setBold(m.bold);
    return f;
}

} // namespace

ChartOverlay::ChartOverlay(ChartSync* sync, Layer layer)
    : QGraphicsObject(sync->Chart()), m_sync(sync), m_layer(layer)
{
    // Qt Charts stacks grid (2), axes (3), series (4) and legend (5) as
    // children of the chart: bars go between axes and series, so that lines
    // drawn over a histogram stay visible, labels over the series.
    setZValue(layer == Layer::BelowSeries ? 3.5 : 4.5);
    // Lets mouse presses reach the items underneath, although this item covers the whole chart.
    setAcceptedMouseButtons(Qt::NoButton);
    // Passing this as the context drops the connection when the overlay is destroyed.
    connect(sync->Chart(), &QChart::plotAreaChanged, this, [this] { Refresh(); });
}

QRectF ChartOverlay::boundingRect() const
{
    // Covers the whole chart rather than the plot area, because labels, the depth frame and edge
    // markers reach beyond the plot.
    return QRectF(QPointF(0, 0), m_sync->Chart()->size());
}

void ChartOverlay::Refresh()
{
    // The bounding rectangle is read from the chart and not stored, so the scene has to be told
    // that it may differ as well as asked to repaint.
    prepareGeometryChange();
    update();
}

void ChartOverlay::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // Each step sets its own clip and hints.
    auto step = [painter](auto&& fn) {
        painter->save();
        fn();
        painter->restore();
    };
    if (m_layer == Layer::BelowSeries) {
        step([&] { PaintDepthFrame(painter); });
        step([&] { PaintBars(painter); });
    } else {
        step([&] { PaintMarkers(painter); });
        step([&] { Paint3DPoints(painter); });
        step([&] { PaintLabels(painter); });
    }
}

// Gives the centre of a point in chart coordinates. Both indices must be valid, and callers filter
// out non-finite points first. A 3-D point is projected only while 3-D is on; otherwise its z is
// dropped and it is mapped like a flat one.
QPointF ChartOverlay::PointPosition(const ChartSync& sync, std::size_t s, std::size_t k)
{
    const ChartPoint& p = sync.Applied().series[s].points[k];
    if (sync.Applied().series[s].kind == kVexKindPoint3D && sync.ThreeD()) {
        const ObliquePoint q = sync.Projection().Project(p.x, p.y, p.z);
        return QPointF(q.x, q.y);
    }
    return Map(sync, p.x, p.y);
}

namespace {
// The region a point may be drawn in: the plot area, and with 3-D also the
// space the depth axis recedes into.
QRectF DrawableArea(const ChartSync& sync)
{
    QRectF plot = sync.Chart()->plotArea();
    if (sync.ThreeD()) {
        const ObliquePoint d = sync.Projection().DepthOffset();
        // A plot spanning x 100 to 500 and y 50 to 350 with a depth offset of (60, -40) gives x
        // 100 to 560 and y 10 to 350.
        plot = plot.united(plot.translated(d.x, d.y));
    }
    // The half pixel keeps points lying exactly on the border from being lost to rounding.
    return plot.adjusted(-0.5, -0.5, 0.5, 0.5);
}
} // namespace

void ChartOverlay::PaintDepthFrame(QPainter* painter) const
{
    if (!m_sync->ThreeD())
        return;
    const ChartState& state = m_sync->Applied();
    const QRectF f = m_sync->Chart()->plotArea();
    const ObliquePoint d = m_sync->Projection().DepthOffset();
    const QPointF offset(d.x, d.y);
    painter->setRenderHint(QPainter::Antialiasing, true);
    QPen dots(QColor(150, 150, 150), 1.0, Qt::DotLine);
    painter->setPen(dots);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(f.translated(offset));
    // Joins three corners of the front and back rectangles. The fourth, bottom right, carries the
    // depth axis and is drawn below, dotted when that axis is hidden and solid when it is shown.
    for (const QPointF& corner : {f.topLeft(), f.topRight(), f.bottomLeft()})
        painter->drawLine(corner, corner + offset);
    const QPointF start = f.bottomRight();
    const QPointF end = start + offset;
    if (!state.depth.visible) {
        painter->drawLine(start, end);
        return;
    }
    painter->setPen(QPen(Qt::black, 1.0));
    painter->drawLine(start, end);
    const auto [zMin, zMax] = m_sync->DepthRange();
    QFont font;
    font.setPointSize(8);
    painter->setFont(font);
    const QFontMetricsF fm(font);
    // Places text 4 units to the right of a point and centres it vertically on that point.
    auto text = [&](const QPointF& at, const QString& t) {
        const double w = fm.horizontalAdvance(t);
        painter->drawText(QRectF(at.x() + 4.0, at.y() - fm.height() / 2.0, w + 2.0, fm.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, t);
    };
    text(start, m_sync->Locale().toString(zMin, 'g', 6));
    text(end, m_sync->Locale().toString(zMax, 'g', 6));
    text((start + end) / 2.0, state.depth.title);
}

void ChartOverlay::Paint3DPoints(QPainter* painter) const
{
    if (!m_sync->ThreeD())
        return;
    const ChartState& state = m_sync->Applied();
    const ObliqueProjection projection = m_sync->Projection();
    struct Item {
        double z;
        std::size_t s;
        std::size_t k;
    };
    // Points of all 3-D series go into one list, since sorting each series alone would let a far
    // point of a later series cover a near point of an earlier one.
    std::vector<Item> items;
    for (std::size_t s = 0; s < state.series.size(); ++s) {
        const SeriesState& series = state.series[s];
        if (series.kind != kVexKindPoint3D || (series.pointer.set && !series.pointer.visible))
            continue;
        for (std::size_t k = 0; k < series.points.size(); ++k) {
            const ChartPoint& p = series.points[k];
            // A NaN z would also break the ordering that the sort relies on.
            if (p.IsFinite() && std::isfinite(p.z))
                items.push_back({p.z, s, k});
        }
    }
    // Far to near, so that nearer points cover farther ones.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.z > b.z; });
    painter->setRenderHint(QPainter::Antialiasing, true);
    const QRectF area = DrawableArea(*m_sync);
    for (const Item& item : items) {
        const SeriesState& series = state.series[item.s];
        const ChartPoint& p = series.points[item.k];
        const ObliquePoint q = projection.Project(p.x, p.y, p.z);
        const QPointF at(q.x, q.y);
        // Tests the centre only and sets no clip, so a marker at the edge is drawn whole.
        if (!area.contains(at))
            continue;
        const QColor c = ChartSync::ToQColor(ChartSync::DrawnColour(state, item.s, item.k));
        painter->setPen(QPen(c, 1.0));
        painter->setBrush(c);
        const long style = series.pointer.set ? series.pointer.style : 1;
        painter->drawPath(MarkerPath(style, ChartSync::MarkerSize(series)).translated(at));
    }
}

// Builds the outline around the origin, d across, so that callers can translate one shape to each
// point. Styles without a case of their own become squares.
QPainterPath ChartOverlay::MarkerPath(long style, double d)
{
    const double r = 0.5 * d;
    QPainterPath path;
    switch (style) {
    case 1:
        path.addEllipse(QPointF(0, 0), r, r);
        break;
    case 2:
        path.moveTo(0, -r);
        path.lineTo(r, r);
        path.lineTo(-r, r);
        path.closeSubpath();
        break;
    case 5:
        path.moveTo(0, -r);
        path.lineTo(r, 0);
        path.lineTo(0, r);
        path.lineTo(-r, 0);
        path.closeSubpath();
        break;
    case 6: {
        // Five-pointed star, inner radius 0.4 of the outer one.
        for (int i = 0; i < 10; ++i) {
            // Starts at the top, as y grows downwards, and turns 36 degrees per step. With d = 10
            // the corners alternate between radius 5 and 2: first (0, -5), then about (1.18,
            // -1.62).
            const double a = -M_PI / 2.0 + i * M_PI / 5.0;
            const double rr = (i % 2 == 0) ? r : 0.4 * r;
            const QPointF p(rr * std::cos(a), rr * std::sin(a));
            if (i == 0)
                path.moveTo(p);
            else
                path.lineTo(p);
        }
        path.closeSubpath();
        break;
    }
    default:
        path.addRect(QRectF(-r, -r, d, d));
        break;
    }
    return path;
}

void ChartOverlay::PaintMarkers(QPainter* painter) const
{
    const ChartState& state = m_sync->Applied();
    const QRectF plot = m_sync->Chart()->plotArea();
    // The margin lets markers centred on the border show beyond it; centres outside the plot are
    // skipped in the loop.
    painter->setClipRect(plot.adjusted(-20, -20, 20, 20));
    painter->setRenderHint(QPainter::Antialiasing, true);
    for (std::size_t s = 0; s < state.series.size(); ++s) {
        const SeriesState& series = state.series[s];
        // With the 3-D aspect off, 3-D series are drawn here as flat scatter points.
        const bool scatter = series.kind == kVexKindPoint
            || (series.kind == kVexKindPoint3D && !state.aspect.on);
        if (!scatter || (series.pointer.set && !series.pointer.visible))
            continue;
        const long style = series.pointer.set ? series.pointer.style : 1;
        const double d = ChartSync::MarkerSize(series);
        const QPainterPath shape = MarkerPath(style, d);
        const bool hollow = series.pointer.set && series.pointer.fillStyle == 1;
        // The pointer's colour is its pen: points of a colour of their own
        // are filled with it and outlined with the pen, so that a pale
        // colour still shows on white paper.
        std::optional<QColor> outline;
        if (series.kind == kVexKindPoint && series.pointer.set && series.pointer.colour != kVexAutoColor)
            outline = ChartSync::ToQColor(series.pointer.colour);
        for (std::size_t k = 0; k < series.points.size(); ++k) {
            const ChartPoint& p = series.points[k];
            if (!p.IsFinite())
                continue;
            const QPointF at = PointPosition(*m_sync, s, k);
            if (!plot.adjusted(-0.5, -0.5, 0.5, 0.5).contains(at))
                continue;
            const QColor c = ChartSync::ToQColor(ChartSync::DrawnColour(state, s, k));
            // Hollow markers ignore the outline colour: their wider pen is the only place where
            // the point's own colour shows.
            painter->setPen(QPen(hollow ? c : outline.value_or(c), hollow ? 2.0 : 1.0));
            painter->setBrush(hollow ? QColor(Qt::white) : c);
            painter->drawPath(shape.translated(at));
        }
    }
}

void ChartOverlay::PaintBars(QPainter* painter) const
{
    const ChartState& state = m_sync->Applied();
    const QRectF plot = m_sync->Chart()->plotArea();
    // Bars start at value 0, which may lie outside the axis range, so the clip cuts them at the
    // plot's edge.
    painter->setClipRect(plot);
    painter->setRenderHint(QPainter::Antialiasing, false);
    for (std::size_t s = 0; s < state.series.size(); ++s) {
        const SeriesState& series = state.series[s];
        if (series.kind != kVexKindHistogram && series.kind != kVexKindBar)
            continue;
        // Indexed by point below, so it needs an entry for every point, including the non-finite
        // ones that are skipped.
        const auto extents = ChartSync::BarExtents(series);
        for (std::size_t k = 0; k < series.points.size(); ++k) {
            const ChartPoint& p = series.points[k];
            if (!p.IsFinite())
                continue;
            const QPointF a = Map(*m_sync, extents[k].first, 0.0);
            const QPointF b = Map(*m_sync, extents[k].second, p.y);
            // Pixel y shrinks as values grow: a base at 300 and a top at 200 give a height of
            // -100, which normalizing turns into top 200, height 100.
            const QRectF bar = QRectF(a, b).normalized();
            const QColor c = ChartSync::ToQColor(ChartSync::DrawnColour(state, s, k));
            painter->setPen(QPen(c.darker(140), 1.0));
            painter->setBrush(c);
            painter->drawRect(bar);
        }
    }
}

// Lays out the labels without painting them. Series and points are taken in order, so where labels
// collide the earlier one stays. Visibility depends on the marks setting alone, so a series with a
// hidden pointer still gets its labels.
std::vector<ChartMarkLabel> ChartOverlay::Labels(const ChartSync& sync)
{
    std::vector<ChartMarkLabel> out;
    const ChartState& state = sync.Applied();
    const QRectF area = DrawableArea(sync);
    for (std::size_t s = 0; s < state.series.size(); ++s) {
        const SeriesState& series = state.series[s];
        if (!series.marks.visible)
            continue;
        const QFontMetricsF fm(MarkFont(series.marks));
        const double half = 0.5 * ChartSync::MarkerSize(series);
        const bool bars = series.kind == kVexKindHistogram || series.kind == kVexKindBar;
        for (std::size_t k = 0; k < series.points.size(); ++k) {
            const ChartPoint& p = series.points[k];
            if (!p.IsFinite())
                continue;
            const QPointF at = PointPosition(sync, s, k);
            if (!area.contains(at))
                continue;
            ChartMarkLabel label;
            label.series = static_cast<long>(s);
            label.point = static_cast<long>(k);
            label.text = ChartSync::MarkText(p, sync.Locale());
            const double w = fm.horizontalAdvance(label.text) + 4.0;
            const double h = fm.height() + 2.0;
            const bool below = bars && p.y < 0.0;
            // Labels sit above the point, except for negative bars, where they go below the bar's
            // end. With the point at y 200, a marker size of 8 and a label height of 16, the top
            // is 178 above or 206 below.
            const double top = below ? at.y() + half + 2.0 : at.y() - half - 2.0 - h;
            label.rect = QRectF(at.x() - 0.5 * w, top, w, h);
            // Hundreds of rows, or narrow classes, would stack their labels
            // into an unreadable block: a label is drawn only where it
            // covers none drawn before it.
            const bool covers = std::ranges::any_of(
                out, [&label](const ChartMarkLabel& kept) { return kept.rect.intersects(label.rect); });
            // Rectangles that merely touch do not intersect, so adjacent labels are both kept.
            // Each candidate is compared with all kept labels, so the cost grows with their
            // number.
            if (!covers)
                out.push_back(label);
        }
    }
    return out;
}

void ChartOverlay::PaintLabels(QPainter* painter) const
{
    const ChartState& state = m_sync->Applied();
    for (const ChartMarkLabel& label : Labels(*m_sync)) {
        const MarksState& marks = state.series[static_cast<std::size_t>(label.series)].marks;
        // Must be the font Labels measured with, or the text would no longer fit its rectangle.
        painter->setFont(MarkFont(marks));
        if (marks.boxed) {
            painter->setPen(QPen(QColor(160, 160, 160), 1.0));
            painter->setBrush(Qt::white);
            painter->drawRect(label.rect);
        }
        // Resets the pen, which the box leaves grey.
        painter->setPen(Qt::black);
        painter->drawText(label.rect, Qt::AlignCenter, label.text);
    }
}
