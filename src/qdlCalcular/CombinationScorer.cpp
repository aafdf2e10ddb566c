/*
 * Scores regressions for many combinations of column transformations while redoing as little work
 * as possible. Get transforms and centres a column once per code, and Product remembers dot
 * products between centred columns. SetRegressors builds A and its inverse from these, and must
 * run before Score, which adds a dependent column, solves for the slopes and measures the fit. The
 * work vectors and tables are members changed by these calls, so one object must not be used by
 * two threads at once.
 */
#include "qdlCalcular/CombinationScorer.h"

#include "model/Transformacao.h"
#include "qdlCalcular/FittedRows.h"
#include "qdlCalcular/OrderedSum.h"
#include "qdlCalcular/SmallLuInverse.h"

#include <Eigen/LU>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

// Sum of (yraw_i - inverse(yhat_i))^2 in the order of OrderedSum::SquaredNorm.
template <typename Inverse>
double RawSseWith(const double* yhat, const double* yraw, Eigen::Index n, Inverse inverse)
{
    // Row i goes to partial sum i mod 4, so with five rows a[0] takes rows 0 and 4. Floating-point
    // addition depends on order, so this loop and the final grouping must stay as in OrderedSum
    // for the results to agree to the last bit.
    double a[4] = {0.0, 0.0, 0.0, 0.0};
    for (Eigen::Index i = 0; i < n; ++i) {
        const double r = yraw[i] - inverse(yhat[i]);
        a[i & 3] += r * r;
    }
    return (a[0] + a[1]) + (a[2] + a[3]);
}

// The estimate-scale SSE: each fitted value through the expression
// FitLR::FittedValue gives its code (written out for the search's codes).
double RawSse(const double* yhat, const double* yraw, Eigen::Index n, int code, double p)
{
    // Each lambda undoes the transformation of its code: under TRANSF_RAIZ a fitted 3 returns to
    // 9, under TRANSF_INV_RAIZ a fitted 0.5 returns to 4. A negative value under a square root
    // gives NaN, which carries through to the score.
    switch (code) {
    case TRANSF_X: return RawSseWith(yhat, yraw, n, [](double v) { return v; });
    case TRANSF_INVERSO: return RawSseWith(yhat, yraw, n, [](double v) { return 1.0 / v; });
    case TRANSF_LN: return RawSseWith(yhat, yraw, n, [](double v) { return std::exp(v); });
    case TRANSF_QUADRADO:
        return RawSseWith(yhat, yraw, n, [](double v) { return std::sqrt(v); });
    case TRANSF_RAIZ: return RawSseWith(yhat, yraw, n, [](double v) { return v * v; });
    case TRANSF_INV_QUADRADO:
        return RawSseWith(yhat, yraw, n, [](double v) { return std::sqrt(1.0 / v); });
    case TRANSF_INV_RAIZ:
        return RawSseWith(yhat, yraw, n, [](double v) {
            const double c = 1.0 / v;
            return c * c;
        });
    default:
        // Only this branch uses the exponent p.
        return RawSseWith(yhat, yraw, n,
                          [code, p](double v) { return FitLR::FittedValue(v, code, p); });
    }
}

// CorrEst from the estimate-scale sums: the signed root of 1 - SSEraw / SSTraw.
double SignedRoot(double sseRaw, double sstRaw)
{
    // With sstRaw 100, an sseRaw of 19 gives 0.9 and one of 125 gives -0.5: a fit worse than the
    // plain mean scores below zero.
    const double x = (sstRaw - sseRaw) / sstRaw;
    return x >= 0.0 ? std::sqrt(x) : -std::sqrt(-x);
}

}  // namespace

CombinationScorer::CombinationScorer(const Eigen::MatrixXd& raw, double depGrau)
    : m_Raw(raw), m_Columns(static_cast<size_t>(raw.cols())), m_DepGrau(depGrau)
{
    // At least one regressor, the dependent column and one row are needed; the means below divide
    // by the row count.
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
    // Three columns give a 24 x 24 table. Ids are handed out in order of first use over all
    // columns, so the room is a common pool and not a quota of eight for each column.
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
        // SetRegressors keeps pointers to these entries and Score holds a reference to one, so an
        // entry must not move when further codes are added.
        it = byCode.emplace(code, std::move(col)).first;
    }
    return it->second;
}

double CombinationScorer::Product(const Centred& a, const Centred& b)
{
    if (a.id >= m_TableSize || b.id >= m_TableSize) {
        return OrderedSum::Dot(a.c, b.c);
    }
    // The smaller id picks the row, so both argument orders share one cell: ids 2 and 5 in a table
    // of 24 meet at 2 * 24 + 5 = 53.
    const size_t at = static_cast<size_t>(std::min(a.id, b.id)) * static_cast<size_t>(m_TableSize) +
                      static_cast<size_t>(std::max(a.id, b.id));
    // A separate flag is needed because 0.0 is also a valid product.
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
    // Repeating the current codes costs nothing. m_Ready is tested first because m_Current means
    // nothing before the first call.
    if (m_Ready && codes == m_Current) {
        return;
    }
    m_Current = codes;
    m_Regressors.resize(static_cast<size_t>(k));
    m_XCols.resize(static_cast<size_t>(k));
    m_xbar.resize(k);
    m_A.resize(k, k);
    // The formulas of FitLR::CentreRegressors: xbar_j = Sum(x_j) / n,
    // Zc_j = x_j - xbar_j, A_ij = Dot(Zc_i, Zc_j) mirrored.
    for (Eigen::Index j = 0; j < k; ++j) {
        const Centred& col = Get(j, codes(j));
        m_Regressors[static_cast<size_t>(j)] = &col;
        m_XCols[static_cast<size_t>(j)] = col.x.data();
        m_xbar(j) = col.mean;
    }
    for (Eigen::Index i = 0; i < k; ++i) {
        const Centred& ci = *m_Regressors[static_cast<size_t>(i)];
        // The diagonal is the sum of squares Get already computed, so only pairs below it need a
        // product.
        m_A(i, i) = ci.cc;
        for (Eigen::Index j = 0; j < i; ++j) {
            const double a = Product(ci, *m_Regressors[static_cast<size_t>(j)]);
            m_A(i, j) = a;
            m_A(j, i) = a;
        }
    }
    // Eigen's full-pivot LU takes over when the small-matrix routine returns false.
    if (!SmallLuInverse::Invert(m_A, m_Ainv)) {
        m_LU.compute(m_A);
        m_Ainv = m_LU.inverse();
    }
    m_Ready = true;
}

double CombinationScorer::Slopes(const Centred& dep, Eigen::VectorXd& b)
{
    // b = Ainv (Zc' yc), b0 = ybar - xbar' b; row i of Ainv is column i of
    // the transpose the fit takes its dot products with.
    const Eigen::Index k = m_Raw.cols() - 1;
    m_g.resize(k);
    for (Eigen::Index j = 0; j < k; ++j) {
        // These products go through the same table, so a pair of regressor and dependent codes is
        // reused by later combinations.
        m_g(j) = Product(*m_Regressors[static_cast<size_t>(j)], dep);
    }
    b.resize(k);
    for (Eigen::Index i = 0; i < k; ++i) {
        // Eigen stores by column, so row i starts at offset i and advances by k: for k = 3 and i =
        // 1 it reads elements 1, 4 and 7.
        b(i) = OrderedSum::Dot(m_Ainv.data() + i, k, m_g.data(), k);
    }
    return dep.mean - OrderedSum::Dot(m_xbar, b);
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
    const double b0 = Slopes(dep, m_b);

    m_yhat.resize(n);
    // Besides returning the SSE, this call fills m_yhat, which the estimate-scale score below
    // reads.
    const double SSE =
        FittedRows::Sse(m_XCols.data(), m_b.data(), k, b0, dep.x.data(), m_yhat.data(), n);

    const double SST = dep.cc;
    // With SST 100, SSE 20, k = 2 and 10 residual degrees of freedom, F is (80 / 2) / (20 / 10) =
    // 20.
    const double fCalc = ((SST - SSE) / static_cast<double>(k)) /
                         (SSE / static_cast<double>(dfResidual));
    // The negated test also catches NaN. The degrees of freedom need their own test: at zero, a
    // positive SSE divides to infinity and F becomes an acceptable-looking 0.
    if (!(std::isfinite(fCalc) && fCalc >= 0.0) || dfResidual < 1) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (!seleMod) {
        return std::sqrt((SST - SSE) / SST);
    }
    return SignedRoot(RawSse(m_yhat.data(), m_Yraw.data(), n, depCode, m_DepGrau), m_SSTraw);
}
