/*
 * Answers each question by asking the chart at the moment of the call, so nothing is cached and a
 * handle follows later edits. The ranges go through AxisRange, which applies pending changes to
 * the drawn chart first; the flags and titles come from State() and cause no sync.
 */
#include "chart/CAxes.h"

#include "chart/CVexChart.h"

CAxes::CAxes(CVexChart* chart) : m_chart(chart) {}

double CAxes::LeftMin() const { return m_chart ? m_chart->AxisRange(Qt::Vertical).first : kChartNaN; }
double CAxes::LeftMax() const { return m_chart ? m_chart->AxisRange(Qt::Vertical).second : kChartNaN; }
double CAxes::BottomMin() const { return m_chart ? m_chart->AxisRange(Qt::Horizontal).first : kChartNaN; }
double CAxes::BottomMax() const { return m_chart ? m_chart->AxisRange(Qt::Horizontal).second : kChartNaN; }
bool CAxes::LeftAutomatic() const { return m_chart && m_chart->State().left.automatic; }
bool CAxes::BottomAutomatic() const { return m_chart && m_chart->State().bottom.automatic; }
QString CAxes::LeftTitle() const { return m_chart ? m_chart->State().left.title : QString(); }
QString CAxes::BottomTitle() const { return m_chart ? m_chart->State().bottom.title : QString(); }
QString CAxes::DepthTitle() const { return m_chart ? m_chart->State().depth.title : QString(); }
bool CAxes::DepthVisible() const { return m_chart && m_chart->State().depth.visible; }
