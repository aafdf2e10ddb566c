// The program started as the user starts it: the outliers control of the
// ribbon beside "Resíduos", and the help command of the start dialog and of
// F1, which hands the user's guide beside the program to the desktop.
#include "QuietProgramFixture.h"

#include "app/CMainFrame.h"
#include "app/ShellContext.h"
#include "app/ribbon/CommandIcons.h"
#include "app/startup/CAmeldoApp.h"
#include "app/startup/StartDialogLauncher.h"
#include "document/LocalPath.h"
#include "kit/ribbon/RibbonBar.h"
#include "kit/ribbon/RibbonGroup.h"
#include "kit/ribbon/RibbonPage.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"
#include "modelfile/ModelFile.h"
#include "modelfile/ModelFileError.h"
#include "shell/CommandIds.h"
#include "shell/CommandRouter.h"
#include "shell/StringTable.h"
#include "support/analysis/AnalysisFixture.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <filesystem>

namespace {

// Swaps the shell's desktop opener for a recorder, so a help request ends in a list the tests can
// read instead of starting a browser.
class ReachProgram : public QuietProgramFixture
{
protected:
    ReachProgram()
    {
        // The address is stored before the answer is given, so a refused request is counted too.
        // m_desktopTakes is read at each call, which lets a test change the answer after the
        // program has started.
        m_shell->SetDesktopOpener([this](const QUrl& url) {
            m_opened.push_back(url);
            return m_desktopTakes;
        });
    }

    // Finds the button by its object name: 32821 looks for "cmd32821". The result is null when the
    // main window has no such tool button.
    QToolButton* Control(quint16 id) const
    {
        return m_app->MainFrame()->findChild<QToolButton*>(QStringLiteral("cmd%1").arg(id));
    }

    std::vector<QUrl> m_opened;
    // The opener's reply; false plays a desktop that cannot open the address.
    bool m_desktopTakes = true;
};

TEST_F(ReachProgram, OutliersHasARibbonControlBesideResiduos)
{
    // Group 467 is searched for on all pages, so the test does not depend on the page that holds
    // it.
    RibbonGroup* linear = nullptr;
    for (RibbonPage* page : m_app->MainFrame()->Ribbon()->Pages())
        for (RibbonGroup* group : page->Groups())
            if (group->Id() == 467)
                linear = group;
    ASSERT_NE(linear, nullptr);
    std::vector<QString> names;
    for (const auto& control : linear->Controls())
        names.push_back(control.widget->objectName());
    const auto residuos = std::find(names.begin(), names.end(), QStringLiteral("cmd32815"));
    ASSERT_NE(residuos, names.end());
    // Without this stop, a group ending in cmd32815 would make the next line read past the end of
    // the list.
    ASSERT_NE(residuos + 1, names.end());
    EXPECT_EQ(*(residuos + 1), QStringLiteral("cmd32821"));

    QToolButton* outliers = Control(32821);
    ASSERT_NE(outliers, nullptr);
    EXPECT_EQ(outliers->defaultAction()->text(), QStringLiteral("Outliers"));
    EXPECT_EQ(StringTable::Caption(32821), QStringLiteral("Outliers"));
    EXPECT_FALSE(outliers->icon().isNull());
    // Icons have no equality operator, so both are drawn at 16 by 16 and compared pixel by pixel.
    EXPECT_EQ(outliers->icon().pixmap(16, 16).toImage(), CommandIcons::Icon(32821, 16).pixmap(16, 16).toImage());
    // No model: nothing to show.
    m_shell->Router().UpdateAll();
    EXPECT_FALSE(outliers->isEnabled());
}

TEST_F(ReachProgram, OutliersControlOpensTheDialogOfAModelWithOutliers)
{
    const QString path = QDir(m_env.Path()).filePath(QStringLiteral("analise.ald"));
    {
        // The block ends the life of both objects before the file is opened, so the count can
        // reach the program only through the file. modelo is declared first and therefore outlives
        // dados, which points to it.
        dadoModelo modelo;
        CDados_Ameldo dados;
        dados.m_pModelo = &modelo;
        FillAnalysisFixture(modelo, dados);
        modelo.m_RL.nOutliers(0) = 1;  // the stored count the rule reads
        ModelFileError error;
        ASSERT_NE(WriteModelFile(dados, FileSystemPath(path), true, error), 0);
    }
    ASSERT_TRUE(m_app->OpenFileByName(path));
    DrainProgramEvents();
    // The enabled state follows the open model only after the router has updated its actions.
    m_shell->Router().UpdateAll();
    QToolButton* outliers = Control(32821);
    ASSERT_NE(outliers, nullptr);
    EXPECT_TRUE(outliers->isEnabled());

    bool shown = false;
    // Registered before the click, since the handler has to be waiting when the dialog opens. The
    // label 1069 must show the 1 stored in the file above.
    m_prompt->ExpectDialog([&shown](QDialog& dialog) {
        shown = true;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Outliers do Modelo"));
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("1069"))->text(), QStringLiteral("1"));
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(outliers, Qt::LeftButton);
    DrainProgramEvents();
    // Fails if no dialog came up, in which case the checks inside the handler would never have
    // run.
    EXPECT_TRUE(shown);
}

TEST_F(ReachProgram, AjudaOnLineOfTheStartDialogOpensTheGuideBesideTheProgram)
{
    // The program folder of the test is the repository: data/ and the
    // guide's text in docs/.
    m_shell->SetDataDir(SHIPPED_DATA_FOLDER);
    // cleanPath folds "data/../docs" into "docs"; without it the address would differ in text from
    // the one the program opens, and the comparison below would fail.
    const QString guide = QDir::cleanPath(QStringLiteral(SHIPPED_DATA_FOLDER "/../docs/guia.md"));
    ASSERT_TRUE(QFile::exists(guide));

    m_prompt->ExpectDialog([](QDialog& dialog) {
        for (QToolButton* button : dialog.findChildren<QToolButton*>())
            if (button->text() == QStringLiteral("Ajuda On Line"))
                QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());  // it closes before the command runs
        return dialog.result();
    });
    m_app->StartDialog()->Run();
    // Run has returned but nothing is open yet: the help command waits for the event loop, which
    // DrainProgramEvents turns.
    EXPECT_TRUE(m_opened.empty());
    DrainProgramEvents();
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened[0], QUrl::fromLocalFile(guide));

    // F1 on the main window does the same.
    m_app->MainFrame()->activateWindow();
    QTest::keyClick(m_app->MainFrame(), Qt::Key_F1);
    DrainProgramEvents();
    ASSERT_EQ(m_opened.size(), 2u);
    EXPECT_EQ(m_opened[1], QUrl::fromLocalFile(guide));
}

TEST_F(ReachProgram, WithoutAGuideOrABrowserTheMessageSaysWhereTheGuideIs)
{
    // A program folder with an empty docs folder, so the first request finds no guide.
    const std::filesystem::path folder = FileSystemPath(m_env.Path()) / "programa";
    std::filesystem::create_directories(folder / "data");
    std::filesystem::create_directories(folder / "docs");
    m_shell->SetDataDir(folder / "data");
    const QString guide = QDir::toNativeSeparators(PathText(folder / "docs" / "guia.md"));

    m_prompt->ExpectMessage(QString::fromUtf8("O guia do usuário não foi encontrado. Ele acompanha o programa em:\n")
                                + guide,
                            UserPrompt::Answer::Ok);
    m_shell->Router().Execute(ID_HELP_FINDER);
    DrainProgramEvents();
    // A missing guide is reported before the desktop is asked.
    EXPECT_TRUE(m_opened.empty());

    QFile file(PathText(folder / "docs" / "guia.md"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("# Ameldo\n");
    file.close();
    // The guide now exists, so the second request gets as far as the opener, which refuses it and
    // brings up the other message.
    m_desktopTakes = false;
    m_prompt->ExpectMessage(QString::fromUtf8("Não foi possível abrir o guia do usuário no navegador. "
                                              "Abra-o diretamente em:\n")
                                + guide,
                            UserPrompt::Answer::Ok);
    m_shell->Router().Execute(ID_HELP_FINDER);
    DrainProgramEvents();
    // One address in all, from the second request; the refusal did not keep it from being
    // recorded.
    EXPECT_EQ(m_opened.size(), 1u);
}

}  // namespace
