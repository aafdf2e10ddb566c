// Network data on the network scale (see NumericKernels.h for the scale).

#include "core/model/CDados_Ameldo.h"
#include "core/numeric/ModelShape.h"
#include "core/numeric/NumericKernels.h"

// Rebuilds the data matrix, stores the limits of every enabled position in
// the record (lInf, lSup: whoever reads network outputs maps them back with
// y = lInf + y' (lSup - lInf)), and fills m_MatrizRNA (m_MatrizDados scaled),
// m_SaidaRNA (the dependent column), m_EntradaRNA (the others, in position
// order) and per column of m_MatrizRNA its mean (m_VetorRNA1), minimum (2)
// and maximum (3). Needs an enabled dependent variable: without a target
// column every enabled variable would need an input column.
int CDados_Ameldo::BuildNetworkMatrices()
{
    ModelShape s;
    if (!s.Read(*this) || s.dep < 0)
        return 0;
    if (BuildDataMatrix() == 0)
        return 0;
    const int n = s.ndConsid;
    const int nc = s.nvConsid;
    dadoRNA& rna = m_pModelo->m_RNA;

    rna.lInf.resize(nc);
    rna.lSup.resize(nc);
    for (int k = 0; k < nc; ++k) {
        rna.lInf[k] = NetworkLowerLimit(m_MinVar[k], m_MaxVar[k]);
        rna.lSup[k] = NetworkUpperLimit(m_MinVar[k], rna.lInf[k]);
    }
    m_MatrizRNA.resize(n, nc);
    m_SaidaRNA.setZero(n, 1);
    m_EntradaRNA.setZero(n, nc - 1);
    for (int k = 0, c = 0; k < nc; ++k) {
        for (int i = 0; i < n; ++i)
            m_MatrizRNA(i, k) = ToNetworkScale(m_MatrizDados(i, k), rna.lInf[k], rna.lSup[k]);
        if (k == s.dep)
            m_SaidaRNA.col(0) = m_MatrizRNA.col(k);
        else
            m_EntradaRNA.col(c++) = m_MatrizRNA.col(k);
    }
    ColumnStatistics(m_MatrizRNA, n, m_VetorRNA1, m_VetorRNA2, m_VetorRNA3);
    return 1;
}

// Rows to evaluate, column j = enabled position j, scaled in place with the
// limits of the current considered rows (the data matrix is rebuilt first;
// the limits stored in the record are not read).
int CDados_Ameldo::ScaleNetworkInputs(Eigen::MatrixXd& m)
{
    if (m_pModelo == nullptr || m.cols() > m_pModelo->m_RL.NvConsid)
        return 0;
    if (BuildDataMatrix() == 0)
        return 0;
    for (Eigen::Index j = 0; j < m.cols(); ++j) {
        const double lInf = NetworkLowerLimit(m_MinVar[j], m_MaxVar[j]);
        const double lSup = NetworkUpperLimit(m_MinVar[j], lInf);
        for (Eigen::Index i = 0; i < m.rows(); ++i)
            m(i, j) = ToNetworkScale(m(i, j), lInf, lSup);
    }
    return 1;
}

// One row, element j = enabled position j, with m_MinVar and m_MaxVar as the
// last build left them: the caller runs BuildDataMatrix first.
int CDados_Ameldo::ScaleNetworkInput(Eigen::VectorXd& v)
{
    if (v.size() == 0 || v.size() > m_MinVar.size() || v.size() > m_MaxVar.size())
        return 0;
    for (Eigen::Index j = 0; j < v.size(); ++j) {
        const double lInf = NetworkLowerLimit(m_MinVar[j], m_MaxVar[j]);
        const double lSup = NetworkUpperLimit(m_MinVar[j], lInf);
        v[j] = ToNetworkScale(v[j], lInf, lSup);
    }
    return 1;
}

// The "Normalizada" tab: every numeric variable over the considered rows
// (m_MatrizNumerica with its raw statistics in m_MediaVar, m_MinVar,
// m_MaxVar), m_MatrizRNAVista with the enabled columns on the network scale
// and the disabled ones raw, and its statistics in m_VetorRNA1-3; all per
// numeric position. The record's limits are not touched.
int CDados_Ameldo::BuildNetworkViewData()
{
    ModelShape s;
    if (!s.Read(*this) || s.ndConsid == 0)
        return 0;
    const int n = s.ndConsid;
    s.FillNumeric(m_MatrizNumerica);
    ColumnStatistics(m_MatrizNumerica, n, m_MediaVar, m_MinVar, m_MaxVar);

    m_MatrizRNAVista = m_MatrizNumerica;
    for (int p = 0; p < s.nvNum; ++p) {
        if (!s.numericEnabled[static_cast<std::size_t>(p)])
            continue;
        const double lInf = NetworkLowerLimit(m_MinVar[p], m_MaxVar[p]);
        const double lSup = NetworkUpperLimit(m_MinVar[p], lInf);
        for (int i = 0; i < n; ++i)
            m_MatrizRNAVista(i, p) = ToNetworkScale(m_MatrizRNAVista(i, p), lInf, lSup);
    }
    ColumnStatistics(m_MatrizRNAVista, n, m_VetorRNA1, m_VetorRNA2, m_VetorRNA3);
    return 1;
}
