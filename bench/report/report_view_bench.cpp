// A 200-page report opened into the report view and printed to PDF.
#include "BenchApplication.h"
#include "core/rtf/Builder.h"
#include "report/view/CTerDoc.h"
#include "report/view/CTerView.h"

#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Each benchmark calls this first, since Qt needs the application object before any widget is
// created.
QApplication* Application()
{
    return BenchApplication("report_view_bench");
}

// 200 pages: each a numbered heading, 40 lines of text and a page break.
QString ReportFile(const QTemporaryDir& dir)
{
    rtf::Builder b;
    b.InitSect();
    b.Margin(1134, 850, 567, 567, 567, 567);
    b.BeginSectText();
    // Makes 200 headings and 200 * 40 = 8,000 lines of text. A break follows every page, the last
    // one included.
    for (int page = 1; page <= 200; ++page) {
        b.TextFont("Calibri", 12, rtf::Builder::kBold, 1);
        b.InsertUText(L"RESULTADOS DA REGRESSÃO " + std::to_wstring(page));
        b.ResetTextProp();
        b.InsertText("\r\n");
        b.TextFont("Calibri", 10, 0, 0);
        for (int line = 0; line < 40; ++line) {
            b.InsertUText(L"Coeficiente " + std::to_wstring(line) + L": 1.234,5678  t = 12,34  significância 0,01%");
            b.InsertText("\r\n");
        }
        b.InsertBreak(2);
    }
    const std::string data = b.GetData();
    const QString path = dir.filePath(QStringLiteral("relatorio.rtf"));
    // The file is closed when it goes out of scope at the return, so its buffered bytes are on
    // disk before the caller opens the path.
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(data.data(), static_cast<qint64>(data.size()));
    return path;
}

// Writing the report file is not timed; reading it, filling the view and destroying both objects
// are. The view is declared after the document it points to, so it is destroyed first.
void BM_OpenIntoView(benchmark::State& state)
{
    Application();
    QTemporaryDir dir;
    const QString path = ReportFile(dir);
    for (auto _ : state) {
        CTerDoc doc;
        doc.OnOpenDocument(path);
        CTerView view(&doc);
        view.resize(1000, 800);
        benchmark::DoNotOptimize(view.document()->blockCount());
    }
    state.SetLabel("200-page report file into the view");
}
BENCHMARK(BM_OpenIntoView)->Unit(benchmark::kMillisecond);

// Opening the report is done once, outside the timing. Each iteration makes a new printer and
// writes the same PDF again, and its time covers both counting the pages and printing them.
void BM_PrintToPdf(benchmark::State& state)
{
    Application();
    // Declared before the document and view so that it outlives them; its destructor removes the
    // directory with the report and the PDF.
    QTemporaryDir dir;
    const QString path = ReportFile(dir);
    CTerDoc doc;
    doc.OnOpenDocument(path);
    CTerView view(&doc);
    int pages = 0;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("relatorio.pdf")));
        printer.setPageSize(QPageSize(QPageSize::A4));
        pages = view.PageCount(printer);
        view.PrintDocument(printer);
    }
    // The count from the last iteration, reported so that a change in the amount of printed work
    // shows beside the time.
    state.counters["pages"] = pages;
}
BENCHMARK(BM_PrintToPdf)->Unit(benchmark::kMillisecond);

}  // namespace
