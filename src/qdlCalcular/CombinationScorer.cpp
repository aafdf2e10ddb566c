#include "qdlCalcular/CombinationScorer.h"

#include "qdlCalcular/OrderedSum.h"

#include <Eigen/LU>

#include <cmath>
#include <limits>
#include <stdexcept>

CombinationScorer::CombinationScorer(const Eigen::MatrixXd& raw, double depGrau)
    : m_Raw(raw), m_Columns(static_cast<size_t>(raw.cols())), m_DepGrau(depGrau)
{
    if (raw.cols() < 2 || raw.rows() < 1) {
        throw std::length_error("CombinationScorer: too few columns");
    }
    const Eigen::Index n = raw.rows();
    m_Yraw = raw.col(raw.cols() - 1);
    const double yrawBar = OrderedSum::Sum(m_Yraw) / static_cast<double>(n);
    const Eigen::VectorXd yrawc = m_Yraw.array() - yrawBar;
    m_SSTraw = OrderedSum::SquaredNorm(yrawc);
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
    m_LU.compute(m_Stage.A);
    m_Stage.Ainv = m_LU.inverse();
    m_AinvT = m_Stage.Ainv.transpose();
    m_Ready = true;
}

const CombinationScorer::Dependent& CombinationScorer::DependentColumn(int code)
{
    auto it = m_Dependent.find(code);
    if (it == m_Dependent.end()) {
        Dependent d;
        d.y = Column(m_Raw.cols() - 1, code);
        d.ybar = OrderedSum::Sum(d.y) / static_cast<double>(m_Raw.rows());
        d.yc = d.y.array() - d.ybar;
        d.SST = OrderedSum::SquaredNorm(d.yc);
        it = m_Dependent.emplace(code, std::move(d)).first;
    }
    return it->second;
}

double CombinationScorer::Score(int depCode, bool seleMod)
{
    if (!m_Ready) {
        throw std::logic_error("CombinationScorer: no regressor codes set");
    }
    const Eigen::Index n = m_Raw.rows();
    const Eigen::Index k = m_Raw.cols() - 1;
    const Eigen::Index dfResidual = n - k - 1;
    const Dependent& dep = DependentColumn(depCode);

    // b = Ainv (Zc' yc), b0 = ybar - xbar' b, then X b + b0 column by column.
    m_g.resize(k);
    for (Eigen::Index j = 0; j < k; ++j) {
        m_g(j) = OrderedSum::Dot(m_Stage.Zc.col(j), dep.yc);
    }
    m_b.resize(k);
    for (Eigen::Index i = 0; i < k; ++i) {
        m_b(i) = OrderedSum::Dot(m_AinvT.col(i), m_g);
    }
    const double b0 = dep.ybar - OrderedSum::Dot(m_Stage.xbar, m_b);
    m_acc.setZero(n);
    for (Eigen::Index j = 0; j < k; ++j) {
        m_acc.array() += m_X.col(j).array() * m_b(j);
    }
    m_yhat = m_acc.array() + b0;
    m_res = dep.y - m_yhat;
    const double SSE = OrderedSum::SquaredNorm(m_res);

    const double fCalc = ((dep.SST - SSE) / static_cast<double>(k)) /
                         (SSE / static_cast<double>(dfResidual));
    if (!(std::isfinite(fCalc) && fCalc >= 0.0) || dfResidual < 1) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (!seleMod) {
        return std::sqrt((dep.SST - SSE) / dep.SST);
    }
    FitLR::FittedValues(m_yhat, depCode, m_DepGrau, m_yhatRaw);
    m_resRaw = m_Yraw - m_yhatRaw;
    const double SSEraw = OrderedSum::SquaredNorm(m_resRaw);
    const double x = (m_SSTraw - SSEraw) / m_SSTraw;
    return x >= 0.0 ? std::sqrt(x) : -std::sqrt(-x);
}
