#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rtf {

// The tokens of RTF input, read without recursion and within fixed limits,
// whatever the input holds: group start and end, control words with an
// optional parameter, control symbols, decoded text and binary runs.
//
// Text arrives decoded: \'hh through Windows-1252 (the code page RTF
// writers use for Portuguese; others fall back to it, and writers put \u
// beside non-Latin text), \uN as its character with the \ucN fallback that
// follows it skipped, surrogate pairs joined. Line ends in the input are not
// text.
class Tokenizer {
public:
    // Content of groups deeper than this is skipped.
    static constexpr int kMaxDepth = 1000;
    static constexpr std::size_t kMaxWordLetters = 32;
    // Longer parameters are read whole and clamped to the 32-bit range.
    static constexpr std::size_t kMaxParamDigits = 10;
    // Decoded picture data, for the readers that collect it.
    static constexpr std::size_t kMaxPictureBytes = std::size_t{64} << 20;
    static constexpr std::size_t kMaxDocumentPictureBytes = std::size_t{256} << 20;
    // \ucN beyond this is taken as this.
    static constexpr int kMaxFallbackCount = 16;

    enum class Kind { GroupStart, GroupEnd, Word, Symbol, Text, Binary, End };

    struct Token {
        Kind kind = Kind::End;
        std::string_view word;      // the control word's letters, or the symbol's character
        bool hasParam = false;
        std::int32_t param = 0;
        std::u32string text;        // Kind::Text
        std::span<const std::byte> binary;  // Kind::Binary
    };

    explicit Tokenizer(std::span<const std::byte> input);
    explicit Tokenizer(std::string_view input);

    // The next token; Kind::End at the end of the input, for ever after.
    const Token& Next();

    // Group depth after the last token (braces beyond kMaxDepth included).
    int Depth() const { return m_depth; }
    // Malformed places met so far: bad escapes, over-long words or
    // parameters, unbalanced braces, \bin past the end, over-deep groups.
    int Problems() const { return m_problems; }

private:
    bool AtEnd() const { return m_pos >= m_input.size(); }
    unsigned char Peek(std::size_t ahead = 0) const;
    void ReadControl();
    void ReadText();
    void AppendCodeUnit(char32_t unit);
    bool SkipFallback();
    void SkipDeepGroups();

    std::span<const std::byte> m_input;
    std::size_t m_pos = 0;
    Token m_token;
    std::string m_word;
    int m_depth = 0;
    int m_problems = 0;
    std::vector<int> m_fallbackCounts{1};  // \ucN of each open group
    int m_pendingSkip = 0;                 // fallback characters still to skip
    char32_t m_highSurrogate = 0;
};

}  // namespace rtf
