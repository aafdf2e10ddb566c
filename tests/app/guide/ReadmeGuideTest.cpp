// The help command of the running program ("Ajuda On Line", F1) opens the
// user's guide: docs/guia.md rendered to one HTML page in the program
// folder's docs/, or the guide's text when the page is missing.
#include "QuietProgramFixture.h"

#include "app/CMainFrame.h"
#include "app/ShellContext.h"
#include "app/startup/CAmeldoApp.h"
#include "app/startup/StartDialogLauncher.h"
#include "document/LocalPath.h"
#include "shell/CommandIds.h"
#include "shell/CommandRouter.h"

#include <QDialog>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <filesystem>

namespace {

class HelpCommand : public QuietProgramFixture
{
protected:
    HelpCommand()
    {
        m_shell->SetDesktopOpener([this](const QUrl& url) {
            m_opened.push_back(url);
            return true;
        });
        m_folder = FileSystemPath(m_env.Path()) / "programa";
        std::filesystem::create_directories(m_folder / "data");
        std::filesystem::create_directories(m_folder / "docs");
        m_shell->SetDataDir(m_folder / "data");
    }

    void Write(const char* name, const QByteArray& text) const
    {
        QFile file(PathText(m_folder / name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QUrl Url(const char* name) const { return QUrl::fromLocalFile(PathText(m_folder / name)); }

    std::filesystem::path m_folder;
    std::vector<QUrl> m_opened;
};

TEST_F(HelpCommand, AjudaOnLineAndF1OpenTheHtmlPageBesideTheProgram)
{
    Write("docs/guia.md", "# Ameldo\n");
    Write("docs/guia.html", "<html><body><h1>Ameldo</h1></body></html>\n");

    m_prompt->ExpectDialog([](QDialog& dialog) {
        for (QToolButton* button : dialog.findChildren<QToolButton*>())
            if (button->text() == QStringLiteral("Ajuda On Line"))
                QTest::mouseClick(button, Qt::LeftButton);
        return dialog.result();
    });
    m_app->StartDialog()->Run();
    DrainProgramEvents();
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened[0], Url("docs/guia.html"));

    m_app->MainFrame()->activateWindow();
    QTest::keyClick(m_app->MainFrame(), Qt::Key_F1);
    DrainProgramEvents();
    ASSERT_EQ(m_opened.size(), 2u);
    EXPECT_EQ(m_opened[1], Url("docs/guia.html"));
}

TEST_F(HelpCommand, WithoutTheHtmlPageTheGuidesTextOpens)
{
    Write("docs/guia.md", "# Ameldo\n");
    m_shell->Router().Execute(ID_HELP_FINDER);
    DrainProgramEvents();
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened[0], Url("docs/guia.md"));
}

// The page the build put in the program folder's docs/ is the guide's text,
// with the pictures it links copied beside it.
TEST(BuiltGuide, IsTheGuideRenderedWithItsPictures)
{
    QFile page(QStringLiteral(PROGRAM_FOLDER "/docs/guia.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    QFile source(QStringLiteral(GUIDE_SOURCE));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QString readme = QString::fromUtf8(source.readAll());

    // Every section heading of the guide is a heading of the page.
    static const QRegularExpression heading(QStringLiteral("^#{1,3} (.+)$"), QRegularExpression::MultilineOption);
    int headings = 0;
    for (auto it = heading.globalMatch(readme); it.hasNext(); ++headings) {
        const QString title = it.next().captured(1).trimmed().toHtmlEscaped();
        EXPECT_TRUE(html.contains(title)) << title.toStdString();
    }
    EXPECT_GE(headings, 3);

    // Every picture the guide embeds is linked relatively and present.
    static const QRegularExpression picture(QStringLiteral(R"(!\[[^\]]*\]\(([^)]+)\))"));
    int pictures = 0;
    for (auto it = picture.globalMatch(readme); it.hasNext(); ++pictures) {
        const QString link = it.next().captured(1);
        EXPECT_TRUE(html.contains(QStringLiteral("src=\"%1\"").arg(link))) << link.toStdString();
        EXPECT_TRUE(QFile::exists(QStringLiteral(PROGRAM_FOLDER "/docs/") + link)) << link.toStdString();
    }
    EXPECT_GE(pictures, 2);
    // Each once: an alt text broken over lines would repeat the picture.
    EXPECT_EQ(html.count(QStringLiteral("<img ")), pictures);
}

} // namespace
