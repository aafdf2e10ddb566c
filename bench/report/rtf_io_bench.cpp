// A report-sized file read into the editor's document and written back:
// 50 numbered headings and a sample table of 20,000 rows of 9 cells (about
// 5 MB of RTF).
#include "core/rtf/Builder.h"
#include "report/rtfdoc/Reader.h"
#include "report/rtfdoc/Writer.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Times the two directions between RTF bytes and a QTextDocument apart from each other. Both
// benchmarks share one input, built on first use and kept until the program ends, and both create
// the Qt application before any document.
QGuiApplication* Application()
{
    static QGuiApplication* app = [] {
        // Must come before the constructor, which picks the platform plugin; a platform already
        // set by the caller is kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // Qt keeps references to argc and argv, so they must live as long as the application.
        static int argc = 1;
        static char name[] = "rtf_io_bench";
        static char* argv[] = {name, nullptr};
        return new QGuiApplication(argc, argv);
    }();
    return app;
}

const QByteArray& ReportFile()
{
    static const QByteArray rtf = [] {
        rtf::Builder b;
        b.InitSect();
        b.Margin(1134, 850, 567, 567, 567, 567);
        b.BeginSectText();
        for (int h = 1; h <= 50; ++h) {
            b.TextFont("Calibri", 12, rtf::Builder::kBold, 1);
            b.ParaIndent(720, 720, -720);
            b.ParaBullet(0, 0, 0, h, "", " ) ", 0);
            b.InsertUText(L"TABELA DE DADOS - AMOSTRA:");
            b.ResetTextProp();
            b.InsertText("\r\n");
            b.ParaIndent(0, 0, 0);
        }
        for (int r = 0; r < 20000; ++r) {
            b.BeginTableRow(0, 0, 1024, 0, 0);
            for (int c = 0; c < 9; ++c)
                b.NextCellInfo(1100, 0, 0, 0xFFFFFFu, 0, 0, 0, 0, 0);
            for (int c = 0; c < 9; ++c) {
                b.BeginCellText();
                b.InsertUText(std::to_wstring(r) + L"," + std::to_wstring(c));
                b.EndCellText();
            }
            b.EndTableRow();
        }
        const std::string data = b.GetData();
        // Copies the bytes, since data ends with this lambda.
        return QByteArray(data.data(), static_cast<qsizetype>(data.size()));
    }();
    return rtf;
}

void BM_Read(benchmark::State& state)
{
    Application();
    // Fetched before the loop, so that building the input is not timed.
    const QByteArray& rtf = ReportFile();
    for (auto _ : state) {
        // A new document for each pass; making and destroying it counts in the time.
        QTextDocument doc;
        rtf::Reader::Replace(doc, rtf);
        benchmark::DoNotOptimize(doc.blockCount());
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
    state.counters["file_MB"] = rtf.size() / 1e6;
}

void BM_Write(benchmark::State& state)
{
    Application();
    QTextDocument doc;
    // Read once outside the loop: only the writing is timed.
    rtf::Reader::Replace(doc, ReportFile());
    qsizetype size = 0;
    for (auto _ : state) {
        const QByteArray out = rtf::Writer::Write(doc, rtf::PageSetup{});
        size = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    // Takes the last pass's size for every pass, which holds as long as the unchanged document
    // gives the same length each time.
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["output_MB"] = size / 1e6;
}

}  // namespace

BENCHMARK(BM_Read)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write)->Unit(benchmark::kMillisecond);
