/*
 * Maps sample size, parameter count and level to a cell number, and reads that cell from the file
 * as a double. Row and Group clamp their results to the table, whereas the cell functions trust
 * the indexes they are given.
 */
#include "core/stats/DurbinWatsonTable.h"

#include <algorithm>
#include <bit>

int DurbinWatsonTable::Row(int n)
{
    // For n = 47, 47 / 5 + 17 is 26, the row of 45; n = 150 gives 47, cut to row 37, that of 100.
    int r = std::max(0, n - 15);
    if (n > 40)
        r = n / 5 + 17;
    return std::min(r, kRows - 1);
}

int DurbinWatsonTable::SampleSize(int row)
{
    return row <= 25 ? row + 15 : 45 + 5 * (row - 26);
}

int DurbinWatsonTable::Group(int k)
{
    if (k < 2)
        return -1;
    return std::min(k - 2, kGroups - 1);
}

int DurbinWatsonTable::LowerCell(int row, int group, int level)
{
    // Levels count from 1, which leaves cell 0 unused; the last dL is 30 * 37 + 6 * 4 + 3 = 1137.
    return 30 * row + 6 * group + level;
}

int DurbinWatsonTable::UpperCell(int row, int group, int level)
{
    return LowerCell(row, group, level) + 3;
}

double DurbinWatsonTable::DecodeCell(const unsigned char bytes[8])
{
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | bytes[i];
    return std::bit_cast<double>(bits);
}

void DurbinWatsonTable::EncodeCell(double value, unsigned char bytes[8])
{
    std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i) {
        bytes[i] = static_cast<unsigned char>(bits & 0xffu);
        bits >>= 8;
    }
}

DurbinWatsonTable::DurbinWatsonTable(const std::filesystem::path& path)
    : m_file(path, std::ios::in | std::ios::binary)
{
}

bool DurbinWatsonTable::IsOpen() const
{
    return m_file.is_open();
}

bool DurbinWatsonTable::ReadCell(int cell, double& value)
{
    if (!m_file.is_open() || cell < 0)
        return false;
    // A failed earlier read leaves the stream in a state where seeks fail too, so it is reset
    // first.
    m_file.clear();
    m_file.seekg(0, std::ios::end);
    const std::streamoff size = m_file.tellg();
    const std::streamoff offset = 8 * static_cast<std::streamoff>(cell);
    if (!m_file || size < offset + 8)
        return false;
    m_file.seekg(offset, std::ios::beg);
    unsigned char bytes[8];
    if (!m_file.read(reinterpret_cast<char*>(bytes), 8))
        return false;
    value = DecodeCell(bytes);
    return true;
}
