/*
 * Gives the event its run-time type and carries two pointers that its destructor does not delete.
 */
#include "chart/VexFunctionEvent.h"

const QEvent::Type VEXCHART_FUNCTIONCALCULATE =
    static_cast<QEvent::Type>(QEvent::registerEventType());

VexFunctionEvent::VexFunctionEvent(dadoFuncao* data, CVexChart* sender)
    : QEvent(VEXCHART_FUNCTIONCALCULATE), m_data(data), m_chart(sender)
{
}

VexFunctionEvent::~VexFunctionEvent() = default;
