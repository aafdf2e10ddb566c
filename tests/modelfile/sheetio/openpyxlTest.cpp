// The written file checked by an independent reader (openpyxl), and its
// sheet XML checked for values that would damage it.
#include <cmath>
#include <cstdlib>
#include <limits>
#include <regex>

#include "sheetioTestSupport.h"

namespace sheetio {
namespace {

// Writes one workbook that covers values, formulas, merges, sizes and styles, and checks the file
// without using our own reader. The test first searches each sheet's XML for non-finite numbers,
// then runs a Python script on the file and openpyxl_expected.json. The script's exit status
// decides the result, and its output becomes the failure message. Cells changed in coverageBook
// may need the same change in that JSON file.
constexpr const char* kPython = "/usr/bin/python3";

Workbook coverageBook()
{
    Workbook book;
    // This reference is still used after two more sheets are added, so addSheet must leave earlier
    // references valid.
    Sheet& s = book.addSheet("Avaliação");
    Sheet& second = book.addSheet("Imóveis Urbanos");
    Sheet& third = book.addSheet("Síntese");
    second.setText(1, 1, "Endereço");
    second.setReal(2, 2, 350000.5);
    third.setText(3, 3, "fim");

    s.setText(1, 1, "Área de Concentração");
    s.setInt(1, 2, 42);
    // Written as a subtraction because 2147483648 does not fit in an int before the minus sign is
    // applied.
    s.setInt(1, 3, -2147483647 - 1);
    s.setReal(1, 4, 1234.5678);
    s.setReal(1, 5, 0.1);
    s.setReal(1, 6, std::numeric_limits<double>::quiet_NaN());
    s.setReal(1, 7, std::numeric_limits<double>::infinity());

    s.setReal(4, 3, 5);
    s.setReal(4, 4, 2.5);
    // The cached 2.5 is what the formula gives for the cells above: 5 - 2.5.
    s.setFormula(4, 5, "=C4-D4", 2.5);
    // G5 to G10 receive 1 to 6, so the sum in G11 would be 21; that formula is stored without a
    // cached value.
    for (std::uint32_t r = 5; r <= 10; ++r) s.setInt(r, 7, static_cast<std::int32_t>(r - 4));
    s.setFormula(11, 7, "=SUM(G5:G10)", std::nullopt);
    // An infinite cached result must stay out of "<v>" just like the infinity stored directly in
    // G1.
    s.setFormula(12, 7, "=1/0", std::numeric_limits<double>::infinity());

    // Row 15 is merged before its text is set and row 16 after, so both orders reach the file.
    s.merge(15, 2, 15, 3);
    s.setText(15, 2, "mesclado antes");
    s.setText(16, 2, "mesclado depois");
    s.merge(16, 2, 16, 6);

    s.setColumnWidth(2, 2, 12.5);
    s.setRowHeight(6, 38);
    s.setDefaultRowHeight(15);

    // Each style gets a row of its own in column A, with the row number in the text.
    const auto styled = [&](std::uint32_t row, const Style& style) {
        s.setText(row, 1, "estilo " + std::to_string(row), book.addStyle(style));
    };
    Style st;
    st.bold = true;
    styled(2, st);
    // Resetting st before each case keeps the properties of one style out of the next.
    st = {};
    st.italic = true;
    styled(3, st);
    st = {};
    st.fontSize = 14;
    styled(4, st);
    st = {};
    st.fontColour = 0x000000;
    styled(5, st);
    st = {};
    st.fontName = "Arial"; // automatic colour in a style of its own
    styled(6, st);
    st = {};
    st.fill = 0x4F81BD;
    styled(7, st);
    st = {};
    st.fill = 0x000000;
    styled(8, st);
    st = {};
    st.top = {true, 0xFF0000};
    st.bottom = {true, 0x00FF00};
    st.left = {true, 0x0000FF};
    st.right = {true, 0x000000};
    styled(9, st);
    st = {};
    st.hAlign = HAlign::Centre;
    st.vAlign = VAlign::Top;
    styled(10, st);
    st = {};
    st.hAlign = HAlign::Right;
    st.vAlign = VAlign::Centre;
    styled(11, st);
    st = {};
    st.hAlign = HAlign::Justify;
    st.wrap = true;
    styled(12, st);
    st = {};
    st.numberFormat = "###,###,###0.00";
    s.setReal(20, 1, 1234567.891, book.addStyle(st));
    // Only the format is replaced, as st holds nothing else. With "0%" the stored 0.25 is
    // displayed as 25%.
    st.numberFormat = "0%";
    s.setReal(21, 1, 0.25, book.addStyle(st));
    return book;
}

TEST(SheetioIndependentReader, OpenpyxlReadsWhatWasWritten)
{
    test::TempDir dir;
    const auto file = dir / "cobertura.xlsx";
    WriteXlsx(coverageBook(), file);

    // No non-finite number inside any <v> of any sheet.
    for (int n = 1; n <= 3; ++n) {
        const std::string xml = test::zipPart(file, "xl/worksheets/sheet" + std::to_string(n) + ".xml").value();
        EXPECT_FALSE(std::regex_search(xml, std::regex("<v>[^<]*(NAN|INF)[^<]*</v>", std::regex::icase))) << xml;
    }

    // A missing interpreter and a missing module both give a non-zero status. The skip comes after
    // the XML checks, so those run on every machine.
    const std::string probe = std::string(kPython) + " -c 'import openpyxl' >/dev/null 2>&1";
    if (std::system(probe.c_str()) != 0) {
        GTEST_SKIP() << "python3-openpyxl não instalado (scripts/setup o instala): verificação independente do xlsx ignorada";
    }
    const auto report = dir / "verify.txt";
    // Standard error follows standard output into the report, so a Python traceback shows up in
    // the failure message.
    const std::string command = std::string(kPython) + " '" SHEETIO_TEST_DIR "/verify_xlsx.py' '" + file.string()
        + "' '" SHEETIO_FIXTURE_DIR "/openpyxl_expected.json' >'" + report.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_EQ(status, 0) << test::readFileBytes(report);
}

} // namespace
} // namespace sheetio
