// The transformation search as the sample grows: 7 regressors, codes 1-3
// (6,561 fits, 500 kept), n = 100 ... 30,000 rows, on 1 and 4 threads.
// Prints fits per second and seconds a search beside the previous release's
// seconds on the same model (measured on its main branch, the issue's
// figures), beside a loop of R's `.lm.fit` over the same combinations of the
// same sample timed in the same run (RLmFitLoop; where Rscript is missing
// the table says so and the rest runs), and the growth from 1,000 to 10,000
// rows (linear in the rows is 10x). R fits a subset of the combinations
// where all would take it more than about a second (n x fits <= 6.6e6):
// its fits per second are the same on any subset, as every fit costs alike.
//
// Runs are interleaved at random, R's among ours, so both see the same load;
// each figure is the median of its runs.
#include "RLmFitLoop.h"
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
#include <optional>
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

std::unique_ptr<RLmFitLoop> g_R;
std::map<int, std::vector<double>> g_RSeconds;
std::map<int, int> g_RFits;
std::string g_RFailure;

// How many combinations R fits at `rows`: all 6,561 up to 1,000 rows, then
// fewer so that a run takes R about a second.
int RFits(int rows)
{
    return static_cast<int>(std::min<std::int64_t>(kFits, std::max(100, 6561000 / rows)));
}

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

// R's own clock times its loop (manual time): its start-up and the writing
// and reading of the sample stay out of the figure.
void RLoop(benchmark::State& state, int rows)
{
    const auto m = SearchBenchModel::Make(kRegressors, 3, rows);
    for (auto _ : state) {
        std::string error;
        const auto timing = g_R->Time(m->data.m_MatrizDados, 3, RFits(rows), error);
        if (!timing) {
            g_RFailure = error;
            state.SkipWithError(error.c_str());
            break;
        }
        state.SetIterationTime(timing->seconds);
        g_RSeconds[rows].push_back(timing->seconds);
        g_RFits[rows] = timing->fits;
    }
    state.counters["fits_per_second"] = benchmark::Counter(
        static_cast<double>(RFits(rows)), benchmark::Counter::kIsIterationInvariantRate);
}

// R's fits per second at `rows`, 0 where it was not timed.
double RFitsPerSecond(int rows)
{
    auto it = g_RSeconds.find(rows);
    return it == g_RSeconds.end() ? 0.0 : g_RFits[rows] / SearchBenchModel::Median(it->second);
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
    g_R = std::make_unique<RLmFitLoop>();
    std::string rMissing;
    const std::optional<std::string> rVersion = g_R->Version(rMissing);
    if (rVersion) {
        for (int rows : kRows) {
            benchmark::RegisterBenchmark(("rows:" + std::to_string(rows) + "/R").c_str(), RLoop,
                                         rows)
                ->Iterations(1)
                ->Repetitions(rows >= 10000 ? 3 : 5)
                ->ReportAggregatesOnly(true)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime();
        }
    }
    const double loadBefore = SearchBenchModel::LoadAverage();
    SearchBenchModel::RunInterleaved(argc, argv);
    g_R.reset();

    std::printf("Search of 6,561 fits (7 regressors, codes 1-3) by rows, medians; load average "
                "%.1f before the runs, %.1f after:\n",
                loadBefore, SearchBenchModel::LoadAverage());
    if (!rVersion) {
        std::printf("R's .lm.fit loop not timed: %s\n", rMissing.c_str());
    } else if (!g_RFailure.empty()) {
        std::printf("R's .lm.fit loop failed: %s\n", g_RFailure.c_str());
    } else {
        std::printf("R: %s, Rscript --vanilla, a .lm.fit loop transforming the columns of each "
                    "combination (\"R fits\" of the 6,561)\n",
                    rVersion->c_str());
    }
    std::printf("%8s %8s %12s %10s %10s %14s %8s %12s %8s %8s  %s\n", "rows", "threads", "fits/s",
                "seconds", "cpu s", "previous (s)", "ratio", "R fits/s", "R fits", "ours/R",
                "lists' fingerprint");
    for (int rows : kRows) {
        for (int threads : kThreads) {
            auto it = g_Seconds.find({rows, threads});
            if (it == g_Seconds.end()) {
                continue;
            }
            const double s = SearchBenchModel::Median(it->second);
            const double cpu = SearchBenchModel::Median(g_CpuSeconds[{rows, threads}]);
            char previousText[2][16] = {"-", "-"};
            auto previous = kPrevious.find({rows, threads});
            if (previous != kPrevious.end()) {
                std::snprintf(previousText[0], sizeof previousText[0], "%.2f", previous->second);
                std::snprintf(previousText[1], sizeof previousText[1], "%.2fx",
                              previous->second / s);
            }
            char rText[3][16] = {"-", "-", "-"};
            const double r = RFitsPerSecond(rows);
            if (r > 0.0) {
                std::snprintf(rText[0], sizeof rText[0], "%.0f", r);
                std::snprintf(rText[1], sizeof rText[1], "%d", g_RFits[rows]);
                std::snprintf(rText[2], sizeof rText[2], "%.1fx",
                              static_cast<double>(kFits) / s / r);
            }
            std::printf("%8d %8d %12.0f %10.3f %10.3f %14s %8s %12s %8s %8s  %016llx\n", rows,
                        threads, static_cast<double>(kFits) / s, s, cpu, previousText[0],
                        previousText[1], rText[0], rText[1], rText[2],
                        static_cast<unsigned long long>(g_Fingerprint[{rows, threads}]));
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
