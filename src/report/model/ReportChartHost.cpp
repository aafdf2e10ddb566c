/*
 * Keeps the charts' parent widget off the screen and routes their calculation events to the
 * builder.
 */
#include "report/model/ReportChartHost.h"

#include "chart/VexFunctionEvent.h"
#include "report/model/ModelReportBuilder.h"

ReportChartHost::ReportChartHost(ModelReportBuilder& builder, QWidget* parent)
    : QWidget(parent), m_builder(builder)
{
    setAttribute(Qt::WA_DontShowOnScreen);
    setGeometry(0, 0, 500, 300);
}

bool ReportChartHost::event(QEvent* event)
{
    if (event->type() == VEXCHART_FUNCTIONCALCULATE) {
        if (dadoFuncao* data = static_cast<VexFunctionEvent*>(event)->Data())
            m_builder.OnChartFunctionCalculate(*data);
        // Reported as handled even without data, so QWidget does not see this event type.
        return true;
    }
    return QWidget::event(event);
}
