#pragma once
// Logging category of the chart library: every refused call and every failed
// export writes one warning here.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcVexChart)
