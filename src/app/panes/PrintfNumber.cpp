/*
 * Adapts the wide-string number formatter to Qt strings, adding no formatting itself.
 */
#include "app/panes/PrintfNumber.h"

#include "core/model/NumberText.h"

QString PrintfNumber(double value, const char* conversion, QChar decimal)
{
    return QString::fromStdWString(FormatPrintf(value, conversion, static_cast<wchar_t>(decimal.unicode())));
}
