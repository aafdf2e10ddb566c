// The report view's mouse: the main window's mini toolbar over a fresh
// selection and, with the context menu, on a right click; and the outlines
// of borderless tables drawn over the text.
#include "report/view/CTerView.h"
#include "report/view/ParagraphBoxes.h"

#include "kit/ribbon/MiniToolBar.h"
#include "kit/ribbon/RibbonRegistry.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

namespace {

// The main window's bars, by their identifiers.
constexpr int kMiniBarId = 502;
constexpr int kContextMenuId = 501;
// The mini toolbar sits this far above the release point of a selection.
constexpr int kMiniBarLift = 15;

void CollectBorderlessTables(QTextFrame* frame, std::vector<QTextTable*>& out)
{
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child); table && table->format().border() <= 0)
            out.push_back(table);
        CollectBorderlessTables(child, out);
    }
}

void HideMiniBar()
{
    if (MiniToolBar* bar = RibbonRegistry::MiniBar(kMiniBarId); bar && bar->isVisible())
        bar->hide();
}

} // namespace

void CTerView::keyPressEvent(QKeyEvent* event)
{
    // Typing goes on where the bar stood: it leaves, as it does on a click.
    HideMiniBar();
    QTextEdit::keyPressEvent(event);
}

void CTerView::mousePressEvent(QMouseEvent* event)
{
    HideMiniBar();
    if (event->button() == Qt::LeftButton) {
        const QTextCursor cursor = textCursor();
        m_nSelStart = cursor.selectionStart();
        m_nSelEnd = cursor.selectionEnd();
    }
    QTextEdit::mousePressEvent(event);
}

void CTerView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        // The editor's own menu is replaced, not added to.
        ShowMiniBars(event->globalPosition().toPoint());
        event->accept();
        return;
    }
    QTextEdit::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return;
    if (cursor.selectionStart() == m_nSelStart && cursor.selectionEnd() == m_nSelEnd)
        return;
    if (MiniToolBar* bar = RibbonRegistry::MiniBar(kMiniBarId))
        bar->ShowAt(event->globalPosition().toPoint() - QPoint(0, kMiniBarLift));
}

void CTerView::contextMenuEvent(QContextMenuEvent* event)
{
    // A mouse's menu comes with the right button's release; the keyboard's
    // opens at the caret.
    event->accept();
    if (event->reason() == QContextMenuEvent::Keyboard)
        ShowMiniBars(viewport()->mapToGlobal(cursorRect().bottomLeft()));
}

void CTerView::ShowMiniBars(const QPoint& globalPos)
{
    MiniToolBar* bar = RibbonRegistry::MiniBar(kMiniBarId);
    if (!bar)
        return;
    // The bar stands just above the menu, so that neither hides the other.
    bar->ShowAt(globalPos - QPoint(0, bar->sizeHint().height() + 2));
    if (QMenu* menu = RibbonRegistry::ContextMenu(kContextMenuId)) {
        // Both leave together, whether an entry was chosen or not.
        connect(menu, &QMenu::aboutToHide, bar, &QWidget::hide, Qt::SingleShotConnection);
        menu->popup(globalPos);
    }
}

void CTerView::SetShowTableGrid(bool show)
{
    m_bShowTableGrid = show;
    viewport()->update();
}

void CTerView::paintEvent(QPaintEvent* event)
{
    QTextEdit::paintEvent(event);
    {
        const QPointF scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
        QPainter painter(viewport());
        painter.translate(-scroll);
        DrawParagraphBoxes(painter, *document(), QRectF(event->rect()).translated(scroll));
    }
    if (!m_bShowTableGrid)
        return;
    std::vector<QTextTable*> tables;
    CollectBorderlessTables(document()->rootFrame(), tables);
    if (tables.empty())
        return;
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    const QPointF offset(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    QPainter painter(viewport());
    painter.setPen(QPen(QColor(160, 160, 160), 1, Qt::DotLine));
    for (QTextTable* table : tables) {
        const double padding = table->format().cellPadding();
        for (int r = 0; r < table->rows(); ++r) {
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                if (cell.row() != r || cell.column() != c)
                    continue;
                // Only cells the layout has reached: asking where a block
                // lies lays the text out up to it.
                QRectF area;
                for (auto it = cell.begin(); !it.atEnd(); ++it) {
                    const QTextBlock block = it.currentBlock();
                    if (block.isValid() && block.layout() && block.layout()->lineCount() > 0)
                        area |= layout->blockBoundingRect(block);
                }
                if (!area.isEmpty())
                    painter.drawRect(area.adjusted(-padding, -padding, padding, padding).translated(offset));
            }
        }
    }
}
