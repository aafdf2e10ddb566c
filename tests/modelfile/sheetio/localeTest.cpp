// Numbers are written and read in the C locale whatever the thread's locale.
#include <clocale>
#include <locale.h>
#include <regex>

#include "sheetioTestSupport.h"

namespace sheetio {
namespace {

TEST(SheetioLocale, BrazilianThreadLocaleDoesNotReachTheFile)
{
    locale_t brazil = newlocale(LC_ALL_MASK, "pt_BR.UTF-8", static_cast<locale_t>(nullptr));
    if (!brazil) {
        GTEST_SKIP() << "localidade pt_BR.UTF-8 não gerada (scripts/setup a gera): teste de localidade ignorado";
    }
    const locale_t previous = uselocale(brazil);
    ASSERT_STREQ(localeconv()->decimal_point, ",");

    Workbook book;
    Sheet& sheet = book.addSheet("L");
    sheet.setReal(1, 1, 1.5);
    sheet.setColumnWidth(1, 1, 12.5);
    test::TempDir dir;
    WriteXlsx(book, dir / "l.xlsx");

    const std::string xml = test::zipPart(dir / "l.xlsx", "xl/worksheets/sheet1.xml").value();
    EXPECT_NE(xml.find("<v>1.5</v>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("width=\"13.28515625\""), std::string::npos) << xml;
    // No decimal comma in any number: attribute values and <v> contents.
    EXPECT_FALSE(std::regex_search(xml, std::regex("=\"-?[0-9]+,[0-9]+\"|<v>-?[0-9]+,[0-9]+</v>"))) << xml;

    const Workbook read = ReadWorkbook(dir / "l.xlsx");
    EXPECT_EQ(read.sheet(1).readReal(1, 1), 1.5);
    EXPECT_STREQ(localeconv()->decimal_point, ",");

    uselocale(previous);
    freelocale(brazil);
}

} // namespace
} // namespace sheetio
