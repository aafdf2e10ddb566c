// One non-linear refit of a generated model: 2,000 rows, 10 regressors with
// mixed transformation codes and a ln dependent, from the log-scale least
// squares start that the linear search hands over.
#include "core/nlfit/Corvel.h"

#include <benchmark/benchmark.h>

#include <Eigen/Dense>

#include <cmath>
#include <random>

namespace {

// Measures how long fnCorvel takes to refit one generated non-linear model. makeProblem draws the
// data from a fixed seed and takes the starting coefficients from a linear fit to ln y;
// BM_FitGeneratedModel hands a copy of that problem to each fit and reports figures read from
// info. Coefficients, bounds, codes and exponents have one entry more than there are regressors: b
// ends with the constant term, codes and exponents with the dependent variable's.
struct Problem {
    Eigen::VectorXd y;
    Eigen::MatrixXd X;
    Eigen::VectorXd b;
    Eigen::VectorXd lower;
    Eigen::VectorXd upper;
    Eigen::VectorXi codes;
    Eigen::VectorXd exponents;
};

// Only code 0 reads p: x = 4 with p = 1.5 gives 8, while code 4 gives 16 whatever p is.
double transform(double x, int code, double p)
{
    switch (code) {
    case 0: return std::pow(x, p);
    case 2: return 1.0 / x;
    case 3: return std::log(x);
    case 4: return x * x;
    case 5: return std::sqrt(x);
    case 6: return 1.0 / (x * x);
    case 7: return 1.0 / std::sqrt(x);
    default: return x;
    }
}

Problem makeProblem()
{
    constexpr int rows = 2000;
    constexpr int regs = 10;
    const int codes[regs] = {3, 1, 2, 4, 5, 6, 7, 0, 3, 5};
    const double exps[regs] = {0.2, 1.0, -1.0, 2.0, 0.5, -2.0, -0.5, 1.5, 0.2, 0.5};
    const double beta[regs] = {0.5, 0.05, 0.3, 0.002, 0.2, 0.4, 0.3, 0.005, 0.2, 0.1};

    std::mt19937 gen(2024u);
    // The half step keeps the result strictly between 0 and 1, as gen() runs from 0 to 4294967295,
    // so the logarithm taken for the noise stays finite.
    auto uniform = [&gen] { return (static_cast<double>(gen()) + 0.5) / 4294967296.0; };
    Problem p;
    p.X.resize(rows, regs);
    p.y.resize(rows);
    Eigen::MatrixXd z(rows, regs + 1);
    for (int i = 0; i < rows; ++i) {
        double t = 5.0;
        for (int j = 0; j < regs; ++j) {
            p.X(i, j) = 1.0 + 9.0 * uniform();
            z(i, j) = transform(p.X(i, j), codes[j], exps[j]);
            t += beta[j] * z(i, j);
        }
        z(i, regs) = 1.0;
        const double noise = 0.1 * std::sqrt(-2.0 * std::log(uniform())) * std::cos(2.0 * M_PI * uniform());
        p.y[i] = std::exp(t + noise);
    }
    p.b = z.colPivHouseholderQr().solve(p.y.array().log().matrix());
    p.lower = Eigen::VectorXd::Constant(regs + 1, -1e10);
    p.upper = Eigen::VectorXd::Constant(regs + 1, 1e10);
    p.codes.resize(regs + 1);
    p.exponents.resize(regs + 1);
    for (int j = 0; j < regs; ++j) {
        p.codes[j] = codes[j];
        p.exponents[j] = exps[j];
    }
    p.codes[regs] = 3;
    p.exponents[regs] = 0.2;
    return p;
}

void BM_FitGeneratedModel(benchmark::State& state)
{
    const Problem base = makeProblem();
    Eigen::VectorXd info;
    for (auto _ : state) {
        // A new copy makes each fit start from the same b; the copying is inside the timed loop
        // and counts towards the result.
        Problem p = base;
        Eigen::VectorXd options(5);
        options << 0.001, 1e-15, 1e-15, 1e-20, 1e-6;
        const int result = fnCorvel(p.y, p.X, p.b, p.lower, p.upper, p.codes, p.exponents, options,
                                    5000, info);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(p.b.data());
        if (result != 0 && result != 1)
            state.SkipWithError("fit failed");
    }
    // The counters describe the last fit; -1 stands for an info without its nine entries.
    state.counters["iterations"] = info.size() == 9 ? info[5] : -1.0;
    state.counters["stop"] = info.size() == 9 ? info[6] : -1.0;
    state.counters["S_end/S_start"] = info.size() == 9 && info[0] > 0.0 ? info[1] / info[0] : -1.0;
}
BENCHMARK(BM_FitGeneratedModel)->Unit(benchmark::kMillisecond);

} // namespace
