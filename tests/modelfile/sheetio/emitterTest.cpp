// The streaming writer behind WriteXlsx: numbers come back bit for bit
// whatever the locale, texts are stored once however many cells show them,
// the file says what the library writer said, and a container past the
// format's limit is refused with the previous file kept.
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <locale>
#include <random>
#include <regex>
#include <system_error>

#include "modelfile/sheetio/replaceFile.h"
#include "modelfile/sheetio/textCodec.h"
#include "modelfile/sheetio/xlsxEmitter.h"
#include "modelfile/sheetio/xlsxWriter.h"
#include "sheetioTestSupport.h"

namespace sheetio {
namespace {

using test::TempDir;

std::uint64_t Bits(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Doubles whose 16-significant-digit text reads back as another double
// (subnormals, 17-digit values, the neighbours of 2^53), the extremes, and
// random bit patterns over the whole finite range.
std::vector<double> NumberTable()
{
    std::vector<double> values{
        0.1,
        0.1 + 0.2,
        1.0 / 3.0,
        -0.0,
        0.0,
        1e308,
        -1e308,
        std::numeric_limits<double>::max(),
        std::numeric_limits<double>::lowest(),
        std::numeric_limits<double>::min(),
        std::numeric_limits<double>::denorm_min(),
        -std::numeric_limits<double>::denorm_min(),
        2.2250738585072009e-308,  // largest subnormal
        9007199254740992.0,
        9007199254740994.0,  // 2^53 and the double after it (2^53 + 1 rounds to 2^53)
        std::nextafter(1.0, 2.0),
        std::nextafter(1.0, 0.0),
        123456789012345678.0,
        484597.36018825264,
        -2147483648.0,
        2147483647.0,
        3e9,
        5e-324 * 3,
        1e-300,
        6.02214076e23,
        3.141592653589793};
    std::mt19937_64 random(108);
    std::uniform_real_distribution<double> price(1.0, 1.0e6);
    while (values.size() < 40'000) {
        const std::uint64_t bits = random();
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value))
            values.push_back(value);
        values.push_back(price(random));
    }
    return values;
}

TEST(SheetioNumbers, EveryDoubleReadsBackBitForBit)
{
    const std::vector<double> values = NumberTable();
    Workbook book;
    Sheet& sheet = book.addSheet("Números");
    constexpr std::uint32_t kColumns = 8;
    for (std::size_t i = 0; i < values.size(); ++i) {
        sheet.setReal(static_cast<std::uint32_t>(i / kColumns + 1),
                      static_cast<std::uint32_t>(i % kColumns + 1), values[i]);
    }
    TempDir dir;
    WriteXlsx(book, dir / "numeros.xlsx");
    const Workbook read = ReadWorkbook(dir / "numeros.xlsx");
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double got = read.sheet(1).readReal(static_cast<std::uint32_t>(i / kColumns + 1),
                                                  static_cast<std::uint32_t>(i % kColumns + 1));
        if (Bits(got) != Bits(values[i]) && ++wrong <= 10) {
            ADD_FAILURE() << codec::shortestText(values[i]) << " came back as "
                          << codec::shortestText(got);
        }
    }
    EXPECT_EQ(wrong, 0u) << "of " << values.size();
}

// The process's locale as well as the thread's: the numbers are written
// without asking either.
TEST(SheetioNumbers, BrazilianProcessLocaleDoesNotReachTheFile)
{
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "pt_BR.UTF-8")) {
        GTEST_SKIP() << "localidade pt_BR.UTF-8 não gerada (scripts/setup a gera): teste de "
                        "localidade ignorado";
    }
    const std::locale previousGlobal = std::locale::global(std::locale("pt_BR.UTF-8"));
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");

    Workbook book;
    Sheet& sheet = book.addSheet("L");
    sheet.setReal(1, 1, 1234.5);
    sheet.setReal(1, 2, 0.1 + 0.2);
    sheet.setFormula(1, 3, "A1/2", 617.25);
    sheet.setColumnWidth(1, 1, 12.5);
    sheet.setRowHeight(1, 12.75);
    Style size;
    size.fontSize = 10.5;
    sheet.setText(2, 1, "texto", book.addStyle(size));
    TempDir dir;
    WriteXlsx(book, dir / "l.xlsx");

    std::locale::global(previousGlobal);
    std::setlocale(LC_ALL, previous.c_str());
    const std::string xml = test::zipPart(dir / "l.xlsx", "xl/worksheets/sheet1.xml").value();
    const std::string styles = test::zipPart(dir / "l.xlsx", "xl/styles.xml").value();
    for (const std::string* part : {&xml, &styles}) {
        EXPECT_FALSE(std::regex_search(*part, std::regex("=\"-?[0-9]+,[0-9]+\"|>-?[0-9]+,[0-9]+<")))
            << *part;
    }
    EXPECT_NE(xml.find("<v>1234.5</v>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<v>0.30000000000000004</v>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<v>617.25</v>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("ht=\"12.75\""), std::string::npos) << xml;
    EXPECT_NE(styles.find("<sz val=\"10.5\"/>"), std::string::npos) << styles;
    EXPECT_EQ(ReadWorkbook(dir / "l.xlsx").sheet(1).readReal(1, 2), 0.1 + 0.2);
}

TEST(SheetioSharedStrings, ATextShownByManyCellsIsStoredOnce)
{
    Workbook book;
    Sheet& first = book.addSheet("Um");
    Sheet& second = book.addSheet("Dois");
    for (std::uint32_t row = 1; row <= 2000; ++row) {
        first.setText(row, 1, "Área útil");
        first.setText(row, 2, row % 2 ? "ímpar" : "par");
        second.setText(row, 3, "Área útil");
    }
    second.setText(1, 1, " Área útil");  // another text: the blank counts
    TempDir dir;
    WriteXlsx(book, dir / "textos.xlsx");

    const std::string strings = test::zipPart(dir / "textos.xlsx", "xl/sharedStrings.xml").value();
    EXPECT_NE(strings.find("count=\"6001\" uniqueCount=\"4\""), std::string::npos) << strings;
    std::size_t stored = 0;
    for (std::size_t at = strings.find("Área útil"); at != std::string::npos;
         at = strings.find("Área útil", at + 1))
        ++stored;
    EXPECT_EQ(stored, 2u) << strings;  // "Área útil" and " Área útil"
    EXPECT_NE(strings.find("<t xml:space=\"preserve\"> Área útil</t>"), std::string::npos)
        << strings;

    const Workbook read = ReadWorkbook(dir / "textos.xlsx");
    EXPECT_EQ(read.sheet(1).readText(1999, 1), "Área útil");
    EXPECT_EQ(read.sheet(1).readText(1999, 2), "ímpar");
    EXPECT_EQ(read.sheet(2).readText(2000, 3), "Área útil");
    EXPECT_EQ(read.sheet(2).readText(1, 1), " Área útil");
}

// The parts of a file with every number of a <v> read as a double, so that
// the two writers' number texts compare by value.
std::string NumbersByValue(const std::string& xml)
{
    static const std::regex number("<v>(-?[0-9][0-9.Ee+-]*)</v>");
    std::string out;
    auto last = xml.cbegin();
    for (std::sregex_iterator it(xml.begin(), xml.end(), number), end; it != end; ++it) {
        out.append(last, (*it)[0].first);
        out += "<v>" + codec::shortestText(std::stod((*it)[1].str())) + "</v>";
        last = (*it)[0].second;
    }
    out.append(last, xml.cend());
    return out;
}

// Every style, layout setting and cell kind the program writes, through the
// library writer (which writes the workbooks with charts) and the streaming
// one: readers must see the same file from both.
TEST(SheetioEmitter, SaysWhatTheLibraryWriterSaid)
{
    Workbook book;
    Sheet& s = book.addSheet("Avaliação & <teste>");
    Sheet& second = book.addSheet("Colunas");
    book.addSheet("Vazia");
    Style st;
    const auto styled = [&](std::uint32_t row, std::uint32_t col, const Style& style) {
        s.setText(row, col, "estilo " + std::to_string(row), book.addStyle(style));
    };
    st.bold = true;
    st.numberFormat = "0.00";
    s.setColumnStyle(4, 5, book.addStyle(st));  // reaches D1 and E1, which have no style
    s.setColumnWidth(2, 3, 12.5);
    s.setColumnWidth(6, 6, 0.5);
    s.setColumnsHidden(7, 8);
    s.setColumnWidth(8, 8, 20);
    s.setDefaultRowHeight(12.75);
    s.setRowHeight(3, 0);
    s.setRowHeight(4, 15);
    s.setRowHeight(6, 38);
    s.setRowHeight(40, 20);
    s.setText(1, 1, "Área & <b> \"q\" _x0041_ a\tb\nc\r\x01");
    s.setText(1, 2, "  ");
    s.setInt(1, 3, -2147483647 - 1);
    s.setReal(1, 4, 1234.5678);
    s.setReal(1, 5, 0.25);
    s.setReal(1, 6, std::numeric_limits<double>::quiet_NaN());
    s.setFormula(2, 3, "=C1*2", -4294967296.0);
    s.setFormula(2, 4, "C1&\"<x>\"", std::string_view("a<b>&"));
    s.setFormula(2, 5, "=SUM(A1:A2)", std::nullopt);
    s.setFormula(2, 6, "=1/0", std::numeric_limits<double>::infinity());
    st = {};
    st.fill = 0xFFFF00;
    st.top = {true, std::nullopt};
    s.merge(10, 2, 11, 4, book.addStyle(st));
    s.setText(10, 2, "mesclado");
    s.setInt(11, 4, 7);
    s.merge(12, 2, 12, 6);
    s.merge(30, 1, 31, 2);
    st = {};
    st.italic = true;
    styled(13, 1, st);
    st = {};
    st.fontName = "Arial";
    st.fontSize = 10.5;
    st.fontColour = 0x000000;
    styled(14, 1, st);
    st = {};
    st.fill = 0x000000;
    st.fontColour = 0xFF8000;
    styled(15, 1, st);
    st = {};
    st.top = {true, 0xFF0000};
    st.bottom = {true, 0x00FF00};
    st.left = {true, std::nullopt};
    st.right = {true, 0x000000};
    styled(16, 1, st);
    st = {};
    st.hAlign = HAlign::Centre;
    st.vAlign = VAlign::Top;
    styled(17, 1, st);
    st = {};
    st.hAlign = HAlign::Justify;
    st.vAlign = VAlign::Centre;
    st.wrap = true;
    styled(18, 1, st);
    st = {};
    st.hAlign = HAlign::Right;
    styled(19, 1, st);
    st = {};
    st.hAlign = HAlign::Left;
    st.wrap = true;
    styled(20, 1, st);
    st = {};
    st.numberFormat = "\"R$\" #,##0.00;[Red]-\"R$\" #,##0.00";
    s.setReal(21, 2, -5, book.addStyle(st));
    s.setStyle(22, 2, book.addStyle(st));
    s.setText(23, 16384, "longe");
    s.setInt(1048576, 1, 1);
    second.setText(1, 1, "Área & <b> \"q\" _x0041_ a\tb\nc\r\x01");  // shared with the first sheet
    second.setColumnWidth(3, 3, 10);
    second.setRowHeight(7, 20);
    second.setRowHeight(9, 0);
    st = {};
    st.numberFormat = "0.0";
    second.setColumnStyle(5, 6, book.addStyle(st));

    TempDir dir;
    const WriteOptions options;
    XlsxWriter(book, options).write(dir / "biblioteca.xlsx");
    WriteXlsx(book, dir / "fluxo.xlsx");
    std::vector<std::string> parts{"[Content_Types].xml",  "_rels/.rels",
                                   "docProps/app.xml",     "xl/_rels/workbook.xml.rels",
                                   "xl/workbook.xml",      "xl/styles.xml",
                                   "xl/sharedStrings.xml", "xl/theme/theme1.xml"};
    for (int n = 1; n <= 3; ++n)
        parts.push_back("xl/worksheets/sheet" + std::to_string(n) + ".xml");
    for (const std::string& part : parts) {
        SCOPED_TRACE(part);
        const auto library = test::zipPart(dir / "biblioteca.xlsx", part);
        const auto streamed = test::zipPart(dir / "fluxo.xlsx", part);
        ASSERT_TRUE(library && streamed);
        EXPECT_EQ(NumbersByValue(*streamed), NumbersByValue(*library));
    }
    test::expectSameCells(ReadWorkbook(dir / "biblioteca.xlsx"), ReadWorkbook(dir / "fluxo.xlsx"));
}

// Past the classic zip's 4 GiB the container would need extensions it does
// not write: the save is refused before the limit and the previous file
// stays (the limit lowered to a few kilobytes to get there).
TEST(SheetioEmitter, ContainerPastItsLimitIsRefusedAndThePreviousFileKept)
{
    Workbook book;
    Sheet& sheet = book.addSheet("Grande");
    for (std::uint32_t row = 1; row <= 2000; ++row)
        sheet.setReal(row, 1, row * 0.001);
    TempDir dir;
    const auto target = dir / "modelo.ald";
    test::writeFileBytes(target, "geração anterior");
    try {
        ReplaceFile(target, [&](const std::filesystem::path& temp) {
            XlsxEmitter(book, 16 * 1024).Write(temp.string());
        });
        ADD_FAILURE() << "a container past its limit was written";
    } catch (const Error& e) {
        EXPECT_EQ(e.kind(), Error::Kind::WriteFailed);
        EXPECT_EQ(e.cause(), Error::Cause::Other);  // not a full disk
        EXPECT_NE(e.figure().find("4 GiB"), std::string::npos) << e.figure();
        EXPECT_NE(std::string(e.what()).find("O arquivo anterior foi mantido."), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(test::readFileBytes(target), "geração anterior");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    // Under the limit the same workbook is written whole.
    ReplaceFile(target, [&](const std::filesystem::path& temp) {
        XlsxEmitter(book, 1024 * 1024).Write(temp.string());
    });
    EXPECT_EQ(ReadWorkbook(target).sheet(1).readReal(2000, 1), 2.0);
}

// A full disk is told apart from the other failures: the system's ENOSPC
// reaches the caller as such (ReplaceFile turns it into its disk-full
// message), here from the device that is always full.
TEST(SheetioEmitter, FullDiskIsToldApart)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "/dev/full ausente: disco cheio não simulado";
    Workbook book;
    book.addSheet("Dados").setReal(1, 1, 0.5);
    try {
        XlsxEmitter(book).Write("/dev/full");
        ADD_FAILURE() << "nothing was refused";
    } catch (const std::system_error& e) {
        EXPECT_EQ(e.code().value(), ENOSPC) << e.what();
    }
}

}  // namespace
}  // namespace sheetio
