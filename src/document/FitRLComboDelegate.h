#pragma once

#include <QStyledItemDelegate>

// Edits a cell whose value is a position in a list with a drop-down list;
// the model hands the list's items out under kItemsRole and the position
// under Qt::EditRole.
class FitRLComboDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int kItemsRole = Qt::UserRole + 0x0E10;

    explicit FitRLComboDelegate(QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
};
