#include "qdlCalcular/CombinationScorer.h"

#include "qdlCalcular/OrderedSum.h"

#include <Eigen/LU>

#include <limits>
#include <stdexcept>

CombinationScorer::CombinationScorer(const Eigen::MatrixXd& raw, double depGrau)
    : m_Raw(raw), m_Columns(static_cast<size_t>(raw.cols())), m_DepGrau(depGrau)
{
    if (raw.cols() < 2 || raw.rows() < 1) {
        throw std::length_error("CombinationScorer: too few columns");
    }
    m_Yraw = raw.rightCols(1);
}

const Eigen::MatrixXd& CombinationScorer::Column(Eigen::Index j, int code)
{
    auto& byCode = m_Columns[static_cast<size_t>(j)];
    auto it = byCode.find(code);
    if (it == byCode.end()) {
        it = byCode.emplace(code, FitLR::TransformColumn(m_Raw.col(j), code)).first;
    }
    return it->second;
}

void CombinationScorer::SetRegressors(const Eigen::VectorXi& codes)
{
    const Eigen::Index n = m_Raw.rows();
    const Eigen::Index k = m_Raw.cols() - 1;
    if (codes.size() != k) {
        throw std::length_error("CombinationScorer: wrong number of regressor codes");
    }
    if (!m_Ready) {
        m_X.resize(n, k);
        m_Stage.xbar.resize(k);
        m_Stage.Zc.resize(n, k);
        m_Stage.A.resize(k, k);
        m_Current = codes;
        m_Changed.assign(static_cast<size_t>(k), true);
    } else {
        bool any = false;
        for (Eigen::Index j = 0; j < k; ++j) {
            m_Changed[static_cast<size_t>(j)] = m_Current(j) != codes(j);
            any = any || m_Changed[static_cast<size_t>(j)];
        }
        if (!any) {
            return;
        }
    }
    // The formulas of FitLR::PrepareRegressors, column by column: an entry
    // depends only on its own columns, so recomputing those of the changed
    // columns gives the bits of a fresh preparation.
    for (Eigen::Index j = 0; j < k; ++j) {
        if (!m_Changed[static_cast<size_t>(j)]) {
            continue;
        }
        m_Current(j) = codes(j);
        m_X.col(j) = Column(j, codes(j));
        m_Stage.xbar(j) = OrderedSum::Sum(m_X.col(j)) / static_cast<double>(n);
        m_Stage.Zc.col(j) = m_X.col(j).array() - m_Stage.xbar(j);
    }
    for (Eigen::Index i = 0; i < k; ++i) {
        for (Eigen::Index j = 0; j <= i; ++j) {
            if (m_Changed[static_cast<size_t>(i)] || m_Changed[static_cast<size_t>(j)]) {
                const double a = OrderedSum::Dot(m_Stage.Zc.col(i), m_Stage.Zc.col(j));
                m_Stage.A(i, j) = a;
                m_Stage.A(j, i) = a;
            }
        }
    }
    m_Stage.Ainv = Eigen::FullPivLU<Eigen::MatrixXd>(m_Stage.A).inverse();
    m_Ready = true;
}

double CombinationScorer::Score(int depCode, bool seleMod)
{
    const Eigen::Index k = m_Raw.cols() - 1;
    if (!m_Ready) {
        throw std::logic_error("CombinationScorer: no regressor codes set");
    }
    FitLR::ScoreDependent(m_Stage, m_X, Column(k, depCode), m_Yraw, depCode, m_DepGrau,
                          m_Score);
    if (m_Score.degenerate) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return seleMod ? m_Score.corrEst : m_Score.corrReg;
}
