#pragma once

// Bytes of a small legacy workbook (OLE2 container, BIFF8 records) with two
// empty sheets: Plan1 with the DIMENSIONS record the caller gives, Plan2 of
// 31 x 21. Shared by the legacy reader's test and its benchmark.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace sheetio::test {

inline void Put16(std::string& out, std::uint16_t v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

inline void Put32(std::string& out, std::uint32_t v)
{
    Put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
}

inline void Put64(std::string& out, std::uint64_t v)
{
    Put32(out, static_cast<std::uint32_t>(v & 0xFFFFFFFF));
    Put32(out, static_cast<std::uint32_t>(v >> 32));
}

inline std::string Record(std::uint16_t id, const std::string& data)
{
    std::string out;
    Put16(out, id);
    Put16(out, static_cast<std::uint16_t>(data.size()));
    return out + data;
}

inline std::string Bof(std::uint16_t kind)
{
    std::string d;
    Put16(d, 0x0600);
    Put16(d, kind);
    Put16(d, 0x0DBB);
    Put16(d, 1996);
    Put32(d, 0);
    Put32(d, 6);
    return Record(0x0809, d);
}

// DIMENSIONS in BIFF8's layout (first row, last row + 1, first column, last
// column + 1, reserved), cut to `length` bytes.
inline std::string Dimensions(std::uint32_t rows, std::uint16_t cols, std::size_t length)
{
    std::string d;
    Put32(d, 0);
    Put32(d, rows);
    Put16(d, 0);
    Put16(d, cols);
    Put16(d, 0);
    return Record(0x0200, d.substr(0, length));
}

// A NUMBER record: one cell.
inline std::string NumberCell(std::uint16_t row, std::uint16_t col, double value)
{
    std::string d;
    Put16(d, row);
    Put16(d, col);
    Put16(d, 0x000F);
    std::uint64_t bits = 0;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    Put64(d, bits);
    return Record(0x0203, d);
}

// A MULBLANK record: `count` formatted empty cells of one row.
inline std::string BlankCells(std::uint16_t row, std::uint16_t firstCol, std::uint16_t count)
{
    std::string d;
    Put16(d, row);
    Put16(d, firstCol);
    for (std::uint16_t k = 0; k < count; ++k) {
        Put16(d, 0x000F);
    }
    Put16(d, static_cast<std::uint16_t>(firstCol + count - 1));
    return Record(0x00BE, d);
}

// An OLE2 file whose "Workbook" stream holds two sheets, Plan1 with the given
// DIMENSIONS record followed by the given cell records, and Plan2 of 31 x 21
// without cells.
inline std::string LegacyWorkbook(const std::string& plan1Dimensions, const std::string& plan1Cells = {})
{
    const std::vector<std::string> sheets = {
        Bof(0x0010) + plan1Dimensions + plan1Cells + Record(0x000A, ""),
        Bof(0x0010) + Dimensions(31, 21, 14) + Record(0x000A, "")};
    auto globals = [&](const std::vector<std::uint32_t>& offsets) {
        std::string out = Bof(0x0005);
        for (std::size_t k = 0; k < sheets.size(); ++k) {
            const std::string name = "Plan" + std::to_string(k + 1);
            std::string d;
            Put32(d, offsets[k]);
            Put16(d, 0);
            d += static_cast<char>(name.size());
            d += '\0';
            out += Record(0x0085, d + name);
        }
        return out + Record(0x000A, "");
    };
    const std::size_t head = globals({0, 0}).size();
    std::string stream = globals({static_cast<std::uint32_t>(head),
                                  static_cast<std::uint32_t>(head + sheets[0].size())}) +
                         sheets[0] + sheets[1];
    // Past the mini-stream cutoff: the stream lives in regular sectors.
    constexpr std::size_t kSector = 512;
    stream.resize(4096, '\0');
    const std::uint32_t streamSectors = static_cast<std::uint32_t>(stream.size() / kSector);
    constexpr std::uint32_t kEnd = 0xFFFFFFFE, kFree = 0xFFFFFFFF, kFatSector = 0xFFFFFFFD;

    std::string header = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + std::string(16, '\0');
    for (std::uint16_t v : {0x3E, 3, 0xFFFE, 9, 6}) {
        Put16(header, v);
    }
    header += std::string(6, '\0');
    for (std::uint32_t v : {0u, 1u, 1u, 0u, 4096u, kEnd, 0u, kEnd, 0u, 0u}) {
        Put32(header, v);  // the FAT in sector 0, the directory in sector 1
    }
    for (int i = 0; i < 108; ++i) {
        Put32(header, kFree);
    }
    std::string fat;
    Put32(fat, kFatSector);
    Put32(fat, kEnd);
    for (std::uint32_t s = 0; s + 1 < streamSectors; ++s) {
        Put32(fat, 3 + s);
    }
    Put32(fat, kEnd);
    while (fat.size() < kSector) {
        Put32(fat, kFree);
    }
    auto entry = [&](const std::string& name, char type, std::uint32_t child, std::uint32_t start,
                     std::uint64_t size) {
        std::string e;
        for (char c : name) {
            e += c;
            e += '\0';
        }
        e += std::string(2, '\0');
        const auto nameBytes = static_cast<std::uint16_t>(e.size());
        e.resize(64, '\0');
        Put16(e, nameBytes);
        e += type;
        e += '\1';
        Put32(e, kFree);
        Put32(e, kFree);
        Put32(e, child);
        e += std::string(16, '\0');
        Put32(e, 0);
        e += std::string(16, '\0');
        Put32(e, start);
        Put64(e, size);
        return e;
    };
    std::string directory = entry("Root Entry", 5, 1, kEnd, 0) +
                            entry("Workbook", 2, kFree, 2, stream.size());
    directory.resize(kSector, '\0');
    return header + fat + directory + stream;
}

}  // namespace sheetio::test
