#include "report/view/ParagraphBoxes.h"

#include "report/rtfdoc/FormatProperties.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QRectF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>

namespace {

void DrawBox(QPainter& painter, const QRectF& area, int twips, const QRectF& clip)
{
    if (area.isEmpty() || !area.intersects(clip))
        return;
    // A border width in twips on the painter's device, never thinner than
    // one device pixel.
    const int dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    const double width = std::max(1.0, twips * dpi / 1440.0);
    painter.save();
    painter.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area.adjusted(-width / 2, -width / 2, width / 2, width / 2));
    painter.restore();
}

// Whether the layout has reached block: a block laid out has lines (and
// asking is not laying out).
bool LaidOut(const QTextBlock& block)
{
    const QTextLayout* layout = block.layout();
    return layout && layout->lineCount() > 0;
}

// The first block that ends at or below y, among those laid out, found
// without laying anything out: the layout runs from the top in order, so
// the blocks laid out are a prefix of the text and end further down the
// further on they are.
QTextBlock FirstBlockReaching(const QTextDocument& document, QAbstractTextDocumentLayout& layout, double y)
{
    int low = 0;
    int high = document.blockCount();
    while (low < high) {
        const int mid = low + (high - low) / 2;
        const QTextBlock block = document.findBlockByNumber(mid);
        if (LaidOut(block) && layout.blockBoundingRect(block).bottom() < y)
            low = mid + 1;
        else
            high = mid;
    }
    return document.findBlockByNumber(low);
}

}  // namespace

void DrawParagraphBoxes(QPainter& painter, const QTextDocument& document, const QRectF& clip)
{
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    const auto boxOf = [](const QTextBlock& block) { return block.blockFormat().property(rtf::kBoxBorderTwips).toInt(); };
    const auto sameRun = [&boxOf](const QTextBlock& block, const QTextBlock& previous) {
        const int box = boxOf(block);
        return box > 0 && previous.isValid() && box == boxOf(previous)
            && QTextCursor(block).currentFrame() == QTextCursor(previous).currentFrame();
    };

    // Only the paragraphs in the clip are looked at, and only those the
    // layout has reached (a long report has hundreds of thousands, and
    // asking where one lies lays the text out up to it: a paint would hold
    // the window until the whole text is laid out): from the start of the
    // table row or of the run of boxed paragraphs at the clip's top to the
    // end of the run at its bottom.
    QTextBlock block = FirstBlockReaching(document, *layout, clip.top());
    if (!block.isValid() || !LaidOut(block))
        return;
    if (const QTextTable* table = QTextCursor(block).currentTable()) {
        const QTextTableCell cell = table->cellAt(block.position());
        if (cell.isValid())
            block = document.findBlock(table->cellAt(cell.row(), 0).firstPosition());
    }
    while (block.previous().isValid() && sameRun(block, block.previous()))
        block = block.previous();

    QRectF area;
    int twips = 0;
    QTextBlock previous;
    for (; block.isValid() && LaidOut(block); block = block.next()) {
        const bool continues = sameRun(block, previous);
        if (!continues) {
            DrawBox(painter, area, twips, clip);
            area = QRectF();
        }
        const QRectF rect = layout->blockBoundingRect(block);
        // Past the clip's bottom only a run already begun is followed.
        if (!continues && rect.top() > clip.bottom())
            return;
        twips = boxOf(block);
        previous = block;
        if (twips > 0)
            area |= rect;
    }
    DrawBox(painter, area, twips, clip);
}
