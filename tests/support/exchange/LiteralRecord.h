#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "exchange/RecordLayout.h"

// A record's layout as a test states it: literal offsets copied from the file
// descriptions, bound to the record's members, apart from the program's own
// layout tables. It sets every field to a marker that names its offset, and
// writes a record's values at those offsets by its own means.
namespace literal_record {

enum class Kind { Text, I32, F64, U8 };

template <class Record>
struct Field {
    std::size_t offset = 0;
    Kind kind = Kind::I32;
    std::size_t count = 1;
    // Bytes of one text element.
    std::size_t width = 0;
    std::function<void(Record&)> mark;
    std::function<void(const Record&, std::span<std::byte>)> write;
};

// Marker of the element at byte `offset`: ints 1,000,000 + offset, doubles
// offset + 0.25, bytes offset mod 251 + 1, texts "Ç" and the offset.
std::int32_t IntMarker(std::size_t offset);
double DoubleMarker(std::size_t offset);
std::uint8_t ByteMarker(std::size_t offset);
std::wstring TextMarker(std::size_t offset);

// Little-endian bytes and Windows-1252 text (at most `width` bytes) at an
// offset, written by hand.
void PutInt(std::span<std::byte> bytes, std::size_t offset, std::int32_t value);
void PutDouble(std::span<std::byte> bytes, std::size_t offset, double value);
void PutText(std::span<std::byte> bytes, std::size_t offset, std::size_t width, const std::wstring& text);

template <class M>
auto& Element(M& member, std::size_t)
    requires std::is_arithmetic_v<std::remove_const_t<M>> || std::is_same_v<std::remove_const_t<M>, std::wstring>
{
    return member;
}
template <class E, std::size_t N>
auto& Element(std::array<E, N>& member, std::size_t i) { return member.at(i); }
template <class E, std::size_t N>
auto& Element(const std::array<E, N>& member, std::size_t i) { return member.at(i); }
template <class E, std::size_t R, std::size_t C>
auto& Element(FlatGrid<E, R, C>& member, std::size_t i) { return member.values.at(i); }
template <class E, std::size_t R, std::size_t C>
auto& Element(const FlatGrid<E, R, C>& member, std::size_t i) { return member.values.at(i); }

inline std::size_t ElementSize(Kind kind, std::size_t width)
{
    switch (kind) {
    case Kind::Text: return width;
    case Kind::I32: return 4;
    case Kind::F64: return 8;
    case Kind::U8: return 1;
    }
    return 0;
}

// One row of a test's table: `count` elements of `kind` from `offset` on.
template <class Record, class Member>
Field<Record> At(std::size_t offset, Kind kind, std::size_t count, Member Record::*member, std::size_t width = 0)
{
    const std::size_t step = ElementSize(kind, width);
    Field<Record> f{offset, kind, count, width, {}, {}};
    f.mark = [=](Record& r) {
        for (std::size_t i = 0; i < count; ++i) {
            auto& e = Element(r.*member, i);
            const std::size_t at = offset + i * step;
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(e)>, std::wstring>)
                e = TextMarker(at);
            else if constexpr (std::is_same_v<std::remove_cvref_t<decltype(e)>, double>)
                e = DoubleMarker(at);
            else if constexpr (std::is_same_v<std::remove_cvref_t<decltype(e)>, std::uint8_t>)
                e = ByteMarker(at);
            else
                e = IntMarker(at);
        }
    };
    f.write = [=](const Record& r, std::span<std::byte> bytes) {
        for (std::size_t i = 0; i < count; ++i) {
            const auto& e = Element(r.*member, i);
            const std::size_t at = offset + i * step;
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(e)>, std::wstring>)
                PutText(bytes, at, width, e);
            else if constexpr (std::is_same_v<std::remove_cvref_t<decltype(e)>, double>)
                PutDouble(bytes, at, e);
            else if constexpr (std::is_same_v<std::remove_cvref_t<decltype(e)>, std::uint8_t>)
                bytes[at] = static_cast<std::byte>(e);
            else
                PutInt(bytes, at, e);
        }
    };
    return f;
}

template <class Record>
void Mark(const std::vector<Field<Record>>& table, Record& record)
{
    for (const auto& f : table)
        f.mark(record);
}

// The record's values at the table's offsets, in a zeroed record of `size`.
template <class Record>
std::vector<std::byte> Write(const std::vector<Field<Record>>& table, const Record& record, std::size_t size)
{
    std::vector<std::byte> bytes(size);
    for (const auto& f : table)
        f.write(record, bytes);
    return bytes;
}

// The offsets where two records' bytes differ (the first `limit` of them),
// empty when they agree.
std::vector<std::size_t> Differences(std::span<const std::byte> expected, std::span<const std::byte> actual,
    std::size_t limit = 20);

} // namespace literal_record
