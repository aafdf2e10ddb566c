/*
 * Chooses the editor by whether the cell offers a list of items, then moves a position, not the
 * item's text, between model and drop-down list. Cells without a list go through the standard
 * delegate from creation to write-back.
 */
#include "document/FitRLComboDelegate.h"

#include <QComboBox>

FitRLComboDelegate::FitRLComboDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QWidget* FitRLComboDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const
{
    const QVariant items = index.data(kItemsRole);
    if (!items.isValid())
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto* combo = new QComboBox(parent);
    combo->addItems(items.toStringList());
    return combo;
}

void FitRLComboDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // The editor's own type decides here, so kItemsRole is not read again. A position outside
        // the list leaves the combo box with no selection.
        combo->setCurrentIndex(index.data(Qt::EditRole).toInt());
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void FitRLComboDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                      const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // An index of -1 means nothing is selected; the model then keeps its stored value.
        if (combo->currentIndex() >= 0)
            model->setData(index, combo->currentIndex(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}
