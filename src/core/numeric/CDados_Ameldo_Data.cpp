// Raw matrices of a model: the enabled variables (with the dependent column
// and the regressors split off) and every numeric variable.

#include "core/model/CDados_Ameldo.h"
#include "core/numeric/ModelShape.h"
#include "core/numeric/NumericKernels.h"

// m_MatrizDados: NdConsid x NvConsid raw values, column = enabled position.
// m_MatrizYBruta: the dependent column (zeros when VarDep has no enabled
// position); m_MatrizRegressaoBruta: the other columns in position order.
// Per column l: mean = sum / NdConsid, minimum, maximum (NaN propagates), and
// m_ColunaDicotomica(l) = 1 when every element equals the minimum or the
// maximum (at most two distinct values; a NaN equals neither, so it clears it).
int CDados_Ameldo::BuildDataMatrix()
{
    ModelShape s;
    if (!s.Read(*this) || s.ndConsid == 0 || s.nvConsid == 0)
        return 0;
    const int n = s.ndConsid;
    const int nc = s.nvConsid;

    s.FillEnabled(m_MatrizDados);
    ColumnStatistics(m_MatrizDados, n, m_MediaVar, m_MinVar, m_MaxVar);

    m_MatrizYBruta.setZero(n, 1);
    m_MatrizRegressaoBruta.resize(n, s.dep < 0 ? nc : nc - 1);
    m_ColunaDicotomica.resize(nc);
    for (int l = 0, h = 0; l < nc; ++l) {
        if (l == s.dep)
            m_MatrizYBruta.col(0) = m_MatrizDados.col(l);
        else
            m_MatrizRegressaoBruta.col(h++) = m_MatrizDados.col(l);

        const auto column = m_MatrizDados.col(l);
        const double lo = m_MinVar[l];
        const double hi = m_MaxVar[l];
        m_ColunaDicotomica[l] =
            ((column.array() == lo) || (column.array() == hi)).all() ? 1 : 0;
    }
    return 1;
}

// m_MatrizNumerica: NdConsid x NvNum, row r = the values of the r-th
// considered row, enabled or not. Statistics per numeric position; without
// considered rows the means are 0 and minima and maxima NaN (nothing to show).
int CDados_Ameldo::BuildNumericMatrix()
{
    ModelShape s;
    if (!s.Read(*this) || s.nvNum == 0)
        return 0;
    s.FillNumeric(m_MatrizNumerica);
    ColumnStatistics(m_MatrizNumerica, s.ndConsid, m_MediaVar, m_MinVar, m_MaxVar);
    return 1;
}
