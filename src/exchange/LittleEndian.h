/*
 * Reads and writes fixed-width numbers in byte spans. The typed functions only convert between
 * their type and an unsigned 64-bit pattern, while LoadBits and StoreBits do the range check and
 * settle the byte order for all of them.
 */
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>

// Little-endian numbers at a byte offset of a record, whatever the machine's
// own order. Every access is checked against the span: an offset past the end
// is a programming error of a layout, never a read of foreign memory.
namespace little_endian {

inline void CheckRange(std::size_t size, std::size_t offset, std::size_t width)
{
    // Testing the offset first keeps the subtraction from wrapping, and a sum of offset and width
    // could overflow. With size 10, offset 8 and width 4, 4 > 2 throws.
    if (offset > size || width > size - offset)
        throw std::out_of_range("little_endian: field outside the record");
}

inline std::uint64_t LoadBits(std::span<const std::byte> bytes, std::size_t offset, std::size_t width)
{
    CheckRange(bytes.size(), offset, width);
    std::uint64_t bits = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // The low bytes come first in memory here, so a width below 8 leaves the upper bytes of
        // the zeroed integer at zero. The width must not exceed 8.
        std::memcpy(&bits, bytes.data() + offset, width);
    } else {
        for (std::size_t i = 0; i < width; ++i)
            bits |= std::uint64_t(std::to_integer<std::uint8_t>(bytes[offset + i])) << (8 * i);
    }
    return bits;
}

inline void StoreBits(std::span<std::byte> bytes, std::size_t offset, std::size_t width, std::uint64_t bits)
{
    CheckRange(bytes.size(), offset, width);
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(bytes.data() + offset, &bits, width);
    } else {
        for (std::size_t i = 0; i < width; ++i)
            bytes[offset + i] = static_cast<std::byte>((bits >> (8 * i)) & 0xFF);
    }
}

inline std::int32_t LoadI32(std::span<const std::byte> bytes, std::size_t offset)
{
    // Going through 32 unsigned bits restores the sign: four FF bytes read as -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(LoadBits(bytes, offset, 4)));
}

inline double LoadF64(std::span<const std::byte> bytes, std::size_t offset)
{
    return std::bit_cast<double>(LoadBits(bytes, offset, 8));
}

inline std::uint8_t LoadU8(std::span<const std::byte> bytes, std::size_t offset)
{
    return static_cast<std::uint8_t>(LoadBits(bytes, offset, 1));
}

inline void StoreI32(std::span<std::byte> bytes, std::size_t offset, std::int32_t value)
{
    StoreBits(bytes, offset, 4, static_cast<std::uint32_t>(value));
}

inline void StoreF64(std::span<std::byte> bytes, std::size_t offset, double value)
{
    StoreBits(bytes, offset, 8, std::bit_cast<std::uint64_t>(value));
}

inline void StoreU8(std::span<std::byte> bytes, std::size_t offset, std::uint8_t value)
{
    StoreBits(bytes, offset, 1, value);
}

} // namespace little_endian
