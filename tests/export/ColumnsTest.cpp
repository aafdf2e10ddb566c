// Column widths and styles as the sheets set them, and widths fitted to the
// content, read back from the memory workbook and, independently, from the
// written file.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ReportLayerSupport.h"
#include "export/ReportWorkbook.h"
#include "sheetioTestSupport.h"

namespace exporting {
namespace {

// Gives nothing both for a column without an entry and for one whose entry has no width, such as a
// column that was only styled.
std::optional<double> WidthOf(const ReportWorkbook& book, std::size_t sheet, std::uint32_t col)
{
    const auto& columns = book.Workbook().sheet(sheet).columns();
    const auto it = columns.find(col);
    return it == columns.end() ? std::nullopt : it->second.width;
}

// Sets widths and a style over different, overlapping column ranges and checks that each column
// ends up with both.
TEST(Columns, WidthAndStyleCallsCombinePerColumn)
{
    ReportWorkbook book;
    const auto s = book.AddWorksheet("Resumo");
    sheetio::Style plain;
    plain.fontName = "Arial";
    plain.fontSize = 10;
    const auto reportPlain = book.NewStyle(plain);
    book.SetColumnWidth(s, 2, 2, 10);
    book.SetColumnWidth(s, 3, 6, 18);
    // Comes after the widths and covers both ranges, so it must add to the column entries without
    // resetting them.
    book.SetColumnStyle(s, 2, 6, reportPlain);
    book.SetCellText(s, 1, 2, "x");

    const auto& columns = book.Workbook().sheet(s).columns();
    EXPECT_EQ(WidthOf(book, s, 2), 10.0);
    for (std::uint32_t c = 3; c <= 6; ++c)
        EXPECT_EQ(WidthOf(book, s, c), 18.0) << c;
    for (std::uint32_t c = 2; c <= 6; ++c)
        EXPECT_EQ(book.Workbook().style(columns.at(c).style), plain) << c;
    // Ranges include their last column and stop there, so column 7 has no entry.
    EXPECT_EQ(columns.count(7), 0u);

    sheetio::test::TempDir dir;
    const auto file = dir / "colunas.xlsx";
    // The file's widths differ from those in memory: 10 becomes 75 / 7, about 10.714, which is cut
    // down to 2742 / 256 = 10.7109375.
    book.Close(file);
    // A stored width carries the writer's padding: (trunc(7w + 0.5) + 5) / 7
    // in 1/256 steps, so 10 -> 10.7109375 and 18 -> 18.7109375.
    const auto run = test::RunXlsxChecker(file, R"json({
      "sheets": ["Resumo"],
      "per_sheet": {"Resumo": {"columnAttrs": {
        "B": {"width": 10.7109375, "font.name": "Arial", "font.sz": 10.0},
        "C": {"width": 18.7109375, "font.name": "Arial"},
        "F": {"width": 18.7109375, "font.name": "Arial"},
        "G": {"width": null}
      }}}})json");
    if (!run)
        GTEST_SKIP() << "python3-openpyxl não instalado (scripts/setup o instala)";
    EXPECT_EQ(run->status, 0) << run->output;
}

// Each column tests one rule of the fit: the longest content plus 1, at least 8.43 and at most
// 255.
TEST(Columns, FittedWidthFollowsTheLongestDisplayedContent)
{
    ReportWorkbook book;
    const auto s = book.AddWorksheet("Dados");
    const auto other = book.AddWorksheet("Outra");
    const std::string longText(300, 'x');
    book.SetCellText(s, 1, 1, "Área construída (m²)");  // 20 code points, 23 bytes
    book.SetCellNumber(s, 2, 1, 12.5);
    book.SetCellNumber(s, 3, 1, 1234567.891);
    book.SetCellText(s, 1, 2, "a");
    book.SetCellInteger(s, 2, 2, 1);
    book.SetCellText(s, 1, 3, longText);
    book.SetCellText(s, 1, 4, "x");
    book.SetCellText(s, 1, 5, "linha curta\numa linha bem mais longa");  // 24 on its longest line
    book.SetCellNumber(s, 2, 6, 1.0 / 3.0);  // General shows 11 characters at most
    // The long title in this merged block must not widen column 7, which is measured by "curto"
    // alone and falls back to 8.43.
    book.MergeCells(s, 5, 7, 5, 8);
    book.SetCellText(s, 5, 7, "um título mesclado bem comprido");
    book.SetCellText(s, 1, 7, "curto");
    book.SetCellText(s, 1, 8, "explícita e longa demais");
    // The longest text of the sheet "Outra" must not affect column 1 of "Dados".
    book.SetCellText(other, 1, 1, "texto de outra planilha, bem longo");
    // Only marks the columns. The measuring happens in Finalize, which is why text added further
    // down still counts.
    book.AutoFitColumns(s, 1, 8);
    // A width set explicitly after the fit wins, so column 8 stays at 6 despite its longer text.
    book.SetColumnWidth(s, 8, 8, 6);
    // Written after the call: still counted.
    book.SetCellText(s, 9, 4, "valor bem mais longo");  // 20

    book.Finalize();
    // Column 1 is 20 characters + 1 = 21, where counting bytes would give 24. Column 3 would be
    // 301 and is capped at 255, column 5 is 24 + 1, and column 6 is 11 + 1.
    const struct {
        std::uint32_t col;
        double width;
    } expected[] = {{1, 21}, {2, 8.43}, {3, 255}, {4, 21}, {5, 25}, {6, 12}, {7, 8.43}, {8, 6}};
    for (const auto& e : expected) {
        // Fatal, because the next line dereferences the optional.
        ASSERT_TRUE(WidthOf(book, s, e.col)) << e.col;
        EXPECT_DOUBLE_EQ(*WidthOf(book, s, e.col), e.width) << e.col;
    }
    EXPECT_FALSE(WidthOf(book, other, 1));
    book.Finalize();  // idempotent
    // Still 21: a second pass must not add the extra character again.
    EXPECT_DOUBLE_EQ(*WidthOf(book, s, 1), 21);
}

}  // namespace
}  // namespace exporting
