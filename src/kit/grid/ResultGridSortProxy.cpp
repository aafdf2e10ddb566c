/*
 * Puts sorting and column hiding between the grid model and a view. sort asks the grid column
 * whether it may be sorted, the base class then orders the rows through lessThan, and
 * filterAcceptsColumn drops the invisible columns. With a source that isn't a ResultGridModel,
 * m_grid is null and Qt's own behaviour applies.
 */
#include "kit/grid/ResultGridSortProxy.h"

#include "kit/grid/ResultGridModel.h"

ResultGridSortProxy::ResultGridSortProxy(QObject* parent) : QSortFilterProxyModel(parent)
{
    // Items change their captions in place (RedrawControl); the order is
    // the one the user asked for, not kept up by itself.
    setDynamicSortFilter(false);
}

void ResultGridSortProxy::setSourceModel(QAbstractItemModel* model)
{
    // Set before the base call, so that the overrides already see the new grid when the base uses
    // them.
    m_grid = qobject_cast<ResultGridModel*>(model);
    QSortFilterProxyModel::setSourceModel(model);
}

void ResultGridSortProxy::sort(int column, Qt::SortOrder order)
{
    // A negative column goes straight to the base, which restores the source order.
    if (m_grid && column >= 0) {
        const GridColumn* gridColumn = m_grid->GetColumn(SourceColumn(column));
        if (gridColumn && !gridColumn->IsSortable())
            return;
    }
    QSortFilterProxyModel::sort(column, order);
}

int ResultGridSortProxy::SourceColumn(int proxyColumn) const
{
    if (!m_grid)
        return proxyColumn;
    int shown = -1;
    // Counts visible columns only: with the second of three hidden, proxy column 1 is grid column
    // 2.
    for (int c = 0; c < m_grid->GetColumnCount(); ++c)
        if (m_grid->GetColumn(c)->IsVisible() && ++shown == proxyColumn)
            return c;
    return -1;
}

bool ResultGridSortProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    if (!m_grid)
        return QSortFilterProxyModel::lessThan(left, right);
    GridRecordItem* a = m_grid->ItemAt(left);
    GridRecordItem* b = m_grid->ItemAt(right);
    // A missing item is less than nothing and nothing is less than it.
    if (!a || !b)
        return false;
    return a->Compare(m_grid->GetColumn(left.column()), b) < 0;
}

bool ResultGridSortProxy::filterAcceptsColumn(int column, const QModelIndex& parent) const
{
    if (m_grid) {
        const GridColumn* gridColumn = m_grid->GetColumn(column);
        if (gridColumn && !gridColumn->IsVisible())
            return false;
    }
    return QSortFilterProxyModel::filterAcceptsColumn(column, parent);
}
