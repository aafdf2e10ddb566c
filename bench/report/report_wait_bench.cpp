// What the user waits for when a long report comes into its window, each
// case from the command (the report command, or the file opened) to the
// page count shown: the model report of a 2,000-row model with 12 numeric
// variables, a file with a 20,000-row table (the rtf_io bench's), and files
// of nothing but empty paragraphs (0.2, 1 and 2 million, and 10 MB and
// 49 MB of "\par"). For each: the time until the window first answers
// input (an event posted just before the command is handled), until the
// text is laid out to its end and until the page count shows; the longest
// the window held input back meanwhile (the event is posted again as soon
// as it is handled, as a user scrolling would); the peak memory of the
// case; and the layout's time per paragraph, which stays flat when the
// cost grows linearly with the paragraphs. A file the size gate refuses
// shows the time until the refusal.
#include "BenchApplication.h"
#include "LargeReportModel.h"
#include "core/rtf/Builder.h"
#include "document/CAmeldoDoc.h"
#include "report/view/CTerDoc.h"
#include "report/view/CTerView.h"
#include "shell/UserPrompt.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

QApplication* Application()
{
    return BenchApplication("report_wait_bench");
}

// Answers "Sim" to the size gate's question, as a user who wants the file
// does, and notes a refusal.
class YesPrompt : public UserPrompt
{
public:
    FileAnswer OpenFile(const FileRequest&) override { return {}; }
    FileAnswer SaveFile(const FileRequest&) override { return {}; }
    int RunDialog(QDialog&) override { return 0; }
    bool refused = false;

protected:
    Answer ShowMessage(const QString&, Icon icon, Buttons, const QString&) override
    {
        if (icon == Icon::Error)
            refused = true;
        return icon == Icon::Question ? Answer::Yes : Answer::Ok;
    }
};

// The peak resident memory since the last reset, in MB (Linux keeps it per
// process; writing 5 to clear_refs starts it again from the current size).
void ResetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

double PeakMemoryMb()
{
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == "VmHWM:") {
            double kb = 0;
            status >> kb;
            return kb / 1024.0;
        }
    }
    return -1;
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

    Probe() { m_clock.start(); }

    void Post() { QCoreApplication::postEvent(this, new QEvent(Type())); }

    bool event(QEvent* event) override
    {
        if (event->type() != Type())
            return QObject::event(event);
        const double now = Now();
        if (m_first < 0)
            m_first = now;
        else
            m_longest = std::max(m_longest, now - m_last);
        m_last = now;
        if (m_textEnd < 0 && m_watched && TextLaidOut())
            m_textEnd = now;
        if (!m_stopped)
            Post();
        return true;
    }

    // The layout runs from the start to the end in order: the text is laid
    // out to its end once its last block has lines (and the text is in: the
    // view's text before it is a few characters).
    bool TextLaidOut() const
    {
        if (m_watched->characterCount() < kReportCharacters)
            return false;
        const QTextBlock last = m_watched->lastBlock();
        return last.isValid() && last.layout() && last.layout()->lineCount() > 0;
    }

    double Now() const { return m_clock.nsecsElapsed() / 1e9; }

    QElapsedTimer m_clock;
    const QTextDocument* m_watched = nullptr;
    bool m_stopped = false;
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
    double peakMb = 0;
    int pages = 0;
    bool refused = false;
};

constexpr int kTimeoutMs = 900'000;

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
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// The report command: its window, then the report written into it.
Wait ModelReport(CAmeldoDoc& model)
{
    ResetPeakMemory();
    Probe probe;
    probe.Post();
    Wait wait;
    {
        CTerDoc report;
        CTerView view(&report);
        view.resize(1000, 800);
        view.show();
        view.StartModelReport(&model);
        probe.m_watched = view.document();
        double shown = -1;
        QObject::connect(&view, &CTerView::LayoutFinished, &probe, [&] { shown = probe.Now(); });
        Drain([&] { return shown >= 0 && probe.m_textEnd >= 0; });
        probe.m_stopped = true;
        wait = {probe.m_first, probe.m_textEnd, shown, probe.m_longest, PeakMemoryMb(), view.LaidOutPageCount()};
    }
    Settle();
    return wait;
}

// A file opened as the program opens it: read in the background, the
// window at once.
Wait ReportFile(const QString& path)
{
    ResetPeakMemory();
    auto* prompt = new YesPrompt;
    std::unique_ptr<UserPrompt> previous = InstallPrompt(std::unique_ptr<UserPrompt>(prompt));
    Probe probe;
    probe.Post();
    Wait wait;
    {
        CTerDoc report;
        if (!report.OpenInBackground(path)) {
            Drain([&] { return probe.m_first >= 0; });
            const double now = probe.Now();
            probe.m_stopped = true;
            wait = {probe.m_first, now, now, probe.m_longest, PeakMemoryMb(), 0, prompt->refused};
        } else {
            CTerView view(&report);
            view.resize(1000, 800);
            view.show();
            probe.m_watched = view.document();
            double shown = -1;
            QObject::connect(&report, &CTerDoc::TextReplaced, &probe, [&] { probe.m_watched = view.document(); });
            QObject::connect(&view, &CTerView::LayoutFinished, &probe, [&] { shown = probe.Now(); });
            Drain([&] { return shown >= 0 && probe.m_textEnd >= 0; });
            probe.m_stopped = true;
            wait = {probe.m_first, probe.m_textEnd, shown, probe.m_longest, PeakMemoryMb(), view.LaidOutPageCount()};
        }
    }
    Settle();
    InstallPrompt(std::move(previous));
    return wait;
}

QTemporaryDir& Folder()
{
    static QTemporaryDir dir;
    return dir;
}

// The rtf_io bench's file: 50 numbered headings and a sample table of
// 20,000 rows of 9 cells.
QString TableFile()
{
    static const QString path = [] {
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
        const QString file = Folder().filePath(QStringLiteral("tabela.rtf"));
        QFile out(file);
        const std::string data = b.GetData();
        if (out.open(QIODevice::WriteOnly))
            out.write(data.data(), static_cast<qint64>(data.size()));
        return file;
    }();
    return path;
}

// A file of nothing but empty paragraphs, paragraphs of them.
constexpr qint64 kParagraphBytes = 5; // "\par" and a line break

QString ParagraphFile(qint64 paragraphs)
{
    const QString path = Folder().filePath(QStringLiteral("par_%1.rtf").arg(paragraphs));
    if (QFile::exists(path))
        return path;
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return path;
    out.write("{\\rtf1\\ansi ");
    const QByteArray chunk = QByteArray("\\par\n").repeated(64 * 1024);
    for (qint64 left = paragraphs; left > 0; left -= 64 * 1024)
        out.write(chunk.constData(), std::min<qint64>(left, 64 * 1024) * kParagraphBytes);
    out.write("}");
    return path;
}

constexpr qint64 kMegabyte = qint64{1024} * 1024;

struct Run {
    std::string name;
    qint64 paragraphs; // 0: the model report or the table file
    bool table;
};

std::map<std::string, Wait> g_waits;

void Measure(benchmark::State& state, const Run& run)
{
    Application();
    for (auto _ : state) {
        Wait wait;
        if (run.paragraphs > 0)
            wait = ReportFile(ParagraphFile(run.paragraphs));
        else if (run.table)
            wait = ReportFile(TableFile());
        else {
            const std::unique_ptr<CAmeldoDoc> model = LargeReportModel();
            wait = ModelReport(*model);
        }
        state.SetIterationTime(std::max(wait.pagesShown, 1e-6));
        state.counters["first_response_s"] = wait.firstResponse;
        state.counters["laid_out_s"] = wait.textLaidOut;
        state.counters["pages_shown_s"] = wait.pagesShown;
        state.counters["longest_wait_s"] = wait.longestWait;
        state.counters["peak_MB"] = wait.peakMb;
        state.counters["pages"] = wait.pages;
        state.counters["refused"] = wait.refused;
        g_waits[run.name] = wait;
    }
}

} // namespace

int main(int argc, char** argv)
{
    Application();
    const std::vector<Run> runs = {
        {"model_report_2000x12", 0, false},
        {"table_file_20000_rows", 0, true},
        {"paragraphs_200000", 200'000, false},
        {"paragraphs_1000000", 1'000'000, false},
        {"paragraphs_2000000", 2'000'000, false},
        {"paragraphs_10MB", 10 * kMegabyte / kParagraphBytes, false},
        {"paragraphs_49MB", 49 * kMegabyte / kParagraphBytes, false},
    };
    for (const Run& run : runs) {
        benchmark::RegisterBenchmark(run.name.c_str(), Measure, run)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    double load[3] = {0.0, 0.0, 0.0};
    if (getloadavg(load, 3) < 1)
        load[0] = -1.0;
    std::printf("\nThe report into its window, seconds from the command; load average %.1f:\n", load[0]);
    std::printf("%-24s %9s %9s %9s %9s %9s %8s %12s\n", "case", "first in", "laid out", "pages", "longest",
                "peak MB", "pages", "us/paragraph");
    for (const Run& run : runs) {
        const auto found = g_waits.find(run.name);
        if (found == g_waits.end())
            continue;
        const Wait& w = found->second;
        std::printf("%-24s %9.3f %9.2f %9.2f %9.3f %9.0f %8d", run.name.c_str(), w.firstResponse, w.textLaidOut,
                    w.pagesShown, w.longestWait, w.peakMb, w.pages);
        if (w.refused)
            std::printf(" %12s\n", "refused");
        else if (run.paragraphs > 0)
            std::printf(" %12.2f\n", w.pagesShown * 1e6 / double(run.paragraphs));
        else
            std::printf(" %12s\n", "-");
    }
    return 0;
}
