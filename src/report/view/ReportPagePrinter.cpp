/*
 * Lays a copy of the report's text out at the printer's resolution, then paints it through a
 * page-high window that moves down the layout. The constructor fixes the order: line height before
 * the body rectangle, the body before the page size, and the split into sections last. While the
 * report keeps to one paper m_pieces stays empty and m_layout is what prints; otherwise m_pieces
 * holds the sections in text order. PageCount and PieceOf walk them alike, so a printed page
 * number finds its section. Print changes the printer's paper between pages, and DrawPage paints
 * the text first and then the two bands.
 */
#include "report/view/ReportPagePrinter.h"

#include "report/view/ParagraphBoxes.h"

#include "report/rtfdoc/FormatProperties.h"

#include "kit/print/HeaderFooterText.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

#include <algorithm>
#include <utility>

namespace {

// The most characters the copies of a report's sections on other paper may
// hold together.
constexpr double kMaxCopiedCharacters = 16e6;

// Resolving the font against the device turns its points into that device's pixels. Measuring and
// drawing both come through here, so m_lineHeight fits the lines DrawBand draws.
QFont BandFont(QPaintDevice* device)
{
    QFont font(QString::fromLatin1(ReportPagePrinter::kFontFamily));
    font.setPointSizeF(ReportPagePrinter::kFontPoints);
    return QFont(font, device);
}

// Only the number of lines is wanted, so page 1 of 1 and today's date serve as well as the real
// values.
int LineCount(const QString& format, const QString& title)
{
    return static_cast<int>(HeaderFooterText::Expand(format, 1, 1, QDate::currentDate(), title).size());
}

} // namespace

ReportPagePrinter::ReportPagePrinter(const QTextDocument& document, const rtf::PageSetup& page,
                                     const QString& title, QPrinter& printer)
    : ReportPagePrinter(std::unique_ptr<QTextDocument>(document.clone()), page, title, printer)
{
}

ReportPagePrinter::ReportPagePrinter(std::unique_ptr<QTextDocument> copy, const rtf::PageSetup& page,
                                     const QString& title, QPrinter& printer)
    : m_layout(std::move(copy))
    , m_page(page)
    , m_title(title)
    , m_printer(printer)
    , m_date(QDate::currentDate())
{
    // Full-page mode puts the painter's origin at the corner of the paper, where Body measures
    // from, and not at the corner of the printable area.
    m_printer.setFullPage(true);
    m_paper = m_printer.paperRect(QPrinter::DevicePixel);
    m_lineHeight = QFontMetricsF(BandFont(&m_printer), &m_printer).height();

    m_body = Body(m_paper);

    // The text's lengths are 96 dpi pixels; on the printer's layout they
    // scale to its resolution, as the fonts do.
    m_layout->documentLayout()->setPaintDevice(&m_printer);
    // Body has already taken the margins off the paper; a margin or padding left on the root frame
    // would indent the text a second time.
    QTextFrameFormat root = m_layout->rootFrame()->frameFormat();
    root.setMargin(0);
    root.setPadding(0);
    m_layout->rootFrame()->setFrameFormat(root);
    // The page is the body, not the paper: the text breaks at the body's height, so page n starts
    // at (n - 1) * height, which DrawPage relies on.
    m_layout->setPageSize(m_body.size());
    SplitSections();
}

ReportPagePrinter::~ReportPagePrinter() = default;

QRectF ReportPagePrinter::Body(const QRectF& paper) const
{
    // A header or footer taller than its margin pushes the text away from
    // the edge, as word processors do, instead of printing over it.
    const double headerBottom = Device(m_page.header) + LineCount(m_page.headerText, m_title) * m_lineHeight;
    const double footerTop = paper.height() - Device(m_page.footer)
        - LineCount(m_page.footerText, m_title) * m_lineHeight;
    // At 600 dpi a top margin of 1440 twips is 600 pixels. A header at 720 twips (300 pixels) with
    // three lines of 120 ends at 660, so the text starts at 660. An empty header pushes nothing,
    // however large its distance.
    const double top = std::max(Device(m_page.top), m_page.headerText.isEmpty() ? 0.0 : headerBottom);
    const double bottom = std::min(paper.height() - Device(m_page.bottom),
                                   m_page.footerText.isEmpty() ? paper.height() : footerTop);
    const double left = Device(m_page.left);
    // Margins wider or taller than the paper still leave one pixel, so the layout never gets an
    // empty or negative page size.
    const double width = std::max(1.0, paper.width() - left - Device(m_page.right));
    return QRectF(left, top, width, std::max(1.0, bottom - top));
}

// Leaves m_pieces empty when no block changes the paper or the copies would hold too much. With
// three changes there would be four copies, so a text of more than 4 million characters stays on
// one paper.
void ReportPagePrinter::SplitSections()
{
    // One layout has one page size: a section on other paper is laid out
    // on a copy of its own text.
    struct Start {
        int position;
        QSize twips;
        bool landscape;
    };
    // Sides are compared as short and long: 11906 x 16838 equals 16838 x 11906 as long as the
    // landscape flags agree.
    auto samePaper = [](QSize a, bool aLandscape, QSize b, bool bLandscape) {
        return aLandscape == bLandscape && std::min(a.width(), a.height()) == std::min(b.width(), b.height()) &&
               std::max(a.width(), a.height()) == std::max(b.width(), b.height());
    };
    std::vector<Start> starts;
    // The paper in force at the block being looked at. Blocks that repeat it start no section,
    // while a return to an earlier paper does.
    QSize paper(m_page.paperWidth, m_page.paperHeight);
    bool landscape = m_page.landscape;
    for (auto it = m_layout->rootFrame()->begin(); !it.atEnd(); ++it) {
        if (it.currentFrame())
            continue;
        const QTextBlockFormat f = it.currentBlock().blockFormat();
        const QSize twips = f.property(rtf::kSectionPaperTwips).toSize();
        const bool turned = f.boolProperty(rtf::kSectionLandscape);
        // A block without the property gives an invalid size and goes on with the paper in force.
        // The block at position 0 starts no section, as the first piece begins there on the
        // printer's paper.
        if (twips.width() <= 0 || twips.height() <= 0 || it.currentBlock().position() == 0 ||
            samePaper(twips, turned, paper, landscape))
            continue;
        starts.push_back({it.currentBlock().position(), twips, turned});
        paper = twips;
        landscape = turned;
    }
    // Each piece is a copy of the whole text cut down: a file of many
    // changes of paper prints on the first paper rather than copying the
    // text without end.
    if (starts.empty() || double(starts.size() + 1) * m_layout->characterCount() > kMaxCopiedCharacters)
        return;

    // Keeps the text from one position up to, not including, the other. The tail goes first, while
    // both positions still count from the start of the whole text.
    auto cut = [this](int from, int to) {
        auto copy = std::unique_ptr<QTextDocument>(m_layout->clone());
        QTextCursor cursor(copy.get());
        if (to < copy->characterCount() - 1) {
            // Starting one character early takes the paragraph break too, so no empty paragraph
            // ends the piece. With "ab" and "cd" as paragraphs, to is 3 and the removal starts at
            // 2, just after "b".
            cursor.setPosition(to - 1);
            cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
        if (from > 0) {
            // The format is read before the removal, which may merge the block into the first one,
            // and is put back afterwards. Its page break is dropped because the piece begins on a
            // new page anyway.
            QTextBlockFormat first = copy->findBlock(from).blockFormat();
            first.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
            cursor.setPosition(0);
            cursor.setPosition(from, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            cursor.setPosition(0);
            cursor.setBlockFormat(first);
        }
        copy->documentLayout()->setPaintDevice(&m_printer);
        return copy;
    };

    // The text before the first change of paper. Its points stay empty, which tells Print to use
    // the printer's own page layout.
    Piece whole;
    whole.own = cut(0, starts.front().position);
    whole.text = whole.own.get();
    whole.paper = m_paper;
    whole.body = m_body;
    m_pieces.push_back(std::move(whole));
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const int end = i + 1 < starts.size() ? starts[i + 1].position : m_layout->characterCount() - 1;
        Piece piece;
        piece.own = cut(starts[i].position, end);
        piece.text = piece.own.get();
        const double shortSide = std::min(starts[i].twips.width(), starts[i].twips.height());
        const double longSide = std::max(starts[i].twips.width(), starts[i].twips.height());
        // Twips are twentieths of a point: 11906 x 16838 becomes 595.3 x 841.9. The short side
        // stays first even for landscape, since Print sets the orientation separately; only the
        // pixel rectangle below is turned.
        piece.points = QSizeF(shortSide / 20.0, longSide / 20.0);
        piece.landscape = starts[i].landscape;
        const QSizeF device(Device(int(shortSide)), Device(int(longSide)));
        piece.paper = QRectF(QPointF(0, 0), piece.landscape ? device.transposed() : device);
        piece.body = Body(piece.paper);
        piece.text->setPageSize(piece.body.size());
        m_pieces.push_back(std::move(piece));
    }
    m_pieces.front().text->setPageSize(m_body.size());
}

// Takes a 1-based page of the whole report. With pieces of three and two pages, page 4 is past the
// first, becomes 1 and is found in the second. A page past the end gives null; Print clamps to
// PageCount, which counts the same way, and so does not meet it.
std::pair<const ReportPagePrinter::Piece*, int> ReportPagePrinter::PieceOf(int page) const
{
    for (const Piece& piece : m_pieces) {
        const int count = std::max(1, piece.text->pageCount());
        if (page <= count)
            return {&piece, page};
        page -= count;
    }
    return {nullptr, 0};
}

// There are 1440 twips to the inch: 720 twips at 600 dpi are 300 pixels.
double ReportPagePrinter::Device(int twips) const
{
    return twips * m_printer.resolution() / 1440.0;
}

// Each piece counts for at least one page, as in PieceOf, so the total is never below 1 and
// Print's clamps have a valid range.
int ReportPagePrinter::PageCount() const
{
    if (m_pieces.empty())
        return std::max(1, m_layout->pageCount());
    int pages = 0;
    for (const Piece& piece : m_pieces)
        pages += std::max(1, piece.text->pageCount());
    return pages;
}

bool ReportPagePrinter::Print(int fromPage, int toPage)
{
    const int pages = PageCount();
    fromPage = std::clamp(fromPage, 1, pages);
    // Of five pages, Print(3) prints 3 to 5, and Print(4, 2) prints page 4 alone.
    toPage = toPage < 1 ? pages : std::clamp(toPage, fromPage, pages);
    const QPageLayout original = m_printer.pageLayout();
    // A section's paper applies to the pages that follow it.
    auto paperOf = [&](const Piece& piece) {
        if (m_pieces.empty())
            return;
        QPageLayout layout = original;
        if (!piece.points.isEmpty()) {
            layout.setPageSize(QPageSize(piece.points, QPageSize::Point, QString(), QPageSize::FuzzyMatch));
            layout.setOrientation(piece.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        }
        m_printer.setPageLayout(layout);
    };
    // A view of m_layout that owns nothing, so a report without sections goes through the same
    // loop.
    Piece whole;
    whole.text = m_layout.get();
    whole.paper = m_paper;
    whole.body = m_body;
    auto pieceOf = [&](int page) {
        return m_pieces.empty() ? std::pair<const Piece*, int>{&whole, page} : PieceOf(page);
    };

    QPainter painter;
    // The first page asked for may lie in a later section, so its paper is set before the painter
    // starts the first sheet.
    paperOf(*pieceOf(fromPage).first);
    bool done = painter.begin(&m_printer);
    for (int page = fromPage; done && page <= toPage; ++page) {
        const auto [piece, local] = pieceOf(page);
        if (page > fromPage) {
            paperOf(*piece);
            if (!m_printer.newPage()) {
                done = false;
                break;
            }
        }
        DrawPage(painter, *piece, local, page);
    }
    // Ending the painter finishes the job and can fail by itself. After a failed begin it is not
    // active, and done is already false.
    if (painter.isActive() && !painter.end())
        done = false;
    if (!m_pieces.empty())
        m_printer.setPageLayout(original);
    return done;
}

// localPage finds the text within its piece, while page is the number in the whole report that the
// bands show. With a body 3000 high, local page 3 shows the layout from 6000 to 9000, moved up by
// 6000 to the body's top.
void ReportPagePrinter::DrawPage(QPainter& painter, const Piece& piece, int localPage, int page) const
{
    painter.save();
    const QRectF& body = piece.body;
    const double height = body.height();
    painter.translate(body.left(), body.top() - (localPage - 1) * height);
    const QRectF visible(0, (localPage - 1) * height, body.width(), height);
    painter.setClipRect(visible);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = visible;
    // Text without a colour of its own takes the palette's, which would otherwise follow the
    // application's theme.
    context.palette.setColor(QPalette::Text, Qt::black);
    piece.text->documentLayout()->draw(&painter, context);
    DrawParagraphBoxes(painter, *piece.text, visible);
    // The clip and the shift must be gone before the bands, which lie outside the body and are
    // placed in paper coordinates.
    painter.restore();

    DrawBand(painter, piece, m_page.headerText, page, true);
    DrawBand(painter, piece, m_page.footerText, page, false);
}

void ReportPagePrinter::DrawBand(QPainter& painter, const Piece& piece, const QString& format, int page,
                                 bool header) const
{
    const QRectF& paper = piece.paper;
    const QRectF& body = piece.body;
    // m_date was taken at construction, so a job that runs past midnight has one date on all its
    // pages.
    const auto lines = HeaderFooterText::Expand(format, page, PageCount(), m_date, m_title);
    if (lines.empty())
        return;
    painter.save();
    painter.setFont(BandFont(painter.device()));
    painter.setPen(Qt::black);
    // A header grows down from its distance and a footer up from its own: on paper 7000 high, two
    // lines of 100 at a distance of 300 start at 6500.
    const double first = header ? Device(m_page.header)
                                : paper.height() - Device(m_page.footer) - double(lines.size()) * m_lineHeight;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const QRectF rect(body.left(), first + double(i) * m_lineHeight, body.width(), m_lineHeight);
        const int flags = Qt::AlignVCenter | Qt::TextSingleLine;
        painter.drawText(rect, flags | Qt::AlignLeft, lines[i].left);
        painter.drawText(rect, flags | Qt::AlignHCenter, lines[i].centre);
        painter.drawText(rect, flags | Qt::AlignRight, lines[i].right);
    }
    painter.restore();
}
