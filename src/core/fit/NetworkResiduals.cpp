/*
 * Fills the original-units half of a LinearResiduals from observed values and network estimates,
 * and reads it back as grid rows. NetworkResiduals needs no model or data object, as the caller
 * supplies both vectors and the parameter count p. Its row function is separate because
 * ResidualRowValues also demands the transformed vectors, which stay empty here.
 */
#include "core/fit/NetworkResiduals.h"

#include <cmath>
#include <limits>

LinearResiduals NetworkResiduals(const Eigen::VectorXd& observed, const Eigen::VectorXd& estimates, int p)
{
    LinearResiduals r;
    const Eigen::Index n = observed.size();
    if (n == 0 || estimates.size() != n)
        return r;
    r.m_Observado = observed;
    r.m_Estimado = estimates;
    r.m_Residuo = observed - estimates;
    r.m_MediaEstimativa = observed.sum() / static_cast<double>(n);
    r.m_VarInicialEstimativa = (observed.array() - r.m_MediaEstimativa).square().sum();
    r.m_VarResidualEstimativa = r.m_Residuo.squaredNorm();
    r.m_VarExplicadaEstimativa = r.m_VarInicialEstimativa - r.m_VarResidualEstimativa;
    // With n = 20, p = 4 and SSE = 64 there are 16 degrees of freedom and the deviation is sqrt(64
    // / 16) = 2.
    const Eigen::Index df = n - p;
    const double dp = df > 0 ? std::sqrt(r.m_VarResidualEstimativa / static_cast<double>(df))
                             : std::numeric_limits<double>::quiet_NaN();
    r.dpEstimativaStored = dp;
    // NaN does not equal 0, so it passes through and makes the standardised residual NaN instead
    // of being replaced by 1.
    r.m_DPEstimativa = dp == 0.0 ? 1.0 : dp;
    r.status = LinearResidualsStatus::Ok;
    return r;
}

NetworkResidualRow NetworkResidualRowValues(const LinearResiduals& r, Eigen::Index k)
{
    NetworkResidualRow row;
    row.fill(std::numeric_limits<double>::quiet_NaN());
    if (k < 0 || k >= r.Count() || r.m_Estimado.size() != r.Count() || r.m_Residuo.size() != r.Count())
        return row;
    const double observed = r.m_Observado(k);
    const double residual = r.m_Residuo(k);
    const double deviation2 = (observed - r.m_MediaEstimativa) * (observed - r.m_MediaEstimativa);
    row[0] = observed;
    row[1] = r.m_Estimado(k);
    row[2] = residual;
    row[3] = residual * 100.0 / observed;
    row[4] = residual / r.m_DPEstimativa;
    row[5] = deviation2 * 100.0 / r.m_VarInicialEstimativa;
    row[6] = residual * residual * 100.0 / r.m_VarResidualEstimativa;
    // The denominator is SST - SSE, which is negative when the network fits worse than the mean;
    // the sign of the share then flips.
    row[7] = (deviation2 - residual * residual) * 100.0 / r.m_VarExplicadaEstimativa;
    return row;
}
