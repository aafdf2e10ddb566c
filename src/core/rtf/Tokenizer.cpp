#include "core/rtf/Tokenizer.h"

#include "core/model/Cp1252.h"
#include "core/rtf/Encoding.h"

#include <algorithm>
#include <limits>

namespace rtf {

namespace {


bool IsLetter(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

int HexValue(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

char32_t FromByte(unsigned char b)
{
    const std::byte raw[1] = {static_cast<std::byte>(b)};
    return static_cast<char32_t>(DecodeCp1252(raw)[0]);
}

}  // namespace

Tokenizer::Tokenizer(std::span<const std::byte> input) : m_input(input) {}

Tokenizer::Tokenizer(std::string_view input)
    : m_input(reinterpret_cast<const std::byte*>(input.data()), input.size())
{
}

// Looks ahead without moving. Past the end it gives 0, which a real NUL byte also gives, so loops
// test AtEnd as well.
unsigned char Tokenizer::Peek(std::size_t ahead) const
{
    const std::size_t at = m_pos + ahead;
    return at < m_input.size() ? std::to_integer<unsigned char>(m_input[at]) : 0;
}

void Tokenizer::ReadControl()
{
    // m_pos is at the backslash.
    ++m_pos;
    if (AtEnd()) {
        ++m_problems;
        return;
    }
    const unsigned char c = Peek();
    if (!IsLetter(c)) {
        ++m_pos;
        // For CR LF the CR gives the paragraph and the LF is later dropped as a plain line end, so
        // the pair counts once.
        if (c == '\r' || c == '\n') {
            // A backslash before a line end is a paragraph mark.
            m_token.kind = Kind::Word;
            m_token.word = "par";
            m_token.hasParam = false;
            return;
        }
        m_word.assign(1, static_cast<char>(c));
        m_token.kind = Kind::Symbol;
        m_token.word = m_word;
        m_token.hasParam = false;
        return;
    }
    const std::size_t start = m_pos;
    while (!AtEnd() && IsLetter(Peek()))
        ++m_pos;
    const std::size_t letters = m_pos - start;
    bool valid = true;
    if (letters > kMaxWordLetters) {
        ++m_problems;
        valid = false;
    } else {
        m_word.assign(reinterpret_cast<const char*>(m_input.data()) + start, letters);
    }
    bool hasParam = false;
    bool negative = false;
    long long value = 0;
    // A minus is a sign only before a digit; in \b-x it stays in the input as text.
    if (!AtEnd() && Peek() == '-' && IsDigit(Peek(1))) {
        negative = true;
        ++m_pos;
    }
    std::size_t digits = 0;
    while (!AtEnd() && IsDigit(Peek())) {
        // Digits past this bound are consumed but not added, which keeps value from overflowing
        // while it stays large enough to be clamped below.
        if (value < (1LL << 40))
            value = value * 10 + (Peek() - '0');
        ++digits;
        ++m_pos;
    }
    if (digits > 0) {
        hasParam = true;
        if (digits > kMaxParamDigits)
            ++m_problems;
        if (negative)
            value = -value;
        if (value > std::numeric_limits<std::int32_t>::max() || value < std::numeric_limits<std::int32_t>::min()) {
            ++m_problems;
            value = std::clamp<long long>(value, std::numeric_limits<std::int32_t>::min(),
                                          std::numeric_limits<std::int32_t>::max());
        }
    }
    // One space belongs to the control word and is dropped; a second one is text. For \bin the
    // data starts right after it.
    if (!AtEnd() && Peek() == ' ')
        ++m_pos;
    // An overlong word is consumed but leaves m_token untouched, which is how Next knows there is
    // nothing to return.
    if (!valid)
        return;

    m_token.word = m_word;
    m_token.hasParam = hasParam;
    m_token.param = static_cast<std::int32_t>(value);
    if (m_word == "bin") {
        // A missing or negative length means no data, and one beyond the input is cut to what is
        // left. The token's span points into the input, and m_pos jumps over the data so that
        // braces in it are not read as groups.
        std::size_t length = hasParam && value > 0 ? static_cast<std::size_t>(value) : 0;
        const std::size_t left = m_input.size() - m_pos;
        if (length > left) {
            ++m_problems;
            length = left;
        }
        m_token.kind = Kind::Binary;
        m_token.binary = m_input.subspan(m_pos, length);
        m_pos += length;
        return;
    }
    if (m_word == "uc") {
        int count = hasParam ? static_cast<int>(value) : 1;
        if (count < 0 || count > kMaxFallbackCount) {
            ++m_problems;
            count = std::clamp(count, 0, kMaxFallbackCount);
        }
        m_fallbackCounts.back() = count;
    }
    m_token.kind = Kind::Word;
}

// Joins surrogate halves: 0xD83D is held in m_highSurrogate, then 0xDE00 completes it as 0x10000 +
// 0xF400 + 0x200 = U+1F600. A half without its partner becomes U+FFFD.
void Tokenizer::AppendCodeUnit(char32_t unit)
{
    std::u32string& text = m_token.text;
    if (m_highSurrogate) {
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            text += 0x10000 + ((m_highSurrogate - 0xD800) << 10) + (unit - 0xDC00);
            m_highSurrogate = 0;
            return;
        }
        text += Encoding::kReplacement;
        m_highSurrogate = 0;
    }
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        m_highSurrogate = unit;
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
        text += Encoding::kReplacement;
    } else {
        text += unit;
    }
}

// Skips one fallback character after \uN: a byte, a \'hh, a control word
// or symbol (with a \bin's data). Braces end the fallback.
bool Tokenizer::SkipFallback()
{
    const unsigned char c = Peek();
    if (c == '{' || c == '}') {
        // The brace stays unread for the caller, and any fallback still owed is dropped.
        m_pendingSkip = 0;
        return false;
    }
    --m_pendingSkip;
    if (c != '\\') {
        ++m_pos;
        return true;
    }
    if (Peek(1) == '\'') {
        m_pos = std::min(m_pos + 4, m_input.size());
        return true;
    }
    // ReadControl overwrites m_token, which may hold the text gathered so far, so it is put back.
    const Token saved = m_token;
    ReadControl();
    m_token = saved;
    return true;
}

void Tokenizer::ReadText()
{
    m_token.kind = Kind::Text;
    m_token.text.clear();
    while (!AtEnd()) {
        const unsigned char c = Peek();
        if (c == '{' || c == '}')
            break;
        if (c == '\r' || c == '\n') {
            ++m_pos;
            continue;
        }
        if (m_pendingSkip > 0) {
            if (c == '\\' && Peek(1) != '\'') {
                // A control word as fallback: skipped whole.
                SkipFallback();
                continue;
            }
            SkipFallback();
            continue;
        }
        if (c == '\\') {
            const unsigned char s = Peek(1);
            if (s == '\\' || s == '{' || s == '}') {
                AppendCodeUnit(s);
                m_pos += 2;
                continue;
            }
            if (s == '\'') {
                const int hi = HexValue(Peek(2));
                const int lo = HexValue(Peek(3));
                if (hi < 0 || lo < 0 || m_pos + 3 >= m_input.size()) {
                    ++m_problems;
                    // Skips the backslash, the quote and a valid first digit: in \'4g the g is
                    // then read as text.
                    m_pos = std::min(m_pos + 2 + (hi >= 0 ? 1 : 0), m_input.size());
                    continue;
                }
                AppendCodeUnit(FromByte(static_cast<unsigned char>(hi * 16 + lo)));
                m_pos += 4;
                continue;
            }
            if (s == 'u' && (IsDigit(Peek(2)) || (Peek(2) == '-' && IsDigit(Peek(3))))) {
                ReadControl();
                long long v = m_token.param;
                m_token.kind = Kind::Text;
                // Undoes the signed 16-bit form: -10179 becomes 55357, which is 0xD83D.
                if (v < 0)
                    v += 0x10000;
                if (v < 0 || v > 0xFFFF) {
                    ++m_problems;
                    AppendCodeUnit(Encoding::kReplacement);
                } else {
                    AppendCodeUnit(static_cast<char32_t>(v));
                }
                m_pendingSkip = m_fallbackCounts.back();
                continue;
            }
            break;
        }
        if (c < 0x20 && c != '\t') {
            ++m_pos;
            continue;
        }
        AppendCodeUnit(FromByte(c));
        ++m_pos;
    }
    if (m_highSurrogate) {
        m_token.text += Encoding::kReplacement;
        m_highSurrogate = 0;
    }
}

void Tokenizer::SkipDeepGroups()
{
    // m_depth is already one beyond the limit; skip until back at the limit.
    while (!AtEnd() && m_depth > kMaxDepth) {
        const unsigned char c = Peek();
        ++m_pos;
        // The byte after a backslash is jumped over so that \{ and \} do not change the depth.
        if (c == '\\')
            ++m_pos;
        else if (c == '{')
            ++m_depth;
        else if (c == '}')
            --m_depth;
    }
    // A backslash as the last byte pushes m_pos one past the end.
    m_pos = std::min(m_pos, m_input.size());
}

const Tokenizer::Token& Tokenizer::Next()
{
    while (!AtEnd()) {
        const unsigned char c = Peek();
        if (m_pendingSkip > 0 && c != '{' && c != '}' && c != '\r' && c != '\n') {
            SkipFallback();
            continue;
        }
        if (c == '{') {
            m_pendingSkip = 0;
            ++m_pos;
            ++m_depth;
            if (m_depth > kMaxDepth) {
                ++m_problems;
                SkipDeepGroups();
                continue;
            }
            // The new group inherits the current count. Groups beyond the limit push nothing, and
            // SkipDeepGroups eats their closing braces, so pushes and pops stay paired.
            m_fallbackCounts.push_back(m_fallbackCounts.back());
            m_token.kind = Kind::GroupStart;
            return m_token;
        }
        if (c == '}') {
            m_pendingSkip = 0;
            ++m_pos;
            if (m_depth == 0) {
                ++m_problems;
                continue;
            }
            --m_depth;
            if (m_fallbackCounts.size() > 1)
                m_fallbackCounts.pop_back();
            m_token.kind = Kind::GroupEnd;
            return m_token;
        }
        if (c == '\r' || c == '\n') {
            ++m_pos;
            continue;
        }
        if (c == '\\') {
            const unsigned char s = Peek(1);
            // This test must agree with the one in ReadText. If it let through something ReadText
            // stops at, no byte would be consumed and the loop would never end.
            const bool text = s == '\\' || s == '{' || s == '}' || s == '\'' ||
                              (s == 'u' && (IsDigit(Peek(2)) || (Peek(2) == '-' && IsDigit(Peek(3)))));
            if (!text) {
                // End serves as a marker here: if ReadControl leaves it, no token was produced.
                m_token.kind = Kind::End;
                ReadControl();
                if (m_token.kind != Kind::End)
                    return m_token;
                continue;
            }
        }
        ReadText();
        // A run made only of dropped control bytes or fallback gives no text, so reading goes on.
        if (!m_token.text.empty())
            return m_token;
    }
    if (m_depth > 0) {
        // An unterminated document is closed at its end, once.
        ++m_problems;
        m_depth = 0;
    }
    m_token = Token{};
    return m_token;
}

}  // namespace rtf
