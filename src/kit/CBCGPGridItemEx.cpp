/*
 * Keeps a grid cell's typed value together with a label derived from it. SetValue and a successful
 * ReadFromArchive rebuild the label through FormatItem, while TextToVar changes the value alone
 * and leaves the label to a later UpdateLabel call. A merged cell looks up its main cell through
 * the owner each time it is formatted. The archive form is a type tag, the value, the user data
 * and the flags, an order both archive methods must share.
 */
#include "kit/CBCGPGridItemEx.h"

#include "kit/GridItemSource.h"
#include "core/model/NumberText.h"

#include <QDataStream>

namespace {

// These numbers are part of the stored form, so changing one makes ReadFromArchive misread data
// written earlier.
enum class Tag : quint8 { Empty = 0, Int32 = 1, Float = 2, Double = 3, Text = 4 };

wchar_t StripCharacter()
{
    // A null character stands for no separator; a longer separator is represented by its first
    // character only.
    const std::wstring thousands = CurrentNumberFormat().thousands;
    return thousands.empty() ? L'\0' : thousands[0];
}

} // namespace

CBCGPGridItemEx::CBCGPGridItemEx() = default;

CBCGPGridItemEx::CBCGPGridItemEx(int decimais) : m_nDecimais(decimais), m_nAlinhamento(1) {}

void CBCGPGridItemEx::SetValue(const Value& value)
{
    m_value = value;
    UpdateLabel();
}

void CBCGPGridItemEx::SetMerged(int mainRow, int mainColumn)
{
    m_merged = true;
    m_mainRow = mainRow;
    m_mainColumn = mainColumn;
}

CBCGPGridItemEx* CBCGPGridItemEx::GetMergedMainItem() const
{
    if (!m_merged || !m_owner)
        return nullptr;
    return m_owner->GridItemAt(m_mainRow, m_mainColumn);
}

QString CBCGPGridItemEx::FormatItem() const
{
    QString text;
    if (const auto* i = std::get_if<qint32>(&m_value))
        text = QString::number(*i);
    else if (const auto* s = std::get_if<QString>(&m_value))
        text = *s;

    // In a merged range a real number comes from the main cell but is formatted with this cell's
    // own decimals. When the main cell holds no real, the text built above from this cell's own
    // value is returned.
    const CBCGPGridItemEx* main = GetMergedMainItem();
    const Value& shown = main ? main->m_value : m_value;
    double real = 0.0;
    if (const auto* f = std::get_if<float>(&shown))
        real = *f;
    else if (const auto* d = std::get_if<double>(&shown))
        real = *d;
    else
        return text;
    std::wstring formatted;
    FormatNumber(formatted, real, m_nDecimais);
    return QString::fromStdWString(formatted);
}

bool CBCGPGridItemEx::TextToVar(const QString& text)
{
    bool ok = true;
    // The type held now decides how the text is read; an empty cell falls to the last branch and
    // becomes text. An integer that does not parse leaves the old number in place.
    if (std::holds_alternative<qint32>(m_value)) {
        const qint32 number = text.trimmed().toInt(&ok);
        if (ok)
            m_value = number;
    } else if (std::holds_alternative<float>(m_value) || std::holds_alternative<double>(m_value)) {
        if (text.isEmpty())
            return false;
        const double number = ParseNumber(text.toStdWString(), StripCharacter());
        if (std::holds_alternative<float>(m_value))
            m_value = static_cast<float>(number);
        else
            m_value = number;
    } else {
        m_value = text;
    }
    return ok;
}

void CBCGPGridItemEx::WriteToArchive(QDataStream& out) const
{
    if (const auto* i = std::get_if<qint32>(&m_value))
        out << static_cast<quint8>(Tag::Int32) << *i;
    else if (const auto* f = std::get_if<float>(&m_value)) {
        // QDataStream writes float and double alike at its current precision, so it is pinned for
        // this one value and then put back for the caller.
        const auto precision = out.floatingPointPrecision();
        out.setFloatingPointPrecision(QDataStream::SinglePrecision);
        out << static_cast<quint8>(Tag::Float) << *f;
        out.setFloatingPointPrecision(precision);
    } else if (const auto* d = std::get_if<double>(&m_value)) {
        const auto precision = out.floatingPointPrecision();
        out.setFloatingPointPrecision(QDataStream::DoublePrecision);
        out << static_cast<quint8>(Tag::Double) << *d;
        out.setFloatingPointPrecision(precision);
    }
    else if (const auto* s = std::get_if<QString>(&m_value))
        out << static_cast<quint8>(Tag::Text) << *s;
    else
        out << static_cast<quint8>(Tag::Empty);
    out << m_data << m_flags;
}

bool CBCGPGridItemEx::ReadFromArchive(QDataStream& in, bool testMode)
{
    // If the stream ends before the tag, 0 selects Empty and the status check after the payload
    // rejects the read.
    quint8 tag = 0;
    in >> tag;
    Value value;
    switch (static_cast<Tag>(tag)) {
    case Tag::Empty:
        break;
    case Tag::Int32: {
        qint32 i = 0;
        in >> i;
        value = i;
        break;
    }
    case Tag::Float: {
        // Written as a 4-byte real whatever the stream's precision.
        const auto precision = in.floatingPointPrecision();
        in.setFloatingPointPrecision(QDataStream::SinglePrecision);
        float f = 0;
        in >> f;
        in.setFloatingPointPrecision(precision);
        value = f;
        break;
    }
    case Tag::Double: {
        const auto precision = in.floatingPointPrecision();
        in.setFloatingPointPrecision(QDataStream::DoublePrecision);
        double d = 0;
        in >> d;
        in.setFloatingPointPrecision(precision);
        value = d;
        break;
    }
    case Tag::Text: {
        QString s;
        in >> s;
        value = s;
        break;
    }
    default:
        in.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    qint32 data = 0;
    quint32 flags = 0;
    in >> data >> flags;
    if (in.status() != QDataStream::Ok)
        return false;
    // So far only locals were filled, so a failed or test read leaves the cell as it was, though
    // the stream has moved on.
    if (testMode)
        return true;
    m_value = std::move(value);
    m_data = data;
    m_flags = flags;
    UpdateLabel();
    return true;
}
