// A report-sized RTF document: 100 numbered headings and a table of 10,000
// rows of 9 cells, as the sample data section writes it.
#include "core/rtf/Builder.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Times the making of a whole RTF document in memory, from an empty builder to the finished
// string, with no file involved. Each pass of the loop builds with a new builder, so nothing
// carries over from one pass to the next. The size of the last string outlives the loop and
// becomes the output counter.
std::string BuildReport()
{
    rtf::Builder b;
    b.InitSect();
    b.Margin(1134, 850, 567, 567, 567, 567);
    b.BeginSectText();
    for (int h = 1; h <= 100; ++h) {
        b.TextFont("Calibri", 12, rtf::Builder::kBold, 1);
        b.ParaIndent(720, 720, -720);
        b.ParaBullet(0, 0, 0, h, "", " ) ", 0);
        b.InsertUText(L"INFORMAÇÕES BÁSICAS:");
        b.ResetTextProp();
        b.InsertText("\r\n");
        b.ParaBullet(1, 0, 0, 1, "", " ) ", 1);
        b.InsertText("\r\n");
        b.ParaIndent(0, 0, 0);
    }
    for (int r = 0; r < 10000; ++r) {
        b.BeginTableRow(0, 0, 1024, 0, 0);
        for (int c = 0; c < 9; ++c)
            b.NextCellInfo(1100, 0, 0, c == 4 ? 16316857u : 0xFFFFFFu, 20, 20, 20, 20, 0);
        for (int c = 0; c < 9; ++c) {
            b.BeginCellText();
            b.ResetTextProp();
            b.TextFont("Calibri", 10, 0, 0);
            // The texts run from "1.234,50" for c = 0 to "1.234,58" for c = 8, all eight
            // characters long.
            b.InsertUText(L"1.234,5" + std::to_wstring(c));
            b.EndCellText();
        }
        b.EndTableRow();
    }
    return b.GetData();
}

void BM_ReportTable(benchmark::State& state)
{
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string rtf = BuildReport();
        bytes = rtf.size();
        benchmark::DoNotOptimize(rtf.data());
    }
    state.counters["output_MB"] = static_cast<double>(bytes) / 1e6;
}

}  // namespace

BENCHMARK(BM_ReportTable)->Unit(benchmark::kMillisecond);
