#pragma once

// Bytes <-> the cells of a small workbook, for the catalogue's fuzz target.
//
//   byte 0        sheet count = 4 + byte % 6 (4 to 9), sheets named "S1".."S9"
//   then records, until the bytes run out (a truncated record is dropped):
//     sheet  1 byte   1 + byte % count
//     row    1 byte   1 + byte % 64
//     col    1 byte   1 + byte % 12
//     kind   1 byte   byte % 3: 0 whole number (4 bytes, little-endian int32),
//                               1 real (8 bytes, IEEE double, little-endian),
//                               2 text (1 length byte, then that many bytes)
//
// Any 32-bit whole number and any double (NaN and infinities included) can
// be written, so every value the catalogue may meet in a cell is reachable.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "modelfile/sheetio/sheetio.h"

namespace catalogue_fuzz {

inline sheetio::Workbook Decode(const std::uint8_t* data, std::size_t size)
{
    sheetio::Workbook book;
    if (size == 0) return book;
    const std::size_t count = 4 + data[0] % 6;
    for (std::size_t s = 1; s <= count; ++s) book.addSheet("S" + std::to_string(s));
    std::size_t i = 1;
    while (i + 4 <= size) {
        sheetio::Sheet& sheet = book.sheet(1 + data[i] % count);
        const std::uint32_t row = 1 + data[i + 1] % 64u;
        const std::uint32_t col = 1 + data[i + 2] % 12u;
        const int kind = data[i + 3] % 3;
        i += 4;
        if (kind == 0) {
            if (i + 4 > size) break;
            std::uint32_t u = 0;
            for (int b = 3; b >= 0; --b) u = (u << 8) | data[i + static_cast<std::size_t>(b)];
            sheet.setInt(row, col, static_cast<std::int32_t>(u));
            i += 4;
        } else if (kind == 1) {
            if (i + 8 > size) break;
            std::uint64_t u = 0;
            for (int b = 7; b >= 0; --b) u = (u << 8) | data[i + static_cast<std::size_t>(b)];
            sheet.setReal(row, col, std::bit_cast<double>(u));
            i += 8;
        } else {
            if (i + 1 > size) break;
            const std::size_t len = data[i];
            if (i + 1 + len > size) break;
            sheet.setText(row, col, std::string(reinterpret_cast<const char*>(data + i + 1), len));
            i += 1 + len;
        }
    }
    return book;
}

// The inverse for workbooks of 4 to 9 sheets whose cells lie within 64 rows
// and 12 columns and whose texts are at most 255 bytes: used to turn test
// workbooks into seed inputs.
inline std::string Encode(const sheetio::Workbook& book)
{
    std::string out;
    const std::size_t count = book.sheetCount();
    out += static_cast<char>(count - 4);
    for (std::size_t s = 1; s <= count; ++s) {
        for (const sheetio::Cell* cell : book.sheet(s).cells()) {
            out += static_cast<char>(s - 1);
            out += static_cast<char>(cell->row - 1);
            out += static_cast<char>(cell->col - 1);
            if (cell->type == sheetio::Cell::Type::Int) {
                out += '\0';
                const auto u = static_cast<std::uint32_t>(static_cast<std::int32_t>(cell->number));
                for (int b = 0; b < 4; ++b) out += static_cast<char>((u >> (8 * b)) & 0xFF);
            } else if (cell->type == sheetio::Cell::Type::Real) {
                out += '\1';
                const auto u = std::bit_cast<std::uint64_t>(cell->number);
                for (int b = 0; b < 8; ++b) out += static_cast<char>((u >> (8 * b)) & 0xFF);
            } else {
                out += '\2';
                out += static_cast<char>(cell->text.size());
                out += cell->text;
            }
        }
    }
    return out;
}

} // namespace catalogue_fuzz
