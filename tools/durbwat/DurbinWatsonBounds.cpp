#include "DurbinWatsonBounds.h"

#include <boost/math/quadrature/gauss_kronrod.hpp>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace durbwat {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kTailBound = 1e-12;
constexpr double kPieceTolerance = 1e-13;  // absolute, per piece
constexpr int kMaxPieces = 400;
constexpr int kMaxDepth = 40;

using Rule = boost::math::quadrature::gauss_kronrod<double, 31>;

// Gauss-Kronrod on [a, b], halved until the rule's error estimate is within
// an absolute tolerance that halves with each split, so the sum over a piece
// stays within tolerance. An absolute criterion matters: far out the
// integrand underflows, and a relative one would then split without end.
template <class F>
double Integrate(const F& f, double a, double b, double tolerance, int depth)
{
    double error = 0.0;
    const double estimate = Rule::integrate(f, a, b, 0, 0.0, &error);
    if (error <= tolerance || depth >= kMaxDepth)
        return estimate;
    const double mid = 0.5 * (a + b);
    return Integrate(f, a, mid, 0.5 * tolerance, depth + 1)
           + Integrate(f, mid, b, 0.5 * tolerance, depth + 1);
}
constexpr double kBracket = 1e-10;

}  // namespace

double ImhofLowerTail(std::span<const double> lambda)
{
    double halfSum = 0.0;
    double logRootProduct = 0.0;  // log prod |lambda_j|^(1/2) over non-zero lambda
    int nonZero = 0;
    for (double l : lambda) {
        halfSum += 0.5 * l;
        if (l != 0.0) {
            logRootProduct += 0.5 * std::log(std::fabs(l));
            ++nonZero;
        }
    }
    if (nonZero == 0)
        return kNaN;
    const double kExp = 0.5 * nonZero;

    const auto integrand = [lambda, halfSum](double u) {
        if (u == 0.0)
            return halfSum;
        double theta = 0.0;
        double logRho = 0.0;
        for (double l : lambda) {
            const double x = l * u;
            theta += std::atan(x);
            logRho += std::log1p(x * x);
        }
        return std::sin(0.5 * theta) / (u * std::exp(0.25 * logRho));
    };
    // Bound of the integral beyond U: |sin| <= 1 and rho(u) >= u^K prod|l|^(1/2).
    const auto tail = [kExp, logRootProduct](double u) {
        return 1.0 / (std::numbers::pi * kExp * std::exp(kExp * std::log(u) + logRootProduct));
    };

    double integral = 0.0;
    double a = 0.0;
    double b = 0.5;
    for (int piece = 0; piece < kMaxPieces; ++piece) {
        integral += Integrate(integrand, a, b, kPieceTolerance, 0);
        if (tail(b) < kTailBound)
            return 0.5 - integral / std::numbers::pi;
        a = b;
        b *= 2.0;
    }
    return kNaN;
}

double CriticalBound(int n, int k, double alpha, Bound bound)
{
    const int m = n - k;
    if (k < 1 || m < 1 || !(alpha > 0.0 && alpha < 1.0))
        return kNaN;
    const int shift = bound == Bound::Lower ? 0 : k - 1;
    std::vector<double> nu(static_cast<std::size_t>(m));
    for (int j = 1; j <= m; ++j)
        nu[static_cast<std::size_t>(j - 1)] =
            2.0 * (1.0 - std::cos(std::numbers::pi * (j + shift) / n));

    std::vector<double> lambda(nu.size());
    // P(statistic <= c) rises with c: keep lo below the root and hi above.
    double lo = 0.0;
    double hi = 4.0;
    while (hi - lo >= kBracket) {
        const double c = 0.5 * (lo + hi);
        for (std::size_t j = 0; j < nu.size(); ++j)
            lambda[j] = nu[j] - c;
        const double p = ImhofLowerTail(lambda);
        if (std::isnan(p))
            return kNaN;
        if (p < alpha)
            lo = c;
        else
            hi = c;
    }
    return 0.5 * (lo + hi);
}

}  // namespace durbwat
