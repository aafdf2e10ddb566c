#include "qdlCalcular/CombinationScorer.h"

#include "qdlCalcular/OrderedSum.h"

#include <Eigen/LU>

#include <algorithm>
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
    // Room for eight codes per position; further pairs are computed each time.
    m_TableSize = static_cast<int>(raw.cols()) * 8;
    m_Products.assign(static_cast<size_t>(m_TableSize) * static_cast<size_t>(m_TableSize), 0.0);
    m_Known.assign(m_Products.size(), 0);
}

const CombinationScorer::Centred& CombinationScorer::Get(Eigen::Index j, int code)
{
    auto& byCode = m_Columns[static_cast<size_t>(j)];
    auto it = byCode.find(code);
    if (it == byCode.end()) {
        Centred col;
        col.id = m_Ids++;
        col.x = FitLR::TransformColumn(m_Raw.col(j), code);
        col.mean = OrderedSum::Sum(col.x.col(0)) / static_cast<double>(m_Raw.rows());
        col.c = col.x.col(0).array() - col.mean;
        col.cc = OrderedSum::SquaredNorm(col.c);
        it = byCode.emplace(code, std::move(col)).first;
    }
    return it->second;
}

const Eigen::MatrixXd& CombinationScorer::Column(Eigen::Index j, int code)
{
    return Get(j, code).x;
}

double CombinationScorer::Product(const Centred& a, const Centred& b)
{
    if (a.id >= m_TableSize || b.id >= m_TableSize) {
        return OrderedSum::Dot(a.c, b.c);
    }
    const size_t at = static_cast<size_t>(std::min(a.id, b.id)) * static_cast<size_t>(m_TableSize) +
                      static_cast<size_t>(std::max(a.id, b.id));
    if (!m_Known[at]) {
        m_Products[at] = OrderedSum::Dot(a.c, b.c);
        m_Known[at] = 1;
    }
    return m_Products[at];
}

void CombinationScorer::SetRegressors(const Eigen::VectorXi& codes)
{
    const Eigen::Index k = m_Raw.cols() - 1;
    if (codes.size() != k) {
        throw std::length_error("CombinationScorer: wrong number of regressor codes");
    }
    if (m_Ready && codes == m_Current) {
        return;
    }
    m_Current = codes;
    m_Regressors.resize(static_cast<size_t>(k));
    m_xbar.resize(k);
    m_A.resize(k, k);
    // The formulas of FitLR::PrepareRegressors: xbar_j = Sum(x_j) / n,
    // Zc_j = x_j - xbar_j, A_ij = Dot(Zc_i, Zc_j) mirrored.
    for (Eigen::Index j = 0; j < k; ++j) {
        const Centred& col = Get(j, codes(j));
        m_Regressors[static_cast<size_t>(j)] = &col;
        m_xbar(j) = col.mean;
    }
    for (Eigen::Index i = 0; i < k; ++i) {
        const Centred& ci = *m_Regressors[static_cast<size_t>(i)];
        m_A(i, i) = ci.cc;
        for (Eigen::Index j = 0; j < i; ++j) {
            const double a = Product(ci, *m_Regressors[static_cast<size_t>(j)]);
            m_A(i, j) = a;
            m_A(j, i) = a;
        }
    }
    m_LU.compute(m_A);
    m_AinvT = m_LU.inverse().transpose();
    m_Ready = true;
}

void CombinationScorer::Centre(const Eigen::VectorXi& codes, Eigen::MatrixXd& X,
                               FitLR::RegressorStage& stage)
{
    const Eigen::Index n = m_Raw.rows();
    const Eigen::Index k = m_Raw.cols() - 1;
    if (codes.size() != k) {
        throw std::length_error("CombinationScorer: wrong number of regressor codes");
    }
    std::vector<const Centred*> cols(static_cast<size_t>(k));
    X.resize(n, k);
    stage.xbar.resize(k);
    stage.Zc.resize(n, k);
    stage.A.resize(k, k);
    for (Eigen::Index j = 0; j < k; ++j) {
        const Centred& col = Get(j, codes(j));
        cols[static_cast<size_t>(j)] = &col;
        X.col(j) = col.x.col(0);
        stage.xbar(j) = col.mean;
        stage.Zc.col(j) = col.c;
    }
    for (Eigen::Index i = 0; i < k; ++i) {
        stage.A(i, i) = cols[static_cast<size_t>(i)]->cc;
        for (Eigen::Index j = 0; j < i; ++j) {
            const double a = Product(*cols[static_cast<size_t>(i)], *cols[static_cast<size_t>(j)]);
            stage.A(i, j) = a;
            stage.A(j, i) = a;
        }
    }
}

double CombinationScorer::Score(int depCode, bool seleMod)
{
    if (!m_Ready) {
        throw std::logic_error("CombinationScorer: no regressor codes set");
    }
    const Eigen::Index n = m_Raw.rows();
    const Eigen::Index k = m_Raw.cols() - 1;
    const Eigen::Index dfResidual = n - k - 1;
    const Centred& dep = Get(k, depCode);

    // b = Ainv (Zc' yc), b0 = ybar - xbar' b.
    m_g.resize(k);
    for (Eigen::Index j = 0; j < k; ++j) {
        m_g(j) = Product(*m_Regressors[static_cast<size_t>(j)], dep);
    }
    m_b.resize(k);
    for (Eigen::Index i = 0; i < k; ++i) {
        m_b(i) = OrderedSum::Dot(m_AinvT.col(i), m_g);
    }
    const double b0 = dep.mean - OrderedSum::Dot(m_xbar, m_b);

    // X b accumulated column by column in ascending order from 0, then
    // yhat = acc + b0, r = y - yhat and SSE = r' r with OrderedSum's four
    // accumulators (row i to accumulator i mod 4), as in the fit.
    m_acc.setZero(n);
    double* acc = m_acc.data();
    for (Eigen::Index j = 0; j < k; ++j) {
        const double* x = m_Regressors[static_cast<size_t>(j)]->x.data();
        const double bj = m_b(j);
        for (Eigen::Index i = 0; i < n; ++i) {
            acc[i] += x[i] * bj;
        }
    }
    m_yhat.resize(n);
    double* yhat = m_yhat.data();
    const double* y = dep.x.data();
    double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
    Eigen::Index i = 0;
    for (; i + 4 <= n; i += 4) {
        yhat[i] = acc[i] + b0;
        yhat[i + 1] = acc[i + 1] + b0;
        yhat[i + 2] = acc[i + 2] + b0;
        yhat[i + 3] = acc[i + 3] + b0;
        const double r0 = y[i] - yhat[i];
        const double r1 = y[i + 1] - yhat[i + 1];
        const double r2 = y[i + 2] - yhat[i + 2];
        const double r3 = y[i + 3] - yhat[i + 3];
        s0 += r0 * r0;
        s1 += r1 * r1;
        s2 += r2 * r2;
        s3 += r3 * r3;
    }
    for (double* a : {&s0, &s1, &s2}) {
        if (i < n) {
            yhat[i] = acc[i] + b0;
            const double r = y[i] - yhat[i];
            *a += r * r;
            ++i;
        }
    }
    const double SSE = (s0 + s1) + (s2 + s3);

    const double SST = dep.cc;
    const double fCalc = ((SST - SSE) / static_cast<double>(k)) /
                         (SSE / static_cast<double>(dfResidual));
    if (!(std::isfinite(fCalc) && fCalc >= 0.0) || dfResidual < 1) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (!seleMod) {
        return std::sqrt((SST - SSE) / SST);
    }
    FitLR::FittedValues(m_yhat, depCode, m_DepGrau, m_yhatRaw);
    m_resRaw = m_Yraw - m_yhatRaw;
    const double SSEraw = OrderedSum::SquaredNorm(m_resRaw);
    const double x = (m_SSTraw - SSEraw) / m_SSTraw;
    return x >= 0.0 ? std::sqrt(x) : -std::sqrt(-x);
}
