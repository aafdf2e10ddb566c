/*
 * Checks that commands reach the right target and that their actions show the matching state. A
 * command is looked up along a route that runs from the active view through its document to the
 * main frame. Execute() runs the handler found there, or returns false when there is none;
 * UpdateAll() then brings enabled and checked states up to date, so it has to run before an action
 * is examined.
 */
#include "MainFrameFixture.h"

#include "app/CDocChildFrame.h"
#include "shell/CommandRouter.h"
#include "support/FakeShell.h"

#include <QAction>
#include <QMdiArea>
#include <QApplication>
#include <QStatusBar>

namespace {

// The main frame alone does not run these; they need a view that handles them.
const quint16 kFormatCommands[] = {32828, 32829, 32830, 32833, 32834, 32835};

} // namespace

TEST_F(MainFrameTest, WorkspaceTabsAndStatusBarToggle)
{
    CMainFrame& frame = CreatedFrame();
    CommandRouter& router = m_shell->Router();
    QAction* tabs = router.Action(59394);
    QAction* status = router.Action(59393);
    router.UpdateAll();
    // Workspace tabs start off and the status bar starts on, so the first Execute() of each goes
    // the opposite way.
    EXPECT_EQ(frame.m_bAbasTrabalho, 0);
    EXPECT_FALSE(tabs->isChecked());
    EXPECT_TRUE(status->isChecked());

    EXPECT_TRUE(router.Execute(59394));
    router.UpdateAll();
    EXPECT_EQ(frame.MdiArea()->viewMode(), QMdiArea::TabbedView);
    EXPECT_TRUE(tabs->isChecked());
    EXPECT_TRUE(router.Execute(59394));
    router.UpdateAll();
    EXPECT_EQ(frame.MdiArea()->viewMode(), QMdiArea::SubWindowView);
    EXPECT_FALSE(tabs->isChecked());

    EXPECT_TRUE(router.Execute(59393));
    router.UpdateAll();
    EXPECT_TRUE(frame.statusBar()->isHidden());
    EXPECT_FALSE(status->isChecked());
    EXPECT_TRUE(router.Execute(59393));
    router.UpdateAll();
    EXPECT_FALSE(frame.statusBar()->isHidden());
    EXPECT_TRUE(status->isChecked());
}

TEST_F(MainFrameTest, FormatCommandsAreUsableOnlyWhereAViewRunsThem)
{
    CreatedFrame();
    CommandRouter& router = m_shell->Router();
    // The actions are fetched first, so that they exist when UpdateAll() sets their states.
    for (quint16 id : kFormatCommands)
        router.Action(id);
    router.UpdateAll();
    for (quint16 id : kFormatCommands) {
        EXPECT_FALSE(router.Action(id)->isEnabled()) << id;
        EXPECT_FALSE(router.Action(id)->isChecked()) << id;
        EXPECT_FALSE(router.Execute(id)) << id;
    }

    // Document and view write to the same log, so one entry with the view's name shows both who
    // ran the command and that nobody else did.
    CallLog log;
    auto* doc = new FakeDocument("doc", &log);
    auto* report = new CDocChildFrame(doc);
    auto* view = new FakeView("view", &log, doc);
    for (quint16 id : kFormatCommands)
        view->handlers.Handle(id);
    report->SetView(view);
    m_frame->MdiArea()->addSubWindow(report);
    report->show();
    // Only the active report puts its view on the route. Without this the commands could stay
    // disabled although a handler exists.
    m_frame->MdiArea()->setActiveSubWindow(report);
    router.UpdateAll();
    for (quint16 id : kFormatCommands) {
        EXPECT_TRUE(router.Action(id)->isEnabled()) << id;
        EXPECT_FALSE(router.Action(id)->isChecked()) << id;
    }
    EXPECT_TRUE(router.Execute(32834));
    EXPECT_EQ(log, (CallLog{"view:32834"}));
}

TEST_F(MainFrameTest, HelpCommandsShowDisabled)
{
    CreatedFrame();
    CommandRouter& router = m_shell->Router();
    for (quint16 id : {57666, 57667, 57669, 57670, 57671}) {
        QAction* action = router.Action(id);
        router.UpdateAll();
        EXPECT_FALSE(action->isEnabled()) << id;
    }
}

TEST_F(MainFrameTest, ExitCommandClosesTheMainWindow)
{
    CMainFrame& frame = CreatedFrame();
    EXPECT_TRUE(m_shell->Router().Execute(57665));
    // The window is closed but not destroyed, so the reference is still good here.
    EXPECT_FALSE(frame.isVisible());
}

TEST_F(MainFrameTest, HandlerBeforeATargetLooksOnlyAtEarlierTargets)
{
    CMainFrame& frame = CreatedFrame();
    CommandRouter& router = m_shell->Router();
    CallLog log;
    auto* doc = new FakeDocument("doc", &log);
    auto* report = new CDocChildFrame(doc);
    auto* view = new FakeView("view", &log, doc);
    report->SetView(view);
    frame.MdiArea()->addSubWindow(report);
    report->show();
    frame.MdiArea()->setActiveSubWindow(report);

    // Only the document handles 32828. Searching before the frame finds it; searching before the
    // document leaves the document itself out, and before the view there is nothing to search.
    doc->handlers.Handle(32828);
    EXPECT_TRUE(router.HasCommandHandlerBefore(32828, &frame));
    EXPECT_FALSE(router.HasCommandHandlerBefore(32828, doc));
    EXPECT_FALSE(router.HasCommandHandlerBefore(32828, view));
    // The frame's own handlers do not count for the frame.
    EXPECT_FALSE(router.HasCommandHandlerBefore(59394, &frame));
    // With no target to stop at, the whole route is searched, and the frame's handler for 59394 is
    // found.
    EXPECT_TRUE(router.HasCommandHandlerBefore(59394, nullptr));
}

TEST_F(MainFrameTest, FramesStayMaximisedAcrossWorkspaceTabs)
{
    CMainFrame& frame = CreatedFrame();
    // A report frame also works without a document.
    auto* report = new CDocChildFrame(nullptr);
    report->SetView(new QWidget);
    frame.MdiArea()->addSubWindow(report);
    report->show();
    EXPECT_TRUE(m_shell->Router().Execute(59394));
    QApplication::processEvents();
    // Switching to tabs must keep the same single window, and switching back must leave it
    // maximised.
    EXPECT_EQ(frame.MdiArea()->subWindowList().size(), 1);
    EXPECT_TRUE(m_shell->Router().Execute(59394));
    QApplication::processEvents();
    EXPECT_TRUE(report->isMaximized());
}
