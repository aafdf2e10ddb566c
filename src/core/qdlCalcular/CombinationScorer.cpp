#include "core/qdlCalcular/CombinationScorer.h"

#include "core/model/Transformacao.h"
#include "core/qdlCalcular/ExactExp.h"
#include "core/qdlCalcular/FittedRows.h"
#include "core/qdlCalcular/OrderedSum.h"
#include "core/qdlCalcular/SmallLuInverse.h"

#include <Eigen/LU>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace {

// Four consecutive rows.
typedef double Rows4 __attribute__((vector_size(4 * sizeof(double))));

// Sum of (yraw_i - inverse(yhat_i))^2 in the order of OrderedSum::SquaredNorm.
template <typename Inverse>
double RawSseWith(const double* yhat, const double* yraw, Eigen::Index n, Inverse inverse)
{
    double a[4] = {0.0, 0.0, 0.0, 0.0};
    for (Eigen::Index i = 0; i < n; ++i) {
        const double r = yraw[i] - inverse(yhat[i]);
        a[i & 3] += r * r;
    }
    return (a[0] + a[1]) + (a[2] + a[3]);
}

// The same sum for the codes whose inverse is one element-by-element
// operation (x, 1/v, v v), four rows at once: each row keeps its bits, and
// row i's square still reaches accumulator i mod 4, in row order.
template <Transformation Code>
[[gnu::always_inline]] inline double RawSseBody(const double* yhat, const double* yraw,
                                                Eigen::Index n)
{
    Rows4 sum = {0.0, 0.0, 0.0, 0.0};
    Eigen::Index i = 0;
    for (; i + 4 <= n; i += 4) {
        Rows4 v, y;
        std::memcpy(&v, yhat + i, sizeof v);
        std::memcpy(&y, yraw + i, sizeof y);
        if constexpr (Code == Transformation::Inverse) {
            v = 1.0 / v;
        } else if constexpr (Code == Transformation::Root) {
            v = v * v;
        }
        const Rows4 r = y - v;
        sum += r * r;
    }
    double a[4] = {sum[0], sum[1], sum[2], sum[3]};
    for (int lane = 0; i < n; ++i, ++lane) {
        double v = yhat[i];
        if constexpr (Code == Transformation::Inverse) {
            v = 1.0 / v;
        } else if constexpr (Code == Transformation::Root) {
            v = v * v;
        }
        const double r = yraw[i] - v;
        a[lane] += r * r;
    }
    return (a[0] + a[1]) + (a[2] + a[3]);
}

// Both builds of it, as FittedRows has them: 256-bit registers where the
// machine has AVX2 (the same element-by-element operations, so the same
// bits).
template <Transformation Code>
double RawSsePlain(const double* yhat, const double* yraw, Eigen::Index n)
{
    return RawSseBody<Code>(yhat, yraw, n);
}

template <Transformation Code>
__attribute__((target("avx2"))) double RawSseAvx2(const double* yhat, const double* yraw,
                                                  Eigen::Index n)
{
    return RawSseBody<Code>(yhat, yraw, n);
}

template <Transformation Code>
double RawSseRows4(const double* yhat, const double* yraw, Eigen::Index n)
{
    static const bool avx2 = FittedRows::HasAvx2();
    return avx2 ? RawSseAvx2<Code>(yhat, yraw, n) : RawSsePlain<Code>(yhat, yraw, n);
}

// The estimate-scale SSE: each fitted value through the expression
// FitLR::FittedValue gives its code (written out for the search's codes).
// sse: the transformed scale's SSE, the same sum when the code is x (the
// dependent column is then the raw one). exp: room for n values.
double RawSse(const double* yhat, const double* yraw, Eigen::Index n, int code, double p,
              double sse, double* exp)
{
    switch (code) {
    case CodeOf(Transformation::X): return sse;
    case CodeOf(Transformation::Inverse): return RawSseRows4<Transformation::Inverse>(yhat, yraw, n);
    case CodeOf(Transformation::Ln):
        ExactExp::Apply(yhat, exp, n);
        return RawSseRows4<Transformation::X>(exp, yraw, n);
    case CodeOf(Transformation::Square):
        return RawSseWith(yhat, yraw, n, [](double v) { return std::sqrt(v); });
    case CodeOf(Transformation::Root): return RawSseRows4<Transformation::Root>(yhat, yraw, n);
    case CodeOf(Transformation::InverseSquare):
        return RawSseWith(yhat, yraw, n, [](double v) { return std::sqrt(1.0 / v); });
    case CodeOf(Transformation::InverseRoot):
        return RawSseWith(yhat, yraw, n, [](double v) {
            const double c = 1.0 / v;
            return c * c;
        });
    default:
        return RawSseWith(yhat, yraw, n,
                          [code, p](double v) { return FitLR::FittedValue(v, code, p); });
    }
}

// CorrEst from the estimate-scale sums: the signed root of 1 - SSEraw / SSTraw.
double SignedRoot(double sseRaw, double sstRaw)
{
    const double x = (sstRaw - sseRaw) / sstRaw;
    return x >= 0.0 ? std::sqrt(x) : -std::sqrt(-x);
}

}  // namespace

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
    // Every per-combination buffer at its final size.
    const Eigen::Index k = raw.cols() - 1;
    m_Current.resize(k);
    m_Regressors.resize(static_cast<size_t>(k));
    m_XCols.resize(static_cast<size_t>(k));
    m_xbar.resize(k);
    m_g.resize(k);
    m_b.resize(k);
    m_yhat.resize(n);
    m_Exp.resize(n);
    m_A.resize(k, k);
    m_Ainv.resize(k, k);
    m_B.resize(k, k);
    m_Binv.resize(k, k);
    m_Unit.resize(k);
}

CombinationScorer::CombinationScorer(const CombinationScorer& prepared)
    : m_Raw(prepared.m_Raw),
      m_Prepared(prepared.m_Prepared),
      m_Columns(prepared.m_Columns),
      m_Ids(prepared.m_Ids),
      m_TableSize(prepared.m_TableSize),
      m_Products(prepared.m_Products),
      m_Known(prepared.m_Known),
      m_DepGrau(prepared.m_DepGrau),
      m_Yraw(prepared.m_Yraw),
      m_SSTraw(prepared.m_SSTraw),
      m_A(prepared.m_A),
      m_Ainv(prepared.m_Ainv),
      m_B(prepared.m_B),
      m_Binv(prepared.m_Binv),
      m_Unit(prepared.m_Unit),
      m_xbar(prepared.m_xbar),
      m_g(prepared.m_g),
      m_b(prepared.m_b),
      m_yhat(prepared.m_yhat.size()),
      m_Exp(prepared.m_Exp.size()),
      m_Regressors(prepared.m_Regressors.size(), nullptr),
      m_XCols(prepared.m_XCols.size(), nullptr),
      m_Current(prepared.m_Current)
{
    // m_Ready stays false: the regressors' pointers are set anew.
}

void CombinationScorer::Prepare(const Eigen::VectorXi& fixed, const std::vector<int>& codes)
{
    if (fixed.size() != m_Raw.cols()) {
        throw std::length_error("CombinationScorer: wrong number of fixed codes");
    }
    for (Eigen::Index j = 0; j < fixed.size(); ++j) {
        if (fixed(j) != 0) {
            Get(j, fixed(j));
            continue;
        }
        for (int code : codes) {
            Get(j, code);
        }
    }
    // Frozen: copies share these; a column asked for later is this
    // scorer's own. A second call freezes its own with the first's.
    if (!m_Prepared) {
        m_Prepared = std::make_shared<const ColumnSet>(std::move(m_Columns));
        m_Columns.assign(static_cast<size_t>(m_Raw.cols()), {});
        m_Ready = false;  // the regressors' pointers pointed into m_Columns
    }
}

const CombinationScorer::Centred& CombinationScorer::Get(Eigen::Index j, int code)
{
    if (m_Prepared) {
        const auto& shared = (*m_Prepared)[static_cast<size_t>(j)];
        const auto found = shared.find(code);
        if (found != shared.end()) {
            return found->second;
        }
    }
    auto& byCode = m_Columns[static_cast<size_t>(j)];
    auto it = byCode.find(code);
    if (it == byCode.end()) {
        Centred col;
        col.id = m_Ids++;
        col.x = FitLR::TransformColumn(m_Raw.col(j), code);
        col.mean = OrderedSum::Sum(col.x.col(0)) / static_cast<double>(m_Raw.rows());
        col.c = col.x.col(0).array() - col.mean;
        col.cc = OrderedSum::SquaredNorm(col.c);
        col.absMean = col.x.col(0).cwiseAbs().sum() / static_cast<double>(m_Raw.rows());
        it = byCode.emplace(code, std::move(col)).first;
    }
    return it->second;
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

void CombinationScorer::SetRegressors(const Eigen::Ref<const Eigen::VectorXi>& codes)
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
        m_A(i, i) = ci.cc;
        for (Eigen::Index j = 0; j < i; ++j) {
            const double a = Product(ci, *m_Regressors[static_cast<size_t>(j)]);
            m_A(i, j) = a;
            m_A(j, i) = a;
        }
    }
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
        m_g(j) = Product(*m_Regressors[static_cast<size_t>(j)], dep);
    }
    b.resize(k);
    for (Eigen::Index i = 0; i < k; ++i) {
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
    const double SSE =
        FittedRows::Sse(m_XCols.data(), m_b.data(), k, b0, dep.x.data(), m_yhat.data(), n);

    const double SST = dep.cc;
    const double fCalc = ((SST - SSE) / static_cast<double>(k)) /
                         (SSE / static_cast<double>(dfResidual));
    if (!(std::isfinite(fCalc) && fCalc >= 0.0) || dfResidual < 1) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (!seleMod) {
        return std::sqrt((SST - SSE) / SST);
    }
    return SignedRoot(
        RawSse(m_yhat.data(), m_Yraw.data(), n, depCode, m_DepGrau, SSE, m_Exp.data()),
        m_SSTraw);
}

double CombinationScorer::PivotRatioFloor()
{
    if (!m_Ready) {
        throw std::logic_error("CombinationScorer: no regressor codes set");
    }
    // Notation: C the centred columns held here, D = diag(1 / ||c_j||),
    // B = D A D (unit diagonal), Z the centred columns LeastSquares forms
    // itself, S its power-of-two scaling, R its computed triangle. Every
    // step below bounds one rounding; the margins are generous because a
    // doubtful case only costs the QR.
    constexpr double eps = std::numeric_limits<double>::epsilon();
    const Eigen::Index n = m_Raw.rows();
    const Eigen::Index k = m_Raw.cols() - 1;
    const double dn = static_cast<double>(n);
    const double dk = static_cast<double>(k);
    if (n < k || k < 1) {
        return 0.0;
    }
    // ||(Z - C) D||_F: each mean is a sum of n terms, so the two means of a
    // column differ by at most 2 (n + 1) eps Sum(|x|) / n, moving every
    // element by that much; the subtraction itself rounds by eps |c_ij|.
    double drift2 = 0.0;
    for (Eigen::Index j = 0; j < k; ++j) {
        const Centred& col = *m_Regressors[static_cast<size_t>(j)];
        if (!(col.cc >= 1e-280 && col.cc <= 1e280) || !std::isfinite(col.absMean)) {
            return 0.0;  // a constant, tiny, huge or non-finite column: the QR decides
        }
        m_Unit(j) = 1.0 / std::sqrt(col.cc);
        const double drift =
            1.01 * (2.03 * (dn + 1.0) * eps * std::sqrt(dn) * col.absMean * m_Unit(j) + 2.0 * eps);
        drift2 += drift * drift;
    }
    const double drift = std::sqrt(drift2);
    if (!(drift <= 0.01)) {
        return 0.0;
    }
    // B and its inverse from A's: B^-1 = D^-1 A^-1 D^-1.
    for (Eigen::Index j = 0; j < k; ++j) {
        for (Eigen::Index i = 0; i < k; ++i) {
            const double scale = m_Unit(i) * m_Unit(j);
            m_B(i, j) = m_A(i, j) * scale;
            m_Binv(i, j) = m_Ainv(i, j) / scale;
        }
    }
    // theta = ||I - B Binv||_inf and beta = ||Binv||_inf; theta < 1 proves B
    // invertible with ||B^-1||_inf <= beta / (1 - theta). Forming B Binv
    // rounds each entry by at most k eps sum_l |B_il| |Binv_lj| (|B_il| <= 1
    // up to rounding), hence the allowance added to theta.
    double theta = 0.0;
    double beta = 0.0;
    for (Eigen::Index i = 0; i < k; ++i) {
        double row = 0.0;
        double inverseRow = 0.0;
        for (Eigen::Index j = 0; j < k; ++j) {
            double product = 0.0;
            for (Eigen::Index l = 0; l < k; ++l) {
                product += m_B(i, l) * m_Binv(l, j);
            }
            row += std::fabs((i == j ? 1.0 : 0.0) - product);
            inverseRow += std::fabs(m_Binv(i, j));
        }
        theta = std::max(theta, row);
        beta = std::max(beta, inverseRow);
    }
    if (!std::isfinite(beta) || !(beta > 0.0)) {
        return 0.0;
    }
    theta += 2.0 * dk * dk * eps * beta + 1e-14;
    if (!(theta <= 0.5)) {
        return 0.0;
    }
    // Every eigenvalue of B has modulus at least mu. The exact Gram matrix
    // of C D is within deltaB of B (each product of n terms rounds by at
    // most (n + 4) eps of the unit lengths; Frobenius over k^2 entries), and
    // it is positive semi-definite, so its smallest eigenvalue is at least
    // mu - deltaB (Weyl), which bounds sigma_min(C D)^2.
    const double mu = (1.0 - theta) / beta * (1.0 - 1e-12);
    const double deltaB = 1.1 * dk * (dn + 4.0) * eps;
    if (!(mu > 2.0 * deltaB)) {
        return 0.0;
    }
    // sigma_min(Z D) >= sigma_min(C D) - drift; S D^-1 has entries in
    // [0.49, 1.01] (S brings each column's computed length into [0.5, 1)),
    // so sigma_min(Z S) >= 0.45 sigma_min(Z D) and ||Z S||_2 <= sqrt(k) 1.01.
    const double sigmaZs = 0.45 * (std::sqrt(mu - deltaB) - drift);
    // Householder QR is backward stable: R is the exact triangle of Z S P +
    // E with ||e_j|| <= gamma ||z_j||, gamma = c n k eps (c = 16, generous).
    // The diagonal of a triangle lies between its extreme singular values.
    const double gamma = 16.0 * dn * dk * eps;
    if (!(gamma <= 0.01)) {
        return 0.0;
    }
    const double norm = std::sqrt(dk) * 1.01;
    const double floor = (sigmaZs - gamma * norm) / (norm * (1.0 + gamma));
    return floor > 0.0 ? floor : 0.0;
}
