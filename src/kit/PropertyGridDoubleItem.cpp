#include "kit/PropertyGridDoubleItem.h"

#include "kit/PropertyEditor.h"
#include "model/NumberText.h"

#include <QRegularExpression>

#include <cmath>
#include <cstdio>

PropertyGridDoubleItem::PropertyGridDoubleItem(const QString& caption, double value,
                                               const QString& format, double* bound)
    : PropertyGridItem(caption), m_format(format), m_number(value), m_bound(bound)
{
    // Exactly one floating conversion, or snprintf would read what is not
    // there.
    static const QRegularExpression oneDouble(
        QStringLiteral("^[^%]*(%%[^%]*)*%[-+ #0]*\\d{0,3}(\\.\\d{0,3})?[fFeEgG][^%]*(%%[^%]*)*$"));
    if (!oneDouble.match(m_format).hasMatch())
        m_format = QStringLiteral("%0.2f");
    SetValue(Format(value));
}

// The format speaks of "." as the decimal point; the user sees their own.
QString PropertyGridDoubleItem::Format(double value) const
{
    if (!std::isfinite(value))
        return QStringLiteral("Erro");
    const QByteArray format = m_format.toLatin1();
    char buffer[512];
    const int written = std::snprintf(buffer, sizeof buffer, format.constData(), value);
    if (written < 0)
        return {};
    QString text = QString::fromLatin1(buffer);
    const QString decimal = QString::fromStdWString(CurrentNumberFormat().decimal);
    const int point = text.indexOf(QLatin1Char('.'));
    if (point >= 0)
        text.replace(point, 1, decimal);
    return text;
}

void PropertyGridDoubleItem::SetDouble(double value)
{
    m_number = value;
    SetValue(Format(value));
}

bool PropertyGridDoubleItem::CommitEditor(PropertyEditor& editor)
{
    const std::wstring thousands = CurrentNumberFormat().thousands;
    const double number = ParseNumber(editor.Text().toStdWString(),
                                      thousands.empty() ? L'\0' : thousands[0]);
    const QString shown = Format(number);
    const bool changed = shown != GetValue() || number != m_number;
    m_number = number;
    if (m_bound)
        *m_bound = number;
    SetValue(shown);
    return changed;
}
