/*
 * Traces the selected equation along one regressor while the others stay at an input row's values.
 * LinkedRegressorPosition finds that regressor's position, and its -1 is a valid argument to
 * ComputeRangePoints, which answers SemVinculada. The checks run from regressor to row to values,
 * and pontos is sized only once the first two have passed. Each point then goes through
 * ProjectPoint with constants computed once.
 */
#include "core/projection/RangePoints.h"

#include "core/model/Transformacao.h"
#include "core/model/dadoModelo.h"

#include <algorithm>

int LinkedRegressorPosition(const dadoModelo& model)
{
    const dadoRL& rl = model.m_RL;
    const dadoVariaveis& v = model.m_Variaveis;
    const int dep = rl.VarDep;
    if (dep < 0 || dep >= rl.Nv || dep >= v.VarVinculada.size()) {
        return -1;
    }
    const int linked = v.VarVinculada(dep);
    if (linked < 0 || linked >= rl.Nv || linked >= v.Habilitada.size() ||
        v.Habilitada(linked) == 0) {
        return -1;
    }
    return model.GetRegressorVarPos(linked);
}

RangePoints ComputeRangePoints(const RegressionSnapshot& snap, const Eigen::MatrixXd& entradaTransf,
                               int linha, int posVinculada, const ProjectionChoices& choices)
{
    constexpr int kPoints = 21;
    RangePoints r;
    if (posVinculada < 0 || posVinculada >= snap.k || !SnapshotConsistent(snap)) {
        r.status = RangePointsStatus::SemVinculada;
        return r;
    }
    const Eigen::Index rows = entradaTransf.rows();
    if (rows == 0) {
        r.status = RangePointsStatus::SemLinhas;
        return r;
    }
    r.linha = linha >= 0 && linha < rows ? linha : 0;
    r.pontos = Eigen::MatrixXd::Zero(kPoints, 6);
    if (entradaTransf.cols() != snap.k || !entradaTransf.row(r.linha).allFinite()) {
        // Only the item shown decides: another row's bad value does not
        // spoil this item's curve.
        r.status = RangePointsStatus::EntradaInvalida;
        return r;
    }
    Eigen::VectorXd x = entradaTransf.row(r.linha).transpose();
    const double v = x(posVinculada);
    // A row outside the sample range stretches the axis: with minimum 2, maximum 6 and own value
    // 8, the points run from 2 to 8 in steps of 0.3.
    const double lo = std::min(snap.minimo(posVinculada), v);
    const double hi = std::max(snap.maximo(posVinculada), v);
    const ProjectionConstants c = GetProjectionConstants(snap, choices);
    for (int j = 0; j < kPoints; ++j) {
        // Only this entry of x changes between points. The divisor must stay kPoints - 1, so that
        // j = 20 lands on hi.
        x(posVinculada) = lo + (hi - lo) * static_cast<double>(j) / 20.0;
        const ProjectedPoint p = ProjectPoint(snap, c, x);
        r.pontos.row(j) << p.estimativa, p.minIC, p.maxIC, p.minIP, p.maxIP,
            InverseTransformValue(x(posVinculada), snap.codigos(posVinculada),
                                  snap.expoentes(posVinculada));
    }
    r.status = RangePointsStatus::Calculado;
    return r;
}
