#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>

// The Durbin-Watson bounds file: a flat run of little-endian IEEE-754
// doubles, cell t at byte 8 t. Cell 0 is a placeholder that is never read;
// cells 1 .. 1140 hold 38 sample-size rows of 30 cells. A row holds five
// parameter groups (k = 2 .. 6, intercept included) of six cells: dL at the
// levels "90%", "95%", "98%", then dU at the same levels. The levels are
// two-sided confidences, so their bounds are the one-sided 5 %, 2.5 % and
// 1 % points of the classic tables.
//
// Every read checks the file's current size before it seeks, so a file cut
// short reports a failed read instead of handing back stale bytes.
class DurbinWatsonTable {
public:
    static constexpr int kRows = 38;
    static constexpr int kGroups = 5;
    static constexpr int kLevels = 3;
    static constexpr int kCells = 1 + 30 * kRows;  // 1,141
    static constexpr std::uintmax_t kBytes = 8u * kCells;  // 9,128

    // Row of sample size n: n = 15 .. 40 are rows 0 .. 25, then every fifth n
    // up to 100. Below 15 the first row serves, 41 .. 44 the n = 40 row, and
    // beyond a tabulated multiple of 5 the row of the one below, up to 100.
    static int Row(int n);
    // The sample size a row stands for (the inverse of Row on tabulated n).
    static int SampleSize(int row);
    // Group of k parameters: k - 2, at most 4; -1 for k < 2 (no row holds it).
    static int Group(int k);
    // Cell of dL for row, group and level 1 .. 3; dU is three cells further.
    static int LowerCell(int row, int group, int level);
    static int UpperCell(int row, int group, int level);

    // Little-endian IEEE-754 bytes of a cell, whatever the host's order.
    static double DecodeCell(const unsigned char bytes[8]);
    static void EncodeCell(double value, unsigned char bytes[8]);

    // Opens the file read-only; IsOpen tells whether that worked.
    explicit DurbinWatsonTable(const std::filesystem::path& path);
    bool IsOpen() const;
    // Cell t of the file. False when the file is not open, t is negative,
    // the file ends before the cell, or the read fails.
    bool ReadCell(int cell, double& value);

private:
    std::ifstream m_file;
};
