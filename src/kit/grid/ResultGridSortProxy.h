#pragma once

#include <QSortFilterProxyModel>

class ResultGridModel;

// A result grid in the order shown: sorted by a column with its items'
// Compare (the sort is stable), hidden columns left out.
class ResultGridSortProxy : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit ResultGridSortProxy(QObject* parent = nullptr);

    void setSourceModel(QAbstractItemModel* model) override;
    ResultGridModel* GridModel() const { return m_grid; }
    // The grid column shown as proxyColumn (with or without rows); -1 when none.
    int SourceColumn(int proxyColumn) const;

    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
    bool filterAcceptsColumn(int column, const QModelIndex& parent) const override;

private:
    ResultGridModel* m_grid = nullptr;
};
