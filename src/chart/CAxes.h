#pragma once
// Read-only handle on a chart's axes: the ranges as drawn (fixed or
// automatic), the titles and the depth axis.
#include "VexChart_export.h"

#include <QPointer>
#include <QString>

class CVexChart;

class VEXCHART_EXPORT CAxes {
public:
    explicit CAxes(CVexChart* chart);
    bool IsValid() const { return !m_chart.isNull(); }
    double LeftMin() const;   // NaN when the chart is gone
    double LeftMax() const;
    double BottomMin() const;
    double BottomMax() const;
    bool LeftAutomatic() const;
    bool BottomAutomatic() const;
    QString LeftTitle() const;
    QString BottomTitle() const;
    QString DepthTitle() const;
    bool DepthVisible() const;

private:
    QPointer<CVexChart> m_chart;
};
