/*
 * Drops a source row as soon as one non-empty filter text rejects it. The texts are read live from
 * the grid, which must outlive the proxy, so Reaplicar has to follow each change.
 */
#include "dataedit/FiltroLinhasProxy.h"

#include "dataedit/CFilterBarGridCtrl.h"

FiltroLinhasProxy::FiltroLinhasProxy(const CFilterBarGridCtrl& grade, QObject* parent)
    : QSortFilterProxyModel(parent), m_grade(grade)
{
}

void FiltroLinhasProxy::Reaplicar()
{
    invalidateFilter();
}

bool FiltroLinhasProxy::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    for (const auto& [coluna, texto] : m_grade.Filtros())
        if (!texto.isEmpty() && m_grade.IsItemFilteredByFilterBar(sourceRow, coluna, texto))
            return false;
    return true;
}
