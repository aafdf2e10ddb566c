/*
 * Runs a combo box whose entries carry owned markup items. AddItem stores an item's address in the
 * entry's user data and the item itself in m_owned, and ItemAt joins the two again for measuring
 * and painting. Remeasure turns each element's wanted height into the row's size hint, while the
 * delegate paints the open list and paintEvent the closed control. Items are freed from the
 * model's own signals, so removing entries by way of the model releases them as well.
 */
#include "kit/CMarkupListCtrl.h"

#include "kit/CMarkupListItem.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QStylePainter>

#include <cmath>
#include <limits>

namespace {

// Paints an entry's markup over the selection or window colour; entries
// without markup stay unpainted.
class MarkupItemDelegate : public QStyledItemDelegate
{
public:
    explicit MarkupItemDelegate(CMarkupListCtrl& list) : QStyledItemDelegate(&list), m_list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        if (m_list.count() == 0 || !index.isValid())
            return;
        const CMarkupListItem* item = m_list.ItemAt(index.row());
        if (!item || !item->GetElement())
            return;
        const bool selected = option.state & QStyle::State_Selected;
        // The background is filled first because the element is rendered on top of it, and the
        // focus frame comes last so that the markup does not cover it.
        painter->fillRect(option.rect, selected ? QColor(166, 175, 201)
                                                : option.palette.color(QPalette::Base));
        item->GetElement()->Render(*painter, option.rect);
        if (option.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.rect = option.rect;
            focus.palette = option.palette;
            focus.backgroundColor = Qt::white;
            const QWidget* widget = option.widget;
            (widget ? widget->style() : QApplication::style())
                ->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
        }
    }

private:
    CMarkupListCtrl& m_list;
};

} // namespace

CMarkupListCtrl::CMarkupListCtrl(QWidget* parent) : QComboBox(parent)
{
    setItemDelegate(new MarkupItemDelegate(*this));
    view()->setItemDelegate(itemDelegate());
    // The signal sent before removal is needed here: Forget reads the address from each entry's
    // data, which is gone once the rows are.
    connect(model(), &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex& parent, int first, int last) {
                // Entries are top-level rows, so removals below another row concern no item.
                if (!parent.isValid())
                    Forget(first, last);
            });
    connect(model(), &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { Forget(0, count() - 1); });
}

CMarkupListCtrl::~CMarkupListCtrl()
{
    // The model outlives this part of the control; its last signals must
    // not reach it.
    model()->disconnect(this);
}

int CMarkupListCtrl::AddItem(std::unique_ptr<CMarkupListItem> item)
{
    // The address is taken before the move below empties the pointer; it serves both as the
    // entry's data and as the map key.
    const CMarkupListItem* raw = item.get();
    const int index = count();
    addItem(QString(), raw ? QVariant::fromValue(reinterpret_cast<quintptr>(raw)) : QVariant());
    if (raw)
        m_owned.emplace(raw, std::move(item));
    // Gives the new entry its height at once instead of waiting for the next resize.
    Remeasure();
    return index;
}

CMarkupListItem* CMarkupListCtrl::ItemAt(int index) const
{
    const QVariant data = itemData(index);
    if (!data.isValid())
        return nullptr;
    // The stored address is only a lookup key and is not followed. An entry whose item was already
    // forgotten therefore yields null, not a dangling pointer.
    const auto* key = reinterpret_cast<const CMarkupListItem*>(data.value<quintptr>());
    const auto it = m_owned.find(key);
    return it == m_owned.end() ? nullptr : it->second.get();
}

void CMarkupListCtrl::Forget(int first, int last)
{
    for (int i = first; i <= last; ++i) {
        const QVariant data = itemData(i);
        if (data.isValid())
            m_owned.erase(reinterpret_cast<const CMarkupListItem*>(data.value<quintptr>()));
    }
}

void CMarkupListCtrl::Remeasure()
{
    // At least 1, so that a control not yet laid out still gives the element a positive width to
    // measure against.
    const qreal width = std::max(1, contentsRect().width());
    for (int i = 0; i < count(); ++i) {
        const CMarkupListItem* item = ItemAt(i);
        if (!item || !item->GetElement())
            continue;
        // Width is fixed and height unbounded, so the element reports the height it needs at this
        // width.
        const QSizeF desired =
            item->GetElement()->Measure(QSizeF(width, std::numeric_limits<qreal>::infinity()));
        // Rounded up so the last fraction of a line is not cut: 17.2 gives 18, and an element of
        // height 0 still gets a row of 1.
        const int height = std::clamp(static_cast<int>(std::ceil(desired.height())), 1, 0xFFFF);
        setItemData(i, QSize(static_cast<int>(width), height), Qt::SizeHintRole);
    }
}

void CMarkupListCtrl::resizeEvent(QResizeEvent* event)
{
    QComboBox::resizeEvent(event);
    Remeasure();
}

void CMarkupListCtrl::paintEvent(QPaintEvent* event)
{
    // With nothing selected the index is -1, ItemAt returns null and the ordinary combo box
    // painting applies.
    const CMarkupListItem* item = ItemAt(currentIndex());
    if (!item || !item->GetElement()) {
        QComboBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // Clipping to the edit field keeps wide or tall markup from running over the frame and the
    // arrow.
    painter.setClipRect(field);
    item->GetElement()->Render(painter, QRectF(field));
}
