#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// The shape of a fixed record of the sibling model files: one row per field,
// in offset order. The tables are the contract between the records and the
// files; the encoder, the decoder and the compile-time checks read them.

enum class FieldKind : std::uint8_t { Text, I32, F64, U8 };

struct FieldLayout {
    std::string_view name;
    std::size_t offset = 0;
    FieldKind kind = FieldKind::I32;
    // Elements of the field (1 for a single value); texts take `width`
    // bytes each, numbers their own size.
    std::size_t count = 1;
    std::size_t width = 0;
    // Most bytes a text may take when written. Usually width - 1, so that
    // the terminator stays inside the field; some fields are filled whole.
    std::size_t textLimit = 0;

    constexpr std::size_t ElementSize() const
    {
        switch (kind) {
        case FieldKind::Text: return width;
        case FieldKind::I32: return 4;
        case FieldKind::F64: return 8;
        case FieldKind::U8: return 1;
        }
        return 0;
    }
    constexpr std::size_t End() const { return offset + count * ElementSize(); }
};

namespace record_layout {

constexpr FieldLayout Text(std::string_view name, std::size_t offset, std::size_t width, std::size_t count = 1)
{
    return {name, offset, FieldKind::Text, count, width, width - 1};
}

// A text that may fill its field without a terminator.
constexpr FieldLayout FullText(std::string_view name, std::size_t offset, std::size_t width, std::size_t limit)
{
    return {name, offset, FieldKind::Text, 1, width, limit};
}

constexpr FieldLayout I32(std::string_view name, std::size_t offset, std::size_t count = 1)
{
    return {name, offset, FieldKind::I32, count, 0, 0};
}

constexpr FieldLayout F64(std::string_view name, std::size_t offset, std::size_t count = 1)
{
    return {name, offset, FieldKind::F64, count, 0, 0};
}

constexpr FieldLayout U8(std::string_view name, std::size_t offset, std::size_t count = 1)
{
    return {name, offset, FieldKind::U8, count, 0, 0};
}

// The rows are in offset order, no two overlap, the last ends inside the
// record, every text can hold at least one byte and at most its width.
template <std::size_t N>
constexpr bool FitsRecord(const std::array<FieldLayout, N>& table, std::size_t recordSize)
{
    std::size_t previousEnd = 0;
    for (const FieldLayout& f : table) {
        if (f.count == 0 || f.offset < previousEnd || f.End() > recordSize)
            return false;
        if (f.kind == FieldKind::Text && (f.textLimit == 0 || f.textLimit > f.width))
            return false;
        previousEnd = f.End();
    }
    return true;
}

// The row of a field by its name; a name missing from the table does not
// compile.
template <std::size_t N>
consteval FieldLayout Named(const std::array<FieldLayout, N>& table, std::string_view name)
{
    for (const FieldLayout& f : table)
        if (f.name == name)
            return f;
    throw "field missing from the layout table";
}

} // namespace record_layout

// A two-dimensional array of a record, stored row after row as in the file:
// entry (j, e) is element j * Columns + e.
template <class T, std::size_t Rows, std::size_t Columns>
struct FlatGrid {
    std::array<T, Rows * Columns> values{};

    T& operator()(std::size_t j, std::size_t e) { return values.at(j * Columns + e); }
    const T& operator()(std::size_t j, std::size_t e) const { return values.at(j * Columns + e); }
};
