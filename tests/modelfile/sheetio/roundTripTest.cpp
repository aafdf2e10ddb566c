// Values written to xlsx and read back through our own reader, and the fixed
// conversions of the read functions.
#include <cmath>
#include <limits>
#include <variant>

#include "sheetioTestSupport.h"

namespace sheetio {
namespace {

using test::TempDir;

// Checks values on their way through a file and through the read functions. The round-trip tests
// fill a workbook, write it, read it back and compare kinds and values. The conversion and model
// tests work on a sheet in memory, where setters, limits and fixed conversions can be checked
// without a file. Non-finite numbers are covered in both ways.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(SheetioRoundTrip, ValuesComeBackThroughTheFile)
{
    struct RealCase {
        double value;
        bool exact; // at most 15 significant digits must come back exactly
    };
    const std::vector<std::int32_t> ints{0, -1, 2147483647, -2147483647 - 1};
    // 0.1 + 0.2 is 0.30000000000000004 and needs 17 digits, so it may come back as its neighbour
    // 0.3.
    const std::vector<RealCase> reals{
        {0.1, true}, {2.5e-300, true}, {1e300, true}, {-0.0, true}, {1234.5678, true},
        {1.0 / 3.0, false}, {0.1 + 0.2, false}};
    // Several of these are easily changed by XML: an unescaped carriage return is normalised to a
    // line feed, blanks can be dropped, and "_x0041_" looks like the escape for "A". The house
    // lies outside the 16-bit range, and 32767 characters is the longest text accepted.
    const std::vector<std::string> texts{"Área de Concentração", "Cabeçalho", "a\tb\nc", "x\r\ny", "   ", " a ",
        "_x0041_", "🏠", std::string(32767, 'q')};
    const std::vector<double> nonFinite{kNaN, kInf, -kInf};

    Workbook book;
    Sheet& sheet = book.addSheet("Valores");
    for (std::size_t i = 0; i < ints.size(); ++i) sheet.setInt(static_cast<std::uint32_t>(i + 1), 1, ints[i]);
    for (std::size_t i = 0; i < reals.size(); ++i) sheet.setReal(static_cast<std::uint32_t>(i + 1), 2, reals[i].value);
    for (std::size_t i = 0; i < texts.size(); ++i) sheet.setText(static_cast<std::uint32_t>(i + 1), 3, texts[i]);
    for (std::size_t i = 0; i < nonFinite.size(); ++i) sheet.setReal(static_cast<std::uint32_t>(i + 1), 4, nonFinite[i]);
    sheet.setInt(1, 6, 1); // leaves E1 empty inside the used range

    TempDir dir;
    WriteXlsx(book, dir / "first.xlsx");
    const Workbook read = ReadWorkbook(dir / "first.xlsx");
    ASSERT_EQ(read.sheetCount(), 1u);
    const Sheet& got = read.sheet(1);
    EXPECT_EQ(got.name(), "Valores");

    for (std::size_t i = 0; i < ints.size(); ++i) {
        const auto row = static_cast<std::uint32_t>(i + 1);
        EXPECT_EQ(got.kindCode(row, 1), 1) << ints[i];
        EXPECT_EQ(got.readInt(row, 1), ints[i]);
    }
    for (std::size_t i = 0; i < reals.size(); ++i) {
        const auto row = static_cast<std::uint32_t>(i + 1);
        const double want = reals[i].value;
        const double value = got.readReal(row, 2);
        if (reals[i].exact) {
            EXPECT_EQ(value, want) << want;
            // -0.0 and 0.0 compare equal, so only the sign bit shows whether the minus sign was
            // kept.
            EXPECT_EQ(std::signbit(value), std::signbit(want)) << want;
        } else {
            // For 1/3 the bound is about 1.7e-16. Fifteen written digits would be off by 3.3e-16
            // and fail, so the file needs at least sixteen.
            EXPECT_LE(std::abs(value - want), 5e-16 * std::abs(want)) << want;
        }
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto row = static_cast<std::uint32_t>(i + 1);
        EXPECT_EQ(got.kindCode(row, 3), 7) << row;
        EXPECT_EQ(got.readText(row, 3), texts[i]) << row;
    }
    // NaN is unequal to itself, so EXPECT_EQ cannot be used here.
    EXPECT_TRUE(std::isnan(got.readReal(1, 4)));
    EXPECT_EQ(got.readReal(2, 4), kInf);
    EXPECT_EQ(got.readReal(3, 4), -kInf);
    // The file carries non-finite numbers as text, kind 7, and readReal turns that text back into
    // the number.
    for (std::uint32_t row = 1; row <= 3; ++row) EXPECT_EQ(got.kindCode(row, 4), 7);

    // E1 lies inside the used range but was never written: kind 0, and each read function returns
    // its zero or empty value instead of throwing.
    EXPECT_EQ(got.kindCode(1, 5), 0);
    EXPECT_EQ(got.readInt(1, 5), 0);
    EXPECT_EQ(got.readReal(1, 5), 0.0);
    EXPECT_EQ(got.readText(1, 5), "");
    // Nine rows come from the nine texts in column 3, and column 6 from the single number in F1.
    EXPECT_EQ(got.usedRange(), (CellRange{1, 1, 9, 6}));

    // One round trip is a fixed point: saving what was read gives the same
    // cells, bit for bit.
    WriteXlsx(read, dir / "second.xlsx");
    // The comparison starts from what was read, not from the original book, because the first trip
    // may already have changed the last digit of 1/3.
    test::expectSameCells(read, ReadWorkbook(dir / "second.xlsx"));
}

TEST(SheetioRoundTrip, WholeAndRealNumbersReadBackAlike)
{
    Workbook book;
    Sheet& sheet = book.addSheet("N");
    sheet.setInt(1, 1, 5);
    sheet.setReal(2, 1, 5.0);
    sheet.setReal(3, 1, 3e9);
    TempDir dir;
    WriteXlsx(book, dir / "n.xlsx");
    const Workbook read = ReadWorkbook(dir / "n.xlsx");
    EXPECT_EQ(read.sheet(1).kindCode(1, 1), 1);
    // The kind follows the value and not the setter: 5.0 stored as a real comes back as a whole
    // number.
    EXPECT_EQ(read.sheet(1).kindCode(2, 1), 1);
    EXPECT_EQ(read.sheet(1).kindCode(3, 1), 2); // whole, but beyond int32
}

TEST(SheetioConversions, FixedConversionsOfTheReadFunctions)
{
    Workbook book;
    Sheet& sheet = book.addSheet("Conv");
    using Value = std::variant<double, std::string>;
    // Column B is fixed, and the cases below reuse B1, so each write must fully replace the
    // previous value even when its type changes.
    const auto put = [&](std::uint32_t row, const Value& v) {
        if (const double* d = std::get_if<double>(&v)) {
            sheet.setReal(row, 2, *d);
        } else {
            sheet.setText(row, 2, std::get<std::string>(v));
        }
    };

    struct IntCase {
        Value value;
        std::int32_t expected;
    };
    // Fractions are cut towards zero, in numbers and in text: -2.7 gives -2 and "-7.9" gives -7.
    // Blanks around a number are ignored. The text "1e10" gives 0, whereas a number cell beyond
    // int32 throws, as the end of this test shows.
    const std::vector<IntCase> intCases{{2.7, 2}, {-2.7, -2}, {std::string(" 42 "), 42}, {std::string("abc"), 0},
        {std::string("1e10"), 0}, {std::string("-7.9"), -7}};
    for (const IntCase& c : intCases) {
        put(1, c.value);
        EXPECT_EQ(sheet.readInt(1, 2), c.expected);
    }

    struct RealCase {
        std::string text;
        double expected;
    };
    // Only the decimal point is accepted, so "1,5" gives 0 and not 1 or 1.5. "Inf" is
    // case-sensitive, and hexadecimal text is not read as a number.
    const std::vector<RealCase> realCases{{"1.5", 1.5}, {"1,5", 0.0}, {"Inf", kInf}, {"-Inf", -kInf},
        {"inf", 0.0}, {" 2.5 ", 2.5}, {"0x10", 0.0}};
    for (const RealCase& c : realCases) {
        sheet.setText(1, 2, c.text);
        EXPECT_EQ(sheet.readReal(1, 2), c.expected) << c.text;
    }
    sheet.setText(1, 2, "NaN");
    EXPECT_TRUE(std::isnan(sheet.readReal(1, 2)));

    struct TextCase {
        double value;
        std::string expected;
    };
    // Numbers become short text: 500.0 loses its decimal part and 0.1 shows no trailing digits.
    const std::vector<TextCase> textCases{{500.0, "500"}, {0.1, "0.1"}, {1e300, "1e+300"}, {-2.5, "-2.5"}};
    for (const TextCase& c : textCases) {
        sheet.setReal(1, 2, c.value);
        EXPECT_EQ(sheet.readText(1, 2), c.expected);
    }

    sheet.setReal(3, 2, 3e9);
    // Caught by hand because EXPECT_THROW would check the type alone, and the kind and message
    // matter too.
    try {
        (void)sheet.readInt(3, 2);
        FAIL() << "3e9 does not fit in int32";
    } catch (const Error& e) {
        EXPECT_EQ(e.kind(), Error::Kind::Damaged);
        // The message names the cell the way a spreadsheet user sees it: row 3, column 2 is B3.
        EXPECT_NE(std::string(e.what()).find("B3"), std::string::npos) << e.what();
    }
}

TEST(SheetioModel, SheetsAreValidatedAndAddressedByPosition)
{
    Workbook book;
    book.addSheet("Dados");
    book.addSheet("Área");
    EXPECT_EQ(book.sheet(2).name(), "Área");
    // In order: empty, 32 characters, three forbidden characters, two names that differ from
    // existing ones only in case, a leading apostrophe and a control character. "ÁREA" needs case
    // folding beyond ASCII.
    for (const std::string& bad : {std::string(), std::string(32, 'a'), std::string("a[b"), std::string("a/b"),
             std::string("x?"), std::string("DADOS"), std::string("ÁREA"), std::string("'q"), std::string("a\tb")}) {
        EXPECT_THROW(book.addSheet(bad), Error) << bad;
    }
    // The longest name allowed. It becomes the third sheet, which makes position 4 below the first
    // one past the end, provided the refused names added nothing.
    EXPECT_NO_THROW(book.addSheet(std::string(31, 'a')));
    EXPECT_THROW(book.sheet(0), Error);
    EXPECT_THROW(book.sheet(4), Error);

    Sheet& sheet = book.sheet(1);
    EXPECT_THROW(sheet.setInt(0, 1, 1), Error);
    // One past the last row, 1048576; the next line does the same for the last column, 16384.
    EXPECT_THROW(sheet.setInt(1048577, 1, 1), Error);
    EXPECT_THROW(sheet.setInt(1, 16385, 1), Error);
    EXPECT_THROW(sheet.setText(2, 2, std::string(32768, 'x')), Error);
    // A refused text must leave the cell untouched, here still empty.
    EXPECT_EQ(sheet.kindCode(2, 2), 0);

    // Equal styles share an id; the default style is 0.
    Style bold;
    bold.bold = true;
    EXPECT_EQ(book.addStyle(Style{}), 0u);
    // The same style is added twice within one expression and must give one id both times.
    EXPECT_EQ(book.addStyle(bold), book.addStyle(bold));
    EXPECT_NE(book.addStyle(bold), 0u);

    // Invalid UTF-8 becomes U+FFFD; an empty text is an empty cell.
    sheet.setText(1, 1, "a\xFF" "b");
    // The literal is split because "b" is a hex digit and would otherwise be taken into the escape
    // before it.
    EXPECT_EQ(sheet.readText(1, 1), "a\xEF\xBF\xBD" "b");
    sheet.setText(1, 1, "\xEF\xBF\xBE\xED\xA0\x80"); // U+FFFE and a surrogate: not XML characters
    EXPECT_EQ(sheet.readText(1, 1), "\xEF\xBF\xBD\xEF\xBF\xBD"); // one U+FFFD per bad sequence
    sheet.setText(1, 1, "");
    // Writing an empty text over a filled cell clears it, so no kind 7 cell with an empty string
    // remains.
    EXPECT_EQ(sheet.kindCode(1, 1), 0);

    // A formula reports its cached value.
    sheet.setFormula(4, 1, "=1+1", 2.0);
    sheet.setFormula(5, 1, "=\"a\"", std::string_view("a"));
    sheet.setFormula(6, 1, "=1/0", kInf);
    EXPECT_EQ(sheet.kindCode(4, 1), 1);
    EXPECT_EQ(sheet.kindCode(5, 1), 7);
    // An infinite cached result reads as an empty cell.
    EXPECT_EQ(sheet.kindCode(6, 1), 0);
}

} // namespace
} // namespace sheetio
