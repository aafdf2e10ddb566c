/*
 * Defines the category under which chart warnings can be filtered.
 */
#include "chart/ChartLog.h"

Q_LOGGING_CATEGORY(lcVexChart, "ameldo.chart")
