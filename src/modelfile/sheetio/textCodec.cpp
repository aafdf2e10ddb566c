/*
 * Converts between the text stored in spreadsheet parts and the program's strings, cell positions
 * and doubles. Text conversions never fail: what cannot be decoded becomes U+FFFD, and the escape
 * pair is built so that unescaping gives back what was escaped. Parsers of references and numbers
 * are strict instead, and return nullopt unless the whole input fits. The functions share no state
 * and can be called in any order.
 */
#include "modelfile/sheetio/textCodec.h"

#include <array>
#include <charconv>
#include <cmath>

namespace sheetio::codec {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Does not check cp, so callers must keep surrogates out. U+00E9 gives 0xC0 | 3 and 0x80 | 0x29,
// the bytes C3 A9.
void appendUtf8(std::string& out, std::uint32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "_xHHHH_" at pos: the code unit, or -1.
long escapeAt(std::string_view text, std::size_t pos)
{
    // The length test comes first and keeps all the indexes below within the text. "_x000D_" gives
    // 13; a valid unit is 0 to 0xFFFF, so -1 cannot be mistaken for one.
    if (pos + 7 > text.size() || text[pos] != '_' || (text[pos + 1] != 'x' && text[pos + 1] != 'X')
        || text[pos + 6] != '_') {
        return -1;
    }
    long value = 0;
    for (std::size_t i = pos + 2; i < pos + 6; ++i) {
        const int h = hexValue(text[i]);
        if (h < 0) return -1;
        value = value * 16 + h;
    }
    return value;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

} // namespace

std::string sanitizeUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        if (b0 < 0x80) {
            out += static_cast<char>(b0);
            ++i;
            continue;
        }
        std::size_t len = 0;
        std::uint32_t cp = 0;
        std::uint32_t minimum = 0;
        // The lead byte gives the length and the first bits. Stray continuation bytes and the
        // leads C0, C1 and F5 to FF match no range, keep len at 0 and are replaced one by one.
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            len = 2, cp = b0 & 0x1F, minimum = 0x80;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            len = 3, cp = b0 & 0x0F, minimum = 0x800;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            len = 4, cp = b0 & 0x07, minimum = 0x10000;
        }
        bool ok = len != 0 && i + len <= n;
        // At least one byte is consumed even for a bad lead, so the loop always advances.
        std::size_t consumed = 1;
        if (len != 0) {
            // Take continuation bytes as far as they go, so that a truncated
            // sequence becomes one replacement character.
            for (std::size_t k = 1; k < len && i + k < n; ++k) {
                const auto b = static_cast<unsigned char>(text[i + k]);
                if ((b & 0xC0) != 0x80) {
                    // The byte that breaks the sequence is not consumed: E2 82 41 becomes one
                    // U+FFFD followed by "A".
                    ok = false;
                    break;
                }
                cp = (cp << 6) | (b & 0x3F);
                consumed = k + 1;
            }
            if (consumed < len) ok = false;
        }
        // Surrogates and the noncharacters U+FFFE and U+FFFF are not XML
        // characters: written as they are, they make the part unreadable.
        if (ok && (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || cp == 0xFFFE || cp == 0xFFFF)) {
            // The minimum catches overlong forms: E0 80 80 decodes to 0, below 0x800.
            ok = false;
        }
        if (ok) {
            // The original bytes are copied, so valid text comes back identical and comparing
            // input with output tests validity.
            out.append(text.substr(i, len));
            i += len;
        } else {
            out += kReplacement;
            // A complete but forbidden sequence counts as one: the surrogate ED A0 80 gives a
            // single U+FFFD.
            i += consumed;
        }
    }
    return out;
}

std::size_t codePointCount(std::string_view utf8)
{
    std::size_t count = 0;
    for (const char c : utf8) {
        // Every byte except a continuation byte starts a code point, so "é" (C3 A9) counts once.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

std::string escapeOoxml(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The literal '_' appended next also closes the inserted escape: "_x000D_" becomes
        // "_x005F_x000D_", which unescapes to '_' followed by the plain "x000D_".
        if (escapeAt(text, i) >= 0) out += "_x005F";
        out += text[i];
    }
    return out;
}

std::string unescapeOoxml(std::string_view text)
{
    if (text.find('_') == std::string_view::npos) return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const long unit = escapeAt(text, i);
        if (unit < 0) {
            out += text[i++];
            continue;
        }
        // Moves past the whole escape, so an underscore produced by "_x005F_" is never read as the
        // start of another.
        i += 7;
        std::uint32_t cp = static_cast<std::uint32_t>(unit);
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            const long low = escapeAt(text, i);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // Characters above U+FFFF take two escapes: D83D and DE00 give 0x10000 + (0x3D <<
                // 10) + 0x200 = 0x1F600.
                cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<std::uint32_t>(low) - 0xDC00);
                i += 7;
            } else {
                // i is not moved, so whatever follows a lone high surrogate is read on its own in
                // the next turn.
                cp = 0xFFFD;
            }
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        appendUtf8(out, cp);
    }
    return out;
}

std::string columnName(std::uint32_t col)
{
    std::string name;
    while (col > 0) {
        // Columns have no zero digit, hence the col - 1. Column 28 gives 27 % 26 = 1, "B", then 27
        // / 26 = 1, "A": "AB". Column 0 gives an empty name.
        const std::uint32_t rem = (col - 1) % 26;
        name.insert(name.begin(), static_cast<char>('A' + rem));
        col = (col - 1) / 26;
    }
    return name;
}

std::string cellName(std::uint32_t row, std::uint32_t col)
{
    return columnName(col) + std::to_string(row);
}

std::optional<CellRef> parseCellRef(std::string_view ref)
{
    std::size_t i = 0;
    std::uint32_t col = 0;
    // Four letters are enough to refuse a reference, since "AAAA" is already 18279, above kMaxCol;
    // stopping there also keeps col from overflowing.
    while (i < ref.size() && i < 4) {
        char c = ref[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c < 'A' || c > 'Z') break;
        col = col * 26 + static_cast<std::uint32_t>(c - 'A' + 1);
        ++i;
    }
    // Refuses a missing column, one past the limit, and letters with no row after them.
    if (i == 0 || col > kMaxCol || i == ref.size()) return std::nullopt;
    std::uint64_t row = 0;
    const char* first = ref.data() + i;
    const char* last = ref.data() + ref.size();
    // An absolute reference such as "A$1" stops here.
    if (*first < '0' || *first > '9') return std::nullopt;
    const auto [ptr, ec] = std::from_chars(first, last, row);
    // A row too long for 64 bits shows in ec, and trailing characters in ptr. "AB12" gives row 12,
    // column 1 * 26 + 2 = 28.
    if (ec != std::errc() || ptr != last || row < 1 || row > kMaxRow) return std::nullopt;
    return CellRef{static_cast<std::uint32_t>(row), col};
}

std::string shortestText(double value)
{
    std::string text;
    appendShortestText(text, value);
    return text;
}

void appendShortestText(std::string& out, double value)
{
    std::array<char, 64> buffer{};
    const auto [ptr, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    // An infinity or NaN is written as a word, which parseNumber does not read back.
    if (ec == std::errc()) out.append(buffer.data(), ptr);
}

std::optional<double> parseNumber(std::string_view text)
{
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    // from_chars takes "inf", "nan" and "infinity"; a number must start with
    // a digit, a sign or a point.
    const char c = text.front() == '-' && text.size() > 1 ? text[1] : text.front();
    // The character after a minus is the one tested, so "-inf" is refused, and so is "-" alone.
    if (!(c == '.' || (c >= '0' && c <= '9'))) return std::nullopt;
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "0x10" is refused because reading stops at the 'x', and "1e999" because it is out of a
    // double's range.
    if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

} // namespace sheetio::codec
