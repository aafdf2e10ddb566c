// Reading legacy workbooks through the xls helper (one process per read):
// the 22 KB legacy model fixture; a workbook of a few kilobytes whose
// DIMENSIONS records read two ways (651 cells, or 983,296 x 10 as freexl
// takes the short record); and one whose DIMENSIONS claim a whole sheet of
// the old format (65,536 x 256, under the reader's cell budget) while its
// records hold one cell. Each read runs in a child process of its own, so
// the largest resident size printed for a case is that case's helper.
#include "legacyWorkbookBytes.h"

#include "modelfile/sheetio/error.h"
#include "modelfile/sheetio/sheetio.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Figures {
    std::vector<double> seconds;
    long largestKiB = 0;
    bool read = false;
    bool refused = false;
};

Figures g_Model, g_Ambiguous, g_Sparse;

std::filesystem::path Folder()
{
    static const std::filesystem::path folder = [] {
        const auto f = std::filesystem::temp_directory_path() / ("legacy_xls_bench_" + std::to_string(getpid()));
        std::filesystem::create_directories(f);
        return f;
    }();
    return folder;
}

std::filesystem::path Written(const char* name, const std::string& bytes)
{
    const auto file = Folder() / name;
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

// One read in a child process: its time, whether it was read, and the
// largest resident size of the helper it ran.
struct ChildReport {
    double seconds = 0.0;
    long helperKiB = 0;
    int outcome = 0;  // 1 read, 2 refused
};

ChildReport ReadInChild(const std::filesystem::path& file)
{
    int ends[2];
    if (pipe(ends) != 0) {
        std::abort();
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(ends[0]);
        ChildReport r;
        const auto t0 = std::chrono::steady_clock::now();
        try {
            r.outcome = sheetio::ReadWorkbook(file).sheetCount() > 0 ? 1 : 2;
        } catch (const sheetio::Error&) {
            r.outcome = 2;
        }
        r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        rusage children{};
        getrusage(RUSAGE_CHILDREN, &children);
        r.helperKiB = children.ru_maxrss;
        const ssize_t written = write(ends[1], &r, sizeof r);
        _exit(written == static_cast<ssize_t>(sizeof r) ? 0 : 1);
    }
    close(ends[1]);
    ChildReport r;
    const ssize_t got = read(ends[0], &r, sizeof r);
    close(ends[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (got != static_cast<ssize_t>(sizeof r)) {
        r = ChildReport{};
    }
    return r;
}

void Run(benchmark::State& state, const std::filesystem::path& file, Figures& figures)
{
    for (auto _ : state) {
        const ChildReport r = ReadInChild(file);
        state.SetIterationTime(r.seconds);
        figures.seconds.push_back(r.seconds);
        figures.largestKiB = std::max(figures.largestKiB, r.helperKiB);
        figures.read = figures.read || r.outcome == 1;
        figures.refused = figures.refused || r.outcome == 2;
    }
}

double Median(std::vector<double> v)
{
    if (v.empty()) {
        return 0.0;
    }
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void Print(const char* what, const Figures& f)
{
    std::printf("  %-58s %s in %.3f s (median), helper at most %.1f MiB\n", what,
                f.read && f.refused ? "read and refused" : (f.read ? "read" : (f.refused ? "refused" : "not run")),
                Median(f.seconds), static_cast<double>(f.largestKiB) / 1024.0);
}

}  // namespace

int main(int argc, char** argv)
{
    const auto ambiguous = Written("duas_leituras.xls", sheetio::test::LegacyWorkbook(sheetio::test::Dimensions(983296, 10, 12)));
    const auto sparse = Written("dimensoes.xls", sheetio::test::LegacyWorkbook(sheetio::test::Dimensions(65536, 256, 14),
                                                                               sheetio::test::NumberCell(0, 0, 7.0)));
    auto add = [](const char* name, auto run) {
        benchmark::RegisterBenchmark(name, run)
            ->Iterations(1)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
    };
    add("LegacyModel22KB", [](benchmark::State& s) { Run(s, AMELDO_LEGACY_MODEL, g_Model); });
    add("AmbiguousDimensions", [ambiguous](benchmark::State& s) { Run(s, ambiguous, g_Ambiguous); });
    add("WholeSheetClaimedOneCellHeld", [sparse](benchmark::State& s) { Run(s, sparse, g_Sparse); });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("Legacy xls through the helper, as measured now:\n");
    Print("the 22 KB legacy model", g_Model);
    Print("dimensions that read two ways (5.5 KB)", g_Ambiguous);
    Print("65,536 x 256 cells claimed, one held (5.5 KB)", g_Sparse);
    std::error_code ignored;
    std::filesystem::remove_all(Folder(), ignored);
    // A case left out by a filter has no say.
    auto as = [](const Figures& f, bool read) { return f.seconds.empty() || (f.read == read && f.refused != read); };
    return as(g_Model, true) && as(g_Ambiguous, false) && as(g_Sparse, false) ? 0 : 1;
}
