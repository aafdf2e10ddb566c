#pragma once

#include <QSortFilterProxyModel>

class CFilterBarGridCtrl;

// The rows of the data operation grid that every filter text lets through;
// the grid decides per cell.
class FiltroLinhasProxy : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    FiltroLinhasProxy(const CFilterBarGridCtrl& grade, QObject* parent);

    // The filter texts changed: every row is asked again.
    void Reaplicar();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    const CFilterBarGridCtrl& m_grade;
};
