/*
 * Probes a network around a reference point to obtain elasticities and one response curve per
 * input. Points are prepared in the inputs' own units, scaled to the network range, and passed
 * through Estimates, which also averages an ensemble. The evaluator wants samples as columns while
 * the points are kept here as rows, hence the transposes.
 */
#include "core/fit/NetworkEffects.h"

#include "core/numeric/NumericKernels.h"

namespace network_effects {

// Per sample (column of Y) the estimate: the only row of a single network,
// the mean over the rows of an ensemble. False for a shape that does not
// answer the samples asked.
bool Estimates(const NetworkEffectsOptions& o, const Eigen::MatrixXd& X, Eigen::MatrixXd& Y, Eigen::VectorXd& out)
{
    // The output matrix is reused between calls; emptying it lets the shape test catch an
    // evaluator that returns true without writing anything.
    Y.resize(0, 0);
    if (!o.evaluate(X, Y))
        return false;
    if (Y.cols() != X.cols() || Y.rows() < 1 || (!o.bagged && Y.rows() != 1))
        return false;
    out = Y.colwise().mean().transpose();
    return true;
}

}  // namespace network_effects

double ToNetworkUnits(double x, double minimum, double maximum)
{
    // The upper limit is computed from the lower one, so the order matters. For a range of 10 to
    // 40 the limits are 0 and 50, which puts 10 at 0.2, 25 at 0.5 and 40 at 0.8.
    const double lInf = NetworkLowerLimit(minimum, maximum);
    return ToNetworkScale(x, lInf, NetworkUpperLimit(minimum, lInf));
}

NetworkEffects ComputeNetworkEffects(const NetworkEffectsOptions& o)
{
    using network_effects::Estimates;
    NetworkEffects r;
    const Eigen::Index k = o.means.size();
    if (k < 1 || o.minima.size() != k || o.maxima.size() != k || o.twoValued.size() != k || !o.evaluate)
        return r;
    r.status = NetworkEffectsStatus::EvaluationFailed;

    Eigen::VectorXd media(k);
    Eigen::MatrixXd raised(k, k);  // row i: the reference with input i raised
    for (Eigen::Index t = 0; t < k; ++t)
        media(t) = o.twoValued(t) != 0 ? o.minima(t) : o.means(t);
    for (Eigen::Index i = 0; i < k; ++i) {
        raised.row(i) = media.transpose();
        // With mean 5, minimum 0 and maximum 20 the input rises to 5 + 0.1 * 20 = 7; a two-valued
        // input jumps from its minimum to its maximum instead.
        raised(i, i) = o.twoValued(i) != 0 ? o.maxima(i) : media(i) + 0.1 * (o.maxima(i) - o.minima(i));
    }
    Eigen::VectorXd entrada(k);
    for (Eigen::Index t = 0; t < k; ++t) {
        entrada(t) = ToNetworkUnits(media(t), o.minima(t), o.maxima(t));
        // Column t holds input t in every raised point, so the whole column is scaled with that
        // input's range.
        for (Eigen::Index i = 0; i < k; ++i)
            raised(i, t) = ToNetworkUnits(raised(i, t), o.minima(t), o.maxima(t));
    }

    // Work goes into out while r keeps the failure status, so an early return of r discards
    // partial results.
    NetworkEffects out;
    Eigen::VectorXd y;
    if (!Estimates(o, entrada, out.m_SaidaRede, y))
        return r;
    out.m_EstimativaMedia = y(0);
    if (!Estimates(o, raised.transpose(), out.m_SaidaRede, y))
        return r;
    // A reference estimate of 200 and a raised one of 210 give 0.05.
    out.m_Elasticidade = (y.array() - out.m_EstimativaMedia) / out.m_EstimativaMedia;

    // (0.8 - 0.2) / 40 in double precision: 0.015000000000000003.
    const double step = (kNetworkScaleHigh - kNetworkScaleLow) / (kNetworkCurvePoints - 1);
    out.m_Curvas.resize(static_cast<std::size_t>(k));
    for (Eigen::Index t = 0; t < k; ++t) {
        // Restarting from the reference in each pass undoes the previous curve's column, so input
        // t alone varies.
        out.m_Amostras = entrada.transpose().replicate(kNetworkCurvePoints, 1);
        for (int j = 0; j < kNetworkCurvePoints; ++j)
            out.m_Amostras(j, t) = kNetworkScaleLow + step * j;
        if (!Estimates(o, out.m_Amostras.transpose(), out.m_SaidaRede, y))
            return r;
        NetworkCurve& curve = out.m_Curvas[static_cast<std::size_t>(t)];
        for (int j = 0; j < kNetworkCurvePoints; ++j)
            curve[static_cast<std::size_t>(j)] = {y(j), out.m_Amostras(j, t)};
    }
    out.m_Media = media;
    out.m_EntradaMedia = entrada;
    out.m_Minimo = o.minima;
    out.m_Maximo = o.maxima;
    out.twoValued = o.twoValued;
    out.status = NetworkEffectsStatus::Ok;
    return out;
}
