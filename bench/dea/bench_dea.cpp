// Time per decision unit of fnAmbrel against GLPK's simplex on the same 2000
// programmes (1000 units, 3 inputs), single-threaded, with the agreement of
// the scores.
#include "DeaTestSets.h"
#include "GlpkDea.h"

#include "core/dea/Ambrel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Compares fnAmbrel with GLPK on one shared data set. Data and Glpk keep their results in
// function-local statics, so the set is generated once and the reference solution is computed
// once, on the first call. BM_Ambrel makes that call before its timed loop, then reports its time
// per unit, the ratio to GLPK, the largest score difference and the programmes that did not
// converge. BM_GlpkSame solves everything again for a figure of its own.
constexpr int units = 1000;

const DeaSet& Data()
{
    static const DeaSet set = UniformDeaSet(7, units, 3);
    return set;
}

struct GlpkRun {
    std::vector<double> best;   // phi* of programme 1
    std::vector<double> worst;  // phi* of programme 2
    // Covers both programmes of a unit, since the elapsed time of 2,000 solves is divided by 1,000
    // units.
    double microsecondsPerUnit = 0.0;
};

// The problem object is built per programme, as ours is.
GlpkRun SolveWithGlpk()
{
    const DeaSet& set = Data();
    GlpkRun run;
    run.best.resize(units);
    run.worst.resize(units);
    const auto start = std::chrono::steady_clock::now();
    for (int o = 0; o < units; ++o) {
        run.best[o] = GlpkBestPhi(set, o, GlpkMode::Simplex).phi;
        run.worst[o] = GlpkWorstPhi(set, o, GlpkMode::Simplex).phi;
    }
    const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
    run.microsecondsPerUnit = elapsed.count() / units;
    return run;
}

const GlpkRun& Glpk()
{
    static const GlpkRun run = SolveWithGlpk();
    return run;
}

void BM_GlpkSame(benchmark::State& state)
{
    GlpkRun run;
    for (auto _ : state) {
        run = SolveWithGlpk();
        benchmark::DoNotOptimize(run.best.data());
    }
    state.counters["us_per_unit"] = run.microsecondsPerUnit;
}

void BM_Ambrel(benchmark::State& state)
{
    const DeaSet& set = Data();
    const GlpkRun& glpk = Glpk();
    NEWMAT::ColumnVector y = ToNewmat(set.y);
    NEWMAT::Matrix X = ToNewmat(set.X);
    NEWMAT::Matrix res1, res2;
    param p;
    bool ok = false;
    double microseconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ok = fnAmbrel(y, X, res1, res2, p);
        const std::chrono::duration<double, std::micro> elapsed =
            std::chrono::steady_clock::now() - start;
        // Overwritten on each pass, so the counters describe the last one; the registration below
        // asks for a single iteration.
        microseconds = elapsed.count();
    }
    if (!ok) {
        state.SkipWithError("fnAmbrel returned false");
        return;
    }

    double maxDifference = 0.0;
    bool anyNan = false;
    int notConverged = 0;
    for (int o = 0; o < units; ++o) {
        // Unit o is column o + 1 because NEWMAT counts from 1, and the score is in row 2.
        // Programme 1 is compared with the reciprocal of GLPK's phi*, so a phi* of 1.25 is matched
        // against 0.8; programme 2 is compared with phi* directly.
        const double d1 = std::abs(res1(2, o + 1) - 1.0 / glpk.best[o]);
        const double d2 = std::abs(res2(2, o + 1) - glpk.worst[o]);
        anyNan = anyNan || std::isnan(d1) || std::isnan(d2);
        maxDifference = std::max({maxDifference, d1, d2});
        // Counts programmes rather than units: a unit that fails in both adds 2, and the total can
        // reach 2,000.
        notConverged += (p.status1[o] != AmbrelStatus::Converged) +
                        (p.status2[o] != AmbrelStatus::Converged);
    }
    // A score that is NaN (a programme that did not converge) must not hide
    // behind max().
    if (anyNan)
        maxDifference = std::numeric_limits<double>::quiet_NaN();
    const double ours = microseconds / units;
    state.counters["us_per_unit"] = ours;
    state.counters["glpk_us_per_unit"] = glpk.microsecondsPerUnit;
    state.counters["ratio_to_glpk"] = ours / glpk.microsecondsPerUnit;
    state.counters["max_abs_diff"] = maxDifference;
    state.counters["not_converged"] = notConverged;
}

}  // namespace

BENCHMARK(BM_Ambrel)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GlpkSame)->Iterations(1)->Unit(benchmark::kMillisecond);
