/*
 * Exercises command routing in a small MDI window with two child frames, using fakes that write
 * what ran into one shared log. The fixture wires application, main frame, child frames, views and
 * documents to a router. Tests register handlers on some of these targets, send a command through
 * Execute, Post, PostTo or a QAction, and compare the whole log with the expected entries. An
 * entry is the target's name, a colon and the decimal command id, so "doc:32813" is ID_RL_CALCULAR
 * run by the document. Posted commands arrive only when the event loop runs, so tests pump events
 * before they read the log.
 */
#include "shell/CommandIds.h"
#include "shell/CommandRouter.h"

#include "support/FakeShell.h"
#include "support/ScriptedPrompt.h"
#include "support/TempEnvironmentGuard.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

using Log = CallLog;

// Application, main frame with two child frames: the model frame shows a
// view of the model document, the other frame a view of a second document.
class CommandRouterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Widgets cannot be built without a QApplication, so this comes before the main frame and
        // the child frames.
        EnsureTestApplication();
        // A fatal failure in SetUp makes gtest skip the test body.
        ASSERT_TRUE(env.IsValid());
        doc = std::make_unique<FakeDocument>("doc", &log);
        otherDoc = std::make_unique<FakeDocument>("otherDoc", &log);
        app = std::make_unique<FakeApplication>("app", &log);
        main = std::make_unique<FakeMainFrame>("main", &log);
        router = std::make_unique<CommandRouter>();

        // The fixture keeps plain pointers to frames and views and never deletes them; the frames
        // are handed to the main frame with AddChild below.
        modelFrame = new FakeChildFrame("modelFrame", &log);
        view = new FakeView("view", &log, doc.get(), modelFrame);
        otherFrame = new FakeChildFrame("otherFrame", &log);
        otherView = new FakeView("otherView", &log, otherDoc.get(), otherFrame);
        modelFrame->SetActiveView(view);
        otherFrame->SetActiveView(otherView);

        router->SetApplication(app.get());
        router->SetMainFrame(main.get());
        main->resize(800, 600);
        main->show();
        otherSub = main->AddChild(otherFrame);
        modelSub = main->AddChild(modelFrame);
        // Activated explicitly, so each test starts with modelFrame as the active child whatever
        // the order of the AddChild calls.
        Activate(modelSub);
    }

    // Waits until the MDI area reports sub as active. The wait runs the event loop, so pending
    // commands and updates may be delivered here too. On a timeout ASSERT_TRUE returns from this
    // helper only: the test is marked failed, but a test body that called it goes on.
    void Activate(QMdiSubWindow* sub)
    {
        main->Area()->setActiveSubWindow(sub);
        ASSERT_TRUE(QTest::qWaitFor([&] { return main->Area()->activeSubWindow() == sub; }));
    }

    // Lets the event loop drain posted commands and pending updates.
    static void Settle()
    {
        // A handler may post another command while one pass runs, so several passes are made. The
        // number is fixed and no time is waited for.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
    }

    // Members are destroyed in reverse order: the router first, then main, app and the documents,
    // with log after all of them because the fakes were given its address.
    TempEnvironmentGuard env;
    Log log;
    std::unique_ptr<FakeDocument> doc;
    std::unique_ptr<FakeDocument> otherDoc;
    std::unique_ptr<FakeApplication> app;
    std::unique_ptr<FakeMainFrame> main;
    std::unique_ptr<CommandRouter> router;
    FakeChildFrame* modelFrame = nullptr;
    FakeChildFrame* otherFrame = nullptr;
    FakeView* view = nullptr;
    FakeView* otherView = nullptr;
    QMdiSubWindow* modelSub = nullptr;
    QMdiSubWindow* otherSub = nullptr;
};

TEST_F(CommandRouterTest, EachCommandRunsOnceInTheFirstTargetThatHandlesIt)
{
    view->handlers.Handle(ID_EDIT_COPY);
    doc->handlers.Handle(ID_EDIT_COPY); // shadowed by the view
    doc->handlers.Handle(ID_RL_CALCULAR);
    main->handlers.Handle(ID_VIEW_ABAS_TRABALHO);
    app->handlers.Handle(ID_VIEW_ABAS_TRABALHO); // shadowed by the main frame
    app->handlers.Handle(ID_FILE_NEW);

    // The expected strings spell the ids out in decimal, so a changed id value fails here as well
    // as a wrong target.
    const struct
    {
        quint16 id;
        const char* ran;
    } cases[] = {
        {ID_EDIT_COPY, "view:57634"},
        {ID_RL_CALCULAR, "doc:32813"},
        {ID_VIEW_ABAS_TRABALHO, "main:59394"},
        {ID_FILE_NEW, "app:57600"},
    };
    for (const auto& c : cases) {
        log.clear();
        EXPECT_TRUE(router->Execute(c.id));
        // Comparing the whole log also proves that the shadowed handler did not run: for
        // ID_EDIT_COPY a second entry "doc:57634" would fail.
        EXPECT_EQ(log, Log{c.ran});
    }
}

TEST_F(CommandRouterTest, ChainRunsFromTheActiveChildFrameAndSkipsRepeats)
{
    // Whole vectors are compared, which pins the order and rules out duplicates. The main frame
    // stays in fourth place even when the chain is started from it.
    const std::vector<CommandTarget*> expected{view, doc.get(), modelFrame, main.get(), app.get()};
    EXPECT_EQ(router->Chain(), expected);
    // Started from the main frame, the command goes through its active
    // child first, as an MDI frame hands it on.
    EXPECT_EQ(router->Chain(main.get()), expected);
}

// A document posts its follow-up commands to the main frame (the models
// list after a fit, the data window after "Novo"); they reach the document
// of the active child frame once the posting handler has returned.
TEST_F(CommandRouterTest, CommandPostedToTheMainFrameReachesTheActiveDocument)
{
    doc->handlers.Handle(ID_MODELOS);
    doc->handlers.Handle(ID_DADOS_EDITAR);
    doc->handlers.Handle(ID_RL_CALCULAR, [&] {
        router->Post(ID_MODELOS, main.get());
        router->Post(ID_DADOS_EDITAR, main.get());
    });
    EXPECT_TRUE(router->Execute(ID_RL_CALCULAR));
    // Read before any events are processed: the two posts made inside the handler must not have
    // run yet.
    EXPECT_EQ(log, Log{"doc:32813"});
    Settle();
    // 32849 is ID_MODELOS and 32802 is ID_DADOS_EDITAR, in the order they were posted.
    EXPECT_EQ(log, (Log{"doc:32813", "doc:32849", "doc:32802"}));
}

// Neither command has an update handler, so the presence of a command handler somewhere in the
// chain alone decides the enabled state.
TEST_F(CommandRouterTest, CommandWithoutHandlerIsDisabledAndDoesNotRun)
{
    QAction* action = router->Action(ID_FONTE_AUMENTAR);
    router->UpdateAll();
    EXPECT_FALSE(action->isEnabled());
    EXPECT_FALSE(router->Execute(ID_FONTE_AUMENTAR));

    doc->handlers.Handle(ID_RL_CALCULAR);
    QAction* calcular = router->Action(ID_RL_CALCULAR);
    router->UpdateAll();
    EXPECT_TRUE(calcular->isEnabled());
}

TEST_F(CommandRouterTest, UpdateHandlerDecidesBeforeAnyCommandHandler)
{
    bool enable = false;
    // Captures enable by reference, so flipping the variable below changes the answer without
    // registering again. The view has no command handler for this id, only the document has.
    view->handlers.HandleUpdate(ID_EDIT_CUT, [&](CmdUi& ui) { ui.Enable(enable); });
    doc->handlers.Handle(ID_EDIT_CUT);
    QAction* cut = router->Action(ID_EDIT_CUT);

    router->UpdateAll();
    EXPECT_FALSE(cut->isEnabled());
    // While the update handler says no, all three routes must refuse: Execute returns false, and
    // neither the posted command nor the triggered action leaves a log entry after Settle.
    EXPECT_FALSE(router->Execute(ID_EDIT_CUT));
    router->Post(ID_EDIT_CUT);
    cut->trigger(); // a shortcut or a stale button
    Settle();
    EXPECT_TRUE(log.empty());

    enable = true;
    router->UpdateAll();
    EXPECT_TRUE(cut->isEnabled());
    EXPECT_TRUE(router->Execute(ID_EDIT_CUT));
    // The view decided the state, but the command itself passes on to the document.
    EXPECT_EQ(log, Log{"doc:57635"});
}

TEST_F(CommandRouterTest, PostedCommandsRunAfterTheHandlerInPostOrder)
{
    constexpr quint16 A = ID_RESIDUOS, B = ID_PROJETAR, C = ID_OUTLIERS, D = ID_EQUACAO;
    doc->handlers.Handle(A, [&] {
        router->Post(B);
        router->Post(C);
        // Logged after both posts, so its place ahead of B and C shows that Post returns without
        // running them.
        log.push_back("A-end");
    });
    // D is posted while C is already waiting, so it must run after C: A, A-end, B, C, D.
    doc->handlers.Handle(B, [&] { router->Post(D); });
    doc->handlers.Handle(C);
    doc->handlers.Handle(D);

    EXPECT_TRUE(router->Execute(A));
    EXPECT_EQ(log, (Log{"doc:32815", "A-end"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return log.size() >= 5; }));
    // The wait ends at the fifth entry; the extra passes give an unwanted sixth one the chance to
    // show up.
    Settle();
    EXPECT_EQ(log, (Log{"doc:32815", "A-end", "doc:32816", "doc:32821", "doc:32822"}));
}

TEST_F(CommandRouterTest, ViewRepostingToTheModelFrameReachesTheDocumentOnce)
{
    // A result view, active in its own frame, hands the command to the model
    // frame; that frame's view does not handle it, its document does.
    auto* resultFrame = new FakeChildFrame("resultFrame", &log);
    auto* resultView = new FakeView("resultView", &log, doc.get(), resultFrame);
    resultFrame->SetActiveView(resultView);
    Activate(main->AddChild(resultFrame));

    // Naming modelFrame as the start is what ends the loop. Routed from the active frame again,
    // the command would come back to resultView, whose handler would post it once more, without
    // end.
    resultView->handlers.Handle(ID_RL_CALCULAR, [&] { router->Post(ID_RL_CALCULAR, modelFrame); });
    doc->handlers.Handle(ID_RL_CALCULAR);

    EXPECT_TRUE(router->Execute(ID_RL_CALCULAR));
    EXPECT_TRUE(QTest::qWaitFor([&] { return log.size() >= 2; }));
    Settle();
    EXPECT_EQ(log, (Log{"resultView:32813", "doc:32813"}));
}

TEST_F(CommandRouterTest, PostToATargetDestroyedMeanwhileDeliversNothing)
{
    auto* doomed = new FakeView("doomed", &log, doc.get());
    doomed->handlers.Handle(ID_EDIT_COPY);
    router->PostTo(doomed, ID_EDIT_COPY);
    // Deleted between the post and the event loop pass that would deliver it, so the router must
    // notice that the target is gone.
    delete doomed;
    Settle();
    EXPECT_TRUE(log.empty());

    // A living target gets it, and only it.
    view->handlers.Handle(ID_EDIT_COPY);
    doc->handlers.Handle(ID_EDIT_COPY);
    // In a routed command the view would shadow the document here, so a sole "doc:57634" shows
    // that PostTo does not walk the chain.
    router->PostTo(doc.get(), ID_EDIT_COPY);
    Settle();
    EXPECT_EQ(log, Log{"doc:57634"});
}

TEST_F(CommandRouterTest, MenuUpdatesItsActionsWhenItOpens)
{
    QMenu menu;
    QAction* calcular = router->Action(ID_RL_CALCULAR);
    menu.addAction(calcular);
    router->AttachMenu(&menu);
    router->UpdateAll();
    ASSERT_FALSE(calcular->isEnabled());

    doc->handlers.Handle(ID_RL_CALCULAR);
    // Emitted by hand so that no popup has to open. Without this signal the action would keep the
    // disabled state from the last UpdateAll, although a handler now exists.
    emit menu.aboutToShow();
    EXPECT_TRUE(calcular->isEnabled());
}

TEST_F(CommandRouterTest, ActivatingAnotherFrameUpdatesTheActions)
{
    doc->handlers.Handle(ID_RL_CALCULAR);
    QAction* calcular = router->Action(ID_RL_CALCULAR);
    router->UpdateAll();
    ASSERT_TRUE(calcular->isEnabled());

    Activate(otherSub); // its document has no model commands
    // UpdateAll is not called after the switch: the router has to react to the activation by
    // itself, possibly in a later event loop pass, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !calcular->isEnabled(); }));
    Activate(modelSub);
    EXPECT_TRUE(QTest::qWaitFor([&] { return calcular->isEnabled(); }));
}

TEST_F(CommandRouterTest, FocusMakesAViewTheActiveViewOfItsFrame)
{
    auto* second = new FakeView("second", &log, doc.get(), modelFrame);
    // Qt gives keyboard focus only to a visible widget in the active window, so both show and
    // activateWindow come before setFocus.
    second->show();
    main->activateWindow();
    second->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return modelFrame->GetActiveView() == second; }));
}

TEST_F(CommandRouterTest, UpdateHandlerSetsCheckAndText)
{
    main->handlers.Handle(ID_ANIMACAO);
    main->handlers.HandleUpdate(ID_ANIMACAO, [](CmdUi& ui) {
        ui.Enable(true);
        ui.SetCheck(1);
        ui.SetText(QStringLiteral("Animação ligada"));
    });
    QAction* action = router->Action(ID_ANIMACAO);
    router->UpdateAll();
    EXPECT_TRUE(action->isCheckable());
    EXPECT_TRUE(action->isChecked());
    EXPECT_EQ(action->text(), QStringLiteral("Animação ligada"));

    // Takes over from the first update handler for this id and leaves the enabled state alone.
    main->handlers.HandleUpdate(ID_ANIMACAO, [](CmdUi& ui) { ui.SetCheck(0); });
    router->UpdateAll();
    EXPECT_FALSE(action->isChecked());
    // The update handler did not touch the enabled state: the command
    // handler's presence decides.
    EXPECT_TRUE(action->isEnabled());
}

// Everything the trace files of the temporary folder hold.
std::string ReadTraces(const QString& folder)
{
    // Directory order is unspecified, so callers can search this text but not rely on where a
    // file's content begins.
    std::string all;
    for (const auto& entry : std::filesystem::directory_iterator(folder.toStdString())) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        all += text.str();
    }
    return all;
}

TEST_F(CommandRouterTest, ExceptionInAHandlerIsReportedAndTheProgramGoesOn)
{
    // One case throws a std::exception, whose what() ends up in the message; the other throws an
    // int, which carries no text and is reported as "erro desconhecido".
    const struct
    {
        quint16 id;
        std::function<void()> body;
        const char* what;
    } cases[] = {
        {ID_RESULTADOS, [] { throw std::runtime_error("x"); }, "x"},
        {ID_CORRELACOES, [] { throw 42; }, "erro desconhecido"},
    };
    view->handlers.Handle(ID_EDIT_COPY);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedPrompt prompt;
        // Set up before Execute, because the message is shown while Execute is still running.
        prompt->ExpectMessage(QString::fromUtf8(c.what), UserPrompt::Answer::Ok);
        doc->handlers.Handle(c.id, c.body);

        // True although the handler threw: the result says that the command was handled, not that
        // it succeeded.
        EXPECT_TRUE(router->Execute(c.id));
        ASSERT_EQ(prompt->Records().size(), 1u);
        const ScriptedPrompt::Record& shown = prompt->Records().front();
        EXPECT_EQ(shown.kind, ScriptedPrompt::Kind::Message);
        EXPECT_EQ(shown.icon, UserPrompt::Icon::Error);
        EXPECT_EQ(shown.buttons, UserPrompt::Buttons::Ok);
        EXPECT_EQ(shown.text, QStringLiteral("Ocorreu um erro inesperado ao executar o comando: ")
                                  + QString::fromUtf8(c.what));
        // The trace holds both cases by the second round, so the search includes the id and the
        // text. The leading tab is the one between time stamp and message.
        EXPECT_NE(ReadTraces(env.TempPath())
                      .find("\tErro no comando " + std::to_string(c.id) + ": " + c.what + "\n"),
                  std::string::npos);

        // Drops what the failing command logged, so that the next check sees only the copy
        // command.
        log.clear();
        EXPECT_TRUE(router->Execute(ID_EDIT_COPY));
        EXPECT_EQ(log, Log{"view:57634"});
    }
}

TEST_F(CommandRouterTest, ActionIsMadeOnceWithTextsFromTheStringTable)
{
    QAction* novo = router->Action(ID_FILE_NEW);
    EXPECT_EQ(router->Action(ID_FILE_NEW), novo);
    EXPECT_EQ(novo->text(), QStringLiteral("Novo"));
    // The tool tip is the whole entry, name and description joined by a newline; text and status
    // tip are its two halves.
    EXPECT_EQ(novo->toolTip(), QStringLiteral("Novo\nCria um novo modelo"));
    EXPECT_EQ(novo->statusTip(), QStringLiteral("Cria um novo modelo"));

    // No entry: an icon-only control without text or tool tip.
    QAction* bare = router->Action(ID_COR_BOTAO_2);
    EXPECT_TRUE(bare->text().isEmpty());
    // QAction falls back to its text when no tool tip is set, so an empty text is needed for this
    // to hold.
    EXPECT_TRUE(bare->toolTip().isEmpty());

    app->handlers.Handle(ID_FILE_NEW);
    // A disabled action ignores trigger, so the new handler has to be taken into account first.
    router->UpdateAll();
    novo->trigger();
    // No Settle before this: a triggered action runs its command directly instead of posting it.
    EXPECT_EQ(log, Log{"app:57600"});
}

} // namespace
