// Texts of the sibling records: Windows-1252 bytes in fixed fields, bounded
// both ways, whatever the locale of the thread.
#include <gtest/gtest.h>

#include <clocale>
#include <locale.h>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "exchange/FixedText.h"
#include "exchange/VelkorHeader.h"
#include "core/model/Cp1252.h"

namespace {

// Takes plain numbers and character literals alike, which std::byte would not accept without a
// cast.
std::vector<std::byte> Bytes(std::initializer_list<unsigned> values)
{
    std::vector<std::byte> out;
    for (unsigned v : values)
        out.push_back(static_cast<std::byte>(v));
    return out;
}

std::vector<std::byte> Encoded(const std::wstring& text)
{
    const std::string bytes = EncodeCp1252(text);
    std::vector<std::byte> out;
    for (char c : bytes)
        out.push_back(static_cast<std::byte>(c));
    return out;
}

// The vector has exactly kSize bytes, as the fixed-size span requires; a different length would be
// undefined behaviour.
std::vector<std::byte> EncodeHeader(const VelkorHeader& header)
{
    std::vector<std::byte> bytes(VelkorHeader::kSize);
    header.Encode(std::span<std::byte, VelkorHeader::kSize>(bytes));
    return bytes;
}

// Shared by the two locale tests, so the same bytes are expected under both locales. It returns
// void because the ASSERT macros leave the function with a plain return.
void CheckTexts()
{
    // An A followed by a combining acute accent is composed to the single byte 0xC1. Characters
    // that Windows-1252 lacks become one question mark each, 0x3F.
    const std::pair<std::wstring, std::vector<std::byte>> encodes[] = {
        {L"Área", Bytes({0xC1, 0x72, 0x65, 0x61})},
        {L"A\u0301rea", Bytes({0xC1, 0x72, 0x65, 0x61})},
        {L"€", Bytes({0x80})},
        {L"Ÿ", Bytes({0x9F})},
        {L"\U0001F3E0", Bytes({0x3F})},
        {L"中", Bytes({0x3F})},
    };
    for (const auto& [text, bytes] : encodes)
        EXPECT_EQ(Encoded(text), bytes);
    // 0x81 has no character in Windows-1252 and decodes to the control code of the same number, so
    // the byte is not lost.
    const std::pair<unsigned, std::wstring> decodes[] = {
        {0x80, L"\u20AC"}, {0x81, L"\u0081"}, {0x9F, L"\u0178"}, {0xE7, L"ç"}};
    for (const auto& [byte, text] : decodes)
        EXPECT_EQ(DecodeCp1252(Bytes({byte})), text);

    auto header = std::make_unique<VelkorHeader>();
    // A 40-character name into a 31-byte field: 30 bytes and the terminator.
    header->NomeVar[0] = std::wstring(40, L'n');
    // Twelve characters of password use the whole 12-byte field; byte 1108
    // after it is reserved and stays zero.
    header->Senha = L"Ação-1234567";
    // Accented letters count as one wide character and one byte each, so twelve characters fill
    // bytes 1096 to 1107 exactly.
    ASSERT_EQ(header->Senha.size(), 12u);
    const std::vector<std::byte> bytes = EncodeHeader(*header);
    for (std::size_t i = 1120; i < 1150; ++i)
        ASSERT_EQ(bytes[i], std::byte{'n'}) << i;
    EXPECT_EQ(bytes[1150], std::byte{0});
    EXPECT_EQ(std::vector<std::byte>(bytes.begin() + 1096, bytes.begin() + 1108), Encoded(L"Ação-1234567"));
    EXPECT_EQ(bytes[1108], std::byte{0});
    const auto decoded =
        std::make_unique<VelkorHeader>(VelkorHeader::Decode(std::span<const std::byte, VelkorHeader::kSize>(bytes)));
    EXPECT_EQ(decoded->NomeVar[0], std::wstring(30, L'n'));
    EXPECT_EQ(decoded->Senha, L"Ação-1234567");

    // A field filled to its last byte without a terminator reads whole, and
    // nothing of the field after it.
    std::vector<std::byte> full(VelkorHeader::kSize);
    // Fills bytes 1120 to 1150, all 31 of the first name, leaving no room for a zero. The next
    // name begins at 1151, and its nine letters show whether reading runs over the border.
    for (std::size_t i = 1120; i < 1151; ++i)
        full[i] = std::byte{0xE7};
    for (std::size_t i = 1151; i < 1160; ++i)
        full[i] = std::byte{'x'};
    const auto fromFull =
        std::make_unique<VelkorHeader>(VelkorHeader::Decode(std::span<const std::byte, VelkorHeader::kSize>(full)));
    EXPECT_EQ(fromFull->NomeVar[0], std::wstring(31, L'ç'));
    EXPECT_EQ(fromFull->NomeVar[1], std::wstring(9, L'x'));
}

// Runs the checks with the calling thread under the Brazilian locale.
class ThreadLocale {
public:
    // uselocale changes only the calling thread. If the system lacks the locale, newlocale returns
    // null, the thread keeps its own locale and Active() is false.
    explicit ThreadLocale(const char* name) : m_locale(newlocale(LC_ALL_MASK, name, nullptr))
    {
        if (m_locale)
            m_previous = uselocale(m_locale);
    }
    // The old locale is put back before the new one is freed, since a locale that is still in use
    // must not be freed.
    ~ThreadLocale()
    {
        if (m_locale) {
            uselocale(m_previous);
            freelocale(m_locale);
        }
    }
    bool Active() const { return m_locale != nullptr; }

private:
    locale_t m_locale;
    locale_t m_previous = nullptr;
};

} // namespace

TEST(FixedText, Cp1252AndFieldBounds)
{
    CheckTexts();
}

TEST(FixedText, Cp1252AndFieldBoundsUnderBrazilianLocale)
{
    // Must be a named object: a temporary would restore the old locale before CheckTexts runs.
    const ThreadLocale brazil("pt_BR.UTF-8");
    if (!brazil.Active())
        GTEST_SKIP() << "locale pt_BR.UTF-8 missing (scripts/setup generates it)";
    CheckTexts();
}

// The text is cut at the smaller of field and limit, and the rest of the field is zero. With a
// field of 6, limit 5 leaves a terminator and limit 6 leaves none; limit 9 on a field of 4 writes
// four bytes.
TEST(FixedText, WritingStopsAtTheLimitAndTheField)
{
    struct Case {
        std::wstring text;
        std::size_t field;
        std::size_t limit;
        std::vector<std::byte> bytes;
    };
    const Case cases[] = {
        {L"abc", 6, 5, Bytes({'a', 'b', 'c', 0, 0, 0})},
        {L"abcdefgh", 6, 5, Bytes({'a', 'b', 'c', 'd', 'e', 0})},
        {L"abcdefgh", 6, 6, Bytes({'a', 'b', 'c', 'd', 'e', 'f'})},
        {L"abcdefgh", 4, 9, Bytes({'a', 'b', 'c', 'd'})},
        {L"", 3, 2, Bytes({0, 0, 0})},
    };
    for (const Case& c : cases) {
        std::vector<std::byte> field(c.field);
        WriteFixedText(field, c.text, c.limit);
        EXPECT_EQ(field, c.bytes);
    }
    // Reading ends at the first zero, so the b behind it is ignored, and a field of no bytes gives
    // an empty text.
    EXPECT_EQ(ReadFixedText(Bytes({'a', 0, 'b'})), L"a");
    EXPECT_EQ(ReadFixedText(Bytes({})), L"");
}
