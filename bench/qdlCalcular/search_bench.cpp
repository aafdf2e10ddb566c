// The transformation search against its plain baseline: fits per second of
// the reference (one thread) and of the fast search with 1, 2, 4, ... up to
// the hardware threads, on generated models; the written equation lists
// must be identical, bit for bit, or the program fails. The largest model
// (823,543 fits on 506 rows) has no baseline (it would take minutes a run);
// its summary gives the share of the search that the accurate refit of the
// kept equations takes.
//
// A shared machine's speed drifts from one second to the next, so each
// figure is run several times, the runs of all figures interleaved at
// random, and the summary lines use the median of each figure's runs.
#include "ReferenceSearch.h"
#include "SearchBenchModel.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"
#include "core/qdlCalcular/FitLR.h"
#include "core/qdlCalcular/SearchProgress.h"
#include "core/qdlCalcular/WorkerPool.h"
#include "core/qdlCalcular/dadoCandidato.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// One benchmarked model. `fits` must agree with the two numbers above it, since nothing computes
// it: each variable, the dependent one included, takes codes 1 to lastCode, which makes
// lastCode^(regressors + 1) fits. M8 has 3^8 = 6,561 and M6 has 7^6 = 117,649. A wrong `fits`
// would scale every fits-per-second figure without failing anything.
struct Spec {
    const char* name;
    int regressors;
    int lastCode;
    std::int64_t fits;
    int baselineRuns;  // the small model's baseline is cheap: more runs; 0: none
    int rows;
    int fastIterations;
};

// The summary's first line reads entries 0 and 1 as M8 and M6, so their order matters. The names
// are the keys of g_Results and must stay distinct, or two models would pool their runs.
const Spec kModels[] = {{"M8", 7, 3, 6561, 9, 200, 3},
                        {"M6", 5, 7, 117649, 3, 200, 3},
                        {"M7", 6, 7, 823543, 0, 506, 1}};

// Compares bits, not values: 0.0 and -0.0 differ, while two NaNs with the same bits are equal,
// which == would deny. The shapes are compared first so that memcmp never reads past the smaller
// array, and empty arrays skip it because their data pointer may be null.
template <typename M>
bool Same(const M& a, const M& b)
{
    return a.rows() == b.rows() && a.cols() == b.cols() &&
           (a.size() == 0 ||
            std::memcmp(a.data(), b.data(), sizeof(typename M::Scalar) * a.size()) == 0);
}

// EQ and nOutliers are compared apart because the loop's member pointers reach only the MatrixXd
// arrays. An array of dadoRL that is not named here is not checked, so a new one has to be added
// to the list by hand.
bool SameLists(const dadoRL& x, const dadoRL& y)
{
    bool same = x.Ne == y.Ne && x.VarDep == y.VarDep && Same(x.EQ, y.EQ) &&
                Same(x.nOutliers, y.nOutliers);
    for (Eigen::MatrixXd dadoRL::*m :
         {&dadoRL::Normalidade, &dadoRL::t, &dadoRL::b, &dadoRL::stdt, &dadoRL::DW,
          &dadoRL::grau, &dadoRL::crescReg, &dadoRL::crescEst, &dadoRL::SQRes, &dadoRL::SQTot,
          &dadoRL::EstatEq3, &dadoRL::EstatEq4, &dadoRL::FCalc, &dadoRL::CorrReg,
          &dadoRL::EstatEq7, &dadoRL::DPReg, &dadoRL::ProbF, &dadoRL::EstatEq10,
          &dadoRL::EstatEq11, &dadoRL::EstatEq12, &dadoRL::EstatEq13, &dadoRL::EstatEq14,
          &dadoRL::CorrEst, &dadoRL::EstatEq16, &dadoRL::DPEst}) {
        // Once one array differs, the short circuit skips the remaining comparisons.
        same = same && Same(x.*m, y.*m);
    }
    return same;
}

// What the runs of one model leave for the summary in main. Each call of a benchmark function
// appends one figure, so the vectors grow by one entry per repetition.
struct Measured {
    std::vector<double> baseline;              // fits/s of each run
    std::map<int, std::vector<double>> fast;  // threads -> fits/s of each run
    std::unique_ptr<dadoRL> reference;
    // Starts true and can only be cleared, so one differing run marks the whole model. It also
    // stays true when nothing was compared, which is why main checks `reference` as well.
    bool identical = true;
    std::map<int, std::vector<double>> refitSeconds;  // threads -> seconds of each refit
    std::map<int, std::vector<double>> searchSeconds; // threads -> seconds of each search
};

// Keyed by Spec::name. The benchmark functions hold a reference to their entry while they run, and
// a std::map keeps it valid when other entries are added.
std::map<std::string, Measured> g_Results;

void Baseline(benchmark::State& state, const Spec* spec)
{
    Measured& out = g_Results[spec->name];
    double seconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration gets a fresh model because the search writes its equations into the
        // model's m_RL. Building it stays outside both the library's clock and the steady_clock
        // reading below.
        auto m = SearchBenchModel::Make(spec->regressors, spec->lastCode, spec->rows);
        SearchBenchModel::Silent progress;
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        ReferenceSearch::Run(m->model, m->data, progress);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.PauseTiming();
        // Copied because the model dies with this iteration, while later fast runs still need the
        // lists to compare against.
        out.reference = std::make_unique<dadoRL>(m->model.m_RL);
        state.ResumeTiming();
    }
    // Uses the time summed by hand over the iterations: three M8 searches in 0.1 s in total would
    // give 6,561 * 3 / 0.1 = 196,830 fits/s.
    const double fps = static_cast<double>(spec->fits) * state.iterations() / seconds;
    out.baseline.push_back(fps);
    state.counters["fits_per_second"] = fps;
}

void Fast(benchmark::State& state, const Spec* spec, int threads)
{
    Measured& out = g_Results[spec->name];
    double seconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto m = SearchBenchModel::Make(spec->regressors, spec->lastCode, spec->rows);
        SearchBenchModel::Silent progress;
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        // Constructing the search is timed along with running it, so any preparation done there
        // counts in the figure.
        FitLR search(m->model, m->data);
        search.Run(m->model, progress, threads);
        const double run =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        seconds += run;
        state.PauseTiming();
        // The runs come in random order, so this one may precede the first baseline run. There is
        // then no reference yet and the comparison is passed over.
        if (out.reference && !SameLists(*out.reference, m->model.m_RL)) {
            out.identical = false;
        }
        // Main reads refitSeconds and searchSeconds with at() under this same condition, so the
        // two tests must change together or at() throws.
        if (spec->baselineRuns == 0) {
            // The refit alone, again, on the kept equations' codes.
            std::vector<KeptList::Entry> entries;
            for (const dadoCandidato* c : search.Candidates()) {
                // Flattens the candidate's codes into a vector of its own, so the entries do not
                // refer back to the candidate's matrix.
                entries.push_back({c->escore, c->ordem, Eigen::VectorXi(c->EQ.reshaped())});
            }
            FitLR::Setup setup = search.GetSetup();
            // Built before the refit's clock starts, so that creating the pool is not counted as
            // refit time.
            WorkerPool pool(threads);
            SearchSummary summary;
            const auto r0 = std::chrono::steady_clock::now();
            std::vector<dadoCandidato*> records = FitLR::RefitKept(setup, entries, pool, summary);
            out.refitSeconds[threads].push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - r0).count());
            out.searchSeconds[threads].push_back(run);
            // The refit hands back raw pointers that this function owns. They are freed after the
            // clock has been read.
            for (dadoCandidato* c : records) {
                delete c;
            }
        }
        state.ResumeTiming();
    }
    const double fps = static_cast<double>(spec->fits) * state.iterations() / seconds;
    out.fast[threads].push_back(fps);
    state.counters["fits_per_second"] = fps;
}

// Repetitions of each fast figure, not searches: with three iterations a repetition, M8 runs 9 * 3
// = 27 searches per thread count, and the median is taken over 9 figures.
constexpr int kFastRuns = 9;

}  // namespace

int main(int argc, char** argv)
{
    // hardware_concurrency() may return 0 when the count is unknown; one thread is then assumed.
    const int hardware = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<int> counts;
    // The strict bound keeps the hardware count from being listed twice: 8 gives 1, 2, 4, 8 and 12
    // gives 1, 2, 4, 8, 12.
    for (int t = 1; t < hardware; t *= 2) {
        counts.push_back(t);
    }
    counts.push_back(hardware);
    // By reference, because &spec is kept until the benchmarks run. It must point into kModels and
    // not at a loop copy.
    for (const Spec& spec : kModels) {
        if (spec.baselineRuns > 0) {
            benchmark::RegisterBenchmark((std::string(spec.name) + "/baseline").c_str(),
                                         Baseline, &spec)
                ->Iterations(1)
                ->Repetitions(spec.baselineRuns)
                ->ReportAggregatesOnly(true)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
        for (int t : counts) {
            benchmark::RegisterBenchmark(
                (std::string(spec.name) + "/fast/threads:" + std::to_string(t)).c_str(), Fast,
                &spec, t)
                ->Iterations(spec.fastIterations)
                ->Repetitions(kFastRuns)
                ->ReportAggregatesOnly(true)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
    // All the runs happen inside this call; g_Results is filled only after it returns.
    SearchBenchModel::RunInterleaved(argc, argv);

    std::printf("Medians of %d (M8) or %d (M6) baseline runs and %d fast runs per figure, "
                "interleaved; load average %.1f:\n",
                kModels[0].baselineRuns, kModels[1].baselineRuns, kFastRuns,
                SearchBenchModel::LoadAverage());
    int status = 0;
    for (const Spec& spec : kModels) {
        // A model without fast runs, such as one filtered out on the command line, gets no line
        // and does not affect the exit status.
        auto it = g_Results.find(spec.name);
        if (it == g_Results.end() || it->second.fast.empty()) {
            continue;
        }
        const Measured& r = it->second;
        if (spec.baselineRuns == 0) {
            std::string line = std::string(spec.name) + " (" + std::to_string(spec.fits) +
                               " fits, " + std::to_string(spec.rows) + " rows):";
            char buf[200];
            for (const auto& [t, runs] : r.fast) {
                // Both are medians over the same runs. A refit of 0.05 s beside a search of 2 s
                // prints as 50.0 ms and 2.50 %.
                const double search = SearchBenchModel::Median(r.searchSeconds.at(t));
                const double refit = SearchBenchModel::Median(r.refitSeconds.at(t));
                std::snprintf(buf, sizeof buf,
                              " %d thread(s) %.0f fits/s, refit of the kept equations %.1f ms "
                              "= %.2f %% of the search;",
                              t, SearchBenchModel::Median(runs), 1000.0 * refit, 100.0 * refit / search);
                line += buf;
            }
            std::printf("%s\n", line.c_str());
            continue;
        }
        const double baseline = SearchBenchModel::Median(r.baseline);
        // 0 when the one-thread figure was not run; the ratios that divide by it then print as 0.
        const double one = r.fast.count(1) ? SearchBenchModel::Median(r.fast.at(1)) : 0.0;
        std::string line = std::string(spec.name) + " (" + std::to_string(spec.fits) + " fits): ";
        char buf[200];
        std::snprintf(buf, sizeof buf, "baseline %.0f fits/s; fast 1 thread %.0f fits/s = %.1f x",
                      baseline, one, baseline > 0 ? one / baseline : 0.0);
        line += buf;
        for (const auto& [t, runs] : r.fast) {
            if (t == 1) {
                continue;
            }
            // Scaling is measured against the fast search on one thread, not the baseline: 700,000
            // fits/s over 200,000 prints 3.50 x.
            const double fps = SearchBenchModel::Median(runs);
            std::snprintf(buf, sizeof buf, "; %d threads %.2f x", t, one > 0 ? fps / one : 0.0);
            line += buf;
        }
        if (std::string(spec.name) == "M8") {
            // The previous release's main on this model, one thread,
            // measured in one run beside the landed search's 238k when its
            // slowdown was found.
            constexpr double kPreviousRelease = 383000.0;
            std::snprintf(buf, sizeof buf, "; previous release %.0f fits/s, ours %.2f x that",
                          kPreviousRelease, one / kPreviousRelease);
            line += buf;
        }
        // Without a reference nothing was compared, so the answer is "no" and the program returns
        // 1, even if the baseline was merely filtered out.
        const bool identical = r.identical && r.reference != nullptr;
        line += std::string("; lists identical: ") + (identical ? "yes" : "no");
        std::printf("%s\n", line.c_str());
        if (!identical) {
            status = 1;
        }
    }
    return status;
}
