/*
 * Converts between wide strings and fixed-width Windows-1252 fields.
 */
#include "exchange/FixedText.h"

#include <algorithm>

#include "core/model/Cp1252.h"

std::wstring ReadFixedText(std::span<const std::byte> field)
{
    const auto end = std::find(field.begin(), field.end(), std::byte{0});
    return DecodeCp1252(field.first(static_cast<std::size_t>(end - field.begin())));
}

void WriteFixedText(std::span<std::byte> field, std::wstring_view text, std::size_t maxBytes)
{
    const std::string bytes = EncodeCp1252(text);
    // The smallest limit wins: 60 bytes of text with maxBytes 50 in a 51-byte field write 50 and
    // leave the last byte alone.
    const std::size_t count = std::min({bytes.size(), maxBytes, field.size()});
    for (std::size_t i = 0; i < count; ++i)
        field[i] = static_cast<std::byte>(bytes[i]);
}
