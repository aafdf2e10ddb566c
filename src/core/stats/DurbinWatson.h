#pragma once

#include <filesystem>
#include <span>
#include <string_view>

// Durbin-Watson test for first-order autocorrelation of residuals.
//
// Statistic: with v the residuals put in ascending order of their keys,
//   d = D / S,  D = sum_{t=1}^{n-1} (v_t - v_{t-1})^2,  S = sum_{t=0}^{n-1} v_t^2.
// d lies in [0, 4]; about 2 means no first-order autocorrelation.
//
// Verdict: d is compared with the bounds dL < dU of the table for n
// observations and k parameters (intercept included), at the two-sided
// levels 90 %, 95 %, 98 % in this order (one-sided alpha 0.05, 0.025, 0.01):
//   d <= dL              positive autocorrelation            result 1
//   dL < d <= dU         inconclusive                        result 2
//   dU < d <= 4 - dU     no autocorrelation                  result 3
//   4 - dU < d <= 4 - dL inconclusive                        result 2
//   d > 4 - dL           negative autocorrelation            result 1
// The first level at which d falls in the no-autocorrelation band is
// reported; when there is none, the band at 98 %.

// Sorts the residuals by key with a stable sort (equal keys keep their row
// order, NaN keys go last in row order) and returns d. NaN when S is 0 (all
// residuals zero, or no rows) or the spans differ in length. One row gives 0.
double DurbinWatsonStatistic(std::span<const double> keys, std::span<const double> residuals);

// Path of the bounds table used by the overload without a path. Set once at
// start-up; by default "data/durbwat.dat" beside the running executable.
void SetDurbinWatsonTablePath(const std::filesystem::path& path);
std::filesystem::path DurbinWatsonTablePath();

// Classifies d for n observations and k parameters. verdict and level view
// static UTF-8 texts. Returns 3 (no autocorrelation), 1 (autocorrelation) or
// 2 (inconclusive). A non-finite d, k < 2, or a table that cannot be opened
// or read give 2 with "Erro no Calculo de dw   " and an empty level. n and
// k beyond the table are clamped to its nearest row and last group.
int DurbinWatsonTest(double d, int n, int k, std::string_view& verdict, std::string_view& level);
int DurbinWatsonTest(const std::filesystem::path& table, double d, int n, int k,
                     std::string_view& verdict, std::string_view& level);
