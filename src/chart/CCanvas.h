#pragma once
// Read-only handle on a chart's drawing surface.
#include "VexChart_export.h"

#include <QPointer>
#include <QSize>

class CVexChart;

class VEXCHART_EXPORT CCanvas {
public:
    explicit CCanvas(CVexChart* chart);
    bool IsValid() const { return !m_chart.isNull(); }
    // The size renders use by default (empty when the chart is gone).
    QSize Size() const;

private:
    QPointer<CVexChart> m_chart;
};
