#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "exchange/FixedText.h"
#include "exchange/LittleEndian.h"
#include "exchange/RecordLayout.h"

// One encoder, one decoder and one comparison for every sibling record. A
// record binds each row of its layout table to a member of the same name in a
// static `Fields(visit)`, calling visit(row, &Record::member); the codec walks
// those bindings, so that no offset is written twice.
namespace record_codec {

template <class M>
struct Shape {
    using Element = M;
    static constexpr std::size_t count = 1;
    template <class X>
    static auto& At(X& member, std::size_t) { return member; }
};

template <class E, std::size_t N>
struct Shape<std::array<E, N>> {
    using Element = E;
    static constexpr std::size_t count = N;
    template <class X>
    static auto& At(X& member, std::size_t i) { return member[i]; }
};

template <class E, std::size_t R, std::size_t C>
struct Shape<FlatGrid<E, R, C>> {
    using Element = E;
    static constexpr std::size_t count = R * C;
    template <class X>
    static auto& At(X& member, std::size_t i) { return member.values[i]; }
};

template <class E>
constexpr bool HasKind(FieldKind kind)
{
    if constexpr (std::is_same_v<E, std::wstring>)
        return kind == FieldKind::Text;
    else if constexpr (std::is_same_v<E, std::int32_t>)
        return kind == FieldKind::I32;
    else if constexpr (std::is_same_v<E, double>)
        return kind == FieldKind::F64;
    else if constexpr (std::is_same_v<E, std::uint8_t>)
        return kind == FieldKind::U8;
    else
        return false;
}

template <class Record, class Pointer>
using MemberOf = std::remove_cvref_t<decltype(std::declval<Record&>().*std::declval<Pointer>())>;

// Every row of the table is bound exactly once, to a member of its kind and
// element count.
template <class Record, std::size_t N>
consteval bool BindsEveryRow(const std::array<FieldLayout, N>& table)
{
    std::array<int, N> bound{};
    bool kindsMatch = true;
    Record::Fields([&](const FieldLayout& f, auto member) {
        using S = Shape<MemberOf<Record, decltype(member)>>;
        kindsMatch = kindsMatch && HasKind<typename S::Element>(f.kind) && S::count == f.count;
        for (std::size_t i = 0; i < N; ++i)
            if (table[i].name == f.name)
                ++bound[i];
    });
    return kindsMatch && std::all_of(bound.begin(), bound.end(), [](int n) { return n == 1; });
}

// Fills a zeroed buffer; reserved bytes stay zero.
template <class Record>
void Encode(const Record& record, std::span<std::byte> out)
{
    std::fill(out.begin(), out.end(), std::byte{0});
    Record::Fields([&](const FieldLayout& f, auto member) {
        const auto& value = record.*member;
        using S = Shape<std::remove_cvref_t<decltype(value)>>;
        using E = typename S::Element;
        for (std::size_t i = 0; i < S::count; ++i) {
            const std::size_t at = f.offset + i * f.ElementSize();
            const E& element = S::At(value, i);
            if constexpr (std::is_same_v<E, std::wstring>)
                WriteFixedText(out.subspan(at, f.width), element, f.textLimit);
            else if constexpr (std::is_same_v<E, std::int32_t>)
                little_endian::StoreI32(out, at, element);
            else if constexpr (std::is_same_v<E, double>)
                little_endian::StoreF64(out, at, element);
            else
                little_endian::StoreU8(out, at, element);
        }
    });
}

// Any bytes decode: the meaning of a value is the import's to judge.
template <class Record>
void Decode(std::span<const std::byte> in, Record& record)
{
    Record::Fields([&](const FieldLayout& f, auto member) {
        auto& value = record.*member;
        using S = Shape<std::remove_cvref_t<decltype(value)>>;
        using E = typename S::Element;
        for (std::size_t i = 0; i < S::count; ++i) {
            const std::size_t at = f.offset + i * f.ElementSize();
            E& element = S::At(value, i);
            if constexpr (std::is_same_v<E, std::wstring>)
                element = ReadFixedText(in.subspan(at, f.width));
            else if constexpr (std::is_same_v<E, std::int32_t>)
                element = little_endian::LoadI32(in, at);
            else if constexpr (std::is_same_v<E, double>)
                element = little_endian::LoadF64(in, at);
            else
                element = little_endian::LoadU8(in, at);
        }
    });
}

// Field by field, doubles by their bits: a NaN read from a file equals
// itself, and 0.0 and -0.0 differ, as the bytes of the file do.
template <class Record>
bool SameFields(const Record& a, const Record& b)
{
    bool same = true;
    Record::Fields([&](const FieldLayout&, auto member) {
        const auto& x = a.*member;
        const auto& y = b.*member;
        using S = Shape<std::remove_cvref_t<decltype(x)>>;
        for (std::size_t i = 0; i < S::count && same; ++i) {
            if constexpr (std::is_same_v<typename S::Element, double>)
                same = std::bit_cast<std::uint64_t>(S::At(x, i)) == std::bit_cast<std::uint64_t>(S::At(y, i));
            else
                same = S::At(x, i) == S::At(y, i);
        }
    });
    return same;
}

} // namespace record_codec
