#include "app/panes/PrintfNumber.h"

#include <cmath>
#include <cstring>
#include <limits>

QString PrintfNumber(double value, const char* conversion, QChar decimal)
{
    const QString error = QStringLiteral("Erro");
    if (!std::isfinite(value) || conversion == nullptr)
        return error;
    const std::size_t length = std::strlen(conversion);
    if (length == 0)
        return error;
    const char kind = conversion[length - 1];
    QString text;
    if (kind == 'd' || kind == 'i') {
        const double whole = std::trunc(value);
        if (whole < static_cast<double>(std::numeric_limits<int>::min())
            || whole > static_cast<double>(std::numeric_limits<int>::max()))
            return error;
        text = QString::asprintf(conversion, static_cast<int>(whole));
    } else {
        // QString::asprintf always writes the C locale's point.
        text = QString::asprintf(conversion, value);
        const qsizetype point = text.indexOf(QLatin1Char('.'));
        if (point >= 0)
            text[point] = decimal;
    }
    return text;
}
