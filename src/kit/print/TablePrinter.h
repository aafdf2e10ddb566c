#pragma once

#include <QDate>
#include <QFont>
#include <QList>
#include <QMarginsF>
#include <QSizeF>
#include <QString>

class QAbstractItemModel;
class QHeaderView;
class QPaintDevice;
class QPainter;
class QPrinter;

// What and how a table is printed.
struct TablePrintOptions
{
    QMarginsF marginsMm{20, 10, 15, 10};  // left, top, right, bottom, from the paper's edge
    QString header;                       // page header format (HeaderFooterText)
    QString footer;                       // page footer format
    QString title;                        // "&w"
    QDate date;                           // "&d"; invalid: today
    QList<int> columns;                   // model columns in print order; empty: all
    QList<int> widths;                    // relative widths of those columns; empty: equal
    bool previewLines = false;            // each row's first child (its column 0) below it
    QFont font;

    // The columns a view shows, in display order, at their shown widths.
    void TakeColumnsOf(const QHeaderView& header);
};

// Prints the top-level rows of any item model as a paged table: the page
// header lines at the top of each page, then the column captions, then as
// many rows as fit, the page footer lines at the bottom. Cells show the
// display text with the model's alignment, font and colour, icons and check
// marks. A row and its preview line stay on one page. Columns are as wide
// as their widest cell and caption, the room left over shared by the
// relative widths; when the captions do not fit on one line they wrap at
// their spaces, each column as wide as its longest word at least (in a
// smaller font when the page is narrow).
class TablePrinter
{
public:
    TablePrinter(const QAbstractItemModel& model, TablePrintOptions options);

    // Pages for a paper of paperSize device pixels on device (whose
    // resolution converts the margins and measures the text).
    int PageCount(const QPaintDevice& device, const QSizeF& paperSize) const;
    // Pages for the printer's paper as set now.
    int PageCount(QPrinter& printer) const;

    // Paints page (from 0) with the painter's origin at the paper's corner.
    void PaintPage(QPainter& painter, const QSizeF& paperSize, int page) const;

    // When the table is the first part of a longer job: the pages of the
    // whole job, which "&P" shows (0: the table's own).
    void SetJobPageCount(int pages) { m_jobPages = pages; }
    // Paints the page header and footer lines of any page of the job (page
    // from 1) inside the margins; returns the heights they took at the top
    // and at the bottom.
    QMarginsF PaintPageTexts(QPainter& painter, const QSizeF& paperSize, int page, int pages) const;

    // Prints every page (the printer is switched to full-page coordinates).
    // False when the printer could not be opened.
    bool Print(QPrinter& printer) const;

    // Model rows printed on page, first and one past the last.
    std::pair<int, int> RowsOnPage(const QPaintDevice& device, const QSizeF& paperSize,
                                   int page) const;

private:
    struct Geometry
    {
        double lineHeight = 0;
        double rowHeight = 0;  // a row with its preview line
        double left = 0, right = 0, top = 0, bottom = 0;  // the area inside the margins
        double tableTop = 0;      // captions' top
        double captionHeight = 0; // the captions' row, as many lines as the longest wraps to
        double rowsTop = 0;       // first row's top
        double rowsBottom = 0;    // no row ends below this
        int rowsPerPage = 1;
        int headerLines = 0;
        int footerLines = 0;
    };

    Geometry Measure(const QPaintDevice& device, const QSizeF& paperSize) const;
    QList<int> Columns() const;
    // The font the page is printed in: the options' font, or, where the
    // cells and the captions' longest words (in the smallest caption font)
    // together are wider than the page, a smaller one in which they fit.
    QFont PageFont(const QPaintDevice& device, const QSizeF& paperSize) const;
    // Of cells in font. captionFont, when given, receives the captions'
    // font: bold, smaller on a page too narrow for their words otherwise;
    // fittingNeed, the width the cells and the captions' longest words in
    // the smallest caption font need together.
    QList<double> ColumnWidths(const QPaintDevice& device, const QFont& font, double total, double lineHeight,
                               QFont* captionFont = nullptr, double* fittingNeed = nullptr) const;
    // The room a caption's text has in a column of the given width.
    double CaptionRoom(int column, double width, double lineHeight) const;
    int RowCount() const;

    const QAbstractItemModel& m_model;
    TablePrintOptions m_options;
    int m_jobPages = 0;
};
