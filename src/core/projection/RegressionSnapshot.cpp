/*
 * Copies one fitted equation and its regressor statistics into a self-contained snapshot. The
 * stored results and the sizes are checked first; a local snapshot is then filled and moved out
 * whole, so the caller never holds a half-filled one.
 */
#include "core/projection/RegressionSnapshot.h"

#include "core/model/CDados_Ameldo.h"
#include "core/model/ModelChecks.h"
#include "core/model/Transformacao.h"
#include "core/model/dadoModelo.h"

#include <utility>

bool FillRegressionSnapshot(const dadoModelo& model, const CDados_Ameldo& data,
                            const Eigen::MatrixXd& invXtX, RegressionSnapshot& snap)
{
    const dadoRL& rl = model.m_RL;
    const int eq = rl.NeSelec;
    const int p = rl.NvConsid;
    if (!ModelChecks::LinearResults(model, eq).Ok()) {
        return false;
    }
    const int dep = model.GetEnabledVarPos(rl.VarDep);
    const int k = p - 1;
    // p counts the dependent, yet invXtX is also p square: the constant takes the dependent's
    // place beside the k regressors.
    if (invXtX.rows() != p || invXtX.cols() != p || data.GetRegressorMean().size() != k ||
        data.GetRegressorMin().size() != k || data.GetRegressorMax().size() != k) {
        return false;
    }
    RegressionSnapshot s;
    s.n = rl.NdConsid;
    s.k = k;
    s.invXtX = invXtX;
    s.media = data.GetRegressorMean();
    s.minimo = data.GetRegressorMin();
    s.maximo = data.GetRegressorMax();
    // Stored regressors first, intercept last; the design row puts the
    // constant first.
    s.coef.resize(p);
    s.coef(0) = rl.b(k, eq);
    s.coef.tail(k) = rl.b.col(eq).head(k);
    s.s = rl.DPReg(eq, 0);
    s.depCode = rl.EQ(dep, eq);
    s.depGrau = rl.grau(dep, eq);
    s.limitesInvertidos = IsDecreasingTransform(s.depCode, s.depGrau);
    s.codigos.resize(k);
    s.expoentes.resize(k);
    // j walks the enabled variables and r the regressors, closing the gap at the dependent: with p
    // = 4 and dep = 1, j = 0, 2, 3 fill r = 0, 1, 2.
    for (int j = 0, r = 0; j < p; ++j) {
        if (j == dep) {
            continue;
        }
        s.codigos(r) = rl.EQ(j, eq);
        s.expoentes(r) = rl.grau(j, eq);
        ++r;
    }
    snap = std::move(s);
    return true;
}
