#pragma once

#include <string>
#include <string_view>

namespace rtf {

// Text as RTF writes it: 7-bit ASCII with the specials escaped, every other
// character as \uN (signed 16-bit, surrogate pairs beyond U+FFFF) followed by
// its Windows-1252 byte for readers without Unicode (\uc1).
class Encoding {
public:
    // What stands for a character that cannot be carried.
    static constexpr char32_t kReplacement = 0xFFFD;

    // '\', '{', '}' escaped, tab as \tab, control characters (line ends
    // included: paragraphs are the builder's business) dropped.
    static std::string EscapeText(std::u32string_view text);
    static void AppendEscaped(std::string& out, std::u32string_view text);

    // The byte written after \uN for readers that skip Unicode: the
    // character's Windows-1252 byte, or '?' when it has none.
    static unsigned char FallbackByte(char32_t c);

    // Wide texts of the record are UTF-32 on this platform; anything that is
    // not a Unicode scalar value becomes U+FFFD.
    static std::u32string FromWide(std::wstring_view text);
    static std::u32string FromUtf8(std::string_view text);
};

}  // namespace rtf
