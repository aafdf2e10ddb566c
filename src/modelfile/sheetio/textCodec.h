#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Text and number conversions shared by the sheet, the reader and the writer.
// None of them depends on the process or thread locale.
namespace sheetio::codec {

inline constexpr std::uint32_t kMaxRow = 1048576;
inline constexpr std::uint32_t kMaxCol = 16384;

// Valid UTF-8 with every invalid sequence (bad lead byte, truncated or
// overlong sequence, surrogate, beyond U+10FFFF) and the noncharacters
// U+FFFE and U+FFFF replaced by U+FFFD.
std::string sanitizeUtf8(std::string_view text);

// Number of code points of valid UTF-8.
std::size_t codePointCount(std::string_view utf8);

// OOXML keeps characters that XML cannot carry as "_xHHHH_". A literal text
// of that shape must therefore have its '_' escaped as "_x005F_".
std::string escapeOoxml(std::string_view text);
std::string unescapeOoxml(std::string_view text);

// "B3" for row 3, column 2 (both 1-based).
std::string cellName(std::uint32_t row, std::uint32_t col);
std::string columnName(std::uint32_t col);

// Parses an A1 reference within the sheet's limits; nullopt otherwise.
struct CellRef {
    std::uint32_t row;
    std::uint32_t col;
};
std::optional<CellRef> parseCellRef(std::string_view ref);

// Shortest text that reads back as the same double, C locale ("0.1", "500",
// "1e+300").
std::string shortestText(double value);
// The same text appended to out, without a string of its own: the writer
// prints hundreds of thousands of them.
void appendShortestText(std::string& out, double value);

// The text is wholly a decimal number in the C locale, blanks (space, tab)
// around it allowed. No hexadecimal, no "inf" or "nan", no thousands
// separator.
std::optional<double> parseNumber(std::string_view text);

} // namespace sheetio::codec
