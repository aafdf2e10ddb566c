// F1 hands the user's guide to the desktop's opener, xdg-open, and waits for
// its answer without blocking the window. On a desktop without a browser
// xdg-open starts and then fails: its exit status is what tells, and the
// message gives the guide's path. The opener here is a script of the test's
// own, first on PATH, which notes what it was given and exits as told.
#include "QuietProgramFixture.h"

#include "app/CMainFrame.h"
#include "app/ShellContext.h"
#include "app/startup/CAmeldoApp.h"
#include "document/LocalPath.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <filesystem>

namespace {

class HelpOpener : public QuietProgramFixture
{
protected:
    HelpOpener() : m_path(qgetenv("PATH"))
    {
        m_folder = FileSystemPath(m_env.Path()) / "programa";
        std::filesystem::create_directories(m_folder / "data");
        std::filesystem::create_directories(m_folder / "docs");
        std::filesystem::create_directories(m_folder / "opener");
        m_shell->SetDataDir(m_folder / "data");
        QFile page(PathText(m_folder / "docs" / "guia.html"));
        EXPECT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("<html><body><h1>Guia</h1></body></html>\n");
    }

    ~HelpOpener() override { qputenv("PATH", m_path); }

    // An xdg-open that writes its argument beside itself and exits with code.
    void InstallOpener(int code)
    {
        const QString script = PathText(m_folder / "opener" / "xdg-open");
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > \"%1\"\nexit %2\n")
                       .arg(Given(), QString::number(code))
                       .toUtf8());
        file.close();
        ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("PATH", QFile::encodeName(PathText(m_folder / "opener")) + ':' + m_path);
    }

    QString Given() const { return PathText(m_folder / "opener" / "recebido.txt"); }
    QString Guide() const { return PathText(m_folder / "docs" / "guia.html"); }

    void PressF1()
    {
        m_app->MainFrame()->activateWindow();
        QTest::keyClick(m_app->MainFrame(), Qt::Key_F1);
    }

    // Until the opener has answered and the program has heard it.
    bool OpenerDone()
    {
        return QTest::qWaitFor(
            [] {
                DrainProgramEvents();
                return qApp->findChildren<QProcess*>().isEmpty();
            },
            20000);
    }

    QString Received() const
    {
        QFile file(Given());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    std::filesystem::path m_folder;
    QByteArray m_path;
};

TEST_F(HelpOpener, F1WithAnOpenerThatFailsSaysWhereTheGuideIs)
{
    InstallOpener(3);  // xdg-open's "no method available"
    m_prompt->ExpectMessage(QString::fromUtf8("Não foi possível abrir o guia do usuário no navegador. "
                                              "Abra-o diretamente em:\n")
                                + QDir::toNativeSeparators(Guide()),
                            UserPrompt::Answer::Ok);
    PressF1();
    // The window is not held while the opener runs: the message comes later.
    EXPECT_TRUE(m_prompt->Records().empty());
    ASSERT_TRUE(OpenerDone());
    EXPECT_EQ(Received(), Guide());
    ASSERT_EQ(m_prompt->Records().size(), 1u);
    EXPECT_EQ(m_prompt->Records()[0].icon, UserPrompt::Icon::Information);
}

TEST_F(HelpOpener, AnOpenerThatTakesTheGuideSaysNothing)
{
    InstallOpener(0);
    PressF1();
    ASSERT_TRUE(OpenerDone());
    EXPECT_EQ(Received(), Guide());
    EXPECT_TRUE(m_prompt->Records().empty());
}

TEST_F(HelpOpener, WithoutAnyOpenerTheMessageComesToo)
{
    std::filesystem::create_directories(m_folder / "vazia");
    qputenv("PATH", QFile::encodeName(PathText(m_folder / "vazia")));
    m_prompt->ExpectMessage(QString::fromUtf8("Abra-o diretamente em:\n") + QDir::toNativeSeparators(Guide()),
                            UserPrompt::Answer::Ok);
    PressF1();
    ASSERT_TRUE(OpenerDone());
    EXPECT_EQ(m_prompt->Records().size(), 1u);
}

}  // namespace
