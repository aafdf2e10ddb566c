#pragma once
// Read-only handle on the chart's panel (its background).
#include "VexChart_export.h"
#include "chart/VexColor.h"

#include <QPointer>

class CVexChart;

class VEXCHART_EXPORT CPanel {
public:
    explicit CPanel(CVexChart* chart);
    bool IsValid() const { return !m_chart.isNull(); }
    // White while the chart lives; kVexAutoColor once it is gone.
    VexColor Colour() const;

private:
    QPointer<CVexChart> m_chart;
};
