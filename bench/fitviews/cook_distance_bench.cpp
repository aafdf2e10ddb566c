// Leverages and Cook's distances of the residual views on large data sets:
// 10,000 and 200,000 rows, 7 regressors plus the intercept (p = 8). The hat
// matrix's diagonal comes from a thin QR, so the largest work matrix is
// n x 7 doubles; an n x n hat matrix would need 800 MB and 320 GB.
// Reported: time per computation (ms) and bytes of the largest work matrix.

#include "core/fit/Leverages.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int kRegressors = 7;

void CookDistanceBench(benchmark::State& state)
{
    const auto n = static_cast<Eigen::Index>(state.range(0));
    std::mt19937 gen(7331);
    std::normal_distribution<double> normal(0.0, 1.0);
    Eigen::MatrixXd X(n, kRegressors);
    for (Eigen::Index i = 0; i < n; ++i)
        for (Eigen::Index j = 0; j < kRegressors; ++j)
            X(i, j) = 5.0 * static_cast<double>(j) + normal(gen);
    Eigen::VectorXd e(n);
    for (Eigen::Index i = 0; i < n; ++i)
        e(i) = normal(gen);

    for (auto _ : state) {
        const fitcompute::LeverageResult lev = fitcompute::Leverages(X);
        Eigen::VectorXd d = fitcompute::CookDistances(e, lev.h, 1.0, kRegressors + 1);
        benchmark::DoNotOptimize(d.data());
    }
    state.counters["work_matrix_bytes"] =
        static_cast<double>(n) * kRegressors * static_cast<double>(sizeof(double));
    state.counters["rows_per_second"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(CookDistanceBench)->Arg(10000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace
