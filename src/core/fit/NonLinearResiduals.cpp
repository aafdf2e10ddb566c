/*
 * Computes residuals of the non-linear equation in the transformed and the original scale, in the
 * same LinearResiduals structure the linear fit uses, so ResidualRowValues can read them.
 * NonLinearShapesFit must pass before any coefficient is touched, because the later indexing
 * relies on its checks. The linear results are needed too: the counts, the dependent variable and
 * the row total come from them.
 */
#include "core/fit/NonLinearResiduals.h"

#include "core/model/CDados_Ameldo.h"
#include "core/model/ModelChecks.h"
#include "core/model/Transformacao.h"
#include "core/model/dadoModelo.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace non_linear_residuals {

template <class M>
bool IsVector(const M& m)
{
    return m.rows() == 1 || m.cols() == 1;
}

// Entry i of a row or column matrix; both orientations store it at i.
template <class M>
typename M::Scalar At(const M& m, Eigen::Index i)
{
    // Valid only for a matrix that IsVector accepts: with a single row or column, storage order
    // and entry order coincide.
    return m.data()[i];
}

// sqrt(sum((e - mean(e))^2) / dof), NaN without degrees of freedom. Residuals
// that differ only by the rounding of the values they were taken from
// (e = y - ŷ with y and ŷ of magnitude m differ by some ulps of m) are equal:
// their spread is 0, not a few 1e-16 that would blow the standardised
// residuals up to 1e14.
double CentredDeviation(const Eigen::VectorXd& e, const Eigen::VectorXd& y, const Eigen::VectorXd& fitted,
                        double dof)
{
    // Written as a negation so that a NaN dof is caught as well.
    if (!(dof > 0.0))
        return std::numeric_limits<double>::quiet_NaN();
    const double mean = e.sum() / static_cast<double>(e.size());
    const Eigen::ArrayXd deviation = e.array() - mean;
    // maxCoeff needs at least one element; the caller has already rejected n < 1.
    const double magnitude = std::max(y.cwiseAbs().maxCoeff(), fitted.cwiseAbs().maxCoeff());
    constexpr double kRoundingUlps = 8.0;
    // For values around 1000 the limit is about 8 * 2.2e-16 * 1000 = 1.8e-12. The finiteness test
    // matters because an infinite magnitude would make the limit infinite and could report a
    // spread of 0 for unusable residuals.
    if (std::isfinite(magnitude)
        && deviation.abs().maxCoeff() <= kRoundingUlps * std::numeric_limits<double>::epsilon() * magnitude)
        return 0.0;
    return std::sqrt(deviation.square().sum() / dof);
}

}  // namespace non_linear_residuals

bool NonLinearShapesFit(const dadoModelo& modelo)
{
    using namespace non_linear_residuals;
    const dadoRL& rl = modelo.m_RL;
    const dadoRNL& rnl = modelo.m_RNL;
    const int p = rl.NvConsid;
    if (rnl.Calculado == 0 || rl.Calculado == 0 || !ModelChecks::LinearResultsAgree(modelo) || p < 1)
        return false;
    const int q = modelo.GetEnabledVarPos(rl.VarDep);
    // b must hold exactly p entries, as its last one is read as the constant, whereas EQ and Grau
    // need only reach position q.
    return q >= 0 && q < p && IsVector(rnl.b) && rnl.b.size() == p && IsVector(rnl.EQ) && rnl.EQ.size() > q
           && IsVector(rnl.Grau) && rnl.Grau.size() > q;
}

LinearResiduals ComputeNonLinearResiduals(const dadoModelo& modelo, CDados_Ameldo& dados)
{
    using namespace non_linear_residuals;
    LinearResiduals r;
    if (modelo.m_RNL.Calculado == 0 || modelo.m_RL.Calculado == 0) {
        r.status = LinearResidualsStatus::NotCalculated;
        return r;
    }
    r.status = LinearResidualsStatus::Inconsistent;
    // The builders work on the model dados is bound to, so another model's rows must not be
    // combined with these coefficients.
    if (!NonLinearShapesFit(modelo) || dados.m_pModelo != &modelo)
        return r;
    if (dados.BuildDataMatrix() != 1 || dados.BuildRegressionMatrix(-1) != 1)
        return r;

    const dadoRL& rl = modelo.m_RL;
    const dadoRNL& rnl = modelo.m_RNL;
    const int p = rl.NvConsid;
    const Eigen::Index n = rl.NdConsid;
    const Eigen::MatrixXd& X = dados.GetMatrizRegressao();
    const Eigen::MatrixXd& y = dados.GetMatrizY();
    if (n < 1 || dados.m_MatrizYBruta.rows() != n || dados.m_MatrizYBruta.cols() < 1 || y.rows() != n
        || y.cols() < 1 || X.rows() != n || X.cols() != p - 1)
        return r;

    // Views b as a column whichever way it is stored, without copying; the shape check above makes
    // this valid.
    const Eigen::Map<const Eigen::VectorXd> coefficients(rnl.b.data(), rnl.b.size());
    const Eigen::VectorXd c = coefficients.head(p - 1);
    const double c0 = coefficients(p - 1);
    const int q = modelo.GetEnabledVarPos(rl.VarDep);
    const int code = At(rnl.EQ, q);
    const double power = At(rnl.Grau, q);

    r.m_Observado = dados.m_MatrizYBruta.col(0);
    r.m_ObservadoT = y.col(0);
    // The equation is linear in the transformed variables, so a matrix product and the constant
    // give the estimates; the loop below returns them to the original units.
    r.m_EstimadoT = (X * c).array() + c0;
    r.m_ResiduoT = r.m_ObservadoT - r.m_EstimadoT;
    r.m_Estimado.resize(n);
    for (Eigen::Index k = 0; k < n; ++k)
        r.m_Estimado(k) = InverseTransformValue(r.m_EstimadoT(k), code, power);
    r.m_Residuo = r.m_Observado - r.m_Estimado;

    const double dn = static_cast<double>(n);
    r.m_MediaEstimativa = r.m_Observado.sum() / dn;
    r.m_MediaRegressao = r.m_ObservadoT.sum() / dn;
    r.m_VarInicialEstimativa = (r.m_Observado.array() - r.m_MediaEstimativa).square().sum();
    r.m_VarInicialRegressao = (r.m_ObservadoT.array() - r.m_MediaRegressao).square().sum();
    r.m_VarResidualRegressao = r.m_ResiduoT.squaredNorm();
    r.m_VarResidualEstimativa = r.m_Residuo.squaredNorm();
    // Neither difference is bound to be positive, since these coefficients need not minimise SSE
    // in either scale.
    r.m_VarExplicadaEstimativa = r.m_VarInicialEstimativa - r.m_VarResidualEstimativa;
    r.m_VarExplicadaRegressao = r.m_VarInicialRegressao - r.m_VarResidualRegressao;

    // Degrees of freedom n - p: the p coefficients of the fit, constant
    // included.
    const double dof = dn - static_cast<double>(p);
    // This deviation is computed here, while the one in original units is taken from the model. It
    // is centred on the mean residual, unlike the plain sum in m_VarResidualRegressao: residuals
    // 1, 2, 3 give a centred sum of 2 but a plain sum of 14.
    r.dpRegressaoStored = CentredDeviation(r.m_ResiduoT, r.m_ObservadoT, r.m_EstimadoT, dof);
    r.dpEstimativaStored = rnl.DP;
    // A spread of exactly 0, including one CentredDeviation attributes to rounding, divides by 1;
    // a NaN from missing degrees of freedom stays NaN.
    r.m_DPRegressao = r.dpRegressaoStored == 0.0 ? 1.0 : r.dpRegressaoStored;
    r.m_DPEstimativa = r.dpEstimativaStored == 0.0 ? 1.0 : r.dpEstimativaStored;
    r.status = LinearResidualsStatus::Ok;
    return r;
}
