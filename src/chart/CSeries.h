#pragma once
// Read-only handle on one series of a chart. It reads the chart's current
// state; once the chart is gone it reads empty.
#include "VexChart_export.h"
#include "chart/VexColor.h"

#include <QPointer>
#include <QString>

class CVexChart;

class VEXCHART_EXPORT CSeries {
public:
    CSeries(CVexChart* chart, long index);
    bool IsValid() const;
    long Index() const { return m_index; }
    QString Name() const;
    long Kind() const;          // -1 when invalid
    long Count() const;         // number of points, 0 when invalid
    double X(long k) const;     // NaN when out of range
    double Y(long k) const;
    double Z(long k) const;
    QString Label(long k) const;
    VexColor Colour(long k) const; // the drawn colour; kVexAutoColor when out of range

private:
    QPointer<CVexChart> m_chart;
    long m_index;
};
