#pragma once

#include "kit/GridItemDelegate.h"

class CBasicGridCtrl;

// The data grids' cell editor: a line edit that only takes the characters a
// number can be typed with in a number cell, whose keys the grid sees first,
// and whose text goes back through the model's SetCellText.
class DataCellDelegate : public GridItemDelegate
{
    Q_OBJECT

public:
    // The editor knows the cell it edits through these properties.
    static constexpr const char* kLinha = "ameldoLinha";
    static constexpr const char* kColuna = "ameldoColuna";

    explicit DataCellDelegate(CBasicGridCtrl* grid);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    CBasicGridCtrl* m_grid;
};
