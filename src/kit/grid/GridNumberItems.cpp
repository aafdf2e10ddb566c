/*
 * Holds the grid cells for floating-point and integer values: each makes a caption from its value,
 * orders itself against another cell and takes a new value from typed text. A caption set on the
 * item hides the value in GetCaption, while Compare and OnEditChanged work on the value alone.
 * Typed text goes through NumberStart and from_chars, and text that cannot be read sets 0 instead
 * of keeping the old value.
 */
#include "kit/grid/GridNumberItems.h"

#include "core/model/NumberText.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <system_error>

namespace {

// The text after its leading blanks, as bytes for from_chars (which never
// looks at the process locale). from_chars takes no "+": it is skipped here
// when a digit or point follows, as the C library's conversions accept it.
std::string NumberStart(const QString& text)
{
    std::string bytes = text.toStdString();
    std::size_t start = 0;
    while (start < bytes.size() && (bytes[start] == ' ' || bytes[start] == '\t'))
        ++start;
    // A "+" before a "-" stays, so "+-5" fails to parse and ends as 0; without it the text would
    // read as -5.
    if (start + 1 < bytes.size() && bytes[start] == '+' && bytes[start + 1] != '-')
        ++start;
    return bytes.substr(start);
}

int Sign(bool greater) { return greater ? 1 : -1; }

}  // namespace

CXTPGridRecordItemDouble::CXTPGridRecordItemDouble(double value, int decimals, bool percent,
                                                   bool compareAbs)
    : m_dValue(value), m_nDecimals(decimals), m_bPercent(percent), m_bCompareAbs(compareAbs)
{
    // Fills the format string at once. During construction the virtual call reaches this class's
    // version, not an override in a derived class.
    GetCaption(nullptr);
}

CXTPGridRecordItemDouble::CXTPGridRecordItemDouble(double value, bool compareAbs)
    : m_dValue(value), m_nDecimals(1), m_bPercent(false), m_bCompareAbs(compareAbs)
{
    SetFormatString(QStringLiteral("%0.f"));
}

QString CXTPGridRecordItemDouble::GetCaption(const GridColumn*)
{
    if (!GetKitCaption().isEmpty())
        return GetKitCaption();
    std::wstring text;
    FormatNumberPct(text, m_dValue, m_nDecimals, m_bPercent ? 1 : 0);
    // Here the format string receives the finished text, not a pattern, and is replaced on each
    // call that gets this far.
    SetFormatString(QString::fromStdWString(text));
    return GetFormatString();
}

int CXTPGridRecordItemDouble::Compare(const GridColumn*, GridRecordItem* other)
{
    const auto* number = dynamic_cast<const CXTPGridRecordItemDouble*>(other);
    if (!number)
        return 0;
    const bool thisNaN = std::isnan(m_dValue);
    const bool otherNaN = std::isnan(number->m_dValue);
    // NaN has to be settled first: it is neither equal to nor greater than a number, so the tests
    // below would return -1 whichever side it stood on.
    if (thisNaN || otherNaN)
        return thisNaN == otherNaN ? 0 : Sign(thisNaN);
    // This item's flag governs both sides: -5 against 3 gives 1 by magnitude and -1 by value.
    const double a = m_bCompareAbs ? std::fabs(m_dValue) : m_dValue;
    const double b = m_bCompareAbs ? std::fabs(number->m_dValue) : number->m_dValue;
    if (a == b)
        return 0;
    return Sign(a > b);
}

void CXTPGridRecordItemDouble::OnEditChanged(const QString& text)
{
    const std::string bytes = NumberStart(text);
    double value = 0.0;
    const auto result = std::from_chars(bytes.data(), bytes.data() + bytes.size(), value);
    // Parsing stops at the first character that does not fit, so "12,5" gives 12. A number too
    // large for a double, such as "1e400", is an error and gives 0.
    m_dValue = result.ec == std::errc() ? value : 0.0;
}

CXTPGridRecordItemInt::CXTPGridRecordItemInt(int value) : m_nValue(value)
{
    SetFormatString(QStringLiteral("%i"));
}

QString CXTPGridRecordItemInt::GetCaption(const GridColumn*)
{
    if (!GetKitCaption().isEmpty())
        return GetKitCaption();
    // The format is the program's own ("%i" unless a view chose another).
    const QByteArray format = GetFormatString().toLatin1();
    // The view points into format, which therefore has to stay a named local until the call
    // returns.
    return QString::fromStdWString(
        FormatPrintf(std::string_view(format.constData(), static_cast<std::size_t>(format.size())), m_nValue));
}

int CXTPGridRecordItemInt::Compare(const GridColumn*, GridRecordItem* other)
{
    const auto* number = dynamic_cast<const CXTPGridRecordItemInt*>(other);
    if (!number || number->m_nValue == m_nValue)
        return 0;
    // Comparing instead of subtracting avoids overflow between values far apart.
    return Sign(m_nValue > number->m_nValue);
}

void CXTPGridRecordItemInt::OnEditChanged(const QString& text)
{
    const std::string bytes = NumberStart(text);
    int value = 0;
    const auto result = std::from_chars(bytes.data(), bytes.data() + bytes.size(), value);
    m_nValue = result.ec == std::errc() ? value : 0;
}
