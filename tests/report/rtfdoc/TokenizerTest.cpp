/*
 * Runs RTF strings through the tokenizer and checks what comes out. ScanAll drains an input up to
 * End and sums it up in a Scan, which the tests compare with expected text, words and counts.
 * Well-formed input must give no problems, malformed input must be reported and still reach End,
 * and random bytes must end within a token limit.
 */
#include "core/rtf/Tokenizer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using rtf::Tokenizer;
using Kind = rtf::Tokenizer::Kind;

namespace {

struct Scan {
    std::u32string text;
    std::vector<std::string> words;
    int groupStarts = 0;
    int binaryBytes = 0;
    int problems = 0;
    std::size_t tokens = 0;
};

Scan ScanAll(std::string_view input)
{
    Scan s;
    Tokenizer t(input);
    for (;;) {
        const auto& token = t.Next();
        if (token.kind == Kind::End)
            break;
        ++s.tokens;
        switch (token.kind) {
        case Kind::Text:
            s.text += token.text;
            break;
        case Kind::Word:
            // The parameter is joined to the word only if one was given, so \b0 is kept as "b0"
            // and \par as "par".
            s.words.push_back(std::string(token.word) + (token.hasParam ? std::to_string(token.param) : ""));
            break;
        case Kind::GroupStart:
            ++s.groupStarts;
            break;
        case Kind::Binary:
            s.binaryBytes += static_cast<int>(token.binary.size());
            break;
        default:
            break;
        }
    }
    // End stays End.
    EXPECT_EQ(t.Next().kind, Kind::End);
    s.problems = t.Problems();
    return s;
}

}  // namespace

TEST(Tokenizer, UnicodeAndFallbacks)
{
    const std::pair<std::string, std::u32string> cases[] = {
        {R"({\rtf1\uc1\u963\'3f})", U"σ"},
        {R"({\rtf1\uc2\u963\'3f\'3f x})", U"σ x"},
        {R"({\rtf1\uc0\u963 x})", U"σx"},
        {R"({\rtf1\u-10179\'3f\u-8704\'3f})", U"\U0001F600"},
        {R"({\rtf1 \'e7\'80})", U"ç€"},
        // The fallback count belongs to the group.
        {R"({\rtf1{\uc2 a}\u963\'3fb})", U"aσb"},
        // A control word may be the fallback; braces end it.
        {R"({\rtf1\u963\tab x{\u963}y})", U"σxσy"},
        {"{\\rtf1 a\\\\b\\{c\\}\r\nd}", U"a\\b{c}d"},
    };
    for (const auto& [input, expected] : cases) {
        const Scan s = ScanAll(input);
        EXPECT_EQ(s.text, expected) << input;
        EXPECT_EQ(s.problems, 0) << input;
    }
}

TEST(Tokenizer, ControlWordsParametersAndBinary)
{
    // The space after \bin2 is its delimiter, and the two bytes counted start after it. \bin
    // itself arrives as a Binary token, so it is absent from the words.
    const Scan s = ScanAll("{\\rtf1\\fs-5 \\cellx2000\\b0\\bin2 {}\\par}");
    EXPECT_EQ(s.words, (std::vector<std::string>{"rtf1", "fs-5", "cellx2000", "b0", "par"}));
    EXPECT_EQ(s.binaryBytes, 2);  // the braces inside \bin are data
    EXPECT_EQ(s.groupStarts, 1);
    EXPECT_EQ(s.problems, 0);
}

TEST(Tokenizer, LimitsHoldOnHostileInput)
{
    struct Case {
        const char* name;
        std::string input;
        bool problem;
    };
    const std::string deep = "{\\rtf1 " + std::string(100000, '{') + "x" + std::string(100000, '}') + "}";
    const Case cases[] = {
        {"100000 nested groups", deep, true},
        {"ten unclosed groups", "{\\rtf1 " + std::string(10, '{') + "a", true},
        {"five extra braces", "{\\rtf1 a}}}}}}", true},
        {"\\u at the end", "{\\rtf1 a\\u", true},
        {"huge \\u", "{\\rtf1 \\u99999999999 x}", true},
        {"negative \\uc", "{\\rtf1 \\uc-5\\u963 x}", true},
        {"\\bin beyond the end", "{\\rtf1 \\bin999999999 abc", true},
        {"bad hex escape", "{\\rtf1 \\'zz}", true},
        {"truncated hex escape", "{\\rtf1 \\'4", true},
        {"over-long control word", "{\\rtf1 \\" + std::string(40, 'a') + " x}", true},
        {"over-long parameter", "{\\rtf1 \\fs123456789012345 x}", true},
        {"backslash at the end", "{\\rtf1 x\\", true},
    };
    for (const auto& c : cases) {
        const Scan s = ScanAll(c.input);
        EXPECT_EQ(s.problems > 0, c.problem) << c.name;
        EXPECT_LE(s.groupStarts, Tokenizer::kMaxDepth + 1) << c.name;
    }
    // Over-deep content is skipped; the text around it stays.
    EXPECT_EQ(ScanAll("{\\rtf1 a" + std::string(2000, '{') + "hidden" + std::string(2000, '}') + "b}").text, U"ab");
    // A negative count acts as zero: the x is not swallowed as a fallback.
    EXPECT_EQ(ScanAll("{\\rtf1 \\uc-5\\u963 x}").text, U"σx");
    EXPECT_EQ(ScanAll("{\\rtf1 \\" + std::string(40, 'a') + " x}").text, U"x");
}

TEST(Tokenizer, RandomBytesEndWithBoundedTokens)
{
    std::mt19937 random(20261217);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 2; ++round) {
        std::string input = round % 2 ? "{\\rtf1 " : "";
        input.reserve(1 << 20);
        while (input.size() < (1u << 20)) {
            // Mostly RTF punctuation, so that every path is walked.
            const int b = byte(random);
            // b is below 64 for a quarter of its values, and then picks from the 20 listed
            // characters. Otherwise a second draw gives a byte from the full range, independent of
            // b.
            input += b < 64 ? "{}\\'u0123456789 abcx"[b % 20] : static_cast<char>(byte(random));
        }
        const Scan s = ScanAll(input);
        // Problems are allowed here; what matters is that the scan ends with no more than one
        // token per input byte.
        EXPECT_LE(s.tokens, input.size());
    }
}
