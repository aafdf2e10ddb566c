/*
 * Turns the two DEA efficiencies of each row into an estimate of the dependent variable and its
 * residual statistics. ComputeDeaResiduals makes the totals once, and DeaRowValues then derives
 * the figures of a single row from them, so both need the same efficiency vectors.
 */
#include "core/fit/DeaResiduals.h"

#include "core/model/CDados_Ameldo.h"
#include "core/model/ModelChecks.h"
#include "core/model/dadoModelo.h"

#include <limits>

bool DeaShapesFit(const dadoModelo& modelo, const CDados_Ameldo& dados)
{
    const dadoRL& rl = modelo.m_RL;
    // The DEA shapes are tested first; the linear results are not looked at when those fail.
    return ModelChecks::DeaResults(modelo, dados) && ModelChecks::LinearResults(modelo, rl.NeSelec).Ok();
}

LinearResiduals ComputeDeaResiduals(const Eigen::VectorXd& observed, const Eigen::VectorXd& E1,
                                    const Eigen::VectorXd& E2, double dpEst)
{
    LinearResiduals r;
    // Set before the size check, so the early return already carries the failure status.
    r.status = LinearResidualsStatus::Inconsistent;
    const Eigen::Index n = observed.size();
    if (n < 1 || E1.size() != n || E2.size() != n)
        return r;
    r.m_Observado = observed;
    // With y = 100, E1 = 0.8 and E2 = 1.1 this is (110 + 125) / 2 = 117.5, a residual of -17.5.
    r.m_Estimado = (observed.array() * E2.array() + observed.array() / E1.array()) / 2.0;
    r.m_Residuo = r.m_Observado - r.m_Estimado;
    r.m_MediaEstimativa = observed.sum() / static_cast<double>(n);
    r.m_VarInicialEstimativa = (observed.array() - r.m_MediaEstimativa).square().sum();
    r.m_VarResidualEstimativa = r.m_Residuo.squaredNorm();
    // A plain difference, which is negative when the residuals outweigh the spread about the mean.
    r.m_VarExplicadaEstimativa = r.m_VarInicialEstimativa - r.m_VarResidualEstimativa;
    r.dpEstimativaStored = dpEst;
    r.m_DPEstimativa = dpEst == 0.0 ? 1.0 : dpEst;
    r.status = LinearResidualsStatus::Ok;
    return r;
}

DeaRow DeaRowValues(const LinearResiduals& r, const Eigen::VectorXd& E1, const Eigen::VectorXd& E2,
                    Eigen::Index k)
{
    DeaRow row;
    row.fill(std::numeric_limits<double>::quiet_NaN());
    // The sizes are checked as well as k, because an Inconsistent result has empty vectors.
    if (k < 0 || k >= r.Count() || r.m_Estimado.size() != r.Count() || r.m_Residuo.size() != r.Count()
        || k >= E1.size() || k >= E2.size())
        return row;
    const double observed = r.m_Observado(k);
    const double residual = r.m_Residuo(k);
    const double deviation2 = (observed - r.m_MediaEstimativa) * (observed - r.m_MediaEstimativa);
    row[0] = observed;
    row[1] = E2(k);
    row[2] = E1(k);
    row[3] = r.m_Estimado(k);
    row[4] = residual;
    row[5] = residual * 100.0 / observed;
    row[6] = residual / r.m_DPEstimativa;
    row[7] = deviation2 * 100.0 / r.m_VarInicialEstimativa;
    row[8] = residual * residual * 100.0 / r.m_VarResidualEstimativa;
    // The three shares have different totals: deviation2 = 9 and squared residual 4, with SST 20
    // and SSE 8, give 45%, 50% and 5 * 100 / 12 = 41.67%.
    row[9] = (deviation2 - residual * residual) * 100.0 / r.m_VarExplicadaEstimativa;
    return row;
}
