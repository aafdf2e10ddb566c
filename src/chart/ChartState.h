#pragma once
// The chart's own record of everything the operations set. Every operation
// edits this state; ChartSync turns it into Qt Charts objects and the
// overlay paints what Qt Charts cannot draw.
#include "VexChart_export.h"
#include "chart/VexColor.h"

#include <QRectF>
#include <QString>

#include <cmath>
#include <limits>
#include <vector>

// Series class codes the callers pass to AddSeries.
enum VexSeriesKind : long {
    kVexKindLine = 0,
    kVexKindBar = 1,
    kVexKindPoint = 4,
    kVexKindFastLine = 6,
    kVexKindPoint3D = 19,
    kVexKindHistogram = 29,
};

struct ChartPoint {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    QString label;
    VexColor colour = kVexAutoColor;
    bool operator==(const ChartPoint&) const = default;
    // Points with a missing coordinate are kept in the series but never drawn.
    bool IsFinite() const { return std::isfinite(x) && std::isfinite(y); }
};

// "No value" in axis ranges and coordinates.
inline constexpr double kChartNaN = std::numeric_limits<double>::quiet_NaN();

struct PointerState {
    bool set = false;  // Series_Point_Pointer / Series_Point3D_Pointer was called
    long style = 1;
    long width = 3;
    long height = 3;
    bool visible = true;
    VexColor colour = kVexAutoColor;
    long fillStyle = 0;
    bool p5 = false;   // 3-D pointer argument, stored only
    bool operator==(const PointerState&) const = default;
};

struct MarksState {
    bool visible = false;
    long style = 0;     // stored only
    bool boxed = false; // white box with a grey border behind each label
    bool p4 = false;    // stored only
    long fontSize = 8;
    bool bold = false;
    bool operator==(const MarksState&) const = default;
};

// Function types the chart computes.
enum VexFunctionType : long {
    kVexFunctionNone = 0,
    kVexFunctionTrend = 13,
    kVexFunctionCalculated = 26,
};

struct FunctionState {
    long type = kVexFunctionNone;
    long n = 0;
    double start = 0.0;
    double step = 0.0;
    QString source;     // data source series name (function 13)
    bool operator==(const FunctionState&) const = default;
};

struct SeriesState {
    long kind = kVexKindLine;
    QString name;
    VexColor colour = kVexAutoColor; // kVexAutoColor: VexPalette(series index)
    bool colorEachPoint = false;
    long penWidth = 1;
    MarksState marks;
    PointerState pointer;
    FunctionState function;
    std::vector<ChartPoint> points;
    bool operator==(const SeriesState&) const = default;
};

struct AxisState {
    bool automatic = true;
    double min = 0.0;   // the fixed range while automatic is false
    double max = 1.0;
    QString title;
    bool titleBold = false;
    long gridStyle = 0; // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
    bool visible = true;
    bool p2 = false;    // depth axis argument, stored only
    bool operator==(const AxisState&) const = default;
};

struct TitleState {
    QString text;
    bool visible = false;
    long fontSize = 8;
    bool bold = false;
    bool operator==(const TitleState&) const = default;
};

struct AspectState {
    bool on = false;  // 3-D projection of kind 19 series
    long depth = 0;   // depth size in 1/300 of the chart's smaller side
    long angle = 0;   // degrees
    bool operator==(const AspectState&) const = default;
};

struct ChartState {
    std::vector<SeriesState> series;
    AxisState left;
    AxisState bottom;
    AxisState depth{.automatic = true, .min = 0.0, .max = 1.0, .title = {}, .titleBold = false,
                    .gridStyle = 0, .visible = false, .p2 = false};
    TitleState header;
    AspectState aspect;
    bool legendVisible = false;
    bool autoRepaint = true;
    bool operator==(const ChartState&) const = default;
};

// A value label as it is laid out on the chart (chart pixels).
struct ChartMarkLabel {
    long series = -1;
    long point = -1;
    QString text;
    QRectF rect;
};
