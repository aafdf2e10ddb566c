/*
 * Runs LibreOffice and the poppler command line tools as child processes and turns their files and
 * output into values a test can compare. The public functions that start a tool go through one
 * runner, which enforces a time limit and reports failure as a message instead of throwing.
 * Conversions also need a profile folder, kept per thread and per recalculation setting, whose
 * settings file is written before the program starts when recalculation is asked for. The PDF
 * functions are independent of the conversion and take the path of any PDF.
 */
#include "support/oracle/Oracle.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <csignal>
#include <unistd.h>

namespace oracle {

namespace {

// LibreOffice's first start with a new profile takes a few seconds; a stuck
// one must not hold the test suite.
constexpr int kSofficeTimeoutMs = 120000;
// Limits the poppler calls, and also the wait for any program to start and the wait for a killed
// one to end.
constexpr int kToolTimeoutMs = 30000;

// ok is set only after a normal exit with code 0. out may hold text on a failed exit as well,
// while error is empty on success.
struct ToolResult {
    bool ok = false;
    QByteArray out;
    QString error;
};

// Runs a program in a process group of its own, so that on a time-out every
// process it started is stopped with it.
ToolResult Run(const QString& program, const QStringList& args, int timeoutMs)
{
    ToolResult r;
    QProcess p;
    // Runs in the child before the program is loaded. setsid makes the child leader of a new group
    // whose id equals its pid, which the kill below relies on.
    p.setChildProcessModifier([] { ::setsid(); });
    p.start(program, args);
    if (!p.waitForStarted(kToolTimeoutMs)) {
        r.error = program + " did not start";
        return r;
    }
    if (!p.waitForFinished(timeoutMs)) {
        const auto pid = static_cast<pid_t>(p.processId());
        // A negative pid addresses the whole group. The test for a positive pid matters, since
        // kill with 0 would signal the caller's own group, the test program included.
        if (pid > 0)
            ::kill(-pid, SIGKILL);
        // Waits for the killed child to be collected before the QProcess object goes out of scope.
        p.waitForFinished(kToolTimeoutMs);
        r.error = program + " took longer than " + QString::number(timeoutMs / 1000) + " s";
        return r;
    }
    r.out = p.readAllStandardOutput();
    // The exit code has no meaning after a crash, so the exit status is tested as well.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        r.error = program + " failed: " + QString::fromUtf8(p.readAllStandardError()).trimmed();
        return r;
    }
    r.ok = true;
    return r;
}

QString SofficeProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

// A private profile per thread (two conversions may run side by side; one
// profile cannot serve two running instances): created on first use, removed
// when the thread ends.
QString ProfileUrl(const SofficeOptions& options)
{
    thread_local QTemporaryDir plain(QDir::tempPath() + QStringLiteral("/ameldo-soffice-XXXXXX"));
    // Kept apart from the plain profile, so the forced recalculation cannot leak into a conversion
    // that wants the stored results. Both folders are created on the thread's first call,
    // whichever is asked for.
    thread_local QTemporaryDir recalculating(QDir::tempPath() + QStringLiteral("/ameldo-soffice-XXXXXX"));
    return QUrl::fromLocalFile(options.recalculateOnLoad ? recalculating.path() : plain.path()).toString();
}

// The profile's settings file, written before every run (LibreOffice
// rewrites it on exit): OOXMLRecalcMode 0 means "always recalculate".
bool WriteRecalculatingSettings(const QString& profileUrl)
{
    // LibreOffice reads the user settings from the "user" folder below the installation path,
    // which does not exist yet in a new profile.
    const QString folder = QUrl(profileUrl).toLocalFile() + QStringLiteral("/user");
    if (!QDir().mkpath(folder))
        return false;
    QFile file(folder + QStringLiteral("/registrymodifications.xcu"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(R"xcu(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="OOXMLRecalcMode" oor:op="fuse"><value>0</value></prop></item>
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="ODFRecalcMode" oor:op="fuse"><value>0</value></prop></item>
</oor:items>
)xcu");
    // The text may still sit in QFile's buffer, so a full disk, for example, may show only when it
    // is flushed.
    return file.flush();
}

}  // namespace

QString MissingTools()
{
    // Collects all missing names rather than stopping at the first, giving for instance "soffice,
    // pdftotext".
    QStringList missing;
    for (const char* tool : {"soffice", "pdfinfo", "pdftotext", "pdftoppm"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            missing << QString::fromLatin1(tool);
    }
    return missing.join(QStringLiteral(", "));
}

bool SofficeAvailable()
{
    // Covers the PDF tools too: with soffice installed but pdftoppm missing this is false.
    return MissingTools().isEmpty();
}

SofficeRun ConvertWithSoffice(const QStringList& inputs, const QString& filter, const QString& outDir,
                              const SofficeOptions& options)
{
    SofficeRun run;
    const QString program = SofficeProgram();
    if (program.isEmpty()) {
        run.error = QStringLiteral("soffice is not installed");
        return run;
    }
    const QString profile = ProfileUrl(options);
    // Has to happen before the program starts, as the settings are read at startup.
    if (options.recalculateOnLoad && !WriteRecalculatingSettings(profile)) {
        run.error = QStringLiteral("the LibreOffice profile settings could not be written");
        return run;
    }
    // The first argument points LibreOffice to the private profile. --convert-to and --outdir each
    // take the argument after them, and the inputs appended below come last.
    QStringList args{QStringLiteral("-env:UserInstallation=") + profile,
                     QStringLiteral("--headless"),
                     QStringLiteral("--invisible"),
                     QStringLiteral("--nologo"),
                     QStringLiteral("--norestore"),
                     QStringLiteral("--nolockcheck"),
                     QStringLiteral("--nodefault"),
                     QStringLiteral("--convert-to"),
                     filter,
                     QStringLiteral("--outdir"),
                     outDir};
    args += inputs;
    QElapsedTimer timer;
    timer.start();
    const ToolResult r = Run(program, args, kSofficeTimeoutMs);
    // Taken before the result is examined, so a failed or timed-out run also reports its duration.
    run.milliseconds = timer.elapsed();
    if (!r.ok) {
        run.error = r.error;
        return run;
    }
    // The part before the first colon is the file extension: "txt:Text (encoded):UTF8" gives
    // "txt", and a plain "pdf" stays as it is.
    const QString extension = filter.section(QLatin1Char(':'), 0, 0);
    const bool everySheet = extension == QLatin1String("csv") && filter.endsWith(QLatin1String(",-1"));
    // A normal exit does not prove that each input was converted, so the expected files are looked
    // for. The first one missing ends the loop with ok still false, though outputs may already
    // list files of earlier inputs.
    for (const QString& input : inputs) {
        // completeBaseName removes only the last suffix, so "a.b.xlsx" is expected as "a.b.pdf".
        const QString base = QFileInfo(input).completeBaseName();
        if (everySheet) {
            // The sheet names are not known here, so the files are found by pattern and sorted by
            // name, which need not be the order of the sheets in the workbook.
            const QStringList sheets = QDir(outDir).entryList({base + QStringLiteral("-*.csv")}, QDir::Files, QDir::Name);
            if (sheets.isEmpty()) {
                run.error = QStringLiteral("soffice wrote no sheet of ") + input + QStringLiteral(": ") +
                            QString::fromUtf8(r.out).trimmed();
                return run;
            }
            for (const QString& sheet : sheets)
                run.outputs << QDir(outDir).filePath(sheet);
            continue;
        }
        const QString output = QDir(outDir).filePath(base + QLatin1Char('.') + extension);
        if (!QFileInfo::exists(output)) {
            run.error = QStringLiteral("soffice wrote no ") + output + QStringLiteral(": ") +
                        QString::fromUtf8(r.out).trimmed();
            return run;
        }
        run.outputs << output;
    }
    run.ok = true;
    return run;
}

int PdfPageCount(const QString& pdf)
{
    const ToolResult r = Run(QStringLiteral("pdfinfo"), {pdf}, kToolTimeoutMs);
    if (!r.ok)
        return -1;
    // The multiline option lets ^ match at the start of any line, because "Pages:" is not the
    // first line of the output.
    const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
    const auto m = pages.match(QString::fromUtf8(r.out));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString PdfPageText(const QString& pdf, int page)
{
    const QString p = QString::number(page);
    // Using the same number for -f and -l selects a single page, and the final "-" sends the text
    // to standard output, where Run collects it.
    const ToolResult r = Run(QStringLiteral("pdftotext"),
                             {QStringLiteral("-f"), p, QStringLiteral("-l"), p, QStringLiteral("-enc"),
                              QStringLiteral("UTF-8"), pdf, QStringLiteral("-")},
                             kToolTimeoutMs);
    return r.ok ? QString::fromUtf8(r.out) : QString();
}

std::vector<WordBox> PdfWordBoxes(const QString& pdf, int page)
{
    std::vector<WordBox> words;
    const QString p = QString::number(page);
    const ToolResult r = Run(QStringLiteral("pdftotext"),
                             {QStringLiteral("-bbox"), QStringLiteral("-f"), p, QStringLiteral("-l"), p,
                              QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")},
                             kToolTimeoutMs);
    if (!r.ok)
        return words;
    // Compiled once and reused. The pattern depends on the order of the attributes; the word
    // itself cannot contain "<", which appears escaped.
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">([^<]*)</word>"));
    const QString html = QString::fromUtf8(r.out);
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        WordBox box;
        box.xMin = m.captured(1).toDouble();
        box.yMin = m.captured(2).toDouble();
        box.xMax = m.captured(3).toDouble();
        box.yMax = m.captured(4).toDouble();
        // &amp; is replaced last. Done first, it would turn "&amp;lt;" into "&lt;" and then
        // wrongly into "<", where the page shows "&lt;".
        box.text = m.captured(5)
                       .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                       .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                       .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
                       .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        words.push_back(box);
    }
    return words;
}

QImage PdfPageImage(const QString& pdf, int page, int dpi)
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    const QString p = QString::number(page);
    // -singlefile drops the page number from the file name, so the result is known to be the
    // prefix plus ".png".
    const ToolResult r = Run(QStringLiteral("pdftoppm"),
                             {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), p,
                              QStringLiteral("-l"), p, QStringLiteral("-singlefile"), pdf, prefix},
                             kToolTimeoutMs);
    if (!r.ok)
        return {};
    // The constructor loads the pixels at once, so the image outlives the temporary folder, which
    // is removed on return. A file that cannot be read gives a null image.
    return QImage(prefix + QStringLiteral(".png"));
}

}  // namespace oracle
