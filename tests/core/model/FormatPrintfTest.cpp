/*
 * Checks the conversion of numbers to text: one value through one printf conversion, a whole
 * format with mixed arguments, and the shortest text that reads back as the same value. The
 * single-value overload is given its decimal separator, while the format overload uses the one
 * from SetNumberFormat, which tests of it must therefore call first and which is not put back
 * afterwards. Values that are not finite come out as Erro. The comparison with snprintf relies on
 * the C locale, so the test that switches locales has to restore them.
 */
#include "core/model/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <limits>
#include <locale>
#include <string>

// Expected texts come from Python's "%" operator (correctly rounded, C
// locale), with "." replaced by the decimal separator of the row.

namespace {

// The first separator is the decimal one and the second the thousands one. The printf conversions
// do not group digits: 1234.5 under %8.2f gives 1234,50 with one leading blank.
const NumberFormat kPtBR{L",", L".", 1, 3, 1};
const NumberFormat kEnUS{L".", L",", 1, 3, 1};
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

struct OneConversion {
    double value;
    const char* conversion;
    wchar_t decimal;
    const wchar_t* expected;
};

// The rows sit on the edges of the printf rules. With %G, 0.0001 stays in fixed form and 1e-5
// turns to 1E-05, since the switch comes below exponent -4. Integer conversions accept a double
// but refuse 3e9, which exceeds 2147483647. Erro ignores the width, so %-9.4G of infinity gets no
// padding.
const OneConversion kOneConversion[] = {
    // Decimals 0 to 9, a negative and a small value.
    {-1234.56789012345, "%.0f", L',', L"-1235"},
    {-1234.56789012345, "%.1f", L',', L"-1234,6"},
    {-1234.56789012345, "%.2f", L',', L"-1234,57"},
    {-1234.56789012345, "%.3f", L',', L"-1234,568"},
    {-1234.56789012345, "%.4f", L',', L"-1234,5679"},
    {-1234.56789012345, "%.5f", L',', L"-1234,56789"},
    {-1234.56789012345, "%.6f", L',', L"-1234,567890"},
    {-1234.56789012345, "%.7f", L',', L"-1234,5678901"},
    {-1234.56789012345, "%.8f", L',', L"-1234,56789012"},
    {-1234.56789012345, "%.9f", L'.', L"-1234.567890123"},
    {0.000987654321, "%.0f", L',', L"0"},
    {0.000987654321, "%.3f", L',', L"0,001"},
    {0.000987654321, "%.5f", L'.', L"0.00099"},
    {0.000987654321, "%.9f", L',', L"0,000987654"},
    {2.5, "%.0f", L',', L"2"},  // ties to even, as printf
    {3.5, "%.0f", L',', L"4"},
    {3.0, "%#.0f", L',', L"3,"},
    // %G and %e.
    {0.973247514287252, "%8.7G", L',', L"0,9732475"},
    {0.970814023249514, "%8.7G", L',', L"0,970814"},
    {1e-5, "%G", L',', L"1E-05"},
    {123456789.0, "%G", L',', L"1,23457E+08"},
    {0.0001, "%G", L',', L"0,0001"},
    {100000.0, "%g", L',', L"100000"},
    {1000000.0, "%g", L'.', L"1e+06"},
    {-0.00012345, "%.3G", L',', L"-0,000123"},
    {-62.8434037705119, "%-9.4G", L',', L"-62,84   "},
    {-12345.678, "%+.3e", L',', L"-1,235e+04"},
    {0.0, "%E", L',', L"0,000000E+00"},
    // Width, flags and integers.
    {90.9492602610282, "%-9.2f", L',', L"90,95    "},
    {1234.5, "%8.2f", L',', L" 1234,50"},
    {-3.14159, "%010.3f", L',', L"-00003,142"},
    {5.0, "%+d", L',', L"+5"},
    {5.0, "% d", L',', L" 5"},
    {-42.0, "%05d", L',', L"-0042"},
    {68.0, "%3.3d", L',', L"068"},
    // Not finite, too large for an integer, not a conversion.
    {kNaN, "%5.2f", L',', L"Erro"},
    {kInf, "%-9.4G", L'.', L"Erro"},
    {-kInf, "%e", L',', L"Erro"},
    {-kInf, "%3.2d", L',', L"Erro"},
    {3e9, "%d", L',', L"Erro"},
    {1.0, "%x", L',', L"Erro"},
    {1.0, "%f and more", L',', L"Erro"},
};

TEST(FormatPrintf, OneConversionTable)
{
    for (const OneConversion& c : kOneConversion)
        EXPECT_EQ(FormatPrintf(c.value, c.conversion, c.decimal), c.expected)
            << c.conversion << " of " << c.value;
}

TEST(FormatPrintf, ManyArgumentsTable)
{
    SetNumberFormat(kPtBR);
    EXPECT_EQ(FormatPrintf("%8.7G", 0.973247514287252), L"0,9732475");
    EXPECT_EQ(FormatPrintf("%-9.2f", 90.9492602610282), L"90,95    ");
    // The 3 is padded to four columns on the left side, while 7,50 already exceeds its width of 3
    // and is not cut.
    EXPECT_EQ(FormatPrintf("%-4.1d(%3.2f%%)", 3, 7.5), L"3   (7,50%)");
    EXPECT_EQ(FormatPrintf("%3.3d - %3.3d - %3.3d", 68, 90, 95), L"068 - 090 - 095");
    EXPECT_EQ(FormatPrintf("%2.4f%%", 18.792114137589813), L"18,7921%");
    EXPECT_EQ(FormatPrintf("%i - %8.7f / %8.7f", 1, 0.98653307815159, 0.985298951206949),
              L"1 - 0,9865331 / 0,9852990");
    EXPECT_EQ(FormatPrintf("%f", 1.0), L"1,000000");
    EXPECT_EQ(FormatPrintf("%8.2f", 1234.5), L" 1234,50");
    EXPECT_EQ(FormatPrintf("%5.2f", kNaN), L"Erro");
    EXPECT_EQ(FormatPrintf("%s = %-6s|", L"Preço", std::wstring(L"R$")), L"Preço = R$    |");
    // An infinite argument replaces only its own field, and the rest of the format is still filled
    // in.
    EXPECT_EQ(FormatPrintf("a %f b %d", -kInf, 2), L"a Erro b 2");
    SetNumberFormat(kEnUS);
    EXPECT_EQ(FormatPrintf("%2.4f%%", 18.792114), L"18.7921%");
}

TEST(FormatShortest, ReadsBackWithTheFewestDigits)
{
    // The sum is not the double nearest to 0.3, so 0,3 would read back as another value; here all
    // 17 digits are needed.
    EXPECT_EQ(FormatShortest(0.1 + 0.2, L","), L"0,30000000000000004");
    EXPECT_EQ(FormatShortest(1234.5, L","), L"1234,5");
    EXPECT_EQ(FormatShortest(-2.0, L"."), L"-2");
    EXPECT_EQ(FormatShortest(1e-12, L","), L"1E-12");
    EXPECT_EQ(FormatShortest(6.02214076e23, L","), L"6,02214076E+23");
    EXPECT_EQ(FormatShortest(kNaN, L","), L"Erro");
    EXPECT_EQ(FormatShortest(-kInf, L","), L"Erro");
}

// Any process or thread locale leaves the texts as they were.
TEST(FormatPrintf, ReadsNoLocale)
{
    SetNumberFormat(kPtBR);
    // Installing the current global locale changes nothing; the call serves to obtain the locale
    // that is restored at the end.
    const std::locale before = std::locale::global(std::locale());
    locale_t comma = newlocale(LC_ALL_MASK, "pt_BR.UTF-8", static_cast<locale_t>(0));
    // The skip comes before the first switch, so leaving here needs no restoring.
    if (comma == static_cast<locale_t>(0))
        GTEST_SKIP() << "pt_BR.UTF-8 is not generated on this machine (scripts/setup does)";
    std::locale::global(std::locale("pt_BR.UTF-8"));
    // A thread locale takes precedence over the one set by setlocale, so the C++ global, the
    // thread and the process locale are each switched.
    const locale_t previous = uselocale(comma);
    std::setlocale(LC_ALL, "pt_BR.UTF-8");

    EXPECT_EQ(FormatPrintf("%i - %8.7f / %8.7f", 1, 0.98653307815159, 0.985298951206949),
              L"1 - 0,9865331 / 0,9852990");
    EXPECT_EQ(FormatPrintf(0.973247514287252, "%8.7G", L'.'), L"0.9732475");
    EXPECT_EQ(FormatPrintf(1234.5, "%8.2f", L'.'), L" 1234.50");

    std::setlocale(LC_ALL, "C");
    // The thread must leave this locale before it is freed, because freeing a locale still in use
    // is undefined.
    uselocale(previous);
    freelocale(comma);
    std::locale::global(before);
}

// Against the C library's own printf over a sweep of values and conversions
// (the test process never leaves the "C" locale here).
TEST(FormatPrintf, AgreesWithTheCLibraryInTheCLocale)
{
    const char* conversions[] = {"%f", "%.0f", "%.3f", "%12.9f", "%-10.2f", "%+.4e", "%E", "%g",
                                 "%G", "%.1g", "%.12G", "%#g", "%010.4G", "% .2f"};
    // The values include a negative zero, whose sign printf keeps, and 2.675, which is stored
    // slightly below its decimal value and so gives 2.67 with two decimals.
    const double values[] = {0.0, -0.0, 1.0, -1.0, 0.5, 1.5, 2.675, 1e-7, 123456.789, -9.99999e5,
                             1e15, 6.02214076e23, -1.602176634e-19, 0.1 + 0.2, 99999.95};
    for (const char* conversion : conversions)
        for (double value : values) {
            char buffer[128];
            std::snprintf(buffer, sizeof buffer, conversion, value);
            // Output in the C locale is plain ASCII, so widening it character by character is
            // exact.
            const std::string expected(buffer);
            EXPECT_EQ(FormatPrintf(value, conversion, L'.'), std::wstring(expected.begin(), expected.end()))
                << conversion << " of " << value;
        }
}

}  // namespace
