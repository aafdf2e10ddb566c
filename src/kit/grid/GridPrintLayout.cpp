/*
 * Works out how a grid is split over printed pages and where each page starts.
 * ComputeGridPrintLayout turns printer and screen measurements into a page in screen pixels and
 * counts the pages across and down; LocateGridPrintPage then takes the same metrics and that
 * layout and finds the first row and column of a page. Margins and printer offset are in twips
 * until they are scaled to screen pixels. The row loop there must break pages exactly as
 * CountPages does, or the page count and the page starts drift apart.
 */
#include "kit/grid/GridPrintLayout.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace {

constexpr int kTwipsPerInch = 1440;

// Pages for a run of sizes: a new page whenever the running sum passes the
// room, starting that page's sum with the size that did not fit.
int CountPages(const std::vector<int>& sizes, int room)
{
    // An empty run still takes one page. Sizes 40, 40, 40 in a room of 100 reach 120 at the third,
    // which opens page 2 with a sum of 40.
    int pages = 1;
    long long sum = 0;
    for (int size : sizes) {
        sum += size;
        if (sum > room) {
            ++pages;
            sum = size;
        }
    }
    return pages;
}

}  // namespace

int MulDiv(int a, int b, int c)
{
    // A zero divisor gives -1 instead of a division by zero.
    if (c == 0)
        return -1;
    // The product is formed in 64 bits, as two ints can overflow 32. Adding half the divisor to
    // the magnitude rounds halves away from zero: 7 * 1 / 2 gives 4, and -7 * 1 / 2 gives -4.
    const std::int64_t product = std::int64_t(a) * b;
    const std::int64_t half = std::abs(std::int64_t(c)) / 2;
    const bool negative = (product < 0) != (c < 0);
    const std::int64_t magnitude = (std::abs(product) + half) / std::abs(std::int64_t(c));
    return static_cast<int>(negative ? -magnitude : magnitude);
}

GridPrintLayout ComputeGridPrintLayout(const GridPrintMetrics& m)
{
    GridPrintLayout layout;
    const int printerX = std::max(1, m.printerDpi.width());
    const int printerY = std::max(1, m.printerDpi.height());
    // An offset of 150 dots at 600 dpi becomes 360 twips, which leaves 360 of a 720 twip left
    // margin, or 24 pixels on a 96 dpi screen.
    layout.offsetTwips = QSize(MulDiv(m.physicalOffset.width(), kTwipsPerInch, printerX),
                               MulDiv(m.physicalOffset.height(), kTwipsPerInch, printerY));
    // A margin inside the unprintable border would put the page outside
    // what the printer can print.
    layout.leftMargin = std::max(0, m.leftMargin - layout.offsetTwips.width());
    layout.topMargin = std::max(0, m.topMargin - layout.offsetTwips.height());
    const int screenX = m.screenDpi.width();
    const int screenY = m.screenDpi.height();
    layout.margins = QMargins(layout.leftMargin * screenX / kTwipsPerInch,
                              layout.topMargin * screenY / kTwipsPerInch,
                              m.rightMargin * screenX / kTwipsPerInch,
                              m.bottomMargin * screenY / kTwipsPerInch);
    layout.paper = m.paper;

    if (m.wysiwyg) {
        // The paper keeps its real size at screen resolution: 4960 dots at 600 dpi become 793
        // pixels at 96 dpi, the fraction dropped.
        layout.logicalPage = QSize(screenX * m.paper.width() / printerX,
                                   screenY * m.paper.height() / printerY);
    } else {
        // Otherwise the page is made as wide as the whole grid plus margins, so the columns fit on
        // one page across, and its height follows from the paper's proportions: 1000 wide on 5000
        // by 7000 paper gives 1400.
        const int virtualWidth =
            m.fixedColumnWidth + std::accumulate(m.columnWidths.begin(), m.columnWidths.end(), 0);
        const int width = virtualWidth + (layout.leftMargin + m.rightMargin + layout.offsetTwips.width())
                                             * screenX / kTwipsPerInch;
        layout.logicalPage = QSize(width, MulDiv(width, m.paper.height(), std::max(1, m.paper.width())));
    }

    layout.pageHeight = layout.logicalPage.height() - m.fixedRowHeight - m.gap * m.charHeight
                        - (layout.margins.top() + layout.margins.bottom());
    layout.pagesDown = CountPages(m.rowHeights, layout.pageHeight);
    layout.pageWidth = layout.logicalPage.width() - m.fixedColumnWidth
                       - (layout.margins.left() + layout.margins.right());
    layout.pagesAcross = m.wysiwyg ? CountPages(m.columnWidths, layout.pageWidth) : 1;
    layout.pageCount = layout.pagesDown * layout.pagesAcross;
    return layout;
}

GridPrintPageStart LocateGridPrintPage(const GridPrintMetrics& m, const GridPrintLayout& layout,
                                       int page)
{
    GridPrintPageStart start;
    const int across = std::max(1, layout.pagesAcross);
    // Pages run across before they run down. With 3 across, page 4 is row page 2, column page 0,
    // and page 6 is row page 2, column page 2; row pages count from 1, column pages from 0.
    const int remainder = page % across;
    start.rowPage = page / across + (remainder ? 1 : 0);
    start.columnPage = (remainder ? remainder : across) - 1;

    const int rows = static_cast<int>(m.rowHeights.size());
    if (start.rowPage > 1) {
        int pageNo = 1;
        long long sum = 0;
        // The last row stands in when the loop never reaches the wanted row page.
        start.firstRow = std::max(0, rows - 1);
        for (int row = 0; row < rows; ++row) {
            sum += m.rowHeights[static_cast<std::size_t>(row)];
            if (sum > layout.pageHeight) {
                ++pageNo;
                sum = m.rowHeights[static_cast<std::size_t>(row)];
                if (pageNo == start.rowPage) {
                    start.firstRow = row;
                    break;
                }
            }
        }
    }

    const int columns = static_cast<int>(m.columnWidths.size());
    int column = 0;
    // Each step passes over one page of columns: widths 60, 30, 50 in a room of 100 stop before
    // the third, so column page 1 starts at column 2.
    for (int step = 0; step < start.columnPage && column < columns; ++step) {
        long long sum = 0;
        int next = column;
        while (next < columns) {
            sum += m.columnWidths[static_cast<std::size_t>(next)];
            if (sum > layout.pageWidth)
                break;
            ++next;
        }
        // A column wider than the page still moves on.
        column = next == column ? column + 1 : next;
    }
    // The steps can run past the last column, so the result is held to an existing one, or to 0
    // when there are none.
    start.firstColumn = std::min(column, std::max(0, columns - 1));
    return start;
}
