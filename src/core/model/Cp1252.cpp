/*
 * Converts text between wide characters and Windows-1252 bytes. Both directions share kHigh for
 * the bytes 0x80 to 0x9F; every other byte equals its code point. Encoding first tries to merge a
 * character with the combining mark after it, through the sorted composite table, and then asks
 * Cp1252Byte for the byte.
 */
#include "core/model/Cp1252.h"

#include <algorithm>
#include <array>
#include <type_traits>

namespace {

// 0x80..0x9F; the undefined bytes stand for the C1 control of their number.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

struct Composite {
    char32_t base;
    char32_t mark;
    char32_t letter;
};

constexpr Composite kComposites[] = {
#include "core/model/Cp1252Composites.inc"
};

bool IsCombiningMark(char32_t c)
{
    return (c >= 0x0300 && c <= 0x030C) || c == 0x0327;
}

char32_t Compose(char32_t base, char32_t mark)
{
    // The binary search needs kComposites sorted by base and then by mark; an entry out of order
    // could be missed.
    const auto* it = std::lower_bound(
        std::begin(kComposites), std::end(kComposites), Composite{base, mark, 0},
        [](const Composite& a, const Composite& b) {
            return a.base < b.base || (a.base == b.base && a.mark < b.mark);
        });
    if (it != std::end(kComposites) && it->base == base && it->mark == mark)
        return it->letter;
    return 0;
}

char32_t CodePoint(wchar_t w)
{
    // Going through the unsigned type keeps a signed 16-bit wchar_t with its top bit set from
    // being sign-extended.
    return static_cast<char32_t>(static_cast<std::make_unsigned_t<wchar_t>>(w));
}

}  // namespace

int Cp1252Byte(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<int>(c);
    // The position in kHigh gives the byte: U+20AC is entry 0 and becomes 0x80.
    for (std::size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == c)
            return static_cast<int>(0x80 + i);
    }
    return -1;
}

std::wstring DecodeCp1252(std::span<const std::byte> bytes)
{
    std::wstring out;
    out.reserve(bytes.size());
    for (std::byte b : bytes) {
        const auto v = std::to_integer<unsigned>(b);
        out += static_cast<wchar_t>(v >= 0x80 && v < 0xA0 ? kHigh[v - 0x80] : v);
    }
    return out;
}

std::string EncodeCp1252(std::wstring_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = CodePoint(text[i]);
        if (i + 1 < text.size() && IsCombiningMark(CodePoint(text[i + 1]))) {
            // A result of 0 means that no such pair exists. The character then keeps its own byte,
            // and the mark is handled in the next pass, where it becomes '?'.
            if (const char32_t letter = Compose(c, CodePoint(text[i + 1]))) {
                c = letter;
                ++i;
            }
        }
        const int byte = Cp1252Byte(c);
        out += byte < 0 ? '?' : static_cast<char>(byte);
    }
    return out;
}
