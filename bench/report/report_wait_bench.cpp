// What the user waits for when a long report comes into its window: the
// model report of a 2,000-row model with 12 numeric variables written into
// a shown report view, and the same report opened from its file. For each:
// the time from the command to the window's first answer to input (a
// posted event, posted when the command starts, is handled), the time until
// the text is laid out to its end, until the page count shows, and the
// longest the window held input back meanwhile (events are posted again as
// soon as one is handled, as a user scrolling would).
//
// Beside them: the landed view's way, measured in the same run (the text
// read, inserted and laid out by Qt's own lazy layout in a plain editor, as
// the view did before), the figures of the landed code and the longest
// wait measured before long tables were held in pieces.
#include "BenchApplication.h"
#include "LargeReportModel.h"
#include "document/CAmeldoDoc.h"
#include "report/model/ModelReportBuilder.h"
#include "report/rtfdoc/Reader.h"
#include "report/view/CTerDoc.h"
#include "report/view/CTerView.h"
#include "support/report/ReportModelFixtures.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

QApplication* Application()
{
    return BenchApplication("report_wait_bench");
}

std::unique_ptr<CAmeldoDoc> LargeModel()
{
    return LargeReportModel();
}

// Fewer characters than any report measured here.
constexpr int kReportCharacters = 10'000;

// Stands for the user's input: handled as soon as the window answers, then
// posted again.
class Probe : public QObject
{
public:
    static QEvent::Type Type()
    {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }

    explicit Probe(const QTextDocument* watched = nullptr) : m_watched(watched) { m_clock.start(); }

    void Post() { QCoreApplication::postEvent(this, new QEvent(Type())); }

    bool event(QEvent* event) override
    {
        if (event->type() != Type())
            return QObject::event(event);
        const double now = m_clock.nsecsElapsed() / 1e9;
        if (m_first < 0)
            m_first = now;
        else
            m_longest = std::max(m_longest, now - m_last);
        m_last = now;
        if (m_textEnd < 0 && m_watched && TextLaidOut())
            m_textEnd = now;
        if (m_textEnd < 0 || !m_stopAtTextEnd)
            Post();
        return true;
    }

    // The layout runs from the start to the end in order: the text is laid
    // out to its end once its last block has lines (and the report is in:
    // the view's text before it is a few characters).
    bool TextLaidOut() const
    {
        if (m_watched->characterCount() < kReportCharacters)
            return false;
        const QTextBlock last = m_watched->lastBlock();
        return last.isValid() && last.layout() && last.layout()->lineCount() > 0;
    }

    double Now() const { return m_clock.nsecsElapsed() / 1e9; }

    QElapsedTimer m_clock;
    const QTextDocument* m_watched;
    bool m_stopAtTextEnd = false;
    double m_first = -1;
    double m_last = 0;
    double m_longest = 0;
    double m_textEnd = -1;
};

struct Wait {
    double firstResponse = 0;
    double textLaidOut = 0;
    double pagesShown = 0;
    double longestWait = 0;
    int pages = 0;
};

enum class Case { ModelReport, ReportFile };
enum class Way { Ours, Landed };

std::map<std::pair<Case, Way>, std::vector<Wait>> g_waits;

constexpr int kTimeoutMs = 300'000;

// Runs the event loop until done() or the time limit.
template <typename Done>
void Drain(const Done& done)
{
    QElapsedTimer limit;
    limit.start();
    while (!done() && limit.elapsed() < kTimeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

void Settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// The view of this branch, the program's way (the report command's read in
// the background, a file opened in the background): the command, then the
// window until its page count shows.
Wait OursModelReport(CAmeldoDoc& model)
{
    CTerDoc report;
    CTerView view(&report);
    view.resize(1000, 800);
    view.show();
    Drain([&] { return !view.LayoutInProgress(); });
    Probe probe(view.document());
    probe.Post();
    view.StartModelReport(&model);
    double shown = -1;
    QObject::connect(&view, &CTerView::LayoutFinished, &probe, [&] { shown = probe.Now(); });
    Drain([&] { return shown >= 0 && probe.m_textEnd >= 0; });
    return {probe.m_first, probe.m_textEnd, shown, probe.m_longest, view.LaidOutPageCount()};
}

Wait OursReportFile(const QString& path)
{
    Probe probe;
    probe.Post();
    CTerDoc report;
    report.OpenInBackground(path);
    CTerView view(&report);
    view.resize(1000, 800);
    view.show();
    double shown = -1;
    QObject::connect(&report, &CTerDoc::TextReplaced, &probe, [&] { probe.m_watched = view.document(); });
    QObject::connect(&view, &CTerView::LayoutFinished, &probe, [&] { shown = probe.Now(); });
    Drain([&] { return shown >= 0 && probe.m_textEnd >= 0; });
    return {probe.m_first, probe.m_textEnd, shown, probe.m_longest, view.LaidOutPageCount()};
}

// The landed view's way: the report read into the editor's text with the
// layout held back, the caret at the start, and Qt's lazy layout from there.
Wait LandedModelReport(CAmeldoDoc& model)
{
    QTextEdit view;
    view.resize(1000, 800);
    view.show();
    Settle();
    Probe probe(view.document());
    probe.m_stopAtTextEnd = true;
    probe.Post();
    ModelReportBuilder builder({.doc = &model, .locale = QLocale(), .view = nullptr});
    const std::string rtf = builder.WriteModelReport();
    {
        QTextDocument& text = *view.document();
        const QSizeF page = text.pageSize();
        text.setPageSize(QSizeF(0, 0));
        QTextCursor at = view.textCursor();
        rtf::Reader::InsertAt(at, QByteArray::fromStdString(rtf));
        view.setTextCursor(QTextCursor(&text));
        text.setPageSize(page);
    }
    view.moveCursor(QTextCursor::Start);
    view.ensureCursorVisible();
    Drain([&] { return probe.m_textEnd >= 0; });
    return {probe.m_first, probe.m_textEnd, -1, probe.m_longest, 0};
}

Wait LandedReportFile(const QString& path)
{
    Probe probe;
    probe.m_stopAtTextEnd = true;
    probe.Post();
    CTerDoc report;
    report.OnOpenDocument(path);
    QTextEdit view;
    view.setDocument(&report.TextDocument());
    probe.m_watched = view.document();
    view.resize(1000, 800);
    view.show();
    Drain([&] { return probe.m_textEnd >= 0; });
    view.setDocument(nullptr);
    return {probe.m_first, probe.m_textEnd, -1, probe.m_longest, 0};
}

// The model report as the user saves it: the long report file.
const QString& ReportFile()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const std::unique_ptr<CAmeldoDoc> model = LargeModel();
        CTerDoc report;
        CTerView view(&report);
        view.WriteModelReport(model.get());
        const QString file = dir.filePath(QStringLiteral("relatorio.rtf"));
        report.OnSaveDocument(file);
        return file;
    }();
    return path;
}

void Run(benchmark::State& state, Case kind, Way way)
{
    Application();
    const std::unique_ptr<CAmeldoDoc> model = LargeModel();
    const QString& file = ReportFile();
    for (auto _ : state) {
        Wait wait;
        if (kind == Case::ModelReport)
            wait = way == Way::Ours ? OursModelReport(*model) : LandedModelReport(*model);
        else
            wait = way == Way::Ours ? OursReportFile(file) : LandedReportFile(file);
        state.SetIterationTime(wait.textLaidOut);
        state.counters["first_response_s"] = wait.firstResponse;
        state.counters["laid_out_s"] = wait.textLaidOut;
        state.counters["longest_wait_s"] = wait.longestWait;
        if (way == Way::Ours) {
            state.counters["pages_shown_s"] = wait.pagesShown;
            state.counters["pages"] = wait.pages;
        }
        g_waits[{kind, way}].push_back(wait);
    }
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

template <typename Field>
double MedianOf(const std::vector<Wait>& waits, Field field)
{
    std::vector<double> values;
    for (const Wait& w : waits)
        values.push_back(w.*field);
    return Median(values);
}

// Earlier figures (low and high ends of their runs): the issue's, of the
// landed code, and the longest input wait of the view that laid a long table
// out whole (before tables were held in pieces; same machine, load 1.7-7.5).
struct Previous {
    double low;
    double high;
};
const Previous kModelFirstResponse{1.5, 2.4};
const Previous kModelLaidOut{4.4, 7.1};
// 2 s of reading and 24 s of layout.
const Previous kFileFirstResponse{2.0, 2.0};
const Previous kFileLaidOut{26.0, 26.0};
const Previous kModelLongestWait{0.88, 1.47};
const Previous kFileLongestWait{0.81, 1.28};

void PrintRow(const char* name, const char* measure, double ours, double landed, const Previous* previous)
{
    std::printf("%-30s %-22s %9.2f", name, measure, ours);
    if (landed > 0)
        std::printf(" %12.2f %7.1fx", landed, landed / ours);
    else
        std::printf(" %12s %8s", "-", "-");
    if (previous)
        std::printf("   %5.1f-%-5.1f %5.1f-%.1fx", previous->low, previous->high, previous->low / ours,
                    previous->high / ours);
    std::printf("\n");
}

void PrintCase(Case kind, const char* name, const Previous& first, const Previous& laidOut,
               const Previous& longestWait)
{
    const auto& ours = g_waits[{kind, Way::Ours}];
    const auto& landed = g_waits[{kind, Way::Landed}];
    if (ours.empty())
        return;
    PrintRow(name, "first response", MedianOf(ours, &Wait::firstResponse),
             MedianOf(landed, &Wait::firstResponse), &first);
    PrintRow(name, "text laid out", MedianOf(ours, &Wait::textLaidOut), MedianOf(landed, &Wait::textLaidOut),
             &laidOut);
    PrintRow(name, "page count shown", MedianOf(ours, &Wait::pagesShown), -1, nullptr);
    PrintRow(name, "longest input wait", MedianOf(ours, &Wait::longestWait),
             MedianOf(landed, &Wait::longestWait), &longestWait);
    std::printf("%-30s %-22s %9d\n", name, "pages", ours.front().pages);
}

} // namespace

int main(int argc, char** argv)
{
    Application();
    const struct {
        const char* name;
        Case kind;
        Way way;
    } runs[] = {
        {"model_report_2000x12/ours", Case::ModelReport, Way::Ours},
        {"model_report_2000x12/landed", Case::ModelReport, Way::Landed},
        {"report_file/ours", Case::ReportFile, Way::Ours},
        {"report_file/landed", Case::ReportFile, Way::Landed},
    };
    for (const auto& run : runs) {
        benchmark::RegisterBenchmark(run.name, Run, run.kind, run.way)
            ->Iterations(1)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    double load[3] = {0.0, 0.0, 0.0};
    if (getloadavg(load, 3) < 1)
        load[0] = -1.0;
    std::printf("\nThe report into its window, seconds from the command, medians; load average %.1f:\n", load[0]);
    std::printf("%-30s %-22s %9s %12s %8s   %-11s %s\n", "case", "measure", "ours", "landed (run)", "ratio",
                "earlier", "ratio");
    PrintCase(Case::ModelReport, "model report 2,000 x 12", kModelFirstResponse, kModelLaidOut, kModelLongestWait);
    PrintCase(Case::ReportFile, "the same report from its file", kFileFirstResponse, kFileLaidOut, kFileLongestWait);
    return 0;
}
