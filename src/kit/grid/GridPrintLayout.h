#pragma once

#include <QMargins>
#include <QSize>

#include <vector>

// What the printable grid's pagination reads of the grid and the printer.
// Sizes of the grid are screen pixels; of the printer, device pixels.
struct GridPrintMetrics
{
    QSize screenDpi{96, 96};
    QSize printerDpi{600, 600};
    QSize paper;           // the printable area (HORZRES, VERTRES)
    QSize physicalOffset;  // from the paper's corner to the printable area
    // Print margins in twips (1/1440 inch), from the paper's edge.
    int leftMargin = 0;
    int rightMargin = 0;
    int topMargin = 0;
    int bottomMargin = 0;
    int gap = 1;         // lines of the print font between the margin and the headings
    int charHeight = 0;  // of the print font
    int fixedRowHeight = 0;    // all fixed rows together
    int fixedColumnWidth = 0;  // all fixed columns together
    std::vector<int> rowHeights;    // the rows below the fixed ones
    std::vector<int> columnWidths;  // the columns right of the fixed ones
    bool wysiwyg = true;
};

struct GridPrintLayout
{
    QSize offsetTwips;  // the physical offset in twips
    // The left and top margins once the offset is taken off (never below
    // 0); the owner's margins become these.
    int leftMargin = 0;
    int topMargin = 0;
    QMargins margins;  // in screen pixels (left, top, right, bottom)
    QSize paper;
    QSize logicalPage;
    int pageHeight = 0;  // room for the rows below the headings
    int pageWidth = 0;   // room for the columns right of the fixed ones
    int pagesDown = 1;
    int pagesAcross = 1;
    int pageCount = 1;
};

// Where a page (from 1) starts: its row page (from 1), its column page
// (from 0), and the first row and column printed on it, counted among the
// non-fixed ones.
struct GridPrintPageStart
{
    int rowPage = 1;
    int columnPage = 0;
    int firstRow = 0;
    int firstColumn = 0;
};

// a × b / c rounded half away from zero, in 64 bits.
int MulDiv(int a, int b, int c);

GridPrintLayout ComputeGridPrintLayout(const GridPrintMetrics& metrics);
GridPrintPageStart LocateGridPrintPage(const GridPrintMetrics& metrics, const GridPrintLayout& layout,
                                       int page);
