/*
 * Sets up and takes down the surroundings of a main window test and supplies its helpers. The
 * constructor redirects the trace folder, then builds the shell context and a frame on it; a test
 * may store a theme before CreatedFrame() creates and shows that frame. Teardown runs in the
 * opposite order.
 */
#include "MainFrameFixture.h"

#include "shell/TraceLog.h"

#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QSettings>
#include <QTabBar>
#include <QTest>

MainFrameTest::MainFrameTest()
{
    // Comes before the frame is made, because constructing a frame already writes a trace line.
    SetTraceFolderForTesting(m_env.TempPath().toStdString());
    m_shell = std::make_unique<ShellContext>();
    m_frame = std::make_unique<CMainFrame>(*m_shell);
    m_frame->resize(1000, 700);
}

MainFrameTest::~MainFrameTest()
{
    // The frame was built on the shell context, so it goes first, and its pending deletions run
    // while the context still exists.
    m_frame.reset();
    Drain();
    m_shell.reset();
    SetTraceFolderForTesting({});
}

CMainFrame& MainFrameTest::CreatedFrame()
{
    EXPECT_TRUE(m_frame->Create());
    m_frame->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(m_frame.get()));
    return *m_frame;
}

void MainFrameTest::StoreTheme(int theme)
{
    QSettings profile(QString::fromUtf8(ShellContext::kOrganization),
                      QString::fromUtf8(ShellContext::kApplication));
    profile.setValue(QStringLiteral("Theme/Style"), theme);
}

QStringList MainFrameTest::FrameTraceLines() const
{
    QStringList lines;
    const QDir dir(m_env.TempPath());
    for (const QString& name : dir.entryList({QStringLiteral("ameldo_*.txt")}, QDir::Files)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
            if (line.contains(QStringLiteral("Check point mf")))
                lines.push_back(line.section(QLatin1Char('\t'), 1));
    }
    return lines;
}

QString MainFrameTest::CurrentGroupTab() const
{
    QApplication::processEvents();
    for (QTabBar* bar : m_frame->findChildren<QTabBar*>()) {
        // QMainWindow makes the tab bars of docked groups its direct children, so bars nested in
        // other widgets are passed over.
        if (bar->parentWidget() != m_frame.get() || !bar->isVisible())
            continue;
        return bar->tabText(bar->currentIndex());
    }
    return {};
}

void MainFrameTest::Drain()
{
    for (int i = 0; i < 20; ++i) {
        // processEvents() alone does not carry out deleteLater() requests, so they are sent
        // explicitly. Rounds repeat because a deletion can post further events.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}
