/*
 * Checks the conversions between doubles and cell text under a chosen number format, in both
 * directions. SetNumberFormat installs the format that later FormatNumber, FormatNumberPct,
 * FormatLocaleNumber and ParseNumber calls go by, so a test sets it before calling them.
 * Formatted() does this for each formatting row, and the parsing loops do it for each parsing row.
 * Both tables serve twice: once for their expected results, and again in the locale test, which
 * shows that the conversions neither change the process locale nor take their marks from it.
 */
#include "core/model/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <locale>
#include <string>
#include <vector>

namespace {

const NumberFormat kPtBR{L",", L".", 1, 3, 1};
const NumberFormat kEnUS{L".", L",", 1, 3, 1};

// The format comes in by value, so the shared constants stay as they are.
NumberFormat With(NumberFormat f, int leadingZero, int grouping, int negativeMode)
{
    f.leadingZero = leadingZero;
    f.grouping = grouping;
    f.negativeMode = negativeMode;
    return f;
}

// The percent flag only decides on the sign: 12.5 with flag 1 gives 12,5% and with flag 2 gives
// 12,5. Neither multiplies by 100.
struct FormatCase {
    NumberFormat format;
    double value;
    int decimals;
    int pct;  // -1: FormatNumber, else FormatNumberPct with this flag
    std::wstring expected;
};

std::wstring Formatted(const FormatCase& c)
{
    SetNumberFormat(c.format);
    // The marker would show up in the comparison if a formatter returned without writing, which
    // matters for the NaN and infinity rows, where the text must become Erro.
    std::wstring text = L"untouched";
    if (c.pct < 0)
        FormatNumber(text, c.value, c.decimals);
    else
        FormatNumberPct(text, c.value, c.decimals, c.pct);
    return text;
}

const double kInf = std::numeric_limits<double>::infinity();

std::vector<FormatCase> FormattingTable()
{
    // Rounding can change more than the last digit: 999.999 at 2 decimals carries into 1.000,00
    // and gains a separator, while -0.001 becomes zero and loses its sign. Halves go away from
    // zero, so 0.125 gives 0,13. A count of -1 depends on the format: no decimals under kPtBR, six
    // under kEnUS.
    return {
        {kPtBR, 1234.5, 2, -1, L"1.234,50"},
        {kPtBR, -1234567.891, 2, -1, L"-1.234.567,89"},
        {kPtBR, 0.125, 2, -1, L"0,13"},
        {kPtBR, 2.675, 2, -1, L"2,68"},  // 2.67499... prints as 2.675000 first
        {kPtBR, 999.999, 2, -1, L"1.000,00"},
        {kPtBR, -0.001, 2, -1, L"0,00"},
        {kPtBR, 1.5, 8, -1, L"1,50000000"},
        {kPtBR, 3.7376696182833684, 8, -1, L"3,73766962"},  // all eight digits the number's
        {kPtBR, -0.021872204, 8, -1, L"-0,02187220"},
        {kPtBR, 1234.5678, -1, -1, L"1.235"},
        {kEnUS, 1234.5678, -1, -1, L"1,234.567800"},
        {kEnUS, 1234.5, 2, -1, L"1,234.50"},
        {kPtBR, std::numeric_limits<double>::quiet_NaN(), 2, -1, L"Erro"},
        {kPtBR, kInf, 2, -1, L"Erro"},
        {kPtBR, -kInf, 2, -1, L"Erro"},
        {kPtBR, 12.5, 1, 1, L"12,5%"},
        {kPtBR, 12.5, 1, 2, L"12,5"},
        {kPtBR, kInf, 1, 1, L"Erro"},
        {With(kPtBR, 0, 3, 1), 0.5, 1, -1, L",5"},
        {With(kPtBR, 1, 0, 1), 1234.5, 1, -1, L"1234,5"},
        {With(kPtBR, 1, 3, 0), -1.5, 1, -1, L"(1,5)"},
        {With(kPtBR, 1, 3, 1), -1.5, 1, -1, L"-1,5"},
        {With(kPtBR, 1, 3, 2), -1.5, 1, -1, L"- 1,5"},
        {With(kPtBR, 1, 3, 3), -1.5, 1, -1, L"1,5-"},
        {With(kPtBR, 1, 3, 4), -1.5, 1, -1, L"1,5 -"},
        {kPtBR, 1e20, 0, -1, L"100.000.000.000.000.000.000"},
        {kPtBR, 0.0, 0, -1, L"0"},
    };
}

TEST(FormatNumber, Table)
{
    for (const FormatCase& c : FormattingTable())
        EXPECT_EQ(Formatted(c), c.expected) << "value " << c.value << ", decimals " << c.decimals;
}

// Hand-worked "%.<n>f" texts; the point becomes the decimal given, nothing is
// grouped, and 0.125 (exact in binary) rounds to even as printf does.
TEST(FormatFixed, Table)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        int decimals;
        std::wstring decimal;
        std::wstring expected;
    };
    // No format is set here, because FormatFixed gets its decimal mark as an argument and the
    // expected texts hold whatever format an earlier test left behind.
    const std::vector<Case> cases = {
        {3.14159, 2, L",", L"3,14"},
        {-0.5, 4, L".", L"-0.5000"},
        {0.125, 2, L",", L"0,12"},
        {1234567.891, 1, L",", L"1234567,9"},
        {2.0, 0, L",", L"2"},
        {1e20, 2, L",", L"100000000000000000000,00"},
        {nan, 4, L",", L"Erro"},
        {-inf, 4, L",", L"Erro"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFixed(c.value, c.decimals, c.decimal), c.expected) << "value " << c.value;
}

TEST(FormatLocaleNumber, OnlyPlainNumbersAreFormatted)
{
    SetNumberFormat(kPtBR);
    // The input must use a point as its decimal mark even under kPtBR, so 1,5 comes back
    // unchanged, as do exponents and a leading plus.
    for (const std::wstring text : {L"abc", L"1e5", L"1.2.3", L"", L"-", L"1,5", L"+1"})
        EXPECT_EQ(FormatLocaleNumber(text, 2), text);
    EXPECT_EQ(FormatLocaleNumber(L"12.345", -1), L"12");
    EXPECT_EQ(FormatLocaleNumber(L"-12.5", 0), L"-13");  // half away from zero
    EXPECT_EQ(FormatLocaleNumber(L"12.5", 0), L"13");
    // Decimal counts the formatter cannot honour leave the text as it is.
    EXPECT_EQ(FormatLocaleNumber(L"1.5", -2), L"1.5");
    EXPECT_EQ(FormatLocaleNumber(L"1.5", 2000000000), L"1.5");
}

struct ParseCase {
    NumberFormat format;
    std::wstring text;
    wchar_t strip;
    double expected;
};

std::vector<ParseCase> ParsingTable()
{
    // The strip character is removed before the decimal mark is read: R$ 1.234,56 becomes 1234.56,
    // but 1.5 becomes 15. Reading ends at the first character that cannot continue the number, so
    // 0x1A gives 0 and 1e gives 1. The words inf and nan count as no number, yet 1e400 overflows
    // to infinity.
    return {
        {kPtBR, L"R$ 1.234,56", L'.', 1234.56},
        {kPtBR, L"", L'.', 0.0},
        {kPtBR, L"   ", L'.', 0.0},
        {kPtBR, L"abc", L'.', 0.0},
        {kPtBR, L"inf", L'.', 0.0},
        {kPtBR, L"nan", L'.', 0.0},
        {kPtBR, L"12,5kg", L'.', 12.5},
        {kPtBR, L" -3,25e2", L'.', -325.0},
        {kPtBR, L"1.5", L'.', 15.0},
        {kPtBR, L"0x1A", L'.', 0.0},
        {kPtBR, L"1e", L'.', 1.0},
        {kPtBR, L"2,", L'.', 2.0},
        {kPtBR, L",5", L'.', 0.5},
        {kPtBR, L"1e400", L'.', kInf},
        {kPtBR, L"-1e400", L'.', -kInf},
        {kPtBR, L"1e-400", L'.', 0.0},
        {kPtBR, L"4,9e-324", L'.', std::numeric_limits<double>::denorm_min()},
        {kEnUS, L"1,234.56", L',', 1234.56},
    };
}

TEST(ParseNumber, Table)
{
    for (const ParseCase& c : ParsingTable()) {
        SetNumberFormat(c.format);
        // The comparison is exact, so the parser must return the nearest double, down to the
        // smallest denormal.
        EXPECT_EQ(ParseNumber(c.text, c.strip), c.expected) << "text \"" << ::testing::PrintToString(c.text) << "\"";
    }
}

// A comma-decimal numpunct for the global C++ locale: any formatting or
// parsing that went through the global locale would change its results.
struct CommaPunct : std::numpunct<wchar_t> {
    wchar_t do_decimal_point() const override { return L','; }
    wchar_t do_thousands_sep() const override { return L'.'; }
    // Group sizes are character values, not digits: the byte 3 means groups of three, whereas the
    // character '3' would mean 51.
    std::string do_grouping() const override { return "\3"; }
};
struct CommaPunctNarrow : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(NumberText, NeverTouchesNorFollowsTheProcessLocale)
{
    // A null locale argument only queries. The name is copied into a string because a later
    // setlocale call may overwrite the returned buffer.
    const std::string cBefore = std::setlocale(LC_ALL, nullptr);
    const std::string cppBefore = std::locale().name();
    for (const FormatCase& c : FormattingTable())
        Formatted(c);
    // The results are dropped here; this pass only looks for side effects on the two locales.
    for (const ParseCase& c : ParsingTable()) {
        SetNumberFormat(c.format);
        ParseNumber(c.text, c.strip);
    }
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), cBefore);
    EXPECT_EQ(std::locale().name(), cppBefore);

    // Each std::locale takes ownership of the facet handed to it, so nothing here deletes them.
    // The wide and narrow facets are both replaced because number code may go through either
    // character type.
    const std::locale previous = std::locale::global(
        std::locale(std::locale(std::locale::classic(), new CommaPunct), new CommaPunctNarrow));
    for (const FormatCase& c : FormattingTable()) {
        // Only rows with a decimal point can reveal a leak: in a kPtBR row the comma is expected
        // anyway, so a comma taken from the global locale would go unnoticed.
        if (c.format.decimal == L".") {
            EXPECT_EQ(Formatted(c), c.expected);
        }
    }
    SetNumberFormat(kEnUS);
    EXPECT_EQ(ParseNumber(L"1,234.56", L','), 1234.56);
    std::locale::global(previous);

    // The C library's number conventions too, where a comma locale is
    // installed: printf- or strtod-based code would follow it.
    const std::string numericBefore = std::setlocale(LC_NUMERIC, nullptr);
    // setlocale returns null for a name it does not know, and the second spelling is tried only
    // when the first fails. With neither available the locale stays unchanged and there is nothing
    // to restore.
    if (std::setlocale(LC_NUMERIC, "pt_BR.UTF-8") || std::setlocale(LC_NUMERIC, "pt_BR.utf8")) {
        for (const FormatCase& c : FormattingTable()) {
            if (c.format.decimal == L".") {
                EXPECT_EQ(Formatted(c), c.expected);
            }
        }
        SetNumberFormat(kEnUS);
        EXPECT_EQ(ParseNumber(L"1,234.56", L','), 1234.56);
        std::setlocale(LC_NUMERIC, numericBefore.c_str());
    }
}

}  // namespace
