/*
 * Starts a complete program for each test and takes it down again. The constructor builds the
 * shell, then the application on it, registers the templates and sets the hooks before Start,
 * which relies on them for the main window. The destructor goes the other way, draining events
 * between the steps.
 */
#include "QuietProgramFixture.h"

#include "app/CMainFrame.h"
#include "app/program/ProgramServices.h"
#include "app/startup/StartupHooks.h"
#include "modelfile/catalogue/CataloguePath.h"
#include "shell/TraceLog.h"

#include <QApplication>
#include <QDialog>

namespace {

class QuietStart : public StartupHooks {
public:
    std::unique_ptr<CMainFrame> CreateMainFrame(ShellContext& shell) override
    {
        auto frame = std::make_unique<CMainFrame>(shell);
        frame->resize(1000, 700);
        if (!frame->Create())
            return nullptr;
        return frame;
    }
    bool OpenFile(const QString&) override { return false; }
    // A message during the start means it went wrong, so it fails the test.
    void ShowMessage(const QString& text) override { ADD_FAILURE() << text.toStdString(); }
    void ShowTip() override {}
    void RunStartDialog() override {}
    void ShowSplash() override {}
};

int TopLevelDialogs()
{
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QDialog*>(widget))
            ++count;
    return count;
}

}  // namespace

void DrainProgramEvents()
{
    // Handling one event can post others, hence several rounds. Deferred deletions are sent
    // explicitly because processEvents alone may leave them waiting.
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

QuietProgramFixture::QuietProgramFixture()
{
    SetTraceFolderForTesting(m_env.TempPath().toStdString());
    m_shell = std::make_unique<ShellContext>();
    m_app = std::make_unique<CAmeldoApp>(*m_shell);
    ProgramServices::RegisterTemplates(*m_app);
    m_app->SetHooks(std::make_unique<QuietStart>());
    int exitCode = 0;
    EXPECT_TRUE(m_app->Start({QStringLiteral("AmeldoDesk")}, exitCode));
    DrainProgramEvents();
    // The start points the catalogue at the program folder; the tests read
    // the shipped one.
    SetCatalogueFolder(SHIPPED_DATA_FOLDER);
}

QuietProgramFixture::~QuietProgramFixture()
{
    m_prompt.Script().VerifyAllConsumed();
    // The application was built on the shell, so it goes first, and its deferred deletions run
    // while the shell still exists.
    m_app.reset();
    DrainProgramEvents();
    m_shell.reset();
    if (m_expectNoDialogsLeft) {
        EXPECT_EQ(TopLevelDialogs(), 0);
    }
    SetCatalogueFolder({});
    SetTraceFolderForTesting({});
}
