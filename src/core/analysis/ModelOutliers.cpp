/*
 * Recomputes the residuals of the selected equation from its stored coefficients and a freshly
 * built regression matrix, then walks the data rows and the residual vector in step to pick out
 * the large ones. The list starts as Mismatch, so the early returns after the NotCalculated one
 * need not set a status.
 */
#include "core/analysis/ModelOutliers.h"

#include "core/model/CDados_Ameldo.h"
#include "core/model/ModelChecks.h"
#include "core/model/dadoModelo.h"

#include <cmath>

OutlierList ListOutliers(const dadoModelo& model, CDados_Ameldo& data)
{
    OutlierList list;
    const dadoRL& rl = model.m_RL;
    if (rl.Calculado == 0) {
        list.status = OutlierListStatus::NotCalculated;
        return list;
    }
    const int eq = rl.NeSelec;
    const int k = rl.NvConsid - 1;  // regressors; the constant follows them in b
    if (!ModelChecks::LinearResultsAgree(model) || k < 0 || rl.b.rows() < k + 1 || eq < 0 || eq >= rl.b.cols()
        || eq >= rl.DPReg.rows() || data.BuildRegressionMatrix(eq) == 0) {
        return list;
    }
    const Eigen::MatrixXd& X = data.GetMatrizRegressao();
    const Eigen::MatrixXd& Y = data.GetMatrizY();
    if (X.cols() != k || Y.cols() < 1 || Y.rows() != X.rows()) {
        return list;
    }
    const Eigen::VectorXd b = rl.b.col(eq).head(k);
    const double b0 = rl.b(k, eq);
    const double dp = rl.DPReg(eq, 0);
    const Eigen::VectorXd e = Y.col(0) - ((X * b).array() + b0).matrix();

    // The matrix holds the considered rows in model order.
    Eigen::Index i = 0;
    for (std::size_t r = 0; r < data.m_Linhas.size(); ++r) {
        const auto& row = data.m_Linhas[r];
        if (!row || row->m_bNaoConsiderado) {
            continue;
        }
        // More considered rows than residuals: a fresh list drops the rows already collected and
        // reports Mismatch.
        if (i >= e.size()) {
            return OutlierList{};
        }
        const double ratio = e(i) / dp;
        // The bound is strict: a residual of -5 with DPReg 2 gives -2.5 and is listed, while a
        // ratio of exactly 2 is not.
        if (std::abs(ratio) > 2.0) {
            list.rows.push_back({static_cast<int>(r), e(i), ratio});
        }
        ++i;
    }
    if (i != e.size()) {
        return OutlierList{};
    }
    list.status = OutlierListStatus::Ok;
    return list;
}
