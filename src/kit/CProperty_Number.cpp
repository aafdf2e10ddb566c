/*
 * Shows a number in the user's format and keeps the text of the last edit. The constructor sets up
 * the default cell and then copies it to the active one, so the format must be in place before
 * that copy.
 */
#include "kit/CProperty_Number.h"

#include "core/model/NumberText.h"

#include <algorithm>
#include <cmath>

CProperty_Number::CProperty_Number(const QString& name, const QString& description, double value,
                                   int digits)
    : PropertyValue(name, description, PropertyCell::Kind::Number, PropertyCell::Kind::Number),
      m_dValue(value), m_nDigits(digits)
{
    const NumberFormat format = CurrentNumberFormat();
    PropertyCell* cell = DefaultCell();
    cell->SetDecimals(digits);
    cell->SetTrailingZeros(true);
    cell->SetSeparators(QString::fromStdWString(format.decimal),
                        QString::fromStdWString(format.thousands));
    if (digits == 0) {
        // Truncated toward zero; beyond the 32-bit range the nearest end.
        const double t = std::isfinite(value) ? std::trunc(value) : 0.0;
        // Clamped before the cast, since converting an out-of-range double to int is undefined:
        // 3e9 becomes 2147483647, -2.9 becomes -2, and NaN or an infinity gives 0.
        cell->SetInteger(static_cast<int>(std::clamp(t, -2147483648.0, 2147483647.0)));
    } else
        cell->SetDouble(value);
    ValueActiveFromDefault();
}

void CProperty_Number::Apply(PropertyCell* changed)
{
    PropertyValue::Apply(changed);
    const PropertyCell* cell = changed ? changed : ActiveCell();
    m_text = cell->GetText();
}
