/*
 * Converts between wide strings and UTF-8, one code point at a time and with no state kept between
 * calls. ToUtf8 hands each wide character to Append, which writes one to four bytes; FromUtf8
 * reads a lead byte, gathers its continuation bytes and emits one wide character. Neither
 * direction reports an error to the caller: a replacement character in the result is the sole
 * trace of rejected input.
 */
#include "core/model/WideText.h"

#include <type_traits>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The ranges follow the payload each length can hold: 7, 11, 16 and 21 bits. For c = 0xE9 the
// two-byte branch writes 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
void Append(std::string& out, char32_t c)
{
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
        c = kReplacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string WideText::ToUtf8(std::wstring_view text)
{
    std::string out;
    out.reserve(text.size());
    // The cast through the unsigned type keeps a signed wchar_t narrower than 32 bits from being
    // sign-extended into a huge code point.
    for (wchar_t w : text)
        Append(out, static_cast<char32_t>(static_cast<std::make_unsigned_t<wchar_t>>(w)));
    return out;
}

std::wstring WideText::FromUtf8(std::string_view text)
{
    std::wstring out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t c = 0;
        if (lead < 0x80) {
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            c = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            c = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            c = lead & 0x07;
        } else {
            out += static_cast<wchar_t>(kReplacement);
            ++i;
            continue;
        }
        // The continuation bytes must lie inside the text before the loop below indexes them. With
        // the two bytes E2 82, i = 0 and extra = 2 give 2 >= 2, so a single U+FFFD stands for the
        // whole remainder.
        if (i + static_cast<std::size_t>(extra) >= text.size() && extra > 0) {
            out += static_cast<wchar_t>(kReplacement);
            break;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (next & 0x3F);
        }
        if (!ok) {
            out += static_cast<wchar_t>(kReplacement);
            // Skips the lead byte alone, so the byte that broke the sequence is examined again as
            // a lead: C3 41 yields U+FFFD and then "A".
            ++i;
            continue;
        }
        out += static_cast<wchar_t>(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}
