#pragma once

#include "kit/CExtGridCellCheckBoxEx.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <memory>
#include <vector>

class CheckCellListener;
class FitRLOptionsModel;

// The variable grid of the linear-regression options dialog over the
// options' rows: name, transformation and restriction (drop-down lists whose
// position is the value), and the I and D check cells, which notify owner
// with codes 2062 / 2063 and ids row + 100 / row + 300.
//
// The options' rows are the truth: an edit or a click writes into them at
// once, and SyncChecks shows them again after a notification has applied
// its rules.
class FitRLVariableTable : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { Variavel, Transformacao, Restricao, I, D, ColumnCount };

    FitRLVariableTable(FitRLOptionsModel& options, CheckCellListener* owner,
                       QObject* parent = nullptr);
    ~FitRLVariableTable() override;

    static QStringList TransformationItems(); // "Auto", "x", ... "1/x½"
    static QStringList RestrictionItems();    // "( + )", "( - )"

    CExtGridCellCheckBoxEx* Cell(int row, int column) const;
    // The check cells take the options' I and D again.
    void SyncChecks();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    FitRLOptionsModel& m_options;
    std::vector<std::unique_ptr<CExtGridCellCheckBoxEx>> m_iCells;
    std::vector<std::unique_ptr<CExtGridCellCheckBoxEx>> m_dCells;
};
