#pragma once

#include <QChar>
#include <QString>

// FormatPrintf's one-conversion form for the panes' QString texts: the
// digits of the C locale's printf, the user's decimal separator, no grouping,
// an integer conversion truncated toward zero, and "Erro" for a value that
// is not finite or too large for an integer conversion.
QString PrintfNumber(double value, const char* conversion, QChar decimal);
