/*
 * Holds the program-wide objects and settings, and opens files or addresses on the desktop. The
 * constructor publishes the context for Current(), works out the data folder and loads the recent
 * files. The window and document are held weakly, so their getters turn null when the objects are
 * destroyed.
 */
#include "app/ShellContext.h"
#include "document/LocalPath.h"

#include "app/CMainFrame.h"
#include "app/RecentFileList.h"
#include "shell/CommandRouter.h"
#include "document/CAmeldoDoc.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSettings>
#include <QUrl>

namespace {
ShellContext* g_current = nullptr;
} // namespace

ShellContext::ShellContext()
    : m_router(std::make_unique<CommandRouter>()), m_recentFiles(std::make_unique<RecentFileList>())
{
    g_current = this;
    const QString exeDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                        : QString();
    m_dataDir = FileSystemPath(exeDir) / "data";
    m_recentFiles->Load();
}

ShellContext::~ShellContext()
{
    // A context constructed later may have taken the pointer over, and must then keep it.
    if (g_current == this)
        g_current = nullptr;
}

ShellContext* ShellContext::Current()
{
    return g_current;
}

CommandRouter& ShellContext::Router()
{
    return *m_router;
}

CMainFrame* ShellContext::MainFrame() const
{
    return m_mainFrame.data();
}

FrameBase* ShellContext::MainFrameTarget() const
{
    return m_mainFrame.data();
}

void ShellContext::SetMainFrame(CMainFrame* frame)
{
    // The router keeps its own main frame, so both are set together, also when the frame is null.
    m_mainFrame = frame;
    m_router->SetMainFrame(frame);
}

CAmeldoDoc* ShellContext::CurrentDoc() const
{
    return m_currentDoc.data();
}

void ShellContext::SetCurrentDoc(CAmeldoDoc* document)
{
    m_currentDoc = document;
}

std::filesystem::path ShellContext::DataDir() const
{
    return m_dataDir;
}

void ShellContext::SetDataDir(std::filesystem::path dir)
{
    m_dataDir = std::move(dir);
}

std::filesystem::path ShellContext::UserGuidePath() const
{
    // Normalising works on the text alone, so /opt/x/data gives /opt/x/docs even if data does not
    // exist.
    const std::filesystem::path folder = (m_dataDir / ".." / "docs").lexically_normal();
    std::error_code error;
    // The error_code overload makes a failed check count as "no page" instead of throwing.
    if (std::filesystem::is_regular_file(folder / "guia.html", error))
        return folder / "guia.html";
    return folder / "guia.md";
}

void ShellContext::SetDesktopOpener(DesktopOpener opener)
{
    m_desktopOpener = std::move(opener);
}

void ShellContext::OpenOnDesktop(const QUrl& url, std::function<void()> failed) const
{
    if (m_desktopOpener) {
        if (!m_desktopOpener(url) && failed)
            failed();
        return;
    }
    // Owned by the application, so that an opener still running when the
    // program ends goes with it.
    auto* opener = new QProcess(QCoreApplication::instance());
    opener->setProgram(QStringLiteral("xdg-open"));
    // A local file goes as a plain path, anything else as its URL text.
    opener->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString()});
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    // Shared because both handlers below may need the one callback.
    auto report = std::make_shared<std::function<void()>>(std::move(failed));
    QObject::connect(opener, &QProcess::finished, opener, [opener, report](int code, QProcess::ExitStatus status) {
        if ((status != QProcess::NormalExit || code != 0) && *report)
            (*report)();
        opener->deleteLater();
    });
    // A process that fails to start never emits finished(), so this handler must report and delete
    // it. Doing so for other errors as well could report one failure twice.
    QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, report](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;  // a crash or kill ends in finished() too
        if (*report)
            (*report)();
        opener->deleteLater();
    });
    // Started only after both connections exist, so that an early failure is not missed.
    opener->start();
}

std::unique_ptr<QSettings> ShellContext::Profile() const
{
    return std::make_unique<QSettings>(QString::fromUtf8(kOrganization),
                                       QString::fromUtf8(kApplication));
}

RecentFileList& ShellContext::RecentFiles()
{
    return *m_recentFiles;
}
