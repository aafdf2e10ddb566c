/*
 * Gathers the selected linear equation from the model record and the regressor statistics of the
 * data set into one value, then evaluates it. The builder checks the shapes before it copies
 * anything and sets Ok last, so an early return leaves a status that tells the caller not to use
 * the vectors. The evaluators read nothing but that value: a curve point is the mean point with
 * one coordinate replaced, passed on to RegressionValueAt.
 */
#include "core/fit/RegressionEquation.h"

#include "core/model/CDados_Ameldo.h"
#include "core/model/ModelChecks.h"
#include "core/model/dadoModelo.h"

#include <limits>

namespace regression_equation {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A position outside the table gives NaN, so a missing or short t or crescReg leaves gaps instead
// of refusing the whole equation.
double Entry(const Eigen::MatrixXd& m, Eigen::Index row, Eigen::Index col)
{
    return row >= 0 && col >= 0 && row < m.rows() && col < m.cols() ? m(row, col) : kNaN;
}

}  // namespace regression_equation

RegressionEquation ComputeRegressionEquation(const dadoModelo& modelo, const CDados_Ameldo& dados)
{
    using regression_equation::Entry;
    RegressionEquation eq;
    const dadoRL& rl = modelo.m_RL;
    if (rl.Calculado == 0) {
        eq.status = EquationStatus::NotCalculated;
        return eq;
    }
    const int p = rl.NvConsid;
    const int e = rl.NeSelec;
    if (!ModelChecks::LinearResultsAgree(modelo) || p < 2)
        return eq;
    const int q = modelo.GetEnabledVarPos(rl.VarDep);
    if (q < 0 || q >= p || dados.m_ColunaDicotomica.size() != p)
        return eq;
    // p counts the dependent as well, so the n regressors take rows 0 to n - 1 of b and the
    // constant takes row n.
    const Eigen::Index n = p - 1;
    for (const Eigen::Index size :
         {dados.GetRegressorMean().size(), dados.GetRegressorMin().size(), dados.GetRegressorMax().size()})
        if (size < n)
            return eq;

    eq.m_CoeficientesReg = rl.b.col(e).head(n);
    eq.m_ConstanteReg = rl.b(n, e);
    eq.m_MediaReg = dados.GetRegressorMean().head(n);
    eq.minimos = dados.GetRegressorMin().head(n);
    eq.maximos = dados.GetRegressorMax().head(n);
    eq.twoValued.resize(n);
    eq.tValues.resize(n + 1);
    eq.elasticities.resize(n);
    for (Eigen::Index k = 0; k < n; ++k) {
        // Steps over the dependent's position: with q = 1, k = 0, 1, 2 read positions 0, 2, 3.
        const Eigen::Index pos = k < q ? k : k + 1;
        eq.twoValued(k) = dados.m_ColunaDicotomica(pos) != 0 ? 1 : 0;
        if (eq.twoValued(k))
            eq.m_MediaReg(k) = eq.minimos(k);
        eq.tValues(k) = Entry(rl.t, k, e);
        eq.elasticities(k) = Entry(rl.crescReg, k, e);
    }
    eq.tValues(n) = Entry(rl.t, n, e);
    // Has to follow the loop, which replaces the means of the two-valued regressors.
    eq.m_EstimativaMediaReg = RegressionValueAt(eq, eq.m_MediaReg);
    eq.status = EquationStatus::Ok;
    return eq;
}

double RegressionValueAt(const RegressionEquation& eq, const Eigen::VectorXd& x)
{
    if (x.size() != eq.m_CoeficientesReg.size())
        return regression_equation::kNaN;
    return eq.m_ConstanteReg + eq.m_CoeficientesReg.dot(x);
}

double RegressionCurveValue(const RegressionEquation& eq, Eigen::Index r, double x)
{
    if (r < 0 || r >= eq.Count())
        return regression_equation::kNaN;
    Eigen::VectorXd v = eq.m_MediaReg;
    v(r) = x;
    return RegressionValueAt(eq, v);
}

double RegressionCurveStep(double minimum, double maximum)
{
    return (maximum - minimum) / 30.0;
}

std::array<CurvePoint, 2> RegressionTwoValuedPoints(const RegressionEquation& eq, Eigen::Index r)
{
    std::array<CurvePoint, 2> points{};
    if (r < 0 || r >= eq.Count()) {
        points.fill({regression_equation::kNaN, regression_equation::kNaN});
        return points;
    }
    const double ends[2] = {eq.minimos(r), eq.maximos(r)};
    for (int i = 0; i < 2; ++i)
        points[static_cast<std::size_t>(i)] = {ends[i], RegressionCurveValue(eq, r, ends[i])};
    return points;
}
