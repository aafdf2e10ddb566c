/*
 * Paints and edits grid cells by way of the cell pointer that the model returns under kItemRole.
 * Each override first asks ItemAt for that pointer and leaves the index to QStyledItemDelegate
 * when there is none. Painting lets the style draw the background and DrawValue the text; editing
 * runs from createEditor through setEditorData to setModelData, which writes into the cell itself
 * before telling the model.
 */
#include "kit/GridItemDelegate.h"

#include "kit/CBCGPGridItemEx.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>

GridItemDelegate::GridItemDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

CBCGPGridItemEx* GridItemDelegate::ItemAt(const QModelIndex& index)
{
    // Gives null for an invalid index or a model that has no such pointer under the role; callers
    // rely on this to choose the standard behaviour.
    return index.data(kItemRole).value<CBCGPGridItemEx*>();
}

void GridItemDelegate::DrawValue(QPainter& painter, const QRect& valueRect, CBCGPGridItemEx& item)
{
    const QRect rect = valueRect.adjusted(3, 6, -3, -6);

    int flags = Qt::TextSingleLine;
    // Bit 2 is tested before bit 1, so a value of 3 centres the text; with neither bit set it goes
    // to the left.
    if (item.m_nAlinhamento & 2)
        flags |= Qt::AlignHCenter;
    else if (item.m_nAlinhamento & 1)
        flags |= Qt::AlignRight;
    else
        flags |= Qt::AlignLeft;
    if (item.GetFlags() & CBCGPGridItemEx::kFlagVCenter)
        flags |= Qt::AlignVCenter;
    else if (item.GetFlags() & CBCGPGridItemEx::kFlagBottom)
        flags |= Qt::AlignBottom;
    else
        flags |= Qt::AlignTop;

    // A cell inside a merged range shows the label of the range's main cell, not its own.
    const CBCGPGridItemEx* main = item.GetMergedMainItem();
    const QString label = main ? main->GetLabel() : item.GetLabel();
    const QFontMetrics metrics = painter.fontMetrics();
    // The inset of 3 on each side makes the width negative in a column narrower than 6 pixels,
    // hence the lower limit of 0.
    const QString shown = metrics.elidedText(label, Qt::ElideRight, std::max(0, rect.width()));
    painter.drawText(rect, flags, shown);

    item.SetValueTruncated(rect.width() < metrics.horizontalAdvance(item.GetLabel()));
}

void GridItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    CBCGPGridItemEx* item = ItemAt(index);
    if (!item) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // Background, selection and focus from the style; the text is ours.
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // initStyleOption has just filled in the model's text. Left there, the style would draw it
    // beneath the text from DrawValue.
    opt.text.clear();
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    // The painter is shared with the cells drawn after this one, so font and pen must be put back.
    painter->save();
    painter->setFont(opt.font);
    const bool selected = opt.state & QStyle::State_Selected;
    painter->setPen(opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    DrawValue(*painter, opt.rect, *item);
    painter->restore();
}

QWidget* GridItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    if (!ItemAt(index))
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    return edit;
}

void GridItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    CBCGPGridItemEx* item = ItemAt(index);
    // Matches the QLineEdit made by createEditor. Another editor type there would fail this cast,
    // here and in setModelData, and drop to the base class.
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!item || !edit) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    edit->setText(item->GetLabel());
}

void GridItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const
{
    CBCGPGridItemEx* item = ItemAt(index);
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!item || !edit) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    // The label is rebuilt only when TextToVar accepts the text. The cell is changed in place, so
    // setData hands back the same pointer the model gave out.
    if (item->TextToVar(edit->text()))
        item->UpdateLabel();
    model->setData(index, QVariant::fromValue(item), kItemRole);
}
