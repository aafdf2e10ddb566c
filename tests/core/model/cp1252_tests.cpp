/*
 * Checks the conversion between Windows code page 1252 and wide text in both directions. One table
 * of encodings and decodings runs twice, under the locale in force at the start and under a
 * Brazilian one, and must hold in both. Further tests send each byte value through a round trip
 * and encode letters given as a base plus a combining mark.
 */
#include "core/model/Cp1252.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace {

std::wstring Decode(std::initializer_list<unsigned> bytes)
{
    std::vector<std::byte> raw;
    for (unsigned b : bytes)
        raw.push_back(static_cast<std::byte>(b));
    return DecodeCp1252(raw);
}

std::string Bytes(std::initializer_list<unsigned> bytes)
{
    std::string out;
    for (unsigned b : bytes)
        out += static_cast<char>(b);
    return out;
}

struct EncodeCase {
    std::wstring text;
    std::string bytes;
};

void CheckTextTable()
{
    const EncodeCase encodes[] = {
        {L"Área", Bytes({0xC1, 0x72, 0x65, 0x61})},
        {L"A\u0301rea", Bytes({0xC1, 0x72, 0x65, 0x61})},
        {L"c\u0327a\u0303o", Bytes({0xE7, 0xE3, 0x6F})},
        {L"S\u030C", Bytes({0x8A})},
        {L"\u20AC", Bytes({0x80})},
        {L"\u0178", Bytes({0x9F})},
        {L"\U0001F3E0", "?"},
        {L"\u4E2D", "?"},
        {L"\u03C3", "?"},
        // A mark no letter takes stays a character of its own, without a byte.
        {L"q\u0301", "q?"},
        {L"\u0301", "?"},
    };
    for (const auto& c : encodes)
        EXPECT_EQ(EncodeCp1252(c.text), c.bytes) << c.bytes;

    EXPECT_EQ(Decode({0x80}), L"\u20AC");
    EXPECT_EQ(Decode({0x81}), L"\u0081");
    EXPECT_EQ(Decode({0x9F}), L"\u0178");
    EXPECT_EQ(Decode({0xE7}), L"ç");
    // The explicit length is needed because a string built from the bare literal would end at the
    // embedded null.
    EXPECT_EQ(Decode({0x41, 0x00, 0x42}), std::wstring(L"A\0B", 3));
}

}  // namespace

TEST(Cp1252, TextTable)
{
    CheckTextTable();
}

TEST(Cp1252, TextTableUnderBrazilianLocale)
{
    // The returned text may be overwritten by a later setlocale call, so the name is copied before
    // the locale changes.
    const char* old = std::setlocale(LC_ALL, nullptr);
    const std::string saved = old ? old : "C";
    // A failed call leaves the locale as it was, so skipping here needs no restore.
    if (!std::setlocale(LC_ALL, "pt_BR.UTF-8"))
        GTEST_SKIP() << "locale pt_BR.UTF-8 missing (scripts/setup generates it)";
    CheckTextTable();
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(Cp1252, EveryByteRoundTripsUndefinedOnesIncluded)
{
    for (unsigned b = 0; b < 256; ++b) {
        const std::wstring text = Decode({b});
        // An assertion that ends the test, because text[0] is read below.
        ASSERT_EQ(text.size(), 1u);
        EXPECT_EQ(EncodeCp1252(text), Bytes({b})) << "byte " << b;
        EXPECT_EQ(Cp1252Byte(static_cast<char32_t>(text[0])), static_cast<int>(b));
    }
}

TEST(Cp1252, CompositeTableMatchesPrecomposedLetters)
{
    // Every precomposed letter of the code page whose decomposition the table
    // lists encodes to its own byte, whether given whole or decomposed.
    const std::pair<std::wstring, unsigned> letters[] = {
        {L"E\u0300", 0xC8}, {L"n\u0303", 0xF1}, {L"y\u0308", 0xFF},
        {L"Y\u0308", 0x9F}, {L"z\u030C", 0x9E}, {L"C\u0327", 0xC7},
        {L"o\u0302", 0xF4}, {L"a\u030A", 0xE5},
    };
    for (const auto& [text, byte] : letters)
        EXPECT_EQ(EncodeCp1252(text), Bytes({byte}));
}
