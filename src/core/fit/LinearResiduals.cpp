/*
 * Rebuilds the data matrices of the selected linear equation, applies its coefficients and derives
 * residuals, sums of squares and deviations in two scales. ComputeLinearResiduals validates the
 * stored tables first, then has dados build its matrices, and sets the status to Ok as its last
 * step. ResidualRowValues later reads that result one row at a time and recomputes nothing of the
 * fit.
 */
#include "core/fit/LinearResiduals.h"

#include "core/model/CDados_Ameldo.h"
#include "core/model/ModelChecks.h"
#include "core/model/Transformacao.h"
#include "core/model/dadoModelo.h"

#include <limits>

namespace linear_residuals {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double SumOfSquaredDeviations(const Eigen::VectorXd& v, double mean)
{
    return (v.array() - mean).square().sum();
}

}  // namespace linear_residuals

LinearResiduals ComputeLinearResiduals(const dadoModelo& modelo, CDados_Ameldo& dados)
{
    LinearResiduals r;
    const dadoRL& rl = modelo.m_RL;
    if (rl.Calculado == 0) {
        r.status = LinearResidualsStatus::NotCalculated;
        return r;
    }
    // Set ahead of the checks so that each early return below reports Inconsistent without setting
    // it again.
    r.status = LinearResidualsStatus::Inconsistent;
    const int e = rl.NeSelec;
    const int p = rl.NvConsid;
    if (!ModelChecks::LinearResultsAgree(modelo) || p < 1 || rl.DPEst.size() <= e || dados.m_pModelo != &modelo)
        return r;
    // Position of the dependent variable among the enabled ones; it selects the row of EQ and grau
    // that holds this variable's transformation.
    const int q = modelo.GetEnabledVarPos(rl.VarDep);
    if (q < 0 || q >= p)
        return r;
    // Both builders must succeed before the matrices are read below; the sizes are then compared
    // with the stored counts, because the products and the loop rely on them.
    if (dados.BuildDataMatrix() != 1 || dados.BuildRegressionMatrix(-1) != 1)
        return r;

    const Eigen::Index n = rl.NdConsid;
    const Eigen::MatrixXd& X = dados.GetMatrizRegressao();
    const Eigen::MatrixXd& y = dados.GetMatrizY();
    // X has p - 1 columns because the constant has no column of its own; it is added separately as
    // b0.
    if (n < 1 || dados.m_MatrizYBruta.rows() != n || y.rows() != n || y.cols() < 1 || X.rows() != n
        || X.cols() != p - 1)
        return r;

    // Regressor coefficients in the regression matrix's column order; the
    // constant in the last row.
    const Eigen::VectorXd b = rl.b.col(e).head(p - 1);
    const double b0 = rl.b(p - 1, e);
    const int code = rl.EQ(q, e);
    const double power = rl.grau(q, e);

    r.m_Observado = dados.m_MatrizYBruta.col(0);
    r.m_ObservadoT = y.col(0);
    r.m_EstimadoT = (X * b).array() + b0;
    r.m_ResiduoT = r.m_ObservadoT - r.m_EstimadoT;
    r.m_Estimado.resize(n);
    // Each estimate is taken back to the original units first and the residual is formed
    // afterwards, since inverting a transformed residual would not give the same number.
    for (Eigen::Index k = 0; k < n; ++k)
        r.m_Estimado(k) = InverseTransformValue(r.m_EstimadoT(k), code, power);
    r.m_Residuo = r.m_Observado - r.m_Estimado;

    const double dn = static_cast<double>(n);
    r.m_MediaEstimativa = r.m_Observado.sum() / dn;
    r.m_MediaRegressao = r.m_ObservadoT.sum() / dn;
    r.m_VarInicialEstimativa = linear_residuals::SumOfSquaredDeviations(r.m_Observado, r.m_MediaEstimativa);
    r.m_VarInicialRegressao = linear_residuals::SumOfSquaredDeviations(r.m_ObservadoT, r.m_MediaRegressao);
    r.m_VarResidualRegressao = r.m_ResiduoT.squaredNorm();
    r.m_VarResidualEstimativa = r.m_Residuo.squaredNorm();
    // Can be negative: the coefficients apply in the transformed scale, so nothing bounds SSE by
    // SST in the original units.
    r.m_VarExplicadaEstimativa = r.m_VarInicialEstimativa - r.m_VarResidualEstimativa;
    r.m_VarExplicadaRegressao = r.m_VarInicialRegressao - r.m_VarResidualRegressao;

    r.dpRegressaoStored = rl.DPReg(e);
    r.dpEstimativaStored = rl.DPEst(e);
    // Dividing by 1 leaves the residual unchanged where a stored 0 would give infinity or NaN; the
    // stored value is kept beside it.
    r.m_DPRegressao = r.dpRegressaoStored == 0.0 ? 1.0 : r.dpRegressaoStored;
    r.m_DPEstimativa = r.dpEstimativaStored == 0.0 ? 1.0 : r.dpEstimativaStored;
    r.status = LinearResidualsStatus::Ok;
    return r;
}

ResidualRow ResidualRowValues(const LinearResiduals& r, Eigen::Index k, bool regressionScale)
{
    ResidualRow row;
    row.fill(linear_residuals::kNaN);
    // The size tests also cover results with only the original scale filled: one from
    // NetworkResiduals has an empty m_ObservadoT and gives NaNs here.
    if (k < 0 || k >= r.Count() || r.m_ObservadoT.size() != r.Count() || r.m_Estimado.size() != r.Count())
        return row;
    const double observed = regressionScale ? r.m_ObservadoT(k) : r.m_Observado(k);
    const double estimated = regressionScale ? r.m_EstimadoT(k) : r.m_Estimado(k);
    const double residual = regressionScale ? r.m_ResiduoT(k) : r.m_Residuo(k);
    const double mean = regressionScale ? r.m_MediaRegressao : r.m_MediaEstimativa;
    const double sst = regressionScale ? r.m_VarInicialRegressao : r.m_VarInicialEstimativa;
    const double sse = regressionScale ? r.m_VarResidualRegressao : r.m_VarResidualEstimativa;
    const double explained = regressionScale ? r.m_VarExplicadaRegressao : r.m_VarExplicadaEstimativa;
    const double deviation2 = (observed - mean) * (observed - mean);
    row[0] = observed;
    row[1] = estimated;
    row[2] = residual;
    row[3] = residual * 100.0 / observed;
    // Entries 4 and 5 ignore regressionScale, so both standardised residuals appear whichever
    // scale the other columns use.
    row[4] = r.m_Residuo(k) / r.m_DPEstimativa;
    row[5] = r.m_ResiduoT(k) / r.m_DPRegressao;
    row[6] = deviation2 * 100.0 / sst;
    row[7] = residual * residual * 100.0 / sse;
    // With observed 12, mean 10, residual 1 and explained 30, the share is (4 - 1) * 100 / 30 = 10
    // %. It is negative when explained is positive and the residual exceeds the deviation.
    row[8] = (deviation2 - residual * residual) * 100.0 / explained;
    return row;
}
