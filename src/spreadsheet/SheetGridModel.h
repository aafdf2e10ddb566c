#pragma once

#include "modelfile/import/SheetCells.h"

#include <QAbstractTableModel>

// The cells of one worksheet for a table view. Rows and columns of the view
// are 0-based: view row i is worksheet row i + 1. Numbers show with six
// decimals in the user's format and sit on the right; texts on the left.
// Nothing is stored per cell besides the value, so large worksheets open
// without building a widget or an item for every cell.
class SheetGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int kDecimals = 6;

    explicit SheetGridModel(QObject* parent = nullptr);

    void SetCells(SheetCells cells);
    const SheetCells& Cells() const { return m_cells; }
    const CellValue& Value(int row, int column) const { return m_cells.At(row + 1, column + 1); }

    QString DisplayText(int row, int column) const;
    // What typing the text into the cell stores: a number cell stays a
    // number (read in the user's format, thousands separator ignored) and
    // keeps its value when the text is empty or holds no number (false);
    // any other cell takes the text.
    bool SetCellText(int row, int column, const QString& text);
    void ClearCell(int row, int column);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    SheetCells m_cells;
};
