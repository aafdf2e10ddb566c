// Workbooks written by hand the way other producers write them
// (fixtures/make_xlsx_fixtures.py), and legacy BIFF8 workbooks written by
// xlwt (fixtures/make_xls_fixture.py), read to the cells written out here.
#include <variant>

#include "sheetioTestSupport.h"

namespace sheetio {
namespace {

using test::fixtureDir;

// Reads workbooks made by other programs and compares every sheet with cells written out by hand.
// A test opens a fixture with ReadWorkbook, checks the sheet count and names, then hands a sheet
// and its table to expectCells. Rows and columns count from 1. In the tables kind 1 goes with
// booleans and whole numbers within int32, 2 with other numbers and 7 with text, error literals
// and dates included.
struct Expected {
    std::uint32_t row;
    std::uint32_t col;
    int kind;
    std::variant<double, std::string> value;
};

void expectCells(const Sheet& sheet, const std::vector<Expected>& cells)
{
    // Comparing the count as well exposes a stored cell that the table lacks; the loop below looks
    // only at listed positions.
    EXPECT_EQ(sheet.cellCount(), cells.size()) << sheet.name();
    for (const Expected& e : cells) {
        SCOPED_TRACE(sheet.name() + " row " + std::to_string(e.row) + " col " + std::to_string(e.col));
        EXPECT_EQ(sheet.kindCode(e.row, e.col), e.kind);
        // The alternative held by the variant picks the read function, so kinds 1 and 2 are both
        // listed as doubles. The comparison is exact, without a tolerance.
        if (const double* d = std::get_if<double>(&e.value)) {
            EXPECT_EQ(sheet.readReal(e.row, e.col), *d);
        } else {
            EXPECT_EQ(sheet.readText(e.row, e.col), std::get<std::string>(e.value));
        }
    }
}

TEST(SheetioForeignXlsx, EveryCellTypeOfOtherProducers)
{
    const Workbook book = ReadWorkbook(fixtureDir() / "foreign" / "cell_types.xlsx");
    ASSERT_EQ(book.sheetCount(), 1u);
    const Sheet& s = book.sheet(1);
    EXPECT_EQ(s.name(), "Plan1");
    expectCells(s, {
        {1, 1, 7, std::string("simples")},
        {1, 2, 7, std::string("Área de Concentração")}, // rich runs, no phonetic text
        {1, 3, 7, std::string("linha\rfim")},           // _x000D_
        {1, 4, 7, std::string("café")},                 // &#233;
        {1, 5, 7, std::string("   ")},                  // blanks kept
        {2, 1, 7, std::string("em linha")},             // inline string
        {2, 2, 7, std::string("simplesx")},             // t="str" formula, cached text
        {2, 3, 2, 2.5},                                 // numeric formula, cached value
        {2, 4, 1, 1.0},                                 // booleans
        {2, 5, 1, 0.0},
        {2, 6, 7, std::string("#DIV/0!")},              // error literal
        {3, 1, 1, 10.0},                                // row and cells without r
        {3, 2, 2, -0.25},
        {3, 5, 2, 1e300},
        {3, 6, 1, 7.0},
        {5, 2, 7, std::string("2024-02-29T00:00:00")},  // t="d"
        {5, 3, 7, std::string("rico")},
    });
    // The bounds come from different cells: row 5 from the last two entries, column 6 from rows 2
    // and 3. Nothing is stored at row 5, column 6 itself. The parentheses keep the macro from
    // splitting the braces at their commas.
    EXPECT_EQ(s.usedRange(), (CellRange{1, 1, 5, 6}));
}

TEST(SheetioForeignXlsx, SheetsFoundThroughTheirRelationships)
{
    const Workbook book = ReadWorkbook(fixtureDir() / "foreign" / "absolute_target.xlsx");
    ASSERT_EQ(book.sheetCount(), 2u);
    EXPECT_EQ(book.sheet(1).name(), "Primeira");
    // Two opposite corners and a count of two: the fourteen positions between them must not be
    // stored.
    expectCells(book.sheet(1), {{1, 1, 1, 1.0}, {4, 4, 1, 4.0}});
    EXPECT_EQ(book.sheet(1).usedRange(), (CellRange{1, 1, 4, 4})); // not the wrong <dimension>
    EXPECT_EQ(book.sheet(2).name(), "Segunda");
    expectCells(book.sheet(2), {{2, 2, 1, 2.0}});

    const Workbook renamed = ReadWorkbook(fixtureDir() / "foreign" / "renamed_parts.xlsx");
    ASSERT_EQ(renamed.sheetCount(), 1u);
    EXPECT_EQ(renamed.sheet(1).name(), "Única");
    expectCells(renamed.sheet(1), {{1, 1, 2, 3.5}});
}

TEST(SheetioForeignXlsx, FarCellCostsOneCell)
{
    const Workbook book = ReadWorkbook(fixtureDir() / "foreign" / "far_cell.xlsx");
    const Sheet& s = book.sheet(1);
    EXPECT_EQ(s.cellCount(), 2u);
    // The range spans 1048576 x 16384, about 17 billion positions, while the count above stays at
    // two. Work or memory in proportion to the range would make this test unworkable.
    EXPECT_EQ(s.usedRange(), (CellRange{1, 1, 1048576, 16384}));
    EXPECT_EQ(s.readInt(1048576, 16384), 9);
}

TEST(SheetioLegacyXls, ThreeSheetsReadThroughFreexl)
{
    const Workbook book = ReadWorkbook(fixtureDir() / "legacy" / "three_sheets.xls");
    ASSERT_EQ(book.sheetCount(), 3u);
    EXPECT_EQ(book.sheet(1).name(), "Dados");
    EXPECT_EQ(book.sheet(2).name(), "Resumo Índices");
    EXPECT_EQ(book.sheet(3).name(), "Vazia");
    // Row 4 is left out and must add nothing to the count of seven. 120.0 is whole and so has kind
    // 1, while 350000.5 has kind 2.
    expectCells(book.sheet(1), {
        {1, 1, 7, std::string("Área")},
        {1, 2, 7, std::string("Preço")},
        {2, 1, 1, 120.0},
        {2, 2, 2, 350000.5},
        {3, 1, 1, -7.0},
        {3, 2, 2, 0.1},
        {5, 3, 7, std::string("São João")},
    });
    // 2147483647 is the largest int32, the last whole number that still has kind 1.
    expectCells(book.sheet(2), {{1, 1, 1, 2147483647.0}, {4, 4, 2, 1e300}});
    EXPECT_EQ(book.sheet(3).cellCount(), 0u);
    // A sheet without cells has no range at all, rather than a range of zero size.
    EXPECT_FALSE(book.sheet(3).usedRange().has_value());
}

} // namespace
} // namespace sheetio
