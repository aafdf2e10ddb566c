/*
 * Gathers the numbers a projection needs from a fitted model: variable means and ranges, the
 * inverse of D'D and a snapshot of equation NeSelec. Everything starts as NaN, and real values go
 * in only after data has rebuilt both of its matrices. The snapshot comes last because it copies
 * the regressor statistics of that build and the inverse computed here.
 */
#include "core/projection/ProjectionStatistics.h"

#include "core/model/CDados_Ameldo.h"
#include "core/model/Transformacao.h"
#include "core/model/dadoModelo.h"
#include "core/numeric/LeastSquares.h"

#include <limits>

ProjectionStatistics ComputeProjectionStatistics(dadoModelo& model, CDados_Ameldo& data)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    ProjectionStatistics s;
    const dadoRL& rl = model.m_RL;
    const Eigen::Index p = rl.NvConsid > 0 ? rl.NvConsid : 0;
    s.m_Media = Eigen::VectorXd::Constant(p, kNaN);
    s.m_Minimo = s.m_Media;
    s.m_Maximo = s.m_Media;
    s.m_XtXInv = Eigen::MatrixXd::Constant(p, p, kNaN);
    s.dependentPosition = model.GetEnabledVarPos(rl.VarDep);
    const int eq = rl.NeSelec;
    const int dep = s.dependentPosition;
    if (dep >= 0 && dep < rl.EQ.rows() && eq >= 0 && eq < rl.EQ.cols() && dep < rl.grau.rows() &&
        eq < rl.grau.cols()) {
        s.m_bTransfDecrescente = IsDecreasingTransform(rl.EQ(dep, eq), rl.grau(dep, eq));
    }
    // The || chain fixes the order: the regression matrix is built only once the data matrix has
    // succeeded with p variables.
    if (data.BuildDataMatrix() != 1 || data.m_MediaVar.size() != p ||
        data.BuildRegressionMatrix(-1) != 1) {
        return s;
    }
    const Eigen::MatrixXd& X = data.GetMatrizRegressao();
    // With p = 0 this always differs, so an empty model leaves with ok false.
    if (X.cols() != p - 1) {
        return s;
    }
    s.ok = true;
    s.m_Media = data.m_MediaVar;
    s.m_Minimo = data.m_MinVar;
    s.m_Maximo = data.m_MaxVar;
    if (X.cols() == 0) {
        // Only the constant: D'D = n. The least-squares factoring wants at
        // least one regressor, so its one entry is written here.
        s.m_XtXInv = Eigen::MatrixXd::Constant(1, 1, 1.0 / static_cast<double>(X.rows()));
    } else {
        const LeastSquares design(X);
        s.singular = !design.Ok();
        if (!s.singular) {
            s.m_XtXInv = design.InverseWithIntercept();
        }
    }
    // A singular design also gets here and hands on its NaN matrix, so snapshotOk does not imply
    // an invertible one.
    s.snapshotOk = FillRegressionSnapshot(model, data, s.m_XtXInv, s.snapshot);
    return s;
}
