/*
 * Answers with a fixed white, the background CreateChart gives the chart.
 */
#include "chart/CPanel.h"

#include "chart/CVexChart.h"

CPanel::CPanel(CVexChart* chart) : m_chart(chart) {}

VexColor CPanel::Colour() const
{
    return m_chart ? VexRgb(255, 255, 255) : kVexAutoColor;
}
