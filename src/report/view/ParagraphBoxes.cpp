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

}  // namespace

void DrawParagraphBoxes(QPainter& painter, const QTextDocument& document, const QRectF& clip)
{
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    QRectF area;
    int twips = 0;
    QTextBlock previous;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const int box = block.blockFormat().property(rtf::kBoxBorderTwips).toInt();
        // A run of boxed paragraphs ends at an unboxed one, another width, or
        // a paragraph in another frame (a table cell).
        const bool continues = box > 0 && box == twips && previous.isValid()
                               && QTextCursor(block).currentFrame() == QTextCursor(previous).currentFrame();
        if (!continues) {
            DrawBox(painter, area, twips, clip);
            area = QRectF();
        }
        twips = box;
        previous = block;
        if (box > 0)
            area |= layout->blockBoundingRect(block);
    }
    DrawBox(painter, area, twips, clip);
}
