#pragma once

#include <QStyledItemDelegate>

class CExtGridCellCheckBoxEx;

// Draws CExtGridCellCheckBoxEx cells (the model hands them out under
// kCellRole) and passes clicks and keys to them; the model is then handed
// the cell back under the same role to announce the change.
class CheckCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int kCellRole = Qt::UserRole + 0x0E02;

    explicit CheckCellDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    static CExtGridCellCheckBoxEx* CellAt(const QModelIndex& index);
};
