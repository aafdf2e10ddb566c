#pragma once

#include <span>

// Exact Durbin-Watson critical bounds (as tabulated by Savin and White,
// Econometrica 45, 1977).
//
// With n observations and k parameters including the intercept, let
// nu_j = 2 (1 - cos(pi j / n)), j = 1 .. n - 1, and m = n - k. The bounding
// statistics are
//   dL = sum_{j=1}^{m} nu_j xi_j^2 / sum xi_j^2,
//   dU = sum_{j=1}^{m} nu_{j+k-1} xi_j^2 / sum xi_j^2,
// with xi_j independent standard normal. The critical value c of either
// solves P(statistic <= c) = alpha, i.e. P(sum lambda_j xi_j^2 <= 0) = alpha
// with lambda_j = nu_. - c, found by bisection on (0, 4) to a bracket below
// 1e-10.
namespace durbwat {

enum class Bound { Lower, Upper };

// P(sum lambda_j xi_j^2 <= 0) by Imhof (1961):
//   P = 1/2 - (1/pi) int_0^inf sin(theta(u)) / (u rho(u)) du,
//   theta(u) = 1/2 sum atan(lambda_j u),  rho(u) = prod (1 + lambda_j^2 u^2)^(1/4).
// The integral runs over consecutive intervals doubling in length, each by a
// 31-point Gauss-Kronrod rule halved adaptively to an absolute tolerance, until Imhof's tail bound 1 / (pi K U^K prod |lambda_j|^(1/2)),
// K = (number of non-zero lambda_j) / 2, is below 1e-12; the absolute error of
// P stays below 1e-10. NaN when every lambda is zero or the tail does not
// close within the interval budget.
double ImhofLowerTail(std::span<const double> lambda);

// Critical value of dL or dU for n observations, k parameters (intercept
// included) and one-sided level alpha. NaN when k < 1, n - k < 1 or alpha is
// not in (0, 1).
double CriticalBound(int n, int k, double alpha, Bound bound);

}  // namespace durbwat
