#include "StartupFixture.h"

#include "app/CDocChildFrame.h"
#include "shell/TraceLog.h"
#include "app/startup/DocTemplateRegistry.h"
#include "app/startup/SplashWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

std::unique_ptr<CMainFrame> RecordingHooks::CreateMainFrame(ShellContext& shell)
{
    m_calls.push_back(QStringLiteral("frame"));
    // The call is recorded before the failure is played, so a test can see that the window was
    // asked for.
    if (frameFails)
        return nullptr;
    auto frame = std::make_unique<CMainFrame>(shell);
    if (!frame->Create())
        return nullptr;
    return frame;
}

bool RecordingHooks::OpenFile(const QString& path)
{
    m_calls.push_back(QStringLiteral("open ") + path);
    return openSucceeds;
}

void RecordingHooks::ShowMessage(const QString& text)
{
    m_calls.push_back(QStringLiteral("message ") + text);
}

namespace {

// The factories keep references to app and made, so both must outlive the templates.
DocTemplate::Factories FakeFactories(CAmeldoApp& app, std::vector<OpenedDocument*>& made,
                                     DocTemplate::Kind kind)
{
    DocTemplate::Factories f;
    f.createDocument = [&made, kind]() -> DocumentBase* {
        auto* document = new OpenedDocument;
        document->kind = kind;
        // A plain pointer without ownership: the entry stays in the list after its document is
        // closed and must not be followed then.
        made.push_back(document);
        return document;
    };
    f.newDocument = [](DocumentBase&) { return true; };
    f.openDocument = [](DocumentBase& document, const QString& path) {
        if (!QFileInfo(path).isFile())
            return false;
        // The path is set only on success, so a refused file leaves the document unnamed.
        document.SetPathName(path);
        return true;
    };
    f.createFrame = [&app](DocumentBase& document) -> QWidget* {
        CMainFrame* main = app.MainFrame();
        if (!main)
            return nullptr;
        auto* frame = new CDocChildFrame(&document);
        frame->setWidget(new QLabel(document.GetPathName()));
        frame->setWindowTitle(QFileInfo(document.GetPathName()).fileName());
        // The MDI area becomes the owner of the frame; the pointer returned is only for the
        // caller's use.
        main->MdiArea()->addSubWindow(frame);
        frame->show();
        return frame;
    };
    return f;
}

} // namespace

StartupTest::StartupTest()
{
    // The folders are redirected before the shell and the application are built, so that neither
    // starts out on the user's own.
    SetTraceFolderForTesting(m_env.TempPath().toStdString());
    m_hadRuntime = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    m_oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    m_shell = std::make_unique<ShellContext>();
    m_app = std::make_unique<CAmeldoApp>(*m_shell);
    auto hooks = std::make_unique<RecordingHooks>(m_calls);
    // Taken before the move, as the application owns the hooks afterwards.
    m_hooks = hooks.get();
    m_app->SetHooks(std::move(hooks));
    m_app->Templates().Add(std::make_unique<DocTemplate>(
        DocTemplate::Kind::Model, FakeFactories(*m_app, m_made, DocTemplate::Kind::Model)));
    m_app->Templates().Add(std::make_unique<DocTemplate>(
        DocTemplate::Kind::Spreadsheet,
        FakeFactories(*m_app, m_made, DocTemplate::Kind::Spreadsheet)));
}

StartupTest::~StartupTest()
{
    SplashWindow::HideSplash();
    SplashWindow::EnableSplash(false);
    std::unique_ptr<CMainFrame> frame = m_app->TakeMainFrame();
    frame.reset();
    Drain();
    m_app.reset();
    m_shell.reset();
    Drain();
    SetTraceFolderForTesting({});
    // qgetenv gives an empty value both for an unset and for an empty variable, so the flag
    // decides between restoring and removing.
    if (m_hadRuntime)
        qputenv("XDG_RUNTIME_DIR", m_oldRuntime);
    else
        qunsetenv("XDG_RUNTIME_DIR");
}

int StartupTest::Start(const QStringList& arguments)
{
    int exitCode = 0;
    const bool goesOn = m_app->Start(QStringList{QStringLiteral("AmeldoDesk")} + arguments, exitCode);
    Drain();
    return goesOn ? -1 : exitCode;
}

QStringList StartupTest::TraceLines() const
{
    QStringList lines;
    const QDir dir(m_env.TempPath());
    for (const QString& name : dir.entryList({QStringLiteral("ameldo_*.txt")}, QDir::Files)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
            if (!line.isEmpty())
                lines.push_back(line.section(QLatin1Char('\t'), 1));
    }
    return lines;
}

QString StartupTest::MakeFile(const QString& name) const
{
    const QString path = QDir(m_env.Path()).filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("x");
    return path;
}

QStringList StartupTest::WindowTitles() const
{
    QStringList titles;
    if (CMainFrame* main = m_app->MainFrame())
        for (QMdiSubWindow* w : main->MdiArea()->subWindowList())
            titles.push_back(w->windowTitle());
    return titles;
}

void StartupTest::Drain()
{
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
