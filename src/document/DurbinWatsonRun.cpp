/*
 * Computes one Durbin-Watson statistic per equation from regression matrices rebuilt for that
 * equation, then writes the whole row into the record after the loop has succeeded. Fitted values,
 * residuals and ordering keys are taken in the same pass, because the next pass asks the data set
 * to build its matrices again.
 */
#include "document/DurbinWatsonRun.h"

#include "core/stats/DurbinWatson.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"

#include <Eigen/Core>

#include <limits>
#include <span>
#include <stdexcept>

bool RunDurbinWatson(dadoModelo* modelo, CDados_Ameldo* dados, int position)
{
    if (modelo == nullptr || dados == nullptr || dados->m_pModelo != modelo)
        return false;
    dadoRL& rl = modelo->m_RL;
    const int nv = rl.NvConsid;
    const int nd = rl.NdConsid;
    const int ne = rl.Ne;
    if (nv < 1 || nd < 0 || ne < 0 || position < 0 || position >= nv)
        return false;
    if (rl.b.rows() < nv || rl.b.cols() < ne || rl.DW.rows() < nv || rl.DW.cols() < ne)
        return false;
    int p = -1;
    try {
        p = modelo->GetEnabledVarPos(rl.VarDep);
    } catch (const std::out_of_range&) {
        return false;
    }
    if (p < 0)
        return false;

    // Every equation first, so that a failure leaves DW as it was.
    Eigen::VectorXd d(ne);
    for (int e = 0; e < ne; ++e) {
        if (nd == 0) {  // no residuals: 0 / 0
            d[e] = std::numeric_limits<double>::quiet_NaN();
            continue;
        }
        if (dados->BuildRegressionMatrix(e) != 1)
            return false;
        const Eigen::MatrixXd& x = dados->GetMatrizRegressao();
        const Eigen::MatrixXd& y = dados->GetMatrizY();
        // X has no column for the constant. With nv = 4, X has three columns, and b holds their
        // coefficients in rows 0 to 2 and the constant in row 3.
        if (x.rows() != nd || x.cols() != nv - 1 || y.rows() != nd || y.cols() != 1)
            return false;
        const Eigen::VectorXd fitted =
            (x * rl.b.col(e).head(nv - 1)).array() + rl.b(nv - 1, e);
        const Eigen::VectorXd residuals = y.col(0) - fitted;
        // With p = 1 and nv = 4, positions 0, 2 and 3 read columns 0, 1 and 2 of X, and position 1
        // takes the fitted values.
        const Eigen::VectorXd keys =
            position == p ? fitted : Eigen::VectorXd(x.col(position < p ? position : position - 1));
        d[e] = DurbinWatsonStatistic(std::span<const double>(keys.data(), keys.size()),
                                     std::span<const double>(residuals.data(), residuals.size()));
    }
    // DW may be wider than ne, so only its first ne columns are overwritten.
    rl.DW.row(position).head(ne) = d.transpose();
    rl.VarDW = position;
    rl.CalculadoDW = true;
    return true;
}
