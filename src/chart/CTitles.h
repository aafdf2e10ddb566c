#pragma once
// Read-only handle on the footer, sub-header or sub-footer: this chart has
// none of them, so they read empty and hidden.
#include "VexChart_export.h"

#include <QPointer>
#include <QString>

class CVexChart;

class VEXCHART_EXPORT CTitles {
public:
    explicit CTitles(CVexChart* chart);
    bool IsValid() const { return !m_chart.isNull(); }
    QString Text() const { return QString(); }
    bool Visible() const { return false; }

private:
    QPointer<CVexChart> m_chart;
};
