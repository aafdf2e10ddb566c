/*
 * Keeps a property value in two forms, m_value as the typed value and m_text as the string shown,
 * and updates them together. Typed numbers pass from SetText through parsing to SetInteger or
 * SetDouble, which format them back into text. The type held in m_value also decides between
 * integer and double mode, so the last numeric setter governs how later text is read. List items
 * carry their own check marks, which DisplayText joins when asked.
 */
#include "kit/PropertyCell.h"

#include "core/model/NumberText.h"

#include <QStringList>

#include <cmath>
#include <limits>

namespace {

// Truncation toward zero, kept inside the 32-bit range.
int TruncatedInt(double value)
{
    // NaN and infinities become 0, and the limits below are tested before the cast because
    // converting an out-of-range double to int is undefined. So -2.9 gives -2 and 3e9 gives
    // 2147483647.
    if (!std::isfinite(value))
        return 0;
    const double t = std::trunc(value);
    if (t >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (t <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(t);
}

} // namespace

void PropertyCell::SetSeparators(const QString& decimal, const QString& thousands)
{
    // Text already formatted keeps its old separators until a number is set again.
    m_decimalSep = decimal;
    m_thousandSep = thousands;
}

QString PropertyCell::FormatNumber(double value) const
{
    std::wstring text;
    ::FormatNumber(text, value, IsIntegerMode() ? 0 : m_decimals);
    QString shown = QString::fromStdWString(text);

    // The program's separators become the cell's own, in one pass.
    const NumberFormat global = CurrentNumberFormat();
    const QString gDec = QString::fromStdWString(global.decimal);
    const QString gTho = QString::fromStdWString(global.thousands);
    // Replacing one separator after the other would mix them up when they are swapped: "1,234.50"
    // must become "1.234,50".
    if ((gDec != m_decimalSep || gTho != m_thousandSep) && gDec.size() == 1 && gTho.size() <= 1) {
        QString mapped;
        for (QChar c : shown) {
            if (c == gDec[0])
                mapped += m_decimalSep;
            else if (!gTho.isEmpty() && c == gTho[0])
                mapped += m_thousandSep;
            else
                mapped += c;
        }
        shown = mapped;
    }
    // Zeros go only when a decimal separator is present, so "2,50" becomes "2,5" and "3,00"
    // becomes "3", but "100" stays whole.
    if (!m_trailingZeros && !IsIntegerMode() && shown.contains(m_decimalSep) && !m_decimalSep.isEmpty()) {
        while (shown.endsWith(QLatin1Char('0')))
            shown.chop(1);
        if (shown.endsWith(m_decimalSep))
            shown.chop(m_decimalSep.size());
    }
    return shown;
}

void PropertyCell::SetInteger(int value)
{
    // Must be stored before formatting, since FormatNumber reads the mode from the type of
    // m_value.
    m_value = QVariant::fromValue(value);
    m_text = FormatNumber(value);
}

void PropertyCell::SetDouble(double value)
{
    m_value = QVariant::fromValue(value);
    m_text = FormatNumber(value);
}

void PropertyCell::SetText(const QString& text)
{
    if (m_kind != Kind::Number) {
        m_text = text;
        m_value = text;
        return;
    }
    const wchar_t strip = m_thousandSep.isEmpty() ? L'\0' : m_thousandSep[0].unicode();
    const double number = ParseNumber(text.toStdWString(), strip);
    if (IsIntegerMode())
        SetInteger(TruncatedInt(number));
    else
        SetDouble(number);
}

void PropertyCell::AddItem(const QString& text, qint64 data, bool checked)
{
    m_items.push_back(ListItem{text, data, checked});
}

void PropertyCell::SetCheck(int index, bool checked)
{
    if (index >= 0 && index < static_cast<int>(m_items.size()))
        m_items[static_cast<std::size_t>(index)].checked = checked;
}

bool PropertyCell::GetCheck(int index) const
{
    return index >= 0 && index < static_cast<int>(m_items.size()) &&
           m_items[static_cast<std::size_t>(index)].checked;
}

void PropertyCell::SetCurSel(int index)
{
    // An index outside the list counts as no selection and clears both text and value.
    m_selection = (index >= 0 && index < static_cast<int>(m_items.size())) ? index : -1;
    m_text = m_selection >= 0 ? m_items[static_cast<std::size_t>(m_selection)].text : QString();
    m_value = m_text;
}

QString PropertyCell::DisplayText() const
{
    switch (m_kind) {
    case Kind::Password:
        // Only the display is masked; GetText still returns the real text.
        return QString(m_text.size(), QChar(0x25CF));
    case Kind::CheckList: {
        QStringList checked;
        for (const ListItem& item : m_items)
            if (item.checked)
                checked << item.text;
        return checked.join(QStringLiteral("; "));
    }
    default:
        return m_text;
    }
}
