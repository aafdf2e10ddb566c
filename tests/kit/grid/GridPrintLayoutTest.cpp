/*
 * Checks how a printed grid is divided into pages, from plain numbers and without a printer.
 * Common builds the metrics, ComputeGridPrintLayout turns them into margins, page size and page
 * counts, and LocateGridPrintPage takes both the metrics and that layout to find where a page
 * starts. The cases share no state, and their expected values can be worked out by hand from the
 * metrics.
 */
#include "kit/grid/GridPrintLayout.h"

#include <gtest/gtest.h>

namespace {

// The common case worked by hand: screen 96 dpi, printer 600 dpi, a page of
// 4960 × 7016 device pixels 100 pixels (240 twips) from the paper's corner,
// 1440-twip margins, one fixed row of 20 and one fixed column of 40 pixels,
// gap 1, characters 16 high.
GridPrintMetrics Common(int rows, int rowHeight, int columns, int columnWidth, bool wysiwyg)
{
    GridPrintMetrics m;
    m.screenDpi = {96, 96};
    m.printerDpi = {600, 600};
    m.paper = {4960, 7016};
    m.physicalOffset = {100, 100};
    m.leftMargin = m.rightMargin = m.topMargin = m.bottomMargin = 1440;
    m.gap = 1;
    m.charHeight = 16;
    m.fixedRowHeight = 20;
    m.fixedColumnWidth = 40;
    m.rowHeights.assign(static_cast<std::size_t>(rows), rowHeight);
    m.columnWidths.assign(static_cast<std::size_t>(columns), columnWidth);
    m.wysiwyg = wysiwyg;
    return m;
}

TEST(GridPrintLayout, MarginsLoseThePrintersOffset)
{
    const GridPrintLayout l = ComputeGridPrintLayout(Common(100, 20, 10, 80, true));
    EXPECT_EQ(l.offsetTwips, QSize(240, 240));
    // 1440 − 240 twips leaves 1200, which is 80 pixels at 96 dpi; right and bottom keep the full
    // 1440, hence 96.
    EXPECT_EQ(l.margins, QMargins(80, 80, 96, 96));
    EXPECT_EQ(l.leftMargin, 1200);
    EXPECT_EQ(l.topMargin, 1200);

    GridPrintMetrics narrow = Common(100, 20, 10, 80, true);
    // 100 twips is less than the printer's offset of 240, so the margin stops at 0 instead of
    // becoming −140.
    narrow.leftMargin = 100;
    const GridPrintLayout n = ComputeGridPrintLayout(narrow);
    EXPECT_EQ(n.leftMargin, 0);
    EXPECT_EQ(n.margins.left(), 0);
}

TEST(GridPrintLayout, WysiwygPagesDownAndAcross)
{
    const GridPrintMetrics m = Common(100, 20, 10, 80, true);
    const GridPrintLayout l = ComputeGridPrintLayout(m);
    // 4960 × 96 / 600 = 793.6 and 7016 × 96 / 600 = 1122.56, both cut down and not rounded.
    EXPECT_EQ(l.logicalPage, QSize(793, 1122));
    EXPECT_EQ(l.pageHeight, 910);
    EXPECT_EQ(l.pageWidth, 577);  // 793 less the fixed column (40) and the margins (80 + 96)
    // 45 whole rows of 20 fit into 910, so 100 rows need 3 pages; 7 columns of 80 fit into 577, so
    // 10 columns need 2.
    EXPECT_EQ(l.pagesDown, 3);
    EXPECT_EQ(l.pagesAcross, 2);
    EXPECT_EQ(l.pageCount, 6);

    struct PageCase { int page, rowPage, columnPage, firstRow, firstColumn; };
    // Pages go across before down. Page 4 is row page (4 − 1) / 2 + 1 = 2 and column page (4 − 1)
    // % 2 = 1: row pages count from 1, column pages from 0.
    const PageCase pages[] = {
        {1, 1, 0, 0, 0}, {2, 1, 1, 0, 7}, {3, 2, 0, 45, 0}, {4, 2, 1, 45, 7}, {6, 3, 1, 90, 7},
    };
    for (const PageCase& p : pages) {
        const GridPrintPageStart s = LocateGridPrintPage(m, l, p.page);
        EXPECT_EQ(s.rowPage, p.rowPage) << p.page;
        EXPECT_EQ(s.columnPage, p.columnPage) << p.page;
        EXPECT_EQ(s.firstRow, p.firstRow) << p.page;
        EXPECT_EQ(s.firstColumn, p.firstColumn) << p.page;
    }
}

TEST(GridPrintLayout, WithoutWysiwygThePageFollowsTheGridsWidth)
{
    const GridPrintLayout l = ComputeGridPrintLayout(Common(100, 20, 10, 80, false));
    // The fixed column's 40 plus ten columns of 80. The page is made as wide as the whole grid, so
    // one page across is enough.
    EXPECT_EQ(l.logicalPage.width(), 840 + 192);
    EXPECT_EQ(l.logicalPage.height(), 1460);  // MulDiv(1032, 7016, 4960)
    EXPECT_EQ(l.pageHeight, 1248);
    EXPECT_EQ(l.pagesDown, 2);  // 62 rows a page
    EXPECT_EQ(l.pagesAcross, 1);
    EXPECT_EQ(l.pageCount, 2);
}

TEST(GridPrintLayout, EdgeCases)
{
    GridPrintMetrics tall = Common(0, 20, 1, 80, true);
    // The row of 1000 is higher than a page's 910, yet it takes one page to itself and the paging
    // goes on to the last row.
    tall.rowHeights = {20, 1000, 20};
    EXPECT_EQ(ComputeGridPrintLayout(tall).pageCount, 3);
    EXPECT_EQ(ComputeGridPrintLayout(Common(10, 20, 10, 80, true)).pageCount, 2);
    EXPECT_EQ(ComputeGridPrintLayout(Common(10, 20, 3, 80, true)).pageCount, 1);
    // An empty grid still counts as one page.
    EXPECT_EQ(ComputeGridPrintLayout(Common(0, 20, 0, 80, true)).pageCount, 1);
}

TEST(GridPrintLayout, MulDivRoundsHalfAwayFromZero)
{
    EXPECT_EQ(MulDiv(1032, 7016, 4960), 1460);
    EXPECT_EQ(MulDiv(100, 1440, 600), 240);
    EXPECT_EQ(MulDiv(3, 1, 2), 2);
    EXPECT_EQ(MulDiv(-3, 1, 2), -2);
    EXPECT_EQ(MulDiv(5, 1, 4), 1);
    EXPECT_EQ(MulDiv(1 << 30, 4, 8), 1 << 29);  // no overflow in between
}

}  // namespace
