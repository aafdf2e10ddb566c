/*
 * Appends numbers, escaped text and colours to the end of a string the caller owns, so a large
 * part can grow in one buffer.
 */
#include "modelfile/sheetio/xmlText.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace sheetio::xml {

void AppendUnsigned(std::string& out, std::uint64_t value)
{
    // A 64-bit value has at most 20 digits, so to_chars always has room.
    std::array<char, 24> text;
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
    out.append(text.data(), result.ptr);
}

void AppendEscaped(std::string& out, std::string_view text, bool attribute)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::string_view entity;
        switch (text[i]) {
        case '&':
            entity = "&amp;";
            break;
        case '<':
            entity = "&lt;";
            break;
        case '>':
            entity = "&gt;";
            break;
        case '"':
            if (attribute)
                entity = "&quot;";
            break;
        default:
            break;
        }
        // Plain characters are only passed over; the run since start is copied when an entity
        // interrupts it.
        if (entity.empty())
            continue;
        out.append(text.substr(start, i - start));
        out.append(entity);
        start = i + 1;
    }
    out.append(text.substr(start));
}

void AppendColour(std::string& out, std::uint32_t rgb)
{
    char text[16];
    // The mask keeps six digits: 0x12345678 gives FF345678.
    std::snprintf(text, sizeof text, "FF%06X", rgb & 0xFFFFFFu);
    out.append(text);
}

}  // namespace sheetio::xml
