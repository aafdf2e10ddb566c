#pragma once

#include <QStyledItemDelegate>

class CBCGPGridItemEx;

// Draws and edits CBCGPGridItemEx cells. The model hands the cell out under
// kItemRole; an edit is read with the cell's TextToVar and handed back
// under the same role so that the model can announce the change.
class GridItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int kItemRole = Qt::UserRole + 0x0E01;

    explicit GridItemDelegate(QObject* parent = nullptr);

    // The value's text inside rect (the cell's value rectangle), aligned as
    // the cell says; sets the cell's truncated flag.
    static void DrawValue(QPainter& painter, const QRect& rect, CBCGPGridItemEx& item);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

    static CBCGPGridItemEx* ItemAt(const QModelIndex& index);
};
