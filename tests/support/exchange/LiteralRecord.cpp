/*
 * Gives each field a value derived from its offset, encodes values byte by byte and compares the
 * results. A value read from the wrong place then shows which offset it came from.
 */
#include "support/exchange/LiteralRecord.h"

#include <algorithm>
#include <bit>

#include "core/model/Cp1252.h"

namespace literal_record {

std::int32_t IntMarker(std::size_t offset)
{
    return static_cast<std::int32_t>(1'000'000 + offset);
}

double DoubleMarker(std::size_t offset)
{
    // A quarter is exact in binary, so markers can be compared with ==.
    return static_cast<double>(offset) + 0.25;
}

std::uint8_t ByteMarker(std::size_t offset)
{
    // Runs from 1 to 251, never 0, so a marked byte differs from an untouched zero: offset 250
    // gives 251, offset 251 gives 1 again.
    return static_cast<std::uint8_t>(offset % 251 + 1);
}

std::wstring TextMarker(std::size_t offset)
{
    return L"Ç" + std::to_wstring(offset);
}

void PutInt(std::span<std::byte> bytes, std::size_t offset, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<std::byte>(bits >> (8 * i));
}

void PutDouble(std::span<std::byte> bytes, std::size_t offset, double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    for (std::size_t i = 0; i < 8; ++i)
        bytes[offset + i] = static_cast<std::byte>(bits >> (8 * i));
}

void PutText(std::span<std::byte> bytes, std::size_t offset, std::size_t width, const std::wstring& text)
{
    const std::string encoded = EncodeCp1252(text);
    // Longer text is cut and no terminator is added; unused bytes keep their contents.
    for (std::size_t i = 0; i < encoded.size() && i < width; ++i)
        bytes[offset + i] = static_cast<std::byte>(encoded[i]);
}

std::vector<std::size_t> Differences(std::span<const std::byte> expected, std::span<const std::byte> actual,
    std::size_t limit)
{
    std::vector<std::size_t> out;
    // Sizes 4 and 6 put 4 first in the list, ahead of any differing bytes.
    if (expected.size() != actual.size())
        out.push_back(std::min(expected.size(), actual.size()));
    for (std::size_t i = 0; i < expected.size() && i < actual.size() && out.size() < limit; ++i)
        if (expected[i] != actual[i])
            out.push_back(i);
    return out;
}

} // namespace literal_record
