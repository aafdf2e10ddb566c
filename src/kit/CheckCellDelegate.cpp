/*
 * Connects check-box cell objects held by a model to a Qt item view. Both painting and input fetch
 * the cell pointer through CellAt; input changes the cell object directly, and setData afterwards
 * tells the model about it. An index without a cell gets an empty item background and the default
 * event handling.
 */
#include "kit/CheckCellDelegate.h"

#include "kit/CExtGridCellCheckBoxEx.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

CheckCellDelegate::CheckCellDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

CExtGridCellCheckBoxEx* CheckCellDelegate::CellAt(const QModelIndex& index)
{
    return index.data(kCellRole).value<CExtGridCellCheckBoxEx*>();
}

void CheckCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    CExtGridCellCheckBoxEx* cell = CellAt(index);
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // Text is dropped so that the style draws only the item's background and selection beneath the
    // box.
    opt.text.clear();
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    if (!cell)
        return;

    QStyleOptionButton box;
    // The style supplies the indicator's size; its position is then replaced to centre it in the
    // cell.
    box.rect = style->subElementRect(QStyle::SE_CheckBoxIndicator, &box, widget);
    box.rect.moveCenter(opt.rect.center());
    box.state = QStyle::State_Enabled;
    box.state |= cell->GetChecked() ? QStyle::State_On : QStyle::State_Off;
    if (cell->GetReadOnly())
        box.state &= ~QStyle::State_Enabled;
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, widget);
}

bool CheckCellDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                    const QStyleOptionViewItem& option, const QModelIndex& index)
{
    CExtGridCellCheckBoxEx* cell = CellAt(index);
    if (!cell)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A release outside the cell, or of another button, is left unhandled and does not notify
        // the owner.
        if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->position().toPoint()))
            return false;
        cell->OnClick();
    } else if (event->type() == QEvent::KeyPress) {
        // Every key press is passed on and counts as handled, though only Space can toggle the
        // box.
        cell->OnKey(static_cast<QKeyEvent*>(event)->key());
    } else {
        return false;
    }
    // The pointer is the same one the model gave out; the call is there to announce the new state.
    model->setData(index, QVariant::fromValue(cell), kCellRole);
    return true;
}
