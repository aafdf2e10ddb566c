#include "core/stats/StatFunctions.h"

#include "core/model/dadoModelo.h"

#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/students_t.hpp>

#include <cmath>
#include <exception>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Arguments are screened before the distributions are built, so the library's
// errors should not arise; the catch blocks are the second line of defence.
bool ValidFisherArguments(double f, int df1, int df2)
{
    return df1 > 0 && df2 > 0 && std::isfinite(f) && f >= 0.0;
}

// Whether both tails of Student's t beyond |t| together lie below a quarter
// of 2^-54, so that 1 - 2 cdf(-|t|) rounds to exactly 1 whatever the
// library's last bits: then its incomplete beta (a long double series, the
// costliest step of a search's refit) need not run. For df > 1,
// P(T > t) <= c (df / (df - 1)) (1 + t^2/df)^(-(df - 1)/2) / t, from
// x <= x^2/t under the density's integral, with the density's constant
// c < 1/sqrt(2 pi) < 0.4; compared in logarithms.
bool TailsBelowRounding(double absT, int df)
{
    if (df < 2 || !(absT > 1.0)) {
        return false;
    }
    const double nu = static_cast<double>(df);
    const double logTail = std::log(0.4 * nu / (nu - 1.0)) - std::log(absT) -
                           0.5 * (nu - 1.0) * std::log1p(absT * absT / nu);
    // ln(2^-57): a tail of 2^-57 doubled is 2^-56, a quarter of the 2^-54
    // under which the subtraction from 1 rounds to 1.
    return logTail < -57.0 * 0.6931471805599453;
}

}  // namespace

bool InvertMatrix(const Eigen::MatrixXd& a, Eigen::MatrixXd& inverse)
{
    if (a.rows() != a.cols()) {
        inverse.setConstant(a.cols(), a.rows(), kNaN);
        return true;
    }
    if (a.size() == 0) {
        inverse.resize(0, 0);
        return true;
    }
    // Eigen's default threshold: a pivot counts towards the rank when it
    // exceeds |largest pivot| * epsilon * size.
    const Eigen::FullPivLU<Eigen::MatrixXd> lu(a);
    if (lu.isInvertible()) {
        inverse = lu.inverse();
    } else {
        // Unchecked on purpose: callers get the partial-pivot result as it
        // comes out and see non-finite numbers rather than a failure.
        inverse = a.inverse();
    }
    return true;
}

double StudentTConfidence(double t, int df)
{
    // Two-sided: confidence = 1 - 2 cdf(-|t|), df = the caller's residual
    // degrees of freedom.
    if (df <= 0 || std::isnan(t)) {
        return 0.0;
    }
    if (std::isinf(t) || TailsBelowRounding(std::fabs(t), df)) {
        return 1.0;
    }
    try {
        const boost::math::students_t dist(static_cast<double>(df));
        return 1.0 - 2.0 * boost::math::cdf(dist, -std::fabs(t));
    } catch (const std::exception&) {
        return 0.0;
    }
}

double StudentTQuantile(double p, int df)
{
    // Probability 1 - (1 - p) / 2 must lie strictly inside (0, 1).
    if (df <= 0 || !(p > -1.0 && p < 1.0)) {
        return kNaN;
    }
    if (p == 0.0) {
        return 0.0;  // the median of a symmetric distribution, exactly
    }
    try {
        const boost::math::students_t dist(static_cast<double>(df));
        return boost::math::quantile(dist, 1.0 - (1.0 - p) / 2.0);
    } catch (const std::exception&) {
        return kNaN;
    }
}

double FisherCdf(double f, int df1, int df2)
{
    if (!ValidFisherArguments(f, df1, df2)) {
        return kNaN;
    }
    try {
        const boost::math::fisher_f dist(static_cast<double>(df1), static_cast<double>(df2));
        return boost::math::cdf(dist, f);
    } catch (const std::exception&) {
        return kNaN;
    }
}

double FisherUpperTail(double f, int df1, int df2)
{
    if (!ValidFisherArguments(f, df1, df2)) {
        return kNaN;
    }
    try {
        const boost::math::fisher_f dist(static_cast<double>(df1), static_cast<double>(df2));
        return boost::math::cdf(boost::math::complement(dist, f));
    } catch (const std::exception&) {
        return kNaN;
    }
}

namespace stat_functions {

// F = FCalc[NeSelec] with NvConsid - 1 (regressors) and NdConsid - NvConsid
// (residual) degrees of freedom, through one of the two tails.
double ModelF(const dadoModelo& modelo, double (*tail)(double, int, int))
{
    const dadoRL& rl = modelo.m_RL;
    if (rl.NeSelec < 0 || rl.NeSelec >= rl.FCalc.size()) {
        return kNaN;
    }
    const long long df1 = static_cast<long long>(rl.NvConsid) - 1;
    const long long df2 = static_cast<long long>(rl.NdConsid) - rl.NvConsid;
    if (df1 <= 0 || df2 <= 0 || df1 > std::numeric_limits<int>::max() ||
        df2 > std::numeric_limits<int>::max()) {
        return kNaN;
    }
    return tail(rl.FCalc(rl.NeSelec), static_cast<int>(df1), static_cast<int>(df2));
}

}  // namespace stat_functions

double ModelFTest(const dadoModelo& modelo)
{
    return stat_functions::ModelF(modelo, FisherCdf);
}

double ModelSignificance(const dadoModelo& modelo)
{
    return stat_functions::ModelF(modelo, FisherUpperTail);
}

double GetCriticalT(int level, int n, int k)
{
    static constexpr double kLevels[10] = {0.99, 0.98, 0.95, 0.90, 0.80,
                                           0.60, 0.50, 0.40, 0.20, 0.10};
    if (level < 0 || level > 9) {
        level = 4;
    }
    const long long df = static_cast<long long>(n) - static_cast<long long>(k);
    if (df <= 0 || df > std::numeric_limits<int>::max()) {
        return kNaN;
    }
    return StudentTQuantile(kLevels[level], static_cast<int>(df));
}
