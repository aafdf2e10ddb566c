#include "report/view/ReportPagePrinter.h"

#include "report/view/ParagraphBoxes.h"

#include "kit/print/HeaderFooterText.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <QTextFrame>

#include <algorithm>
#include <utility>

namespace {

QFont BandFont(QPaintDevice* device)
{
    QFont font(QString::fromLatin1(ReportPagePrinter::kFontFamily));
    font.setPointSizeF(ReportPagePrinter::kFontPoints);
    return QFont(font, device);
}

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
    m_printer.setFullPage(true);
    m_paper = m_printer.paperRect(QPrinter::DevicePixel);
    m_lineHeight = QFontMetricsF(BandFont(&m_printer), &m_printer).height();

    // A header or footer taller than its margin pushes the text away from
    // the edge, as word processors do, instead of printing over it.
    const double headerBottom = Device(m_page.header) + LineCount(m_page.headerText, m_title) * m_lineHeight;
    const double footerTop = m_paper.height() - Device(m_page.footer)
        - LineCount(m_page.footerText, m_title) * m_lineHeight;
    const double top = std::max(Device(m_page.top), m_page.headerText.isEmpty() ? 0.0 : headerBottom);
    const double bottom = std::min(m_paper.height() - Device(m_page.bottom),
                                   m_page.footerText.isEmpty() ? m_paper.height() : footerTop);
    const double left = Device(m_page.left);
    const double width = std::max(1.0, m_paper.width() - left - Device(m_page.right));
    m_body = QRectF(left, top, width, std::max(1.0, bottom - top));

    // The text's lengths are 96 dpi pixels; on the printer's layout they
    // scale to its resolution, as the fonts do.
    m_layout->documentLayout()->setPaintDevice(&m_printer);
    QTextFrameFormat root = m_layout->rootFrame()->frameFormat();
    root.setMargin(0);
    root.setPadding(0);
    m_layout->rootFrame()->setFrameFormat(root);
    m_layout->setPageSize(m_body.size());
}

ReportPagePrinter::~ReportPagePrinter() = default;

double ReportPagePrinter::Device(int twips) const
{
    return twips * m_printer.resolution() / 1440.0;
}

int ReportPagePrinter::PageCount() const
{
    return std::max(1, m_layout->pageCount());
}

bool ReportPagePrinter::Print(int fromPage, int toPage)
{
    const int pages = PageCount();
    fromPage = std::clamp(fromPage, 1, pages);
    toPage = toPage < 1 ? pages : std::clamp(toPage, fromPage, pages);
    QPainter painter;
    if (!painter.begin(&m_printer))
        return false;
    for (int page = fromPage; page <= toPage; ++page) {
        if (page > fromPage && !m_printer.newPage())
            return false;
        DrawPage(painter, page);
    }
    return painter.end();
}

void ReportPagePrinter::DrawPage(QPainter& painter, int page) const
{
    painter.save();
    const double height = m_body.height();
    painter.translate(m_body.left(), m_body.top() - (page - 1) * height);
    const QRectF visible(0, (page - 1) * height, m_body.width(), height);
    painter.setClipRect(visible);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = visible;
    context.palette.setColor(QPalette::Text, Qt::black);
    m_layout->documentLayout()->draw(&painter, context);
    DrawParagraphBoxes(painter, *m_layout, visible);
    painter.restore();

    DrawBand(painter, m_page.headerText, page, true);
    DrawBand(painter, m_page.footerText, page, false);
}

void ReportPagePrinter::DrawBand(QPainter& painter, const QString& format, int page, bool header) const
{
    const auto lines = HeaderFooterText::Expand(format, page, PageCount(), m_date, m_title);
    if (lines.empty())
        return;
    painter.save();
    painter.setFont(BandFont(painter.device()));
    painter.setPen(Qt::black);
    const double first = header ? Device(m_page.header)
                                : m_paper.height() - Device(m_page.footer) - double(lines.size()) * m_lineHeight;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const QRectF rect(m_body.left(), first + double(i) * m_lineHeight, m_body.width(), m_lineHeight);
        const int flags = Qt::AlignVCenter | Qt::TextSingleLine;
        painter.drawText(rect, flags | Qt::AlignLeft, lines[i].left);
        painter.drawText(rect, flags | Qt::AlignHCenter, lines[i].centre);
        painter.drawText(rect, flags | Qt::AlignRight, lines[i].right);
    }
    painter.restore();
}
