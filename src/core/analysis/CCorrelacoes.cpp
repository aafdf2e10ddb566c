#include "core/analysis/CCorrelacoes.h"

#include "core/model/CDados_Ameldo.h"
#include "core/model/Transformacao.h"
#include "core/model/dadoModelo.h"

#include <cmath>
#include <limits>
#include <utility>

namespace ccorrelacoes {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A regression counts as singular when a pivot, or the target's residual sum
// of squares, is at most this fraction of the same variable's own centred
// sum of squares, i.e. 1 - R² of that variable on the ones eliminated before
// it is at most 1e-12. Relative to each variable's own sum, so that the
// test does not depend on units (a price in millions beside a 0/1 variable
// differs in scale by 1e13 and is perfectly regular); 1e-12 sits far above
// the 1e-16 that rounding leaves of an exact linear relation and far below
// any 1 - R² that real data show.
constexpr double kSingularPivot = 1e-12;

// Mean for the centring; a column whose values are all exactly equal has its
// own value as mean, so that its deviations are exactly 0 (a sum of m equal
// values divided by m need not give the value back).
double CentringMean(const Eigen::Ref<const Eigen::VectorXd>& column)
{
    const Eigen::Index m = column.size();
    if (m == 0)
        return 0.0;
    if ((column.array() == column(0)).all())
        return column(0);
    return column.sum() / static_cast<double>(m);
}

}  // namespace ccorrelacoes

CCorrelacoes::CCorrelacoes(const dadoModelo* modelo, CDados_Ameldo* dados,
                           Eigen::MatrixXd& isoladas, Eigen::MatrixXd& parciais)
    : m_pModelo(modelo), m_pDados(dados), m_nVar(0), m_nDados(0), m_nEquacao(0)
{
    if (m_pModelo != nullptr) {
        const dadoRL& rl = m_pModelo->m_RL;
        m_nVar = rl.NvConsid > 0 ? rl.NvConsid : 0;
        m_nDados = rl.NdConsid;
        m_nEquacao = rl.NeSelec;
    }
    const int built = m_pDados != nullptr ? m_pDados->BuildDataMatrix() : 0;

    const int n = m_nVar;
    m_Isoladas.setZero(n, n);
    m_Parciais.setZero(n, n);
    // With fewer than two variables there is no pair: the tables stay zero
    // (the diagonal) and no regression is run.
    if (n >= 2) {
        if (built == 0 || !InputsFitModel()) {
            m_Isoladas.setConstant(ccorrelacoes::kNaN);
            m_Parciais.setConstant(ccorrelacoes::kNaN);
        } else {
            CalcularRegressoes(1);
            for (int k = 0; k < n; ++k)
                CalcularIsoladas(k);
            CalcularRegressoes(2);
            for (int k = 0; k < n; ++k)
                CalcularParciais(k);
        }
    }
    isoladas = m_Isoladas;
    parciais = m_Parciais;
}

bool CCorrelacoes::InputsFitModel() const
{
    const dadoRL& rl = m_pModelo->m_RL;
    const int n = m_nVar;
    const int e = m_nEquacao;
    const Eigen::MatrixXd& d = m_pDados->m_MatrizDados;
    // BuildDataMatrix works on the data set's own record; it must be the
    // same shape as the one given here.
    return m_nDados >= 1 && d.rows() == m_nDados && d.cols() == n && e >= 0 &&
           e < rl.EQ.cols() && e < rl.grau.cols() && e < rl.b.cols() && rl.EQ.rows() >= n &&
           rl.grau.rows() >= n && rl.b.rows() >= n - 1;
}

// Regression pass.
//
// Every variable is transformed by its code of the selected equation (code
// 1 and any code outside 0..7 leave it as it is; no domain check). For a
// target j the columns of j and of the last position are exchanged, so that
// the target sits last; the centred sums of cross-products of the columns,
//   C(i, k) = sum_r (x_ri - mean_i)(x_rk - mean_k),   mean = sum / m,
// are the normal equations of the target (last column) on the others with
// the intercept removed. They are formed around the means (two passes):
// the one-pass sum_xy - sum_x sum_y / m loses (mean/spread)² of the digits,
// all of them for a coordinate or a year.
//
// The sums do not depend on the target or the pass except for the order of
// the positions, so they are formed once in natural order (FormSums) and each
// target's system is read from them with the two positions exchanged.
void CCorrelacoes::CalcularRegressoes(int passo)
{
    const int n = m_nVar;
    const int e = m_nEquacao;
    const dadoRL& rl = m_pModelo->m_RL;

    m_Produtos.setZero(n, n);
    m_Covariancia.setZero(n, n);
    m_Sistema.setZero(n, n);
    m_Coeficientes.setZero(n, n);
    // The fitted equation's own regression of the last position.
    for (int i = 0; i < n - 1; ++i)
        m_Coeficientes(i, n - 1) = rl.b(i, e);

    if (m_SomasNaturais.rows() != n)
        FormSums();
    const Eigen::MatrixXd& products = m_ProdutosNaturais;
    const Eigen::MatrixXd& sums = m_SomasNaturais;

    const int first = passo == 1 ? n - 1 : 0;
    const int last = passo == 1 ? n - 1 : n - 2;
    for (int j = first; j <= last; ++j) {
        const auto at = [j, n](int i) { return i == j ? n - 1 : (i == n - 1 ? j : i); };
        for (int i = 0; i < n; ++i)
            for (int k = 0; k < n; ++k) {
                m_Produtos(i, k) = products(at(i), at(k));
                m_Covariancia(i, k) = sums(at(i), at(k));
            }
        m_Sistema = m_Covariancia;
        SolveTarget(j);
    }
}

// The transformed columns and their sums of cross-products, raw and
// centred, in natural position order (both passes read the same).
void CCorrelacoes::FormSums()
{
    const int n = m_nVar;
    const int m = m_nDados;
    const int e = m_nEquacao;
    const dadoRL& rl = m_pModelo->m_RL;
    const Eigen::MatrixXd& d = m_pDados->m_MatrizDados;

    Eigen::MatrixXd g(m, n);
    for (int i = 0; i < n; ++i) {
        const int code = rl.EQ(i, e);
        const double exponent = rl.grau(i, e);
        for (int r = 0; r < m; ++r)
            g(r, i) = TransformValue(d(r, i), code, exponent);
    }
    Eigen::MatrixXd centred(m, n);
    for (int i = 0; i < n; ++i)
        centred.col(i) = g.col(i).array() - ccorrelacoes::CentringMean(g.col(i));

    // Each pair once, mirrored: the tables come out exactly symmetric.
    m_ProdutosNaturais.resize(n, n);
    m_SomasNaturais.resize(n, n);
    for (int i = 0; i < n; ++i)
        for (int k = 0; k <= i; ++k) {
            m_ProdutosNaturais(i, k) = m_ProdutosNaturais(k, i) = g.col(k).dot(g.col(i));
            m_SomasNaturais(i, k) = m_SomasNaturais(k, i) = centred.col(k).dot(centred.col(i));
        }
}

// Forward elimination on pivots 0..n-3 in order, with one exchange of rows
// p and p + 1 when a pivot is exactly 0 and no other pivoting, then back
// substitution over the first n - 1 rows: column j of m_Coeficientes gets
// the coefficient of the variable in each column of the exchanged order
// (row j: the former last variable; row n - 1 is not written).
//
// Singular (column j all NaN): a pivot divided by, or the target's residual
// sum of squares, is at most kSingularPivot times that variable's own centred
// sum of squares (an exactly zero pivot and a constant target included).
// The elimination itself is unpivoted, which the relative test keeps safe:
// every pivot it lets through is at least 1e-12 of its variable's spread.
void CCorrelacoes::SolveTarget(int j)
{
    const int n = m_nVar;
    Eigen::MatrixXd& s = m_Sistema;
    bool singular = false;
    for (int p = 0; p <= n - 3; ++p) {
        if (s(p, p) == 0.0) {
            s.row(p).swap(s.row(p + 1));
            singular = true;
        }
        for (int q = p + 1; q < n; ++q) {
            const double f = -s(q, p) / s(p, p);
            for (int c = 0; c < n; ++c)
                s(q, c) = f * s(p, c) + s(q, c);
        }
    }
    for (int k = 0; k <= n - 2; ++k)
        if (!(s(k, k) > ccorrelacoes::kSingularPivot * m_Covariancia(k, k)))
            singular = true;
    const double residual = s(n - 1, n - 1) - s(n - 1, n - 2) * s(n - 2, n - 1) / s(n - 2, n - 2);
    if (!(residual > ccorrelacoes::kSingularPivot * m_Covariancia(n - 1, n - 1)))
        singular = true;

    if (singular) {
        for (int k = 0; k <= n - 2; ++k)
            m_Coeficientes(k, j) = ccorrelacoes::kNaN;
        return;
    }
    m_Coeficientes(n - 2, j) = s(n - 2, n - 1) / s(n - 2, n - 2);
    for (int k = n - 3; k >= 0; --k) {
        double v = s(k, n - 1);
        for (int c = k + 1; c <= n - 2; ++c)
            v -= s(k, c) * m_Coeficientes(c, j);
        m_Coeficientes(k, j) = v / s(k, k);
    }
}

// r = C(i, var) / sqrt|C(i, i) C(var, var)| over the centred sums of the
// first pass (natural order); the divisors cancel, so none is applied.
void CCorrelacoes::CalcularIsoladas(int var)
{
    for (int i = 0; i < m_nVar; ++i) {
        const double r = m_Covariancia(i, var) /
                         std::sqrt(std::fabs(m_Covariancia(i, i) * m_Covariancia(var, var)));
        m_Isoladas(i, var) = i == var ? 0.0 : r;
    }
}

// The product of the coefficient of i in the regression of var and that of
// var in the regression of i is the square of their partial correlation
// given all the other variables; its root is kept, without the sign. The
// coefficient of the last position in the regression of i sits in row i of
// column i (the exchanged order) and is first moved to row n - 1.
void CCorrelacoes::CalcularParciais(int var)
{
    const int n = m_nVar;
    for (int i = 0; i < n; ++i) {
        m_Coeficientes(n - 1, i) = m_Coeficientes(i, i);
        m_Parciais(i, var) =
            i == var ? 0.0
                     : std::sqrt(std::fabs(m_Coeficientes(i, var) * m_Coeficientes(var, i)));
    }
}
