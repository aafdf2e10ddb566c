/*
 * Lays out the top-level rows of an item model as pages and paints them. Measure is the centre of
 * it: it takes the font from PageFont and the widths from ColumnWidths, and turns margins, page
 * texts and captions into a Geometry that PageCount, RowsOnPage and PaintPage read. Nothing is
 * cached, so each call measures again from the model, the options and the device. Counting and
 * painting therefore agree only while these and the paper size stay the same. Print hands the
 * pages to RunPrintJob as a job that paints through PaintPage.
 */
#include "kit/print/TablePrinter.h"

#include "kit/print/HeaderFooterText.h"
#include "kit/print/PrintJob.h"

#include <QAbstractItemModel>
#include <QBrush>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QIcon>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

constexpr double kMmPerInch = 25.4;
// Room around the text of a line, as a fraction of the font's height.
constexpr double kLineSpacing = 1.35;
// Measuring and painting both derive their padding from this, so a change here moves the two
// together.
constexpr double kCellPadding = 0.25;  // of the line height, each side

// A caption wraps at its spaces; one with a word wider than its room
// breaks inside words rather than being cut short.
int CaptionFlags(const QString& caption, double room, const QFontMetricsF& bold)
{
    // Measure and PaintPage both take their flags from here; the height reserved for a caption
    // matches what is drawn as long as they pass the same room and font.
    const QStringList words = caption.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // In a room of 50, words 30 and 45 wide wrap at the space between them, while a single word 70
    // wide makes the whole caption break anywhere. An empty caption has no words and counts as
    // fitting.
    const bool wordsFit = std::ranges::all_of(words, [&](const QString& w) { return bold.horizontalAdvance(w) <= room; });
    return Qt::AlignLeft | Qt::AlignVCenter | (wordsFit ? Qt::TextWordWrap : Qt::TextWrapAnywhere);
}

QDate DateOrToday(const QDate& date) { return date.isValid() ? date : QDate::currentDate(); }

// All three parts get the full rectangle and differ in alignment alone, so the centre part stays
// in the middle whatever the sides hold.
void DrawTextLine(QPainter& painter, const QRectF& rect, const HeaderFooterText::Line& line)
{
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, line.left);
    painter.drawText(rect, Qt::AlignHCenter | Qt::AlignVCenter, line.centre);
    painter.drawText(rect, Qt::AlignRight | Qt::AlignVCenter, line.right);
}

}  // namespace

void TablePrintOptions::TakeColumnsOf(const QHeaderView& header)
{
    columns.clear();
    widths.clear();
    // Walks the positions on screen, not the model's order, so columns the user has moved print
    // where they are seen. The two lists grow together: widths[i] belongs to columns[i].
    for (int visual = 0; visual < header.count(); ++visual) {
        const int column = header.logicalIndex(visual);
        if (header.isSectionHidden(column))
            continue;
        columns << column;
        widths << header.sectionSize(column);
    }
}

// The model is held by reference and must outlive the printer; the options are the printer's own
// copy.
TablePrinter::TablePrinter(const QAbstractItemModel& model, TablePrintOptions options)
    : m_model(model), m_options(std::move(options))
{
}

QList<int> TablePrinter::Columns() const
{
    if (!m_options.columns.isEmpty())
        return m_options.columns;
    QList<int> all;
    for (int c = 0; c < m_model.columnCount(); ++c)
        all << c;
    return all;
}

QList<double> TablePrinter::ColumnWidths(const QPaintDevice& device, const QFont& font, double total,
                                         double lineHeight, QFont* captionFont, double* fittingNeed) const
{
    // Each column gets at least what its widest cell and its caption need;
    // when the captions on one line leave the page too narrow, they wrap
    // and a column needs its caption's longest word only, in a smaller
    // font (down to 70 %) when that is what the page allows; on a page too
    // narrow even for that, the cells stay whole and the room left goes to
    // the captions short of their longest word, which then break inside
    // it. The room left over is shared by the relative widths. When the
    // cells need more than the page has, every column shrinks alike.
    const QList<int> columns = Columns();
    const QFontMetricsF metrics(font, &device);
    QFont bold = font;
    bold.setBold(true);
    const QFontMetricsF boldMetrics(bold, &device);
    const double pad = lineHeight * kCellPadding;
    // At a line height of 20 the padding is 5, the box is 20 - 2 * 5 = 10 wide and the gap after
    // it 5, so mark is 15. PaintPage draws with the same sizes.
    const double mark = lineHeight - 2 * pad + pad;  // a check box or an icon and its gap
    QList<double> cells;
    QList<double> icons;
    QStringList captions;
    QList<double> share;
    double shareSum = 0;
    for (int i = 0; i < columns.size(); ++i) {
        const int column = columns[i];
        const double icon = m_model.headerData(column, Qt::Horizontal, Qt::DecorationRole).isValid() ? mark : 0;
        // The caption's icon is the least a column holds, even when the model has no rows.
        double w = icon;
        // Measures the rows of the whole table, not those of one page, so the columns keep their
        // widths from page to page.
        for (int row = 0; row < RowCount(); ++row) {
            const QModelIndex index = m_model.index(row, column);
            double cell = 0;
            if (m_model.data(index, Qt::CheckStateRole).isValid())
                cell += mark;
            if (!qvariant_cast<QIcon>(m_model.data(index, Qt::DecorationRole)).isNull())
                cell += mark;
            const QString text = m_model.data(index, Qt::DisplayRole).toString();
            if (!text.isEmpty()) {
                // Bold is all that counts of the model's font, because PaintPage takes nothing
                // else from it.
                const bool isBold = qvariant_cast<QFont>(m_model.data(index, Qt::FontRole)).bold();
                cell += (isBold ? boldMetrics : metrics).horizontalAdvance(text);
            }
            w = std::max(w, cell);
        }
        cells << w + 2 * pad;
        icons << icon;
        captions << m_model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        // A column without a given width shares as 1, and a width of 0 or less is raised to 1, so
        // no column is left out of the sharing.
        const double s = i < m_options.widths.size() ? std::max(1, m_options.widths[i]) : 1.0;
        share << s;
        shareSum += s;
    }
    // What each column's caption needs in font, whole or by its longest word.
    auto captionNeeds = [&](const QFont& font, bool whole) {
        const QFontMetricsF fm(font, &device);
        QList<double> need;
        for (int i = 0; i < columns.size(); ++i) {
            double text = 0;
            if (whole)
                text = fm.horizontalAdvance(captions[i]);
            else
                for (const QString& part : captions[i].split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    text = std::max(text, fm.horizontalAdvance(part));
            need << icons[i] + text + 2 * pad;
        }
        return need;
    };
    auto needs = [&](const QList<double>& captionNeed) {
        QList<double> need;
        double sum = 0;
        for (int i = 0; i < columns.size(); ++i) {
            // The wider of cells and caption decides, so a long caption also widens a column of
            // short values.
            need << std::max(cells[i], captionNeed[i]);
            sum += need.back();
        }
        return std::pair{need, sum};
    };
    QFont chosen = bold;
    // First try: full-size bold captions on one line. When that fits, the loop below does not run
    // and chosen stays bold.
    auto [need, needSum] = needs(captionNeeds(bold, true));
    // Step 0 keeps the full size but lets the captions wrap; steps 1 to 6 take off 5 % each, down
    // to 70 %. The loop stops at the first size that fits, so chosen is the largest of them that
    // does.
    for (int step = 0; needSum > total && step <= 6; ++step) {
        chosen = bold;
        const double scale = 1.0 - 0.05 * step;
        // pointSizeF is -1 for a font set in pixels, which has to be scaled through its pixel size
        // instead.
        if (bold.pointSizeF() > 0)
            chosen.setPointSizeF(bold.pointSizeF() * scale);
        else
            chosen.setPixelSize(std::max(1, static_cast<int>(std::lround(bold.pixelSize() * scale))));
        std::tie(need, needSum) = needs(captionNeeds(chosen, false));
    }
    // Reported before the sharing below, which lowers the sum and would hide from PageFont how far
    // the page falls short.
    if (fittingNeed)
        *fittingNeed = needSum;
    if (needSum > total) {
        const QList<double> words = captionNeeds(chosen, false);
        double cellSum = 0, deficitSum = 0;
        for (int i = 0; i < columns.size(); ++i) {
            cellSum += cells[i];
            deficitSum += std::max(0.0, words[i] - cells[i]);
        }
        // With a total of 120, cells of 60 and 40 and words of 90 and 50, the captions lack 30 and
        // 10 and 20 is left, so the columns get 60 + 15 and 40 + 5. Cells that already overfill
        // the page leave 0, and no caption gets extra.
        const double left = std::max(0.0, total - cellSum);
        QList<double> shared;
        for (int i = 0; i < columns.size(); ++i)
            shared << cells[i] + (deficitSum > 0 ? std::max(0.0, words[i] - cells[i]) * left / deficitSum : 0.0);
        // No entry of shared is below its cells, so needs passes the list through and just sums it
        // again.
        std::tie(need, needSum) = needs(shared);
    }
    if (captionFont)
        *captionFont = chosen;
    QList<double> widths;
    for (int i = 0; i < columns.size(); ++i) {
        // A sum above total is scaled down to it. Otherwise the rest is shared out: needs of 60
        // and 40 on a total of 200 with shares 1 and 3 become 60 + 25 and 40 + 75.
        if (needSum >= total)
            widths << (needSum > 0 ? need[i] * total / needSum : 0);
        else
            widths << need[i] + (shareSum > 0 ? share[i] * (total - needSum) / shareSum : 0);
    }
    return widths;
}

QFont TablePrinter::PageFont(const QPaintDevice& device, const QSizeF& paperSize) const
{
    // Captions broke inside their words ("Dado s", "Efici ência") and cells
    // were cut where a grid's columns need more than the page's width even
    // with captions wrapped at their spaces: the whole page then shrinks
    // alike, header and footer with it, until the columns fit.
    const double dpiX = device.logicalDpiX();
    // Margins are in millimetres: at 254 dpi, 20 mm left and 15 mm right are 350 pixels, so a
    // paper 2100 wide leaves 1750.
    const double total = paperSize.width() - (m_options.marginsMm.left() + m_options.marginsMm.right()) * dpiX / kMmPerInch;
    QFont font = m_options.font;
    // Font sizes and the rounded-up line height do not scale exactly, so the need is measured
    // again after each reduction, six times at most. When the margins leave no width, the options'
    // font is kept.
    for (int attempt = 0; attempt < 6 && total > 0; ++attempt) {
        const double lineHeight = std::ceil(QFontMetricsF(font, &device).height() * kLineSpacing);
        double need = 0;
        // The widths are dropped; the call is made for need. When need is above total, the
        // captions have already been tried down to 70 %.
        ColumnWidths(device, font, total, lineHeight, nullptr, &need);
        if (need <= total)
            break;
        // Text and padding scale with the font; a hair less for rounding.
        const double scale = 0.98 * total / need;
        // A need of 1250 on a total of 1000 gives 0.98 * 0.8 = 0.784, so 10 points become 7.84.
        // Pixel sizes are rounded down, so that rounding does not undo part of the reduction.
        if (font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * scale);
        else
            font.setPixelSize(std::max(1, static_cast<int>(std::floor(font.pixelSize() * scale))));
    }
    return font;
}

double TablePrinter::CaptionRoom(int column, double width, double lineHeight) const
{
    // Must take off the same padding, icon and gap as PaintPage does. A width of 100 at a line
    // height of 20 leaves 90, or 90 - (10 + 5) = 75 beside an icon.
    const double pad = lineHeight * kCellPadding;
    const bool icon = m_model.headerData(column, Qt::Horizontal, Qt::DecorationRole).isValid();
    const double side = std::min(lineHeight - 2 * pad, width - 2 * pad);
    return std::max(0.0, width - 2 * pad - (icon ? side + pad : 0));
}

int TablePrinter::RowCount() const { return m_model.rowCount(); }

// The steps build on each other: the font gives the line height, the line height the space of the
// page texts, and the column widths the caption height. Only then is the room left for rows known.
TablePrinter::Geometry TablePrinter::Measure(const QPaintDevice& device,
                                             const QSizeF& paperSize) const
{
    Geometry g;
    const QFont font = PageFont(device, paperSize);
    const QFontMetricsF metrics(font, &device);
    g.lineHeight = std::ceil(metrics.height() * kLineSpacing);
    // With preview lines on, a row takes two lines whether or not it has a child, which keeps the
    // number of rows per page constant.
    g.rowHeight = m_options.previewLines ? 2 * g.lineHeight : g.lineHeight;

    const double dpiX = device.logicalDpiX();
    const double dpiY = device.logicalDpiY();
    g.left = m_options.marginsMm.left() * dpiX / kMmPerInch;
    g.right = paperSize.width() - m_options.marginsMm.right() * dpiX / kMmPerInch;
    g.top = m_options.marginsMm.top() * dpiY / kMmPerInch;
    g.bottom = paperSize.height() - m_options.marginsMm.bottom() * dpiY / kMmPerInch;

    const QDate date = DateOrToday(m_options.date);
    // Expanded as page 1 of 1 because just the number of lines is used here; PaintPageTexts
    // expands the formats again with the real page numbers.
    g.headerLines = static_cast<int>(
        HeaderFooterText::Expand(m_options.header, 1, 1, date, m_options.title).size());
    g.footerLines = static_cast<int>(
        HeaderFooterText::Expand(m_options.footer, 1, 1, date, m_options.title).size());
    // Half a line apart from the table.
    g.tableTop = g.top + (g.headerLines > 0 ? (g.headerLines + 0.5) * g.lineHeight : 0);
    // Captions wrapped in their columns make the captions' row taller.
    QFont bold;
    const QList<int> columns = Columns();
    // PaintPage asks for the widths with the same font, total and line height. If one side
    // changed, captions would wrap differently from the height reserved for them.
    const QList<double> widths = ColumnWidths(device, font, g.right - g.left, g.lineHeight, &bold);
    const QFontMetricsF boldMetrics(bold, &device);
    int captionLines = 1;
    for (int i = 0; i < columns.size(); ++i) {
        const QString caption = m_model.headerData(columns[i], Qt::Horizontal, Qt::DisplayRole).toString();
        const double room = CaptionRoom(columns[i], widths[i], g.lineHeight);
        if (caption.isEmpty() || room <= 0)
            continue;
        // A height of 1e6 is practically no limit, so the rectangle that comes back is as tall as
        // the wrapped caption needs.
        const QRectF wrapped =
            boldMetrics.boundingRect(QRectF(0, 0, room, 1e6), CaptionFlags(caption, room, boldMetrics), caption);
        captionLines = std::max(captionLines, static_cast<int>(std::lround(wrapped.height() / boldMetrics.lineSpacing())));
    }
    // lineHeight already holds the first line with its spacing, so a further line adds the bare
    // line spacing: with 20 and 15, three lines take 20 + 2 * 15 = 50.
    g.captionHeight = g.lineHeight + (captionLines - 1) * std::ceil(boldMetrics.lineSpacing());
    g.rowsTop = g.tableTop + g.captionHeight;
    g.rowsBottom = g.bottom - (g.footerLines > 0 ? (g.footerLines + 0.5) * g.lineHeight : 0);
    // The 1e-9 added below before rounding down keeps a room of exactly 20 rows from counting as
    // 19 when the division lands just under 20.
    const double room = g.rowsBottom - g.rowsTop;
    // Even a page too small for one row prints one row per page.
    g.rowsPerPage = std::max(1, static_cast<int>(std::floor(room / g.rowHeight + 1e-9)));
    return g;
}

int TablePrinter::PageCount(const QPaintDevice& device, const QSizeF& paperSize) const
{
    const Geometry g = Measure(device, paperSize);
    const int rows = RowCount();
    // Rounds up: 41 rows at 20 per page give 60 / 20 = 3 pages, 40 rows give 59 / 20 = 2. An empty
    // table still has one page, with its captions and page texts.
    return std::max(1, (rows + g.rowsPerPage - 1) / g.rowsPerPage);
}

int TablePrinter::PageCount(QPrinter& printer) const
{
    const QRectF paper = printer.pageLayout().fullRectPixels(printer.resolution());
    return PageCount(printer, paper.size());
}

std::pair<int, int> TablePrinter::RowsOnPage(const QPaintDevice& device, const QSizeF& paperSize,
                                             int page) const
{
    const Geometry g = Measure(device, paperSize);
    // With 41 rows at 20 per page, page 2 gives {40, 41}. A page past the end gives an empty range
    // at the row count, and a negative one counts as page 0.
    const int first = std::min(RowCount(), std::max(0, page) * g.rowsPerPage);
    return {first, std::min(RowCount(), first + g.rowsPerPage)};
}

void TablePrinter::PaintPage(QPainter& painter, const QSizeF& paperSize, int page) const
{
    // Pages must be counted on the device the painter draws on, since its resolution decides how
    // many rows fit.
    const QPaintDevice& device = *painter.device();
    const Geometry g = Measure(device, paperSize);
    const int pages = PageCount(device, paperSize);
    const double width = g.right - g.left;
    const double pad = g.lineHeight * kCellPadding;
    const QFont pageFont = PageFont(device, paperSize);

    painter.save();
    painter.setFont(pageFont);
    painter.setPen(Qt::black);
    // Pages count from 0 here and from 1 in the texts. A job's page count set beforehand replaces
    // the table's own.
    PaintPageTexts(painter, paperSize, page + 1, m_jobPages > 0 ? m_jobPages : pages);

    const QList<int> columns = Columns();
    QFont bold;
    const QList<double> widths = ColumnWidths(device, pageFont, width, g.lineHeight, &bold);

    // Captions.
    {
        painter.setFont(bold);
        painter.fillRect(QRectF(g.left, g.tableTop, width, g.captionHeight), QColor(230, 230, 230));
        double x = g.left;
        for (int i = 0; i < columns.size(); ++i) {
            const QRectF cell(x + pad, g.tableTop, widths[i] - 2 * pad, g.captionHeight);
            const QIcon icon =
                qvariant_cast<QIcon>(m_model.headerData(columns[i], Qt::Horizontal, Qt::DecorationRole));
            QRectF textRect = cell;
            if (!icon.isNull()) {
                // The icon keeps the size it has on a one-line caption and is centred over the
                // full height of the captions' row.
                const double side = std::min(g.lineHeight - 2 * pad, cell.width());
                const QRectF iconRect(cell.left(), cell.top() + (g.captionHeight - side) / 2, side, side);
                painter.drawPixmap(iconRect.toRect(), icon.pixmap(64, 64));
                textRect.setLeft(iconRect.right() + pad);
            }
            const QString caption =
                m_model.headerData(columns[i], Qt::Horizontal, Qt::DisplayRole).toString();
            const QFontMetricsF boldMetrics(bold, &device);
            // CaptionRoom works out this same text width for Measure, so the caption breaks into
            // the lines that were counted.
            painter.drawText(textRect, CaptionFlags(caption, textRect.width(), boldMetrics), caption);
            x += widths[i];
        }
        painter.setFont(pageFont);
        // A pen of width 0 is cosmetic: one device pixel wide at any resolution.
        painter.setPen(QPen(Qt::black, 0));
        painter.drawLine(QPointF(g.left, g.rowsTop), QPointF(g.right, g.rowsTop));
    }

    const auto [first, last] = RowsOnPage(device, paperSize, page);
    const QFontMetricsF metrics(pageFont, &device);
    double y = g.rowsTop;
    for (int row = first; row < last; ++row) {
        double x = g.left;
        for (int i = 0; i < columns.size(); ++i) {
            const QModelIndex index = m_model.index(row, columns[i]);
            // One line high even when a preview line follows, so the cells stay in the upper half
            // of the row.
            const QRectF cell(x + pad, y, widths[i] - 2 * pad, g.lineHeight);
            QRectF textRect = cell;
            const QVariant check = m_model.data(index, Qt::CheckStateRole);
            if (check.isValid()) {
                const double side = std::min(g.lineHeight - 2 * pad, cell.width());
                const QRectF box(cell.left(), cell.top() + (g.lineHeight - side) / 2, side, side);
                painter.setPen(QPen(Qt::black, 0));
                painter.drawRect(box);
                // A partially checked item keeps an empty box; only Checked gets the cross.
                if (check.toInt() == Qt::Checked) {
                    painter.drawLine(box.topLeft(), box.bottomRight());
                    painter.drawLine(box.bottomLeft(), box.topRight());
                }
                textRect.setLeft(box.right() + pad);
            }
            const QIcon icon = qvariant_cast<QIcon>(m_model.data(index, Qt::DecorationRole));
            if (!icon.isNull()) {
                // Measured against what the check box left of the cell, so the box, the icon and
                // the text stand side by side.
                const double side = std::min(g.lineHeight - 2 * pad, textRect.width());
                const QRectF iconRect(textRect.left(), cell.top() + (g.lineHeight - side) / 2, side, side);
                painter.drawPixmap(iconRect.toRect(), icon.pixmap(64, 64));
                textRect.setLeft(iconRect.right() + pad);
            }
            const QString text = m_model.data(index, Qt::DisplayRole).toString();
            if (!text.isEmpty() && textRect.width() > 0) {
                const QVariant font = m_model.data(index, Qt::FontRole);
                QFont cellFont = pageFont;
                // Family and size stay those of the page, because ColumnWidths measured the text
                // that way; another size would no longer match the column.
                if (font.isValid())
                    cellFont.setBold(qvariant_cast<QFont>(font).bold());
                painter.setFont(cellFont);
                const QVariant brush = m_model.data(index, Qt::ForegroundRole);
                painter.setPen(brush.isValid() ? qvariant_cast<QBrush>(brush).color() : QColor(Qt::black));
                const QVariant align = m_model.data(index, Qt::TextAlignmentRole);
                // The model's vertical alignment is masked out, since the text is always centred
                // in its line.
                const Qt::Alignment a = align.isValid()
                                            ? Qt::Alignment(align.toInt()) & Qt::AlignHorizontal_Mask
                                            : Qt::Alignment(Qt::AlignLeft);
                // Shortening matters where the columns had to shrink below their cells' need;
                // otherwise the text fits whole.
                painter.drawText(textRect, a | Qt::AlignVCenter,
                                 QFontMetricsF(cellFont, &device)
                                     .elidedText(text, Qt::ElideRight, textRect.width()));
                // The next cell and the preview line count on the page font, so a bold cell must
                // not leave its own behind.
                painter.setFont(pageFont);
                painter.setPen(Qt::black);
            }
            x += widths[i];
        }
        y += g.lineHeight;
        if (m_options.previewLines) {
            // Children hang on the row's column 0, whichever columns are printed.
            const QModelIndex parent = m_model.index(row, 0);
            const QString preview = m_model.rowCount(parent) > 0
                                        ? m_model.data(m_model.index(0, 0, parent)).toString()
                                        : QString();
            if (!preview.isEmpty()) {
                // Four paddings of a quarter line each indent the preview by one line height, and
                // the width shrinks by as much to end at the right margin.
                const QRectF line(g.left + 4 * pad, y, width - 4 * pad, g.lineHeight);
                painter.setPen(QColor(0, 0, 128));
                painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                                 metrics.elidedText(preview, Qt::ElideRight, line.width()));
                painter.setPen(Qt::black);
            }
            // Moves on without a preview too, because Measure counted two lines for the row.
            y += g.lineHeight;
        }
    }
    painter.restore();
}

QMarginsF TablePrinter::PaintPageTexts(QPainter& painter, const QSizeF& paperSize, int page,
                                       int pages) const
{
    // Saves and restores the painter by itself, so it can also be called for pages of a job that
    // hold no table rows.
    const QPaintDevice& device = *painter.device();
    const Geometry g = Measure(device, paperSize);
    const QDate date = DateOrToday(m_options.date);
    const double width = g.right - g.left;
    painter.save();
    painter.setFont(PageFont(device, paperSize));
    painter.setPen(Qt::black);
    const auto header = HeaderFooterText::Expand(m_options.header, page, pages, date, m_options.title);
    for (std::size_t i = 0; i < header.size(); ++i)
        DrawTextLine(painter, QRectF(g.left, g.top + double(i) * g.lineHeight, width, g.lineHeight),
                     header[i]);
    const auto footer = HeaderFooterText::Expand(m_options.footer, page, pages, date, m_options.title);
    // Counted up from the bottom margin, so the last footer line ends exactly on it.
    const double footerTop = g.bottom - double(footer.size()) * g.lineHeight;
    for (std::size_t i = 0; i < footer.size(); ++i)
        DrawTextLine(painter,
                     QRectF(g.left, footerTop + double(i) * g.lineHeight, width, g.lineHeight),
                     footer[i]);
    painter.restore();
    // The heights cover the text lines alone, without the half line that Measure keeps between
    // them and the table.
    return QMarginsF(0, double(header.size()) * g.lineHeight, 0, double(footer.size()) * g.lineHeight);
}

bool TablePrinter::Print(QPrinter& printer) const
{
    // A job of the table's pages alone.
    class TableJob : public PrintJob
    {
    public:
        TableJob(const TablePrinter& table, QPrinter& printer)
            : m_table(table),
              m_paper(printer.pageLayout().fullRectPixels(printer.resolution()).size()),
              m_pages(table.PageCount(printer, m_paper))
        {
        }
        int PageCount() const override { return m_pages; }
        void PrintPage(QPainter& painter, int page) override { m_table.PaintPage(painter, m_paper, page); }

    private:
        const TablePrinter& m_table;
        // Must stay declared before m_pages, whose initializer already uses it; members are
        // initialized in the order of declaration.
        QSizeF m_paper;
        int m_pages;
    };
    // The job refers to this printer object and fixes paper and page count now, so the model and
    // the paper must not change while it runs.
    TableJob job(*this, printer);
    return RunPrintJob(job, printer);
}
