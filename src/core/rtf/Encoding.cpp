/*
 * Turns UTF-8 or wide text into code points, and code points into 7-bit RTF. FromUtf8 goes through
 * FromWide, which replaces surrogates and values out of range; AppendEscaped repeats that check
 * because callers can hand it code points directly. EscapeText is AppendEscaped into a new string.
 */
#include "core/rtf/Encoding.h"

#include "core/model/Cp1252.h"
#include "core/model/WideText.h"

#include <type_traits>

namespace rtf {

namespace {

constexpr char kHex[] = "0123456789abcdef";

void AppendUnicodeUnit(std::string& out, unsigned unit, unsigned char fallback)
{
    // \uN takes a signed 16-bit value: units above 0x7FFF are written negative.
    const int value = unit > 0x7FFF ? static_cast<int>(unit) - 0x10000 : static_cast<int>(unit);
    out += "\\u";
    out += std::to_string(value);
    out += "\\'";
    out += kHex[fallback >> 4];
    out += kHex[fallback & 0xF];
}

}  // namespace

unsigned char Encoding::FallbackByte(char32_t c)
{
    const int byte = Cp1252Byte(c);
    return byte < 0 ? '?' : static_cast<unsigned char>(byte);
}

void Encoding::AppendEscaped(std::string& out, std::u32string_view text)
{
    for (char32_t c : text) {
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\t') {
            // The space ends the control word; without it a following letter would join the word.
            out += "\\tab ";
        } else if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
            // Control characters have no visible form; C1 ones included.
        } else if (c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
                c = Encoding::kReplacement;
            if (c > 0xFFFF) {
                const char32_t v = c - 0x10000;
                AppendUnicodeUnit(out, 0xD800 + (v >> 10), '?');
                AppendUnicodeUnit(out, 0xDC00 + (v & 0x3FF), '?');
            } else {
                AppendUnicodeUnit(out, c, FallbackByte(c));
            }
        }
    }
}

std::string Encoding::EscapeText(std::u32string_view text)
{
    std::string out;
    out.reserve(text.size());
    AppendEscaped(out, text);
    return out;
}

std::u32string Encoding::FromWide(std::wstring_view text)
{
    std::u32string out;
    out.reserve(text.size());
    for (wchar_t w : text) {
        auto c = static_cast<char32_t>(static_cast<std::make_unsigned_t<wchar_t>>(w));
        if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
            c = Encoding::kReplacement;
        out += c;
    }
    return out;
}

std::u32string Encoding::FromUtf8(std::string_view text)
{
    return FromWide(WideText::FromUtf8(text));
}

}  // namespace rtf
