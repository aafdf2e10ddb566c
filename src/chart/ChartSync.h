#pragma once
// Pushes a ChartState into a QChart: one bottom and one left value axis
// shared by every series, one Qt series per line series, internal scatter
// series per drawn colour for point series, and the overlay layers for what
// Qt Charts cannot draw (contiguous bars, per-point label texts).
#include "chart/ChartState.h"
#include "chart/ObliqueProjection.h"

#include <QColor>
#include <QLocale>
#include <QMargins>

#include <cstddef>
#include <utility>
#include <vector>

class QChart;
class QLineSeries;
class QValueAxis;
class ChartOverlay;

class ChartSync {
public:
    explicit ChartSync(QChart* chart);
    ~ChartSync();
    ChartSync(const ChartSync&) = delete;
    ChartSync& operator=(const ChartSync&) = delete;

    // Replaces every Qt series by the state's; afterwards Applied() is a copy
    // of the state that the overlay layers paint from.
    void Apply(const ChartState& state, const QLocale& locale);

    const ChartState& Applied() const { return m_applied; }
    QChart* Chart() const { return m_chart; }
    QValueAxis* AxisX() const { return m_axisX; }
    QValueAxis* AxisY() const { return m_axisY; }
    QLineSeries* Anchor() const { return m_anchor; }
    const QLocale& Locale() const { return m_locale; }
    // Depth range of the applied state (automatic from the z data).
    std::pair<double, double> DepthRange() const { return m_depthRange; }
    // True when the applied state projects its 3-D point series.
    bool ThreeD() const;
    // Depth length L in pixels at the chart's current size.
    double DepthLength() const;
    // The projection of the current layout: front face = plot area.
    ObliqueProjection Projection() const;

    // Colour rules shared by drawing and Series_GetPointColor.
    static VexColor SeriesColour(const ChartState& state, std::size_t s);
    static VexColor DrawnColour(const ChartState& state, std::size_t s, std::size_t k);
    static QColor ToQColor(VexColor c);
    // Marker diameter in pixels (0 for kinds that draw no marker).
    static int MarkerSize(const SeriesState& series);
    // Horizontal extent [left, right] of each point's bar, NaN for points
    // that are not drawn: histogram bars reach halfway to their neighbours,
    // plain bars are 0.7 × the smallest gap wide.
    static std::vector<std::pair<double, double>> BarExtents(const SeriesState& series);
    // True for the kinds the overlay draws instead of a Qt series.
    static bool DrawnByOverlay(const ChartState& state, const SeriesState& series);
    // Value label of a point: its own label, else y with up to 3 decimals.
    static QString MarkText(const ChartPoint& p, const QLocale& locale);

private:
    void ApplyAxes(const ChartState& state);
    // The far face needs room to the right and above the plot area.
    void UpdateDepthMargins();

    QChart* m_chart;
    QValueAxis* m_axisX;
    QValueAxis* m_axisY;
    QLineSeries* m_anchor;
    ChartOverlay* m_below;
    ChartOverlay* m_above;
    ChartState m_applied;
    QLocale m_locale;
    std::pair<double, double> m_depthRange{0.0, 1.0};
    QMargins m_baseMargins;
};
