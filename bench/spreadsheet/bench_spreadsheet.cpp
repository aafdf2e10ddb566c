// Opening a large survey: a 50,000-row × 20-column xlsx, half numbers and
// half texts, from the file until its grid is shown.

#include "modelfile/catalogue/CataloguePath.h"
#include "modelfile/sheetio/sheetio.h"
#include "spreadsheet/CXLSDoc.h"
#include "spreadsheet/CXLSFrame.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace {

// Times the opening of a generated workbook through the document class, including the events
// pending after it. The application, the folder and the file are made once, on first use and
// before the timed loop, and serve all passes. Each pass closes its window with the clock stopped.
struct Setup {
    Setup()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "spreadsheet_bench";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
        // An empty catalogue folder: the lists stay empty, which costs the
        // open nothing.
        SetCatalogueFolder(dir.path().toStdString());

        sheetio::Workbook book;
        sheetio::Sheet& s = book.addSheet("Pesquisa");
        for (std::uint32_t r = 1; r <= 50'000; ++r)
            for (std::uint32_t c = 1; c <= 20; ++c) {
                if (c <= 10)
                    s.setReal(r, c, r * 0.25 + c);
                else
                    s.setText(r, c, "Bairro " + std::to_string((r * c) % 211));
            }
        path = dir.filePath(QStringLiteral("grande.xlsx"));
        sheetio::WriteXlsx(book, path.toStdString());
    }

    std::unique_ptr<QApplication> app;
    QTemporaryDir dir;
    QString path;
};

Setup& Shared()
{
    static Setup setup;
    return setup;
}

void BM_OpenLargeSpreadsheet(benchmark::State& state)
{
    Setup& setup = Shared();
    for (auto _ : state) {
        CXLSDoc* doc = CXLSDoc::Open(setup.path, nullptr);
        if (!doc) {
            state.SkipWithError("the spreadsheet did not open");
            return;
        }
        // Still on the clock, so that the showing and painting already queued count as part of the
        // open.
        QApplication::processEvents();
        state.PauseTiming();
        delete doc->m_pFrame;
        // processEvents leaves deferred deletions waiting when no event loop runs; sending them
        // here keeps them out of the next timed pass.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    // 50,000 rows by 20 columns; change it together with the loops in Setup.
    state.counters["cells"] = 1'000'000;
}
BENCHMARK(BM_OpenLargeSpreadsheet)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
