/*
 * Draws the grid's cells with their push buttons and turns a left-button release on one of them
 * into a call to the model's ClickItemButton. Both paths first use SourceOf to get from the view's
 * index to the grid model and its item, then ask ControlRect where each button lies. Since
 * painting and hit testing share that one calculation, a button reacts exactly where it is drawn.
 */
#include "kit/grid/ResultGridDelegate.h"

#include "kit/grid/GridRecordItem.h"
#include "kit/grid/ResultGridModel.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

ResultGridDelegate::ResultGridDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

// Follows mapToSource from proxy to proxy until a model casts to ResultGridModel. *source is
// written only on success; a null return leaves it as the caller had it.
ResultGridModel* ResultGridDelegate::SourceOf(const QModelIndex& index, QModelIndex* source)
{
    QModelIndex current = index;
    while (current.isValid()) {
        const QAbstractItemModel* model = current.model();
        if (auto* grid = qobject_cast<ResultGridModel*>(const_cast<QAbstractItemModel*>(model))) {
            *source = current;
            return grid;
        }
        const auto* proxy = qobject_cast<const QAbstractProxyModel*>(model);
        if (!proxy)
            break;
        current = proxy->mapToSource(current);
    }
    return nullptr;
}

// Positions depend on the widths of the earlier controls, so the loop runs from the first one up
// to the wanted one. In a cell with x 0 to 99 and height 20, two right-hand controls without a
// width get x 80 to 99 and then 60 to 79.
QRect ResultGridDelegate::ControlRect(const QRect& cellRect, const GridRecordItem& item, int control)
{
    const auto& controls = item.GetControls();
    int left = cellRect.left();
    // QRect::right() is the last pixel inside, so one is added to get the exclusive edge.
    int right = cellRect.right() + 1;
    for (int i = 0; i < static_cast<int>(controls.size()); ++i) {
        const GridItemControl& c = controls[static_cast<std::size_t>(i)];
        const int width = c.width > 0 ? c.width : cellRect.height();
        QRect rect;
        if (c.alignment & Qt::AlignLeft) {
            rect = QRect(left, cellRect.top(), width, cellRect.height());
            left += width;
        } else {
            rect = QRect(right - width, cellRect.top(), width, cellRect.height());
            right -= width;
        }
        if (i == control)
            return rect;
    }
    // An empty rectangle, which contains no point, answers a control number out of range.
    return {};
}

void ResultGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    QModelIndex source;
    ResultGridModel* grid = SourceOf(index, &source);
    GridRecordItem* item = grid ? grid->ItemAt(source) : nullptr;
    if (!item || item->GetControls().empty()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The text keeps clear of the buttons.
    QStyleOptionViewItem textOption = option;
    const int count = static_cast<int>(item->GetControls().size());
    for (int i = 0; i < count; ++i) {
        const QRect button = ControlRect(option.rect, *item, i);
        // A button touching the text's current left edge pushes that edge right; any other pulls
        // the right edge in. With buttons at 0 to 19 and 80 to 99, the text keeps 20 to 79.
        if (button.left() <= textOption.rect.left())
            textOption.rect.setLeft(button.right() + 1);
        else
            textOption.rect.setRight(std::min(textOption.rect.right(), button.left() - 1));
    }
    QStyledItemDelegate::paint(painter, textOption, index);
    for (int i = 0; i < count; ++i) {
        const GridItemControl& control = item->GetControls()[static_cast<std::size_t>(i)];
        QStyleOptionButton button;
        button.rect = ControlRect(option.rect, *item, i);
        button.state = QStyle::State_Enabled | QStyle::State_Raised;
        const auto& icons = grid->GetImageList();
        if (control.iconIndex >= 0 && control.iconIndex < static_cast<int>(icons.size())) {
            button.icon = icons[static_cast<std::size_t>(control.iconIndex)];
            const int side = std::max(1, std::min(button.rect.width(), button.rect.height()) - 6);
            button.iconSize = QSize(side, side);
        } else {
            button.text = QStringLiteral("…");
        }
        QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
    }
}

bool ResultGridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                     const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        QModelIndex source;
        ResultGridModel* grid = SourceOf(index, &source);
        GridRecordItem* item = grid ? grid->ItemAt(source) : nullptr;
        if (item && mouse->button() == Qt::LeftButton) {
            const int count = static_cast<int>(item->GetControls().size());
            for (int i = 0; i < count; ++i) {
                if (ControlRect(option.rect, *item, i).contains(mouse->position().toPoint())) {
                    // The signal carries the grid model's row and column, which differ from the
                    // view's once the proxy sorts or hides columns.
                    grid->ClickItemButton(source.row(), source.column());
                    return true;
                }
            }
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
