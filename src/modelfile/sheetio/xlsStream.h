#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "modelfile/sheetio/sheetio.h"

// The cells of a legacy workbook as the xls helper process sends them to the
// program over a pipe. Every record is a tag byte and fixed-size fields, texts
// prefixed by their length (host byte order: both ends are the same build):
//   header  "AMXLS1\n\0"
//   'S' u32 length, name           a new sheet; cells go to the last one
//   'N' u32 row, u16 col, f64      a number (row and column from 1)
//   'T' u32 row, u16 col, u32 length, text
//   'R' u8 kind, u32 length, text  the helper refuses the file; last record
//   'E'                            the end of the workbook; last record
// The program trusts nothing of it: the decoder checks every length,
// address, name and budget as it would a file.
namespace sheetio::xlsstream {

inline constexpr std::string_view kHeader{"AMXLS1\n\0", 8};
// Longest text one record may carry: a cell of the old format holds at most
// 32,767 characters of UTF-16, three UTF-8 bytes each at most.
inline constexpr std::uint32_t kMaxTextBytes = 3 * 32767 + 4;
// The helper's own explanation of a refusal, for the trace log.
inline constexpr std::uint32_t kMaxDetailBytes = 4096;

enum class RefusalKind : std::uint8_t { Damaged = 1, Encrypted = 2, TooLarge = 3 };

// The helper's side: writes records to a stdio stream.
class Writer {
public:
    explicit Writer(std::FILE* out);
    void Sheet(std::string_view name);
    void Number(std::uint32_t row, std::uint16_t col, double value);
    void Text(std::uint32_t row, std::uint16_t col, std::string_view text);
    void Refuse(RefusalKind kind, std::string_view detail);
    void End();
    bool Ok() const;

private:
    void Put(const void* data, std::size_t size);
    std::FILE* m_out;
};

// The program's side. Feed() takes the bytes as they arrive; Finish() returns
// the workbook once the stream ended properly. Faults throw sheetio::Error
// naming `displayName`: Damaged for a malformed stream, TooLarge over the
// options' budgets, Encrypted or Damaged or TooLarge when the helper refused.
class Decoder {
public:
    Decoder(std::string displayName, const ReadOptions& options);

    void Feed(std::span<const std::byte> bytes);
    Workbook Finish();
    bool Ended() const { return m_ended; }

private:
    // Consumes one whole record from m_pending at m_offset; false when the
    // record is not complete yet.
    bool Record();
    [[noreturn]] void Damaged(const std::string& detail) const;
    [[noreturn]] void TooLarge(const std::string& figure) const;

    std::string m_name;
    ReadOptions m_options;
    std::string m_pending;
    std::size_t m_offset = 0;
    bool m_headerSeen = false;
    bool m_ended = false;
    Workbook m_workbook;
    sheetio::Sheet* m_sheet = nullptr;
    std::uint64_t m_cells = 0;
    std::uint64_t m_textBytes = 0;
};

} // namespace sheetio::xlsstream
