// The transformation search as the sample grows: 7 regressors, codes 1-3
// (6,561 fits, 500 kept), n = 100 ... 30,000 rows, on 1 and 4 threads.
// Prints fits per second and seconds a search beside the previous release's
// seconds on the same model (measured on its main branch, the issue's
// figures) and, for the rows, the growth from 1,000 to 10,000 rows (linear
// in the rows is 10x). R is not installed on the machines this runs on, so
// no `.lm.fit` loop is timed here.
//
// Runs are interleaved at random and each figure is the median of its runs.
#include "SearchBenchModel.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"
#include "core/qdlCalcular/FitLR.h"
#include "core/qdlCalcular/SearchProgress.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kRegressors = 7;
constexpr std::int64_t kFits = 6561;
const int kRows[] = {100, 300, 1000, 3000, 10000, 30000};
const int kThreads[] = {1, 4};

// The previous release's seconds a search (rows, threads), where measured.
const std::map<std::pair<int, int>, double> kPrevious = {
    {{3000, 1}, 0.10}, {{10000, 1}, 0.38}, {{10000, 4}, 0.20}, {{30000, 1}, 1.2}};

std::map<std::pair<int, int>, std::vector<double>> g_Seconds;
std::map<std::pair<int, int>, std::vector<double>> g_CpuSeconds;
std::map<std::pair<int, int>, std::uint64_t> g_Fingerprint;

// FNV-1a over the bytes of every array of the written equations: equal
// fingerprints of two builds or thread counts mean bit-identical lists.
std::uint64_t Fingerprint(const dadoRL& rl)
{
    std::uint64_t h = 1469598103934665603ull;
    auto add = [&](const void* data, std::size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < bytes; ++i) {
            h = (h ^ p[i]) * 1099511628211ull;
        }
    };
    add(rl.EQ.data(), sizeof(int) * static_cast<std::size_t>(rl.EQ.size()));
    for (const Eigen::MatrixXd* m :
         {&rl.Normalidade, &rl.t, &rl.b, &rl.stdt, &rl.DW, &rl.grau, &rl.crescReg, &rl.crescEst,
          &rl.SQRes, &rl.SQTot, &rl.FCalc, &rl.CorrReg, &rl.DPReg, &rl.ProbF, &rl.CorrEst,
          &rl.DPEst}) {
        add(m->data(), sizeof(double) * static_cast<std::size_t>(m->size()));
    }
    return h;
}

// Processor time of the whole process: on a shared machine the one-thread
// figure that other people's work disturbs least.
double ProcessCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

void Search(benchmark::State& state, int rows, int threads)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto m = SearchBenchModel::Make(kRegressors, 3, rows);
        SearchBenchModel::Silent progress;
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = ProcessCpuSeconds();
        FitLR search(m->model, m->data);
        search.Run(m->model, progress, threads);
        g_CpuSeconds[{rows, threads}].push_back(ProcessCpuSeconds() - c0);
        state.PauseTiming();
        g_Fingerprint[{rows, threads}] = Fingerprint(m->model.m_RL);
        state.ResumeTiming();
        g_Seconds[{rows, threads}].push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["fits_per_second"] =
        benchmark::Counter(static_cast<double>(kFits), benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

int main(int argc, char** argv)
{
    for (int rows : kRows) {
        for (int threads : kThreads) {
            benchmark::RegisterBenchmark(
                ("rows:" + std::to_string(rows) + "/threads:" + std::to_string(threads)).c_str(),
                Search, rows, threads)
                ->Iterations(1)
                ->Repetitions(rows >= 10000 ? 3 : 5)
                ->ReportAggregatesOnly(true)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
    SearchBenchModel::RunInterleaved(argc, argv);

    std::printf("Search of 6,561 fits (7 regressors, codes 1-3) by rows, medians; load average %.1f:\n",
                SearchBenchModel::LoadAverage());
    std::printf("%8s %8s %12s %10s %10s %14s %8s  %s\n", "rows", "threads", "fits/s", "seconds",
                "cpu s", "previous (s)", "ratio", "lists' fingerprint");
    for (int rows : kRows) {
        for (int threads : kThreads) {
            auto it = g_Seconds.find({rows, threads});
            if (it == g_Seconds.end()) {
                continue;
            }
            const double s = SearchBenchModel::Median(it->second);
            const double cpu = SearchBenchModel::Median(g_CpuSeconds[{rows, threads}]);
            auto previous = kPrevious.find({rows, threads});
            if (previous != kPrevious.end()) {
                std::printf("%8d %8d %12.0f %10.3f %10.3f %14.2f %7.2fx  %016llx\n", rows,
                            threads, static_cast<double>(kFits) / s, s, cpu, previous->second,
                            previous->second / s,
                            static_cast<unsigned long long>(g_Fingerprint[{rows, threads}]));
            } else {
                std::printf("%8d %8d %12.0f %10.3f %10.3f %14s %8s  %016llx\n", rows, threads,
                            static_cast<double>(kFits) / s, s, cpu, "-", "-",
                            static_cast<unsigned long long>(g_Fingerprint[{rows, threads}]));
            }
        }
    }
    for (int threads : kThreads) {
        auto a = g_Seconds.find({1000, threads});
        auto b = g_Seconds.find({10000, threads});
        if (a != g_Seconds.end() && b != g_Seconds.end()) {
            std::printf("%d thread(s): 10,000 rows take %.1f x the time of 1,000 (linear: 10 x)\n",
                        threads, SearchBenchModel::Median(b->second) / SearchBenchModel::Median(a->second));
        }
    }
    for (int rows : kRows) {
        auto a = g_Seconds.find({rows, 1});
        auto b = g_Seconds.find({rows, 4});
        if (a != g_Seconds.end() && b != g_Seconds.end()) {
            std::printf("%6d rows: 4 threads %.2f x as fast as 1\n", rows,
                        SearchBenchModel::Median(a->second) / SearchBenchModel::Median(b->second));
        }
    }
    return 0;
}
