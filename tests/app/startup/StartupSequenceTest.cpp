/*
 * Runs the application's start-up under recording hooks and checks what the user would see and
 * what the trace says about it. Profile values and hook flags are set first, then Start() runs the
 * whole sequence once; afterwards m_calls holds the visible steps in order and TraceLines() the
 * check points passed on the way. A result of -1 means the program would have gone on into its
 * event loop. The last test goes through Run() instead, so there a real event loop runs until the
 * main window closes.
 */
#include "StartupFixture.h"

#include "app/RecentFileList.h"
#include "shell/CommandRouter.h"
#include "app/startup/SplashWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QSettings>
#include <QTimer>

namespace {

// The start's own check points, without the other families' lines.
QStringList StartLines(const QStringList& trace)
{
    // Keeps the trace's order and drops the lines that don't match. "Check point #" doesn't cover
    // the lines with a tag before the number, such as "Check point mf #1", so the tags TES and mf
    // have prefixes of their own.
    QStringList lines;
    for (const QString& line : trace)
        if (line == QStringLiteral("Login") || line == QStringLiteral("Load frame")
            || line.startsWith(QStringLiteral("Check point #"))
            || line.startsWith(QStringLiteral("Check point TES"))
            || line.startsWith(QStringLiteral("Check point mf")))
            lines.push_back(line);
    return lines;
}

// Lets a list be written inside EXPECT_EQ: the call's parentheses shield the commas from the
// macro, which a bare braced list would not do.
std::vector<QString> Calls(std::initializer_list<QString> calls)
{
    return std::vector<QString>(calls);
}

} // namespace

TEST_F(StartupTest, WithoutAFileTheFrameTipAndStartDialogFollowInOrder)
{
    EXPECT_EQ(Start({}), -1);
    EXPECT_EQ(m_calls, Calls({QStringLiteral("splash"), QStringLiteral("frame"),
                              QStringLiteral("tip"), QStringLiteral("start")}));
    // The numbers have gaps because a check point is listed only if this path passes it: #12, for
    // instance, shows up in the test with a file that fails to open. The list is compared whole,
    // so a new check point with one of the filtered prefixes must be added here at its place.
    const QStringList expected = {
        QStringLiteral("Login"),          QStringLiteral("Check point #1"),
        QStringLiteral("Check point #2"), QStringLiteral("Check point #4"),
        QStringLiteral("Check point #6"), QStringLiteral("Load frame"),
        QStringLiteral("Check point mf #1"), QStringLiteral("Check point mf #4"),
        QStringLiteral("Check point mf #6"), QStringLiteral("Check point mf #7"),
        QStringLiteral("Check point #7"), QStringLiteral("Check point #8"),
        QStringLiteral("Check point TES #1"), QStringLiteral("Check point #9"),
        QStringLiteral("Check point #10"), QStringLiteral("Check point #13"),
        QStringLiteral("Check point #14"), QStringLiteral("Check point #15"),
    };
    EXPECT_EQ(StartLines(TraceLines()), expected);
    // Stops the test before the next two lines would use a null frame.
    ASSERT_NE(m_app->MainFrame(), nullptr);
    EXPECT_TRUE(m_app->MainFrame()->isVisible());
    EXPECT_TRUE(m_app->MainFrame()->isMaximized());
    EXPECT_TRUE(SplashWindow::IsEnabled());
}

TEST_F(StartupTest, AFileThatOpensEndsTheStartWithoutTipOrStartDialog)
{
    const QString model = MakeFile(QStringLiteral("modelo.ald"));
    EXPECT_EQ(Start({model}), -1);
    EXPECT_EQ(m_calls, Calls({QStringLiteral("splash"), QStringLiteral("frame"),
                              QStringLiteral("open ") + model}));
    // Without a file the trace goes on to #13, #14 and #15; ending at #10 shows that the start
    // returned right after the file was opened.
    EXPECT_EQ(StartLines(TraceLines()).last(), QStringLiteral("Check point #10"));
}

TEST_F(StartupTest, AFileThatFailsGivesTheMessageThenTipAndStartDialog)
{
    // Has to be set before Start(), because the hook is asked during the start.
    m_hooks->openSucceeds = false;
    const QString model = MakeFile(QStringLiteral("quebrado.ald"));
    EXPECT_EQ(Start({model}), -1);
    EXPECT_EQ(m_calls,
              Calls({QStringLiteral("splash"), QStringLiteral("frame"), QStringLiteral("open ") + model,
                     QStringLiteral("message Não foi possível abrir o arquivo selecionado!"),
                     QStringLiteral("tip"), QStringLiteral("start")}));
    const QStringList lines = StartLines(TraceLines());
    // indexOf() gives -1 when the line is absent, so the position is asserted before mid() cuts
    // from it. From #10 on, the failed file adds #12 and then joins the path of a start without a
    // file.
    const qsizetype at10 = lines.indexOf(QStringLiteral("Check point #10"));
    ASSERT_GE(at10, 0);
    EXPECT_EQ(lines.mid(at10), (QStringList{QStringLiteral("Check point #10"),
                                            QStringLiteral("Check point #12"),
                                            QStringLiteral("Check point #13"),
                                            QStringLiteral("Check point #14"),
                                            QStringLiteral("Check point #15")}));
}

TEST_F(StartupTest, APrintRequestOpensTheFile)
{
    const QString model = MakeFile(QStringLiteral("imprimir.ald"));
    EXPECT_EQ(Start({QStringLiteral("--print"), model}), -1);
    // The file being the last recorded call also shows that neither tip nor start dialog came
    // after it.
    EXPECT_EQ(m_calls.back(), QStringLiteral("open ") + model);
    // The print switch leaves no print command behind: once the start is over, the parsed command
    // is a plain Open.
    EXPECT_EQ(m_app->m_cmdInfo.m_nShellCommand, CommandLine::ShellCommand::Open);
}

TEST_F(StartupTest, NoSplashSwitchDisablesSplashAndTip)
{
    EXPECT_EQ(Start({QStringLiteral("--no-splash")}), -1);
    EXPECT_FALSE(SplashWindow::IsEnabled());
    EXPECT_EQ(SplashWindow::Current(), nullptr);
    // Counts the tips rather than comparing the whole list, so the test does not depend on whether
    // the splash hook was called.
    EXPECT_EQ(std::count(m_calls.begin(), m_calls.end(), QStringLiteral("tip")), 0);
    EXPECT_EQ(m_calls.back(), QStringLiteral("start"));
}

TEST_F(StartupTest, TipSwitchedOffInTheProfileIsNotShown)
{
    // Profile() hands out a QSettings object that lives only for this statement; the start reads
    // the value through an object of its own.
    m_shell->Profile()->setValue(QStringLiteral("Tip/StartUp"), false);
    EXPECT_EQ(Start({}), -1);
    EXPECT_EQ(m_calls, Calls({QStringLiteral("splash"), QStringLiteral("frame"), QStringLiteral("start")}));
}

TEST_F(StartupTest, AFrameThatCannotBeCreatedEndsTheProgram)
{
    m_hooks->frameFails = true;
    EXPECT_NE(Start({}), 0);
    EXPECT_EQ(m_app->MainFrame(), nullptr);
    const QStringList lines = StartLines(TraceLines());
    // With fewer than two lines the start position for mid() would be negative. In a normal start
    // #6 comes before "Load frame"; here it follows it as the last line, and no mf line or #7 is
    // reached.
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.mid(lines.size() - 2),
              (QStringList{QStringLiteral("Load frame"), QStringLiteral("Check point #6")}));
}

TEST_F(StartupTest, FirstStartIsRecordedOnceAndOnlyInTheProfile)
{
    EXPECT_EQ(Start({QStringLiteral("--no-splash")}), -1);
    EXPECT_EQ(m_app->m_nFirstTime, 1);
    // The member keeps the 1 that this start worked with, while the profile already holds the 0
    // for the next one. A missing key would also read as 0 here, so the second start further down
    // is what shows that the value was stored.
    EXPECT_EQ(m_shell->Profile()->value(QStringLiteral("FirstTime/Value")).toInt(), 0);

    // Whatever the start wrote lies in the profile's folder or is the trace.
    const QString settings = QFileInfo(m_env.SettingsPath()).absoluteFilePath();
    // Walks the whole temporary folder, subfolders included, so a file written to an unexpected
    // place fails the test with its path in the message. Both paths are made absolute, otherwise
    // the prefix comparison could miss a match.
    QDirIterator it(m_env.Path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo file(it.next());
        const bool inProfile = file.absoluteFilePath().startsWith(settings);
        const bool trace = file.fileName().startsWith(QStringLiteral("ameldo_"));
        EXPECT_TRUE(inProfile || trace) << file.absoluteFilePath().toStdString();
    }

    // A second start reads 0.
    std::unique_ptr<CMainFrame> first = m_app->TakeMainFrame();
    // The first application has given up its frame, and it is destroyed here so that the second
    // start does not build its frame beside it on the same shell.
    first.reset();
    Drain();
    {
        // Declared before the application because the hooks keep a reference to it: locals are
        // destroyed in reverse order, so the vector outlives them.
        std::vector<QString> calls;
        CAmeldoApp second(*m_shell);
        second.SetHooks(std::make_unique<RecordingHooks>(calls));
        int code = 0;
        // This calls the application directly, not the fixture's Start(), so the program name has
        // to stand first in the argument list.
        EXPECT_TRUE(second.Start({QStringLiteral("AmeldoDesk"), QStringLiteral("--no-splash")}, code));
        EXPECT_EQ(second.m_nFirstTime, 0);
    }
    Drain();
    // The shell's router outlives the second application, so it is pointed back at the fixture's
    // own before the teardown.
    m_shell->Router().SetApplication(m_app.get());
}

TEST_F(StartupTest, StandardDialogsSpeakPortugueseAfterTheStart)
{
    EXPECT_EQ(Start({QStringLiteral("--no-splash")}), -1);
    // Asks with the context and source text Qt itself uses for its standard buttons. An
    // untranslated lookup returns "Cancel", so the match proves that a Portuguese translator for
    // Qt's own texts is installed.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
}

TEST_F(StartupTest, ClosingTheMainWindowWritesTheProfileAndRunReturnsZero)
{
    const QString model = MakeFile(QStringLiteral("recente.ald"));
    m_shell->RecentFiles().Add(model);
    bool timedOut = false;
    // The zero timer fires only when events are handled, so this body runs from within Run(). A
    // failed ASSERT leaves only the lambda, and the guard timer below then ends the loop.
    QTimer::singleShot(0, m_app.get(), [this] {
        CMainFrame* main = m_app->MainFrame();
        ASSERT_NE(main, nullptr);
        main->OnTheme(4003);
        main->close();
    });
    QTimer guard;
    guard.setSingleShot(true);
    // quit() ends the loop with code 0, the same code a closed window gives, so the flag is needed
    // to tell the two apart.
    QObject::connect(&guard, &QTimer::timeout, [&timedOut] {
        timedOut = true;
        QApplication::quit();
    });
    guard.start(20000);
    EXPECT_EQ(m_app->Run(QStringList{QStringLiteral("AmeldoDesk"), QStringLiteral("--no-splash")}), 0);
    EXPECT_FALSE(timedOut);
    // Read only after Run() has returned, so it sees what closing the window left behind: the
    // theme chosen in the lambda and the file added before the start as first entry.
    const std::unique_ptr<QSettings> profile = m_shell->Profile();
    EXPECT_EQ(profile->value(QStringLiteral("Theme/Style")).toInt(), 4003);
    EXPECT_EQ(profile->value(QStringLiteral("Recent File List/File1")).toString(), model);
}
