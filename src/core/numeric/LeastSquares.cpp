#include "core/numeric/LeastSquares.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

// 2^-e for the exponent e of a column's length (frexp: length = m 2^e with
// m in [0.5, 1)), so the scaled column's length is m. 1 for a zero column.
double PowerOfTwoScale(double length)
{
    if (!(length > 0.0) || !std::isfinite(length)) {
        return 1.0;
    }
    int e = 0;
    std::frexp(length, &e);
    return std::ldexp(1.0, -e);
}

}  // namespace

LeastSquares::LeastSquares(const Eigen::MatrixXd& X, const LeastSquaresOptions& options)
{
    Factor(X, options);
}

LeastSquares::LeastSquares(Eigen::Index rows, Eigen::Index cols)
    : m_Means(cols), m_Scale(cols), m_Centred(rows, cols), m_Qr(rows, cols)
{
}

void LeastSquares::Factor(const Eigen::MatrixXd& X, const LeastSquaresOptions& options)
{
    m_N = X.rows();
    m_K = X.cols();
    m_Rank = 0;
    m_PivotRatio = 0.0;
    m_Status = LeastSquaresStatus::BadInput;
    m_Tolerance = options.rankTolerance >= 0.0
                      ? options.rankTolerance
                      : static_cast<double>(std::max<Eigen::Index>(m_N, 1)) *
                            std::numeric_limits<double>::epsilon();
    if (m_N < 1 || m_K < 1) {
        m_Means.resize(0);
        m_Scale.resize(0);
        m_Centred.resize(0, 0);
        return;
    }
    m_Means = X.colwise().sum().transpose() / static_cast<double>(m_N);
    // Every element finite. A sum with an infinite or NaN term is not
    // finite, so finite means vouch for every element without a pass of
    // its own; only a mean that is not (a NaN, an infinity, or a sum that
    // overflowed) sends the design through the element test: x * 0 is 0
    // for a finite x and NaN otherwise, and the sum of the products runs in
    // vector registers over a long design.
    if (!m_Means.allFinite() && !((X.array() * 0.0).sum() == 0.0)) {
        m_Means.resize(0);
        m_Scale.resize(0);
        m_Centred.resize(0, 0);
        return;
    }
    m_Centred = X.rowwise() - m_Means.transpose();
    m_Scale.resize(m_K);
    for (Eigen::Index j = 0; j < m_K; ++j) {
        m_Scale(j) = PowerOfTwoScale(m_Centred.col(j).norm());
    }
    // The scaled copy is formed straight into the factorisation's storage
    // (the same products, element by element): one pass less over a long
    // design.
    m_Qr.compute(m_Centred * m_Scale.asDiagonal());

    // The rank rule: pivots above tolerance * the largest pivot count.
    const Eigen::Index d = std::min(m_N, m_K);
    double largest = 0.0;
    for (Eigen::Index i = 0; i < d; ++i) {
        largest = std::max(largest, std::fabs(m_Qr.matrixQR()(i, i)));
    }
    double smallest = largest;
    for (Eigen::Index i = 0; i < d; ++i) {
        const double r = std::fabs(m_Qr.matrixQR()(i, i));
        smallest = std::min(smallest, r);
        if (r > m_Tolerance * largest) {
            ++m_Rank;
        }
    }
    // More regressors than rows: the missing pivots are zero.
    const bool full = m_Rank == m_K && largest > 0.0;
    m_PivotRatio = full ? smallest / largest : 0.0;
    m_Status = full ? LeastSquaresStatus::Ok : LeastSquaresStatus::Singular;
}

void LeastSquares::Require() const
{
    if (m_Status != LeastSquaresStatus::Ok) {
        throw std::logic_error("LeastSquares: the design is not of full rank");
    }
}

std::vector<Eigen::Index> LeastSquares::DependentColumns() const
{
    std::vector<Eigen::Index> out;
    if (m_Status != LeastSquaresStatus::Singular) {
        return out;
    }
    const Eigen::Index r = m_Rank;
    // Null vectors of R in pivoted order: [-R11^-1 R12; I]; columns beyond
    // the rows (k > n) have no pivot and are free as well.
    Eigen::MatrixXd N = Eigen::MatrixXd::Zero(m_K, m_K - r);
    N.bottomRows(m_K - r).setIdentity();
    if (r > 0) {
        const Eigen::MatrixXd R12 = m_Qr.matrixQR().block(0, r, r, m_K - r);
        N.topRows(r) = -m_Qr.matrixQR()
                            .topLeftCorner(r, r)
                            .triangularView<Eigen::Upper>()
                            .solve(R12);
    }
    std::vector<bool> involved(static_cast<size_t>(m_K), false);
    const auto& perm = m_Qr.colsPermutation().indices();
    for (Eigen::Index c = 0; c < N.cols(); ++c) {
        const double top = N.col(c).cwiseAbs().maxCoeff();
        for (Eigen::Index i = 0; i < m_K; ++i) {
            if (std::fabs(N(i, c)) > 1e-8 * top) {
                involved[static_cast<size_t>(perm(i))] = true;
            }
        }
    }
    for (Eigen::Index j = 0; j < m_K; ++j) {
        if (involved[static_cast<size_t>(j)]) {
            out.push_back(j);
        }
    }
    return out;
}

LeastSquaresSolution LeastSquares::Solve(const Eigen::VectorXd& y) const
{
    Require();
    if (y.size() != m_N) {
        throw std::length_error("LeastSquares: dependent column of the wrong length");
    }
    LeastSquaresSolution s;
    s.ybar = y.sum() / static_cast<double>(m_N);
    const Eigen::VectorXd yc = y.array() - s.ybar;
    s.SST = yc.squaredNorm();

    // Q' yc, then R w = (Q' yc) head; the slopes come back through the
    // permutation and the columns' scales.
    Eigen::VectorXd z = yc;
    z.applyOnTheLeft(m_Qr.householderQ().transpose());
    const Eigen::VectorXd w =
        m_Qr.matrixQR().topLeftCorner(m_K, m_K).triangularView<Eigen::Upper>().solve(z.head(m_K));
    Eigen::VectorXd bs(m_K);
    const auto& perm = m_Qr.colsPermutation().indices();
    for (Eigen::Index i = 0; i < m_K; ++i) {
        bs(perm(i)) = w(i);
    }
    s.b = bs.cwiseProduct(m_Scale);
    s.b0 = s.ybar - m_Means.dot(s.b);
    s.fitted = (m_Centred * s.b).array() + s.ybar;
    s.residuals = y - s.fitted;
    s.SSE = s.residuals.squaredNorm();
    return s;
}

Eigen::MatrixXd LeastSquares::RInverse() const
{
    return m_Qr.matrixQR()
        .topLeftCorner(m_K, m_K)
        .triangularView<Eigen::Upper>()
        .solve(Eigen::MatrixXd::Identity(m_K, m_K));
}

Eigen::MatrixXd LeastSquares::CentredInverse() const
{
    Require();
    // (Zs'Zs)^-1 = P R^-1 R^-T P', and Zc = Zs S^-1 gives
    // (Zc'Zc)^-1 = S (Zs'Zs)^-1 S.
    const Eigen::MatrixXd Ri = RInverse();
    const Eigen::MatrixXd pivoted = Ri * Ri.transpose();
    const auto& perm = m_Qr.colsPermutation().indices();
    Eigen::MatrixXd out(m_K, m_K);
    for (Eigen::Index i = 0; i < m_K; ++i) {
        for (Eigen::Index j = 0; j < m_K; ++j) {
            out(perm(i), perm(j)) = pivoted(i, j) * m_Scale(perm(i)) * m_Scale(perm(j));
        }
    }
    // Exactly symmetric.
    return (out + out.transpose()) * 0.5;
}

Eigen::MatrixXd LeastSquares::InverseWithIntercept() const
{
    Require();
    // The block inverse of D'D through the centring:
    // [[1/n + xbar' C xbar, -(C xbar)'], [-C xbar, C]], C = (Zc'Zc)^-1.
    const Eigen::MatrixXd C = CentredInverse();
    const Eigen::VectorXd Cx = C * m_Means;
    Eigen::MatrixXd out(m_K + 1, m_K + 1);
    out(0, 0) = 1.0 / static_cast<double>(m_N) + m_Means.dot(Cx);
    out.block(1, 0, m_K, 1) = -Cx;
    out.block(0, 1, 1, m_K) = -Cx.transpose();
    out.bottomRightCorner(m_K, m_K) = C;
    return out;
}

double LeastSquares::InterceptFactor() const
{
    Require();
    return Leverage(Eigen::VectorXd::Zero(m_K));
}

Eigen::VectorXd LeastSquares::Leverages() const
{
    Require();
    const Eigen::MatrixXd Q1 = m_Qr.householderQ() * Eigen::MatrixXd::Identity(m_N, m_K);
    return Q1.rowwise().squaredNorm().array() + 1.0 / static_cast<double>(m_N);
}

double LeastSquares::Leverage(const Eigen::VectorXd& x) const
{
    Require();
    if (x.size() != m_K) {
        throw std::length_error("LeastSquares: point of the wrong length");
    }
    // u = P' S (x - xbar); R' v = u; h = 1/n + v'v.
    const auto& perm = m_Qr.colsPermutation().indices();
    Eigen::VectorXd u(m_K);
    for (Eigen::Index i = 0; i < m_K; ++i) {
        const Eigen::Index j = perm(i);
        u(i) = (x(j) - m_Means(j)) * m_Scale(j);
    }
    const Eigen::VectorXd v = m_Qr.matrixQR()
                                  .topLeftCorner(m_K, m_K)
                                  .triangularView<Eigen::Upper>()
                                  .transpose()
                                  .solve(u);
    return 1.0 / static_cast<double>(m_N) + v.squaredNorm();
}

Eigen::VectorXd CookDistances(const Eigen::VectorXd& residuals, const Eigen::VectorXd& leverages,
                              double s2, Eigen::Index parameters)
{
    if (residuals.size() != leverages.size()) {
        throw std::length_error("CookDistances: residuals and leverages disagree in length");
    }
    Eigen::VectorXd d(residuals.size());
    const double scale = static_cast<double>(parameters) * s2;
    for (Eigen::Index i = 0; i < d.size(); ++i) {
        const double h = leverages(i);
        const double oneMinus = 1.0 - h;
        d(i) = (parameters > 0 && oneMinus != 0.0)
                   ? residuals(i) * residuals(i) * h / (scale * oneMinus * oneMinus)
                   : std::numeric_limits<double>::quiet_NaN();
    }
    return d;
}
