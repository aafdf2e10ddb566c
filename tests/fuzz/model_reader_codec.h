#pragma once

// The input format of the model_reader fuzz target: the bytes are a list of
// cell records laid over an empty workbook of the thirteen model sheets.
//
//   record := sheet row col kind value
//   sheet  : 1 byte, sheet position = byte % 13 + 1
//   row    : 1 byte, row = byte % 64 + 1
//   col    : 1 byte, column = byte % 32 + 1
//   kind   : 1 byte, byte % 4: 0 clears the cell (no value follows),
//            1 whole number (4 bytes, little-endian int32: any 32-bit count),
//            2 real (8 bytes, little-endian IEEE double; NaN and infinities
//            become the texts the writer uses for them),
//            3 text (1 length byte, then that many bytes, any UTF-8 or not)
//
// A record cut short by the end of the input is ignored.

#include "modelfile/ModelFileLayout.h"
#include "modelfile/sheetio/sheetio.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace modelreaderfuzz {

inline sheetio::Workbook Decode(const std::uint8_t* data, std::size_t size)
{
    sheetio::Workbook wb;
    for (const char* name : ModelFileLayout::kSheetNames)
        wb.addSheet(name);
    std::size_t at = 0;
    while (at + 4 <= size) {
        sheetio::Sheet& sheet = wb.sheet(data[at] % 13 + 1u);
        const std::uint32_t row = data[at + 1] % 64u + 1u;
        const std::uint32_t col = data[at + 2] % 32u + 1u;
        const int kind = data[at + 3] % 4;
        at += 4;
        if (kind == 0) {
            sheet.clear(row, col);
        } else if (kind == 1) {
            if (at + 4 > size)
                break;
            std::uint32_t bits = 0;
            for (int k = 3; k >= 0; --k)
                bits = (bits << 8) | data[at + static_cast<std::size_t>(k)];
            at += 4;
            std::int32_t value;
            std::memcpy(&value, &bits, sizeof value);
            sheet.setInt(row, col, value);
        } else if (kind == 2) {
            if (at + 8 > size)
                break;
            std::uint64_t bits = 0;
            for (int k = 7; k >= 0; --k)
                bits = (bits << 8) | data[at + static_cast<std::size_t>(k)];
            at += 8;
            double value;
            std::memcpy(&value, &bits, sizeof value);
            sheet.setReal(row, col, value);
        } else {
            if (at + 1 > size)
                break;
            const std::size_t length = data[at++];
            if (at + length > size)
                break;
            sheet.setText(row, col, std::string(reinterpret_cast<const char*>(data + at), length));
            at += length;
        }
    }
    return wb;
}

// The inverse for the seed corpus: every cell of rows <= 64 and columns <= 32.
inline std::string Encode(const sheetio::Workbook& wb)
{
    std::string out;
    const auto put = [&](std::uint64_t bits, int bytes) {
        for (int k = 0; k < bytes; ++k)
            out += static_cast<char>((bits >> (8 * k)) & 0xFF);
    };
    for (std::size_t s = 1; s <= wb.sheetCount() && s <= 13; ++s) {
        for (const sheetio::Cell* cell : wb.sheet(s).cells()) {
            if (cell->row > 64 || cell->col > 32)
                continue;
            using T = sheetio::Cell::Type;
            out += static_cast<char>(s - 1);
            out += static_cast<char>(cell->row - 1);
            out += static_cast<char>(cell->col - 1);
            if (cell->type == T::Int) {
                out += '\1';
                put(static_cast<std::uint32_t>(static_cast<std::int32_t>(cell->number)), 4);
            } else if (cell->type == T::Real) {
                out += '\2';
                std::uint64_t bits;
                std::memcpy(&bits, &cell->number, sizeof bits);
                put(bits, 8);
            } else if (cell->type == T::Text && cell->text.size() < 256) {
                out += '\3';
                out += static_cast<char>(cell->text.size());
                out += cell->text;
            } else {
                out += '\0';
            }
        }
    }
    return out;
}

}  // namespace modelreaderfuzz
