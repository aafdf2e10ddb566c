/*
 * Stores the guarded chart pointer that IsValid tests.
 */
#include "chart/CTitles.h"

#include "chart/CVexChart.h"

CTitles::CTitles(CVexChart* chart) : m_chart(chart) {}
