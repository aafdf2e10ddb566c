/*
 * Passes on the chart's default render size while the chart lives.
 */
#include "chart/CCanvas.h"

#include "chart/CVexChart.h"

CCanvas::CCanvas(CVexChart* chart) : m_chart(chart) {}

QSize CCanvas::Size() const
{
    return m_chart ? m_chart->DefaultRenderSize() : QSize();
}
