#pragma once
// The request a chart sends to its parent widget for one value of a
// calculated series (function 26). The parent stores y through pY before
// the send returns; the chart has set *pY to NaN beforehand.
#include "VexChart_export.h"

#include <QEvent>

class CVexChart;

struct dadoFuncao {
    long nSerie;
    double x;
    double* pY;
};

// Registered when the library loads. Read it at run time only, never from
// another static initialiser (their order is not defined).
VEXCHART_EXPORT extern const QEvent::Type VEXCHART_FUNCTIONCALCULATE;

class VEXCHART_EXPORT VexFunctionEvent : public QEvent {
public:
    VexFunctionEvent(dadoFuncao* data, CVexChart* sender);
    ~VexFunctionEvent() override;

    dadoFuncao* Data() const { return m_data; }
    CVexChart* Chart() const { return m_chart; }

private:
    dadoFuncao* m_data;
    CVexChart* m_chart;
};
