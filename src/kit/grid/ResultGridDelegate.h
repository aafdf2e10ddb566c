#pragma once

#include <QStyledItemDelegate>

class GridRecordItem;
class ResultGridModel;
struct GridItemControl;

// Paints the result grid's cells (bold, colours, check box and icon come
// through the model's roles) with their push-button controls, and turns a
// click on such a button into the model's itemButtonClicked.
class ResultGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit ResultGridDelegate(QObject* parent = nullptr);

    // Where a control of a cell drawn in cellRect lies; controls are laid
    // out from the cell's edges inwards, in the order they were added.
    static QRect ControlRect(const QRect& cellRect, const GridRecordItem& item, int control);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    // The grid model behind index (through any proxies), with the index in it.
    static ResultGridModel* SourceOf(const QModelIndex& index, QModelIndex* source);
};
