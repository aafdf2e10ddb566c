// Levenberg-Marquardt training of a 5-6-1 network on 200 noisy samples of a
// teacher network, as the training command runs it.
#include <benchmark/benchmark.h>
#include <newmat/newmat.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <random>

#include "core/mlp/training.h"
#include "core/model/matriz.h"

namespace {

// Builds one fixed training problem and times aldrna::training on it. The teacher is a network of
// six tanh units and a linear output, whose random weights turn 200 random inputs into targets
// with a little noise. Each iteration trains on fresh copies of the matrices with the same options
// and seed. A separate clock around the call keeps the copying out of the per-training and
// per-step counters.
struct Problem {
  NEWMAT::Matrix layout{2, 6};
  NEWMAT::Matrix phi{5, 200};
  NEWMAT::Matrix y{1, 200};

  Problem() {
    std::mt19937 gen(2026);
    std::uniform_real_distribution<double> w1d(-2, 2), w2d(-1, 1), xd(0.2, 0.8);
    std::normal_distribution<double> noise(0.0, 0.01);
    double w1[6][6], w2[7];
    for (auto& row : w1)
      for (double& w : row) w = w1d(gen);
    for (double& w : w2) w = w2d(gen);
    // NEWMAT does not set the elements of a new matrix, so the zero fill must come first; the last
    // five entries of the second row stay 0.
    layout = 0.0;
    for (int j = 0; j < 6; ++j) layout.element(0, j) = 72;
    layout.element(1, 0) = 76;
    for (int l = 0; l < 200; ++l) {
      double x[5];
      for (int i = 0; i < 5; ++i) x[i] = phi.element(i, l) = xd(gen);
      // The last weight of each set is the bias: w2[6] here, and w1[r][5] for each hidden unit.
      double out = w2[6];
      for (int r = 0; r < 6; ++r) {
        double a = w1[r][5];
        for (int i = 0; i < 5; ++i) a += w1[r][i] * x[i];
        out += w2[r] * std::tanh(a);
      }
      y.element(0, l) = out + noise(gen);
    }
  }
};

void BM_LevenbergMarquardt_200x5x6(benchmark::State& state) {
  const Problem problem;
  SetDiagnosticSink([](std::string_view) {});
  int steps = 0;
  double criterion = 0;
  double seconds = 0;
  for (auto _ : state) {
    NEWMAT::Matrix layout = problem.layout, phi = problem.phi, y = problem.y, w1, w2;
    NEWMAT::ColumnVector pi;
    tparms opts{};
    opts.maxiter = 200;
    opts.critmin = 0;
    opts.lambda = 1.0;
    std::strcpy(opts.method, "ff");
    opts.seed = 1;
    const auto start = std::chrono::steady_clock::now();
    const int rc = aldrna::training(layout, w1, w2, phi, y, &opts, pi, 1, nullptr, nullptr);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (rc != 0) state.SkipWithError("training failed");
    // The options go in by pointer and maxiter is read back as the step count, so the limit of 200
    // has to be set again before each call.
    steps = opts.maxiter;
    // NEWMAT vectors count from 1, so this is the last element; an empty vector gives NaN.
    criterion = pi.Nrows() > 0 ? pi(pi.Nrows()) : std::nan("");
  }
  SetDiagnosticSink({});
  const double calls = static_cast<double>(state.iterations());
  state.counters["ms_per_training"] = 1e3 * seconds / calls;
  state.counters["accepted_steps"] = steps;
  // Uses the step count of the last call: 2 s over 10 calls of 100 steps each gives 2,000 us. Zero
  // steps report 0 instead of dividing by zero.
  state.counters["us_per_step"] = steps > 0 ? 1e6 * seconds / calls / steps : 0.0;
  state.counters["final_criterion"] = criterion;
}
BENCHMARK(BM_LevenbergMarquardt_200x5x6)->Unit(benchmark::kMillisecond);

}  // namespace
