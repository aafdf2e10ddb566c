// The current-style rule: a style made current serves every later cell, on
// any sheet, and a merge gives it to the cells of its block never written.
#include <gtest/gtest.h>

#include <cmath>

#include "export/ReportWorkbook.h"

namespace exporting {
namespace {

// Sets only size and bold and leaves the other fields at their defaults, so two calls with the
// same arguments give equal styles and a test can compare whole looks instead of handles.
sheetio::Style Look(double size, bool bold = false)
{
    sheetio::Style style;
    style.fontSize = size;
    style.bold = bold;
    return style;
}

// Follows the cell's style index into the workbook's style table. It returns a reference, so a
// cell that does not exist has to throw, which GoogleTest reports as a failure of the running
// test.
const sheetio::Style& StyleAt(const ReportWorkbook& book, std::size_t sheet, std::uint32_t row,
                              std::uint32_t col)
{
    const sheetio::Cell* cell = book.Workbook().sheet(sheet).find(row, col);
    if (!cell)
        throw std::runtime_error("no cell");
    return book.Workbook().style(cell->style);
}

// The style a merged block gives its cells never written.
const sheetio::Style& MergeStyleAt(const ReportWorkbook& book, std::size_t sheet, std::uint32_t row,
                                   std::uint32_t col)
{
    // Both ends of a range count as inside. The first hit is enough because overlapping merges are
    // refused.
    for (const sheetio::MergeRange& m : book.Workbook().sheet(sheet).merges()) {
        if (row >= m.range.firstRow && row <= m.range.lastRow && col >= m.range.firstCol &&
            col <= m.range.lastCol) {
            return book.Workbook().style(m.style);
        }
    }
    throw std::runtime_error("not merged");
}

TEST(CurrentStyle, ServesEveryLaterCellOnEverySheet)
{
    ReportWorkbook book;
    const auto first = book.AddWorksheet("Resumo");
    const auto second = book.AddWorksheet("Dados");
    // Written while no style has been applied yet, so this cell must keep the default look even
    // after the later ApplyStyle.
    book.SetCellText(first, 1, 1, "antes");
    const auto a = book.NewStyle(Look(12));
    book.ApplyStyle(a);
    book.SetCellText(first, 2, 1, "um");
    // No second ApplyStyle for the other sheet: the current style belongs to the workbook, not to
    // a sheet.
    book.SetCellNumber(second, 2, 1, 1.5);

    EXPECT_EQ(StyleAt(book, first, 1, 1), sheetio::Style{});  // before the first ApplyStyle
    EXPECT_EQ(StyleAt(book, first, 2, 1), Look(12));
    EXPECT_EQ(StyleAt(book, second, 2, 1), Look(12));
}

TEST(CurrentStyle, EqualLooksGetTheirOwnHandlesAndShareOneStyle)
{
    ReportWorkbook book;
    const auto a = book.NewStyle(Look(12));
    const auto b = book.NewStyle(Look(12));
    EXPECT_NE(a, b);
    // The handles differ but both lead to the same stored style, so a handle must not be taken for
    // an index into the workbook's styles.
    EXPECT_EQ(book.Workbook().styleCount(), 2u);  // the default and the one look
    // b is the last handle given out, so the next number names no style and must be refused.
    EXPECT_THROW(book.ApplyStyle(b + 1), sheetio::Error);
}

TEST(CurrentStyle, MergedBlockTakesTheStyleCurrentAtTheMerge)
{
    ReportWorkbook book;
    const auto s = book.AddWorksheet("Resumo");
    const auto b = book.NewStyle(Look(13));
    const auto t = book.NewStyle(Look(14, true));
    book.ApplyStyle(b);
    // The block A1:G1 is merged under size 13. The first cell is written afterwards under size 14
    // bold, so the two looks show which moment counts for which cell.
    book.MergeCells(s, 1, 1, 1, 7);
    book.ApplyStyle(t);
    book.SetCellText(s, 1, 1, "Título");

    EXPECT_EQ(StyleAt(book, s, 1, 1), Look(14, true));
    for (std::uint32_t c = 2; c <= 7; ++c) {
        // The merge creates no cells for columns 2 to 7; their look is held by the merge range
        // alone.
        EXPECT_EQ(book.Workbook().sheet(s).find(1, c), nullptr) << c;
        EXPECT_EQ(MergeStyleAt(book, s, 1, c), Look(13)) << c;
    }
}

TEST(CurrentStyle, CellsWrittenBeforeAMergeKeepValueAndStyle)
{
    ReportWorkbook book;
    const auto s = book.AddWorksheet("Resumo");
    const auto l = book.NewStyle(Look(9));
    const auto r = book.NewStyle(Look(10));
    const auto m = book.NewStyle(Look(16));
    book.ApplyStyle(l);
    book.SetCellText(s, 15, 2, "esquerda");
    book.ApplyStyle(r);
    book.SetCellNumber(s, 15, 3, 2.5);
    // A third size is current at the merge, so a merge that restyled the written cells would show
    // as 16 instead of 9 and 10.
    book.ApplyStyle(m);
    book.MergeCells(s, 15, 2, 15, 3);

    EXPECT_EQ(StyleAt(book, s, 15, 2), Look(9));
    EXPECT_EQ(StyleAt(book, s, 15, 3), Look(10));
    EXPECT_EQ(book.Workbook().sheet(s).readText(15, 2), "esquerda");
    EXPECT_DOUBLE_EQ(book.Workbook().sheet(s).readReal(15, 3), 2.5);
}

TEST(CurrentStyle, OverlappingOrSingleCellMergeIsRefused)
{
    ReportWorkbook book;
    const auto s = book.AddWorksheet("Resumo");
    book.MergeCells(s, 1, 1, 1, 7);
    // In order: a block sharing only G1 with the first merge, a single cell inside it, a single
    // cell clear of it, and a block lying wholly within it.
    const struct {
        std::uint32_t r1, c1, r2, c2;
    } refused[] = {{1, 7, 2, 8}, {1, 1, 1, 1}, {2, 3, 2, 3}, {1, 3, 1, 4}};
    for (const auto& m : refused) {
        try {
            book.MergeCells(s, m.r1, m.c1, m.r2, m.c2);
            // Reached only if the merge was accepted. It does not stop the loop, so the remaining
            // cases still run.
            ADD_FAILURE() << m.r1 << "," << m.c1 << ":" << m.r2 << "," << m.c2;
        } catch (const sheetio::Error& e) {
            EXPECT_EQ(e.kind(), sheetio::Error::Kind::InvalidArgument);
        }
    }
    // A refused merge must leave no trace, so only A1:G1 remains.
    EXPECT_EQ(book.Workbook().sheet(s).merges().size(), 1u);
}

TEST(CurrentStyle, EmptyTextKeepsABlankCellWithTheBorderedStyle)
{
    ReportWorkbook book;
    const auto s = book.AddWorksheet("Grau");
    sheetio::Style framed;
    framed.top = framed.bottom = framed.left = framed.right = sheetio::Border{true, 0x4F81BD};
    framed.fill = 0xF2F2F2;
    book.ApplyStyle(book.NewStyle(framed));
    book.SetCellText(s, 4, 2, "");

    const sheetio::Cell* cell = book.Workbook().sheet(s).find(4, 2);
    ASSERT_NE(cell, nullptr);
    // Empty text still makes a cell, of type Empty, because the border and fill need one to hang
    // on.
    EXPECT_EQ(cell->type, sheetio::Cell::Type::Empty);
    EXPECT_EQ(book.Workbook().style(cell->style), framed);
}

TEST(NonFiniteNumbers, BecomeNotAvailableFormulasWithoutResult)
{
    ReportWorkbook book;
    const auto s = book.AddWorksheet("Resumo");
    const double values[] = {std::nan(""), HUGE_VAL, -HUGE_VAL};
    for (std::uint32_t i = 0; i < 3; ++i)
        book.SetCellNumber(s, 1, i + 1, values[i]);
    for (std::uint32_t c = 1; c <= 3; ++c) {
        const sheetio::Cell* cell = book.Workbook().sheet(s).find(1, c);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->type, sheetio::Cell::Type::Formula) << c;
        EXPECT_EQ(cell->formula, "=NA()") << c;
        // The formula is kept without a cached result, so no NaN or infinity is stored as a
        // number.
        EXPECT_EQ(cell->cached, sheetio::Cell::Type::Empty) << c;
    }
}

}  // namespace
}  // namespace exporting
