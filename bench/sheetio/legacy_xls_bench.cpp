// Reading legacy workbooks through the xls helper (one process per read):
// the 22 KB legacy model fixture, and a workbook of a few kilobytes whose
// DIMENSIONS records read two ways (651 cells, or 983,296 x 10 as freexl
// takes the short record). Before the helper bounded the sheets by the
// file's own claims such a file cost 7-13 s and 1.5 GB in the helper (the
// landed figure when the fault was found); now it is refused before freexl
// opens it. Prints the medians and the helpers' largest resident size.
#include "legacyWorkbookBytes.h"

#include "modelfile/sheetio/error.h"
#include "modelfile/sheetio/sheetio.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::vector<double> g_Model, g_Ambiguous;
bool g_ModelRead = true, g_AmbiguousRefused = true;

std::filesystem::path AmbiguousFile()
{
    static const std::filesystem::path path = [] {
        const auto folder = std::filesystem::temp_directory_path() /
                            ("legacy_xls_bench_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        const auto file = folder / "duas_leituras.xls";
        std::ofstream(file, std::ios::binary)
            << sheetio::test::LegacyWorkbook(sheetio::test::Dimensions(983296, 10, 12));
        return file;
    }();
    return path;
}

void Model(benchmark::State& state)
{
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        try {
            const sheetio::Workbook wb = sheetio::ReadWorkbook(AMELDO_LEGACY_MODEL);
            g_ModelRead = g_ModelRead && wb.sheetCount() > 0;
        } catch (const sheetio::Error&) {
            g_ModelRead = false;
        }
        g_Model.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
}

void Ambiguous(benchmark::State& state)
{
    const auto file = AmbiguousFile();
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        try {
            sheetio::ReadWorkbook(file);
            g_AmbiguousRefused = false;
        } catch (const sheetio::Error&) {
        }
        g_Ambiguous.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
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

}  // namespace

int main(int argc, char** argv)
{
    benchmark::RegisterBenchmark("LegacyModel22KB", Model)
        ->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("AmbiguousDimensions", Ambiguous)
        ->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    std::printf("Legacy xls through the helper, medians: the 22 KB model read in %.3f s (%s); "
                "the workbook whose dimensions read two ways %s in %.3f s (before: 7-13 s and "
                "1.5 GB, read); largest helper %.1f MiB\n",
                Median(g_Model), g_ModelRead ? "read" : "NOT read",
                g_AmbiguousRefused ? "refused" : "READ", Median(g_Ambiguous),
                static_cast<double>(children.ru_maxrss) / 1024.0);
    std::error_code ignored;
    std::filesystem::remove_all(AmbiguousFile().parent_path(), ignored);
    return g_ModelRead && g_AmbiguousRefused ? 0 : 1;
}
