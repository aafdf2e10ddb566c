// The model report of a large calculated model: 2,000 considered rows, 12
// numeric and 2 text variables, 5 items to appraise. Building the RTF, and
// the whole command's part in the view (building and inserting).
#include "BenchApplication.h"
#include "LargeReportModel.h"
#include "document/CAmeldoDoc.h"
#include "core/model/NumberText.h"
#include "report/model/ModelReportBuilder.h"
#include "report/rtfdoc/Reader.h"
#include "report/view/CTerDoc.h"
#include "report/view/CTerView.h"
#include "support/report/ReportModelFixtures.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

QApplication* Application()
{
    return BenchApplication("model_report_bench");
}

std::unique_ptr<CAmeldoDoc> LargeModel()
{
    return LargeReportModel();
}

void BM_BuildModelReport(benchmark::State& state)
{
    // The charts are drawn only with an application running; without one
    // their places would hold the "not available" note and cost nothing.
    Application();
    const std::unique_ptr<CAmeldoDoc> doc = LargeModel();
    std::size_t bytes = 0;
    for (auto _ : state) {
        ModelReportBuilder builder({doc.get(), QLocale::c()});
        const std::string rtf = builder.WriteModelReport();
        bytes = rtf.size();
        benchmark::DoNotOptimize(rtf.data());
    }
    state.counters["rtf_bytes"] = static_cast<double>(bytes);
    state.SetLabel("2,000 rows, 12 numeric and 2 text variables, 5 items");
}
BENCHMARK(BM_BuildModelReport)->Unit(benchmark::kMillisecond);

// The report's RTF read into a text document without a view: what the
// insertion costs before any layout.
void BM_ReadModelReport(benchmark::State& state)
{
    Application();
    const std::unique_ptr<CAmeldoDoc> doc = LargeModel();
    ModelReportBuilder builder({doc.get(), QLocale::c()});
    const QByteArray rtf = QByteArray::fromStdString(builder.WriteModelReport());
    for (auto _ : state) {
        QTextDocument document;
        rtf::Reader::Replace(document, rtf);
        benchmark::DoNotOptimize(document.blockCount());
    }
}
BENCHMARK(BM_ReadModelReport)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ModelReportIntoView(benchmark::State& state)
{
    Application();
    const std::unique_ptr<CAmeldoDoc> model = LargeModel();
    int blocks = 0;
    for (auto _ : state) {
        CTerDoc report;
        CTerView view(&report);
        view.resize(1000, 800);
        view.WriteModelReport(model.get());
        blocks = view.document()->blockCount();
    }
    state.counters["blocks"] = blocks;
    state.SetLabel("built and inserted into an offscreen view");
}
BENCHMARK(BM_ModelReportIntoView)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same, with the view's layout carried to the report's end (what the
// view does as the report is scrolled through): the layout's share.
void BM_ModelReportIntoViewLaidOut(benchmark::State& state)
{
    Application();
    const std::unique_ptr<CAmeldoDoc> model = LargeModel();
    double height = 0;
    for (auto _ : state) {
        CTerDoc report;
        CTerView view(&report);
        view.resize(1000, 800);
        view.WriteModelReport(model.get());
        height = view.document()->documentLayout()->documentSize().height();
    }
    state.counters["height_px"] = height;
    state.SetLabel("built, inserted and laid out to the end");
}
BENCHMARK(BM_ModelReportIntoViewLaidOut)->Unit(benchmark::kMillisecond)->Iterations(3);

// The charts section alone (fit, residuals and one elasticity chart for each
// of 3 regressors) over 2,000 considered rows, drawn on its hidden window.
void BM_ModelReportCharts(benchmark::State& state)
{
    Application();
    auto doc = std::make_unique<CAmeldoDoc>(DocumentServices{});
    FillGeneratedReportModel(doc->m_Modelo, doc->m_Dados, GeneratedReport{2000, 4, 1, 1});
    ModelReportBuilder builder({doc.get(), QLocale::c()});
    constexpr int kCharts = 2 + 3;
    double seconds = 0.0;
    long sections = 0;
    for (auto _ : state) {
        state.PauseTiming();
        builder.SetUp();
        builder.ComputeReportStatistics();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        builder.WriteChartsSection();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++sections;
        state.PauseTiming();
        benchmark::DoNotOptimize(builder.Finish().size());
        state.ResumeTiming();
    }
    state.counters["ms_per_chart"] = sections > 0 ? 1000.0 * seconds / (sections * kCharts) : 0.0;
    state.SetLabel("3 regressors, 2,000 rows, 5 charts");
}
BENCHMARK(BM_ModelReportCharts)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
