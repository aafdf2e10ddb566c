/*
 * Evaluates the selected linear equation at its mean point and along one regressor at a time.
 * BuildEquationMatrices comes first, since ComputeEstimateFunction reads the means, minima, maxima
 * and two-valued flags from the data object. The resulting EstimateFunction holds its own copies,
 * so the curve and point functions need neither the model nor the data object. They vary one entry
 * of the transformed mean point and convert the result back through EstimateAt.
 */
#include "core/fit/EstimateFunction.h"

#include "core/model/CDados_Ameldo.h"
#include "core/model/ModelChecks.h"
#include "core/model/Transformacao.h"
#include "core/model/dadoModelo.h"
#include "core/report/ReportChartFigures.h"

#include <limits>

namespace estimate_function {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Gives NaN for an entry outside the matrix, so a record with short t or crescEst tables still
// yields an equation.
double Entry(const Eigen::MatrixXd& m, Eigen::Index row, Eigen::Index col)
{
    return row >= 0 && col >= 0 && row < m.rows() && col < m.cols() ? m(row, col) : kNaN;
}

}  // namespace estimate_function

bool BuildEquationMatrices(const dadoModelo& modelo, CDados_Ameldo& dados)
{
    const dadoRL& rl = modelo.m_RL;
    // The data object must be bound to this very model object; an equal copy is refused.
    if (rl.Calculado == 0 || !ModelChecks::LinearResultsAgree(modelo) || dados.m_pModelo != &modelo)
        return false;
    // The regression matrix is attempted only after the data matrix has been built.
    return dados.BuildDataMatrix() == 1 && dados.BuildRegressionMatrix(-1) == 1;
}

EstimateFunction ComputeEstimateFunction(const dadoModelo& modelo, const CDados_Ameldo& dados)
{
    using estimate_function::Entry;
    EstimateFunction f;
    const dadoRL& rl = modelo.m_RL;
    if (rl.Calculado == 0) {
        f.status = EquationStatus::NotCalculated;
        return f;
    }
    const int p = rl.NvConsid;
    const int e = rl.NeSelec;
    // The status starts as Inconsistent, so the bare returns from here on report that. At least
    // one regressor is required.
    if (!ModelChecks::LinearResultsAgree(modelo) || p < 2)
        return f;
    const int q = modelo.GetEnabledVarPos(rl.VarDep);
    if (q < 0 || q >= p)
        return f;
    // The loop below reads these vectors by enabled position, so each must have exactly p entries.
    for (const Eigen::Index size : {dados.m_MediaVar.size(), dados.m_MinVar.size(), dados.m_MaxVar.size(),
                                    dados.m_ColunaDicotomica.size()})
        if (size != p)
            return f;

    const Eigen::Index n = p - 1;
    f.m_Coeficientes = rl.b.col(e).head(n);
    f.m_Constante = rl.b(n, e);
    f.codeY = rl.EQ(q, e);
    f.powerY = rl.grau(q, e);
    f.m_Media.resize(n);
    f.m_Minimo.resize(n);
    f.m_Maximo.resize(n);
    f.m_PontoMedio.resize(n);
    f.codes.resize(n);
    f.powers.resize(n);
    f.twoValued.resize(n);
    f.tValues.resize(n + 1);
    f.elasticities.resize(n);
    // Closes the gap left by the dependent variable: with p = 4 and q = 1, positions 0, 2 and 3
    // fill k = 0, 1 and 2.
    for (Eigen::Index k = 0, pos = 0; pos < p; ++pos) {
        if (pos == q)
            continue;
        f.m_Media(k) = dados.m_MediaVar(pos);
        f.m_Minimo(k) = dados.m_MinVar(pos);
        f.m_Maximo(k) = dados.m_MaxVar(pos);
        f.codes(k) = rl.EQ(pos, e);
        f.powers(k) = rl.grau(pos, e);
        f.twoValued(k) = dados.m_ColunaDicotomica(pos) != 0 ? 1 : 0;
        f.tValues(k) = Entry(rl.t, k, e);
        f.elasticities(k) = Entry(rl.crescEst, k, e);
        ++k;
    }
    f.tValues(n) = Entry(rl.t, n, e);
    for (Eigen::Index t = 0; t < n; ++t) {
        f.m_PontoMedio(t) = TransformValue(f.m_Media(t), f.codes(t), f.powers(t));
        // Replaces the transformed mean just computed. The minimum goes in raw, which
        // TwoValuedPoints relies on matching.
        if (f.twoValued(t)) {
            f.m_Media(t) = f.m_Minimo(t);
            f.m_PontoMedio(t) = f.m_Minimo(t);
        }
    }
    f.m_EstimativaMediaT = f.m_PontoMedio.dot(f.m_Coeficientes) + f.m_Constante;
    f.m_EstimativaMedia = InverseTransformValue(f.m_EstimativaMediaT, f.codeY, f.powerY);
    // Set last, so Ok means that every field has been filled.
    f.status = EquationStatus::Ok;
    return f;
}

double EstimateAt(const EstimateFunction& f, const Eigen::VectorXd& v)
{
    if (v.size() != f.m_Coeficientes.size())
        return estimate_function::kNaN;
    // The entries of v must already be transformed; only the dependent variable's transformation
    // is undone here.
    return InverseTransformValue(v.dot(f.m_Coeficientes) + f.m_Constante, f.codeY, f.powerY);
}

double EstimateCurveValue(const EstimateFunction& f, Eigen::Index r, double x)
{
    if (r < 0 || r >= f.Count())
        return estimate_function::kNaN;
    // Works on a copy, so the other regressors stay at their mean point and f is unchanged.
    Eigen::VectorXd v = f.m_PontoMedio;
    v(r) = TransformValue(x, f.codes(r), f.powers(r));
    return EstimateAt(f, v);
}

double EstimateCurveStep(double minimum, double maximum)
{
    // Shares its spacing rule with the elasticity calculation.
    return ElasticityStep(minimum, maximum);
}

std::array<CurvePoint, 2> TwoValuedPoints(const EstimateFunction& f, Eigen::Index r)
{
    std::array<CurvePoint, 2> points{};
    if (r < 0 || r >= f.Count()) {
        points.fill({estimate_function::kNaN, estimate_function::kNaN});
        return points;
    }
    Eigen::VectorXd v = f.m_PontoMedio;
    const double ends[2] = {f.m_Minimo(r), f.m_Maximo(r)};
    for (int i = 0; i < 2; ++i) {
        // Bypasses TransformValue, unlike EstimateCurveValue. For a two-valued r the first point
        // therefore repeats m_EstimativaMedia, as the mean point already holds the minimum there.
        v(r) = ends[i];
        points[static_cast<std::size_t>(i)] = {ends[i], EstimateAt(f, v)};
    }
    return points;
}
