#pragma once

#include <QChar>
#include <QString>

// One number written with one printf conversion ("%5.2f", "%-9.4G",
// "%3.2d", ...) in the C locale, whatever the process locale, with its
// decimal point replaced by the user's decimal separator and no grouping.
// An integer conversion (ending in d or i) takes the value truncated toward
// zero. A value that is not finite, or too large for an integer conversion,
// gives "Erro".
QString PrintfNumber(double value, const char* conversion, QChar decimal);
