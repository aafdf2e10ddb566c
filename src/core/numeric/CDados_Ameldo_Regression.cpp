// Transformed matrices of one linear-regression equation: the considered data
// rows, the rows to evaluate, and columns brought back from a variable's
// transformed scale.

#include "core/model/CDados_Ameldo.h"
#include "core/model/Transformacao.h"
#include "core/numeric/ModelShape.h"
#include "core/numeric/NumericKernels.h"

#include <cmath>

namespace {

// Transforms every column l of data (raw on entry) by the code of enabled
// position l in equation e (code 1 while the regression is not calculated),
// into y when l is the dependent position and into the next column of
// regressors otherwise, then copies the result back into data. y and
// regressors must hold zeros: a code outside 0..7 leaves the zeros, and the
// regressor counter still advances past it.
void TransformAndSplit(const ModelShape& s, int e, Eigen::MatrixXd& data, Eigen::MatrixXd& y,
                       Eigen::MatrixXd& regressors)
{
    const dadoRL& rl = s.modelo->m_RL;
    const bool calc = rl.Calculado != 0;
    for (int l = 0, h = 0; l < s.nvConsid; ++l) {
        const int code = calc ? rl.EQ(l, e) : CodeOf(Transformation::X);
        const double p = calc ? rl.grau(l, e) : 1.0;
        auto target = l == s.dep ? y.col(0) : regressors.col(h++);
        TransformColumn(data.col(l), target, code, p);
        data.col(l) = target;
    }
}

}  // namespace

// m_MatrizDadosTransf: NdConsid x NvConsid, transformed, column = enabled
// position; m_MatrizY its dependent column (zeros when there is none);
// m_MatrizRegressao the other columns, in the order of the equation's
// coefficients (no column of ones). Per regressor column h:
// m_MediaReg(h) = sum / NdConsid, m_MinReg(h), m_MaxReg(h).
int CDados_Ameldo::BuildRegressionMatrix(int eq)
{
    ModelShape s;
    if (!s.Read(*this) || s.ndConsid == 0)
        return 0;
    const dadoRL& rl = m_pModelo->m_RL;
    const int e = eq == -1 ? rl.NeSelec : eq;
    if (rl.Calculado != 0 && !s.HasEquation(e))
        return 0;
    const int n = s.ndConsid;
    const int nReg = s.dep < 0 ? s.nvConsid : s.nvConsid - 1;

    s.FillEnabled(m_MatrizDadosTransf);
    m_MatrizY.setZero(n, 1);
    m_MatrizRegressao.setZero(n, nReg);
    TransformAndSplit(s, e, m_MatrizDadosTransf, m_MatrizY, m_MatrizRegressao);
    ColumnStatistics(m_MatrizRegressao, n, m_MediaReg, m_MinReg, m_MaxReg);
    return 1;
}

// The same for every one of the NdProj rows to evaluate (they carry no
// flag): m_MatrizProjDadosTransf, m_MatrizProjY and m_MatrizProjRegressao
// (NdProj x (NvConsid - 1)). Needs an enabled dependent variable; no
// statistics.
int CDados_Ameldo::BuildProjectionMatrix(int eq)
{
    ModelShape s;
    if (!s.ReadVariables(*this) || s.dep < 0)
        return 0;
    const dadoRL& rl = m_pModelo->m_RL;
    const int q = eq == -1 ? rl.NeSelec : eq;
    if (rl.Calculado != 0 && (q >= rl.Ne || !s.HasEquation(q)))
        return 0;
    const int n = rl.NdProj;
    if (n < 0 || m_LinhasProj.size() < static_cast<std::size_t>(n))
        return 0;
    for (int i = 0; i < n; ++i) {
        const dadoLinhaProj* linha = m_LinhasProj[static_cast<std::size_t>(i)].get();
        if (linha == nullptr || linha->m_Valores.size() < s.nvNum)
            return 0;
    }

    m_MatrizProjDadosTransf.resize(n, s.nvConsid);
    for (int l = 0; l < s.nvConsid; ++l) {
        const int k = s.enabledValue[static_cast<std::size_t>(l)];
        for (int i = 0; i < n; ++i)
            m_MatrizProjDadosTransf(i, l) = m_LinhasProj[static_cast<std::size_t>(i)]->m_Valores[k];
    }
    m_MatrizProjY.setZero(n, 1);
    m_MatrizProjRegressao.setZero(n, s.nvConsid - 1);
    TransformAndSplit(s, q, m_MatrizProjDadosTransf, m_MatrizProjY, m_MatrizProjRegressao);
    return 1;
}

// Brings a column computed on variable var's transformed scale of the
// selected equation back to the variable's units, in place. Not the inverse
// of TransformValue element by element: the projection chart's columns have
// always been undone this way (no sign keeping; code 0 as a power with 1/p
// computed once; codes 6 and 7 as two passes over the column):
//   0 y^(1/p)   1 y   2 y^-1   3 e^y   4 sqrt(y)   5 y^2
//   6 sqrt(y^-1)   7 (y^-1)^2   other codes: unchanged.
int CDados_Ameldo::BuildValueProjection(Eigen::Ref<Eigen::VectorXd> values, int var)
{
    if (m_pModelo == nullptr)
        return 0;
    const dadoRL& rl = m_pModelo->m_RL;
    if (rl.Calculado == 0)
        return 1;
    ModelShape s;
    if (!s.ReadVariables(*this))
        return 0;
    const int pos = s.EnabledPosition(var);
    if (pos < 0 || !s.HasEquation(rl.NeSelec))
        return 0;

    auto each = [&values](auto f) {
        for (Eigen::Index i = 0; i < values.size(); ++i)
            values[i] = f(values[i]);
    };
    switch (rl.EQ(pos, rl.NeSelec)) {
    case CodeOf(Transformation::Power): {
        const double inverse = 1.0 / rl.grau(pos, rl.NeSelec);
        each([inverse](double y) { return std::pow(y, inverse); });
        break;
    }
    case CodeOf(Transformation::Inverse): each([](double y) { return std::pow(y, -1.0); }); break;
    case CodeOf(Transformation::Ln): each([](double y) { return std::exp(y); }); break;
    case CodeOf(Transformation::Square): each([](double y) { return std::sqrt(y); }); break;
    case CodeOf(Transformation::Root): each([](double y) { return std::pow(y, 2.0); }); break;
    case CodeOf(Transformation::InverseSquare):
        each([](double y) { return std::pow(y, -1.0); });
        each([](double y) { return std::sqrt(y); });
        break;
    case CodeOf(Transformation::InverseRoot):
        each([](double y) { return std::pow(y, -1.0); });
        each([](double y) { return std::pow(y, 2.0); });
        break;
    default: break;  // x and codes outside 0..7: the column stays
    }
    return 1;
}
