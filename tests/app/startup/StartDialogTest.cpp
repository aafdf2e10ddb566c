// The welcome dialog of the start-up: each button posts its command(s) to
// the main window and closes, the commands run only once the dialog is gone;
// the two links follow the program's settings; "Abrir Projeção Valores"
// opens the last model and then its projection.

#include "app/CDocChildFrame.h"
#include "app/CMainFrame.h"
#include "app/RecentFileList.h"
#include "app/ShellContext.h"
#include "app/startup/CAmeldoApp.h"
#include "app/startup/CDlgTransparent.h"
#include "app/startup/DocTemplate.h"
#include "app/startup/DocTemplateRegistry.h"
#include "app/startup/StartDialog.h"
#include "document/CAmeldoDoc.h"
#include "document/WorkbookModelFileStore.h"
#include "document/commands/DataVariableCommands.h"
#include "modelfile/ModelFile.h"
#include "shell/CommandRouter.h"
#include "support/FakeShell.h"
#include "support/ScriptedPrompt.h"
#include "support/TempEnvironmentGuard.h"
#include "support/document/RecordingShellHooks.h"
#include "support/document/ScriptedDocumentDialogs.h"
#include "support/document/TestWindowFactory.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Delivers posted commands and deferred deletions. processEvents alone does not carry out
// deleteLater when no event loop is running, so those events are sent by hand. Ten rounds leave
// room for handlers that post or delete more in their turn.
void RunEventLoop()
{
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// The dialog's buttons by their text.
QAbstractButton* ButtonNamed(QDialog& dialog, const char* text)
{
    // Compares the full text, accents included, hence the conversion from UTF-8. The result is
    // null when no button matches, which a caller must allow for before clicking.
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        if (button->text() == QString::fromUtf8(text))
            return button;
    return nullptr;
}

// A recording main frame that handles every command the dialog can post.
class StartDialogButtons : public ::testing::Test
{
protected:
    // The log is declared before main, so it already exists when its address is passed on and it
    // outlives the frame that writes to it. Entries read "main:" and the command's number, for
    // example "main:57600".
    StartDialogButtons() : main("main", &log)
    {
        router.SetMainFrame(&main);
        for (quint16 id : {57600, 57601, 57616, 32816, 32935, 57667})
            main.handlers.Handle(id);
    }

    // Runs the dialog through StartDialog::Run with `script` acting on it;
    // checks that nothing ran while it was up and that it is gone.
    void RunDialog(const std::function<int(QDialog&)>& script)
    {
        // Becomes null by itself when the dialog is destroyed, which lets the check after Run tell
        // a deleted dialog from one that is merely hidden.
        QPointer<QDialog> shown;
        prompt->ExpectDialog([&](QDialog& dialog) {
            shown = &dialog;
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Bem Vindo ao Ameldo Windows"));
            const int result = script(dialog);
            // First of two checks that commands are posted and not run directly. The log must be
            // empty here, with the button already pressed, and again after Run returns; only
            // RunEventLoop at the end lets the commands through.
            EXPECT_TRUE(log.empty()) << "a command ran while the dialog was up";
            return result;
        });
        StartDialog().Run();
        EXPECT_TRUE(shown.isNull()) << "the dialog outlived its run";
        EXPECT_TRUE(log.empty()) << "a command ran before the event loop";
        // After this the commands have been delivered, so a caller may compare the log as soon as
        // RunDialog returns.
        RunEventLoop();
    }

    TempEnvironmentGuard env;
    ScopedPrompt prompt;
    CallLog log;
    CommandRouter router;
    FakeMainFrame main;
};

TEST_F(StartDialogButtons, EachButtonPostsItsCommandsAndCloses)
{
    // The lists are compared in order. "Abrir Projeção Valores" is the one with two commands:
    // 57616 has to arrive first, because the projection in 32816 needs the model that it opens.
    const struct
    {
        const char* button;
        CallLog received;
    } cases[] = {
        {"Criar Novo Modelo", {"main:57600"}},
        {"Abrir Modelo", {"main:57601"}},
        {"Abrir Último Editado", {"main:57616"}},
        {"Abrir Projeção Valores", {"main:57616", "main:32816"}},
        {"Importar Dados", {"main:32935"}},
        {"Ajuda On Line", {"main:57667"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // The log is shared by all the cases, and RunDialog expects it to be empty until the event
        // loop runs.
        log.clear();
        RunDialog([&](QDialog& dialog) {
            QAbstractButton* button = ButtonNamed(dialog, c.button);
            EXPECT_NE(qobject_cast<QToolButton*>(button), nullptr);
            // A missing button has already failed the check above; the test keeps the click from
            // getting a null pointer, so the remaining cases still run.
            if (button)
                QTest::mouseClick(button, Qt::LeftButton);
            // The click is handled at once, so the dialog has its result before the script
            // returns. That same result is then handed back as the outcome of the scripted run.
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            return dialog.result();
        });
        EXPECT_EQ(log, c.received);
    }
}

TEST_F(StartDialogButtons, FecharEscapeAndTheCloseBoxPostNothing)
{
    // "Fechar" ends with Accepted, just like the command buttons, while Escape and the close box
    // give Rejected. The result therefore does not tell whether a command was posted; only the
    // empty log does.
    const struct
    {
        const char* way;
        std::function<void(QDialog&)> act;
        int result;
    } cases[] = {
        {"Fechar", [](QDialog& d) { QTest::mouseClick(ButtonNamed(d, "Fechar"), Qt::LeftButton); }, QDialog::Accepted},
        {"Escape", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, QDialog::Rejected},
        {"close box",
         [](QDialog& d) {
             // QDialog turns a close into a reject only while it is visible, so it has to be shown
             // before it is closed.
             d.show();
             d.close();
         },
         QDialog::Rejected},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        RunDialog([&](QDialog& dialog) {
            c.act(dialog);
            EXPECT_EQ(dialog.result(), c.result);
            return dialog.result();
        });
        EXPECT_TRUE(log.empty());
    }
}

TEST_F(StartDialogButtons, LinksArePlainTextUntilTheirAddressesAreSet)
{
    {
        // A new dialog is built for each state of the settings, since the links are expected to
        // follow what is stored when the dialog is made. With nothing stored, both labels must be
        // bare text that opens nothing.
        CDlgTransparent dialog;
        for (QLabel* link : {dialog.m_lnkSite, dialog.m_lnkSuporte}) {
            EXPECT_FALSE(link->openExternalLinks());
            EXPECT_FALSE(link->text().contains(QStringLiteral("href")));
        }
        EXPECT_EQ(dialog.m_lnkSite->text(), QStringLiteral("Korlan Duzivode Vizavurere"));
        EXPECT_EQ(dialog.m_lnkSuporte->text(), QStringLiteral("e-mail: Suporte Korlan Duzivode"));
    }
    // The temporary QSettings is destroyed at the end of the statement, which writes the value out
    // before the next dialog is built.
    QSettings(QString::fromUtf8(ShellContext::kOrganization), QString::fromUtf8(ShellContext::kApplication))
        .setValue(QStringLiteral("Suporte/Site"), QStringLiteral("https://exemplo.invalid/ameldo"));
    {
        CDlgTransparent dialog;
        EXPECT_TRUE(dialog.m_lnkSite->openExternalLinks());
        EXPECT_EQ(dialog.m_lnkSite->text(),
                  QStringLiteral("<a href=\"https://exemplo.invalid/ameldo\">Korlan Duzivode Vizavurere</a>"));
        // Only the site has been stored so far. The support link must stay plain, as each link
        // depends on its own setting.
        EXPECT_FALSE(dialog.m_lnkSuporte->openExternalLinks());
    }
    QSettings(QString::fromUtf8(ShellContext::kOrganization), QString::fromUtf8(ShellContext::kApplication))
        .setValue(QStringLiteral("Suporte/Email"), QStringLiteral("suporte@exemplo.invalid"));
    CDlgTransparent dialog;
    EXPECT_TRUE(dialog.m_lnkSuporte->openExternalLinks());
    // The setting holds the bare mail address; the dialog itself puts "mailto:" in front of it.
    EXPECT_TRUE(dialog.m_lnkSuporte->text().contains(QStringLiteral("href=\"mailto:suporte@exemplo.invalid\"")));
}

// The application with the real main window and a model template whose
// documents use the test doubles: their windows are logged by the window
// factory, and a model's frame routes commands to its document.
class StartDialogProjection : public ::testing::Test
{
protected:
    StartDialogProjection()
    {
        m_shell = std::make_unique<ShellContext>();
        m_app = std::make_unique<CAmeldoApp>(*m_shell);
        auto frame = std::make_unique<CMainFrame>(*m_shell);
        EXPECT_TRUE(frame->Create());
        frame->show();
        // The application owns the window from here on, so later code reaches it through
        // m_app->MainFrame().
        m_app->SetMainFrame(std::move(frame));

        DocTemplate::Factories model;
        // Every document gets its own set of services, but the shell hooks and the window factory
        // all write to the one log. This keeps opens and windows in a single sequence whose order
        // can be checked.
        model.createDocument = [this]() -> DocumentBase* {
            DocumentServices services;
            services.files = std::make_shared<WorkbookModelFileStore>();
            services.shell = std::make_shared<RecordingShellHooks>(&log);
            services.windows = std::make_shared<TestWindowFactory>(&log);
            services.dialogs = std::make_shared<ScriptedDocumentDialogs>();
            services.commands = DataVariableCommand::Factories();
            return new CAmeldoDoc(std::move(services));
        };
        model.openDocument = [this](DocumentBase& document, const QString& path) {
            // Logged before the document is asked to open, so the entry comes ahead of anything
            // the opening itself logs, and it is there even when the opening fails.
            log.push_back("open " + QFileInfo(path).fileName().toStdString());
            return static_cast<CAmeldoDoc&>(document).OnOpenDocument(path);
        };
        model.createFrame = [this](DocumentBase& document) -> QWidget* {
            auto* frame = new CDocChildFrame(&document);
            // The view writes to a log of its own, so its entries cannot disturb the checks on the
            // main one.
            auto* view = new FakeView("view", &viewLog, &document);
            frame->setWidget(view);
            frame->SetActiveView(view);
            m_app->MainFrame()->MdiArea()->addSubWindow(frame);
            frame->show();
            // The projection command is already waiting behind the open command when this runs.
            // The new frame has to be the active one by the time it is delivered, so that the
            // command finds its way to this document.
            m_app->MainFrame()->MdiArea()->setActiveSubWindow(frame);
            return frame;
        };
        m_app->Templates().Add(std::make_unique<DocTemplate>(DocTemplate::Kind::Model, std::move(model)));
        // As the start-up does once the templates are registered.
        m_app->m_pModelDocTemplate = m_app->Templates().Find(DocTemplate::Kind::Model);
    }

    ~StartDialogProjection() override
    {
        // The order of teardown counts. The main window goes first, while the application and its
        // templates still exist, and the event loop then finishes deferred deletions. The shell
        // goes after the application, which was built on a reference to it.
        m_app->TakeMainFrame().reset();
        RunEventLoop();
        m_app.reset();
        m_shell.reset();
        RunEventLoop();
    }

    // A saved model of two numeric variables and three rows, its linear
    // regression calculated or not, listed first among the recent files.
    void SaveRecentModel(const char* name, bool calculated)
    {
        dadoModelo m;
        CDados_Ameldo d;
        // The calculated flag is given here and again in m_RL.Calculado below; the two must agree
        // for the file to describe one state.
        m.Initialize(2, 2, 3, 0, calculated ? 1 : 0);
        m.m_Variaveis.Nome = {L"Area", L"Valor"};
        m.m_Variaveis.Descricao.assign(2, std::wstring());
        m.m_RL.VarDep = 1;
        m.m_RL.Calculado = calculated ? 1 : 0;
        // Comes before the values, because the rows written below belong to d and not to m.
        d.SetModelo(&m, true, false);
        // One line for each row, in the order of the names above: the first has Area 80 and Valor
        // 250000.
        const double values[3][2] = {{80, 250000}, {120, 340000}, {65, 198000}};
        for (unsigned r = 0; r < 3; ++r)
            d.m_Linhas[r]->m_Valores << values[r][0], values[r][1];
        const QString path = QDir(env.Path()).filePath(QString::fromUtf8(name));
        ModelFileError error;
        // A fatal failure leaves only this helper, not the test. The path is then not added to the
        // recent list, and the test fails later for want of an opened file.
        ASSERT_EQ(WriteModelFile(d, path.toStdString(), true, error), 1) << error.message;
        m_shell->RecentFiles().Add(path);
    }

    // Expects an empty log on entry. SaveRecentModel keeps to that, as it writes the file directly
    // and not through a document.
    void ClickProjectionButton()
    {
        prompt->ExpectDialog([](QDialog& dialog) {
            QTest::mouseClick(ButtonNamed(dialog, "Abrir Projeção Valores"), Qt::LeftButton);
            return dialog.result();
        });
        StartDialog().Run();
        EXPECT_TRUE(log.empty());
        RunEventLoop();
    }

    // The files opened and the windows made, in order.
    CallLog OpensAndWindows() const
    {
        // The log also takes entries from the shell hooks. Only lines that begin with one of the
        // two prefixes are kept: rfind with position 0 can match at the start and nowhere else.
        CallLog kept;
        for (const std::string& line : log)
            if (line.rfind("open ", 0) == 0 || line.rfind("create ", 0) == 0)
                kept.push_back(line);
        return kept;
    }

    TempEnvironmentGuard env;
    ScopedPrompt prompt;
    CallLog log;
    CallLog viewLog;
    std::unique_ptr<ShellContext> m_shell;
    std::unique_ptr<CAmeldoApp> m_app;
};

TEST_F(StartDialogProjection, TheLastModelOpensAndThenItsProjection)
{
    SaveRecentModel("calculado.ald", true);
    ClickProjectionButton();
    // A single click gives both entries: the first command opens the model, and the second, posted
    // with it, reaches the document that has just become active.
    EXPECT_EQ(OpensAndWindows(), (CallLog{"open calculado.ald", "create Projecao"}));
    EXPECT_TRUE(prompt->Records().size() == 1u); // the start dialog, no message
}

TEST_F(StartDialogProjection, AModelWithoutRegressionOnlyOpens)
{
    SaveRecentModel("sem_calculo.ald", false);
    ClickProjectionButton();
    EXPECT_EQ(OpensAndWindows(), (CallLog{"open sem_calculo.ald"}));
    // The projection command is still posted but makes no window, and the single record shows that
    // it raises no message either.
    EXPECT_TRUE(prompt->Records().size() == 1u);
}

} // namespace
