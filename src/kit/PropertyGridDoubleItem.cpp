/*
 * Keeps a number row's value as a double beside its formatted text, which Format rebuilds on each
 * write. An edit is parsed back into the number and copied to the bound variable, if there is one.
 */
#include "kit/PropertyGridDoubleItem.h"

#include "kit/PropertyEditor.h"
#include "core/model/NumberText.h"

#include <QRegularExpression>

#include <cmath>
#include <string_view>

PropertyGridDoubleItem::PropertyGridDoubleItem(const QString& caption, double value,
                                               const QString& format, double* bound)
    : PropertyGridItem(caption), m_format(format), m_number(value), m_bound(bound)
{
    // Exactly one floating conversion: the value has no other place.
    static const QRegularExpression oneDouble(
        QStringLiteral("^[^%]*(%%[^%]*)*%[-+ #0]*\\d{0,3}(\\.\\d{0,3})?[fFeEgG][^%]*(%%[^%]*)*$"));
    // "%d" or a format with two conversions fails the pattern and is replaced, since FormatPrintf
    // is handed a single double.
    if (!oneDouble.match(m_format).hasMatch())
        m_format = QStringLiteral("%0.2f");
    SetValue(Format(value));
}

// The format speaks of "." as the decimal point; the user sees their own.
QString PropertyGridDoubleItem::Format(double value) const
{
    if (!std::isfinite(value))
        return QStringLiteral("Erro");
    return QString::fromStdWString(FormatPrintf(std::string_view(m_format.toLatin1().constData()), value));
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
    // The number counts as well as the text: with "%0.2f", typing 1.002 over 1.00 still shows
    // "1.00" but is a change.
    const bool changed = shown != GetValue() || number != m_number;
    m_number = number;
    // SetDouble does not write here; the variable must outlive the row's edits.
    if (m_bound)
        *m_bound = number;
    SetValue(shown);
    return changed;
}
