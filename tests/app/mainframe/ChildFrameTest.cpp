/*
 * Checks how child frames, their documents and the main frame's panes depend on each other when
 * windows open, move and close. Closing a frame may ask its document to save; once accepted, the
 * frame goes away, and the document goes with its last frame. The refreshes of the panes are
 * posted commands, so the tests call Drain() before they look at deletions or at the recorded ids,
 * and clear earlier records before the step they measure.
 */
#include "MainFrameFixture.h"

#include "app/CChildFrame.h"
#include "app/CDocChildFrame.h"
#include "shell/DocumentFrames.h"
#include "shell/CommandRouter.h"
#include "shell/ViewBase.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QPointer>

#include <vector>

namespace {

// Counts the move notices a report frame passes to its view, and is a plain widget otherwise.
class MoveCountingView : public QWidget, public ViewBase
{
public:
    explicit MoveCountingView(DocumentBase* doc) : ViewBase(doc) {}
    void OnFrameMoved() override { ++moves; }
    int moves = 0;
};

class ChildFrameTest : public MainFrameTest
{
protected:
    ChildFrameTest()
    {
        // The frame has to exist before handlers can be added to it. Each handler notes its id, so
        // posts holds the commands in the order they ran.
        CreatedFrame();
        // The pane refreshes arrive here.
        for (quint16 id : {32921, 32922, 32923})
            m_frame->AddCommandHandler(id, [this, id] { posts.push_back(id); });
    }

    // The MDI area takes over the frame, and a successful close deletes it. A caller that looks at
    // the frame after closing it has to hold it in a QPointer.
    CChildFrame* AddModelFrame(CAmeldoDoc* doc)
    {
        auto* child = new CChildFrame(*m_shell, doc);
        child->SetView(new QWidget);
        m_frame->MdiArea()->addSubWindow(child);
        child->show();
        return child;
    }

    std::vector<quint16> posts;
};

} // namespace

TEST_F(ChildFrameTest, BothFrameKindsStayMaximised)
{
    auto* doc = new AnsweringDoc;
    CChildFrame* model = AddModelFrame(doc);
    EXPECT_TRUE(model->isMaximized());
    // Restoring is undone by the frame itself. Here the events are processed first; the last check
    // on the report frame expects it maximised without that.
    model->showNormal();
    QApplication::processEvents();
    EXPECT_TRUE(model->isMaximized());

    auto* report = new CDocChildFrame(doc);
    report->SetView(new QWidget);
    m_frame->MdiArea()->addSubWindow(report);
    report->showNormal();
    QApplication::processEvents();
    EXPECT_TRUE(report->isMaximized());
    report->showNormal();
    EXPECT_TRUE(report->isMaximized());
}

TEST_F(ChildFrameTest, RefusedSaveKeepsFrameDocumentAndCurrentModel)
{
    auto* doc = new AnsweringDoc;
    // The document answers no when asked to save, which must stop the close.
    doc->answer = false;
    const QPointer<CAmeldoDoc> docGuard(doc);
    const QPointer<CChildFrame> child = AddModelFrame(doc);
    m_shell->SetCurrentDoc(doc);
    // Adding the frame and setting the current model may post refreshes of their own. They are run
    // and dropped here, so that posts shows only what the close causes.
    Drain();
    posts.clear();

    EXPECT_FALSE(child->close());
    Drain();
    EXPECT_EQ(doc->asked, 1);
    EXPECT_FALSE(child.isNull());
    EXPECT_FALSE(docGuard.isNull());
    EXPECT_EQ(m_shell->CurrentDoc(), doc);
    EXPECT_TRUE(posts.empty());
}

TEST_F(ChildFrameTest, ClosingTheCurrentModelClearsItAndPostsThePaneRefreshes)
{
    auto* doc = new AnsweringDoc;
    const QPointer<CAmeldoDoc> docGuard(doc);
    const QPointer<CChildFrame> child = AddModelFrame(doc);
    m_shell->SetCurrentDoc(doc);
    Drain();
    posts.clear();

    EXPECT_TRUE(child->close());
    // Posted, so nothing has run while the close was handled.
    EXPECT_TRUE(posts.empty());
    Drain();
    EXPECT_TRUE(child.isNull());
    EXPECT_EQ(m_shell->CurrentDoc(), nullptr);
    EXPECT_TRUE(docGuard.isNull());
    // The order counts as well: 32923 runs before 32922, unlike the order in which the fixture
    // registers them.
    EXPECT_EQ(posts, (std::vector<quint16>{32921, 32923, 32922}));
}

// The window in front is the other model's; closing it brings the first
// model's window back, and with it the first model into the panes.
TEST_F(ChildFrameTest, ClosingAnotherModelBringsTheFirstBackIntoThePanes)
{
    auto* current = new AnsweringDoc;
    AddModelFrame(current);
    auto* other = new AnsweringDoc;
    const QPointer<CAmeldoDoc> otherGuard(other);
    CChildFrame* child = AddModelFrame(other);
    // No SetCurrentDoc here: bringing the second frame to the front is enough to make its model
    // the current one.
    Drain();
    EXPECT_EQ(m_shell->CurrentDoc(), other);
    posts.clear();

    EXPECT_TRUE(child->close());
    Drain();
    EXPECT_TRUE(otherGuard.isNull());
    EXPECT_EQ(m_shell->CurrentDoc(), current);
    // Earlier refreshes are allowed, so only the last three are compared. The size check keeps
    // end() - 3 inside the vector.
    ASSERT_GE(posts.size(), 3u);
    EXPECT_EQ(std::vector<quint16>(posts.end() - 3, posts.end()), (std::vector<quint16>{32921, 32923, 32922}));
}

TEST_F(ChildFrameTest, DocumentLivesUntilItsLastFrameCloses)
{
    auto* doc = new AnsweringDoc;
    const QPointer<CAmeldoDoc> docGuard(doc);
    const QPointer<CChildFrame> model = AddModelFrame(doc);
    const QPointer<CChildFrame> analysis = AddModelFrame(doc);
    EXPECT_EQ(DocumentFrames::Count(doc), 2);

    EXPECT_TRUE(model->close());
    Drain();
    EXPECT_TRUE(model.isNull());
    ASSERT_FALSE(docGuard.isNull());
    // Closing one of several frames never asks to save.
    EXPECT_EQ(doc->asked, 0);
    EXPECT_EQ(DocumentFrames::Count(doc), 1);

    // The question comes during close() itself, before Drain(); the deletion of the document is
    // only seen after it.
    EXPECT_TRUE(analysis->close());
    EXPECT_EQ(doc->asked, 1);
    Drain();
    EXPECT_TRUE(docGuard.isNull());
}

TEST_F(ChildFrameTest, ColumnBarFollowsItsCommand)
{
    auto* doc = new AnsweringDoc;
    CChildFrame* child = AddModelFrame(doc);
    // The column bar command acts on the active child frame, so this one must be active first.
    m_frame->MdiArea()->setActiveSubWindow(child);
    ASSERT_EQ(m_frame->GetActiveChildFrame(), child);
    ASSERT_NE(child->ColumnBar(), nullptr);
    EXPECT_EQ(child->ColumnBar()->windowTitle(), QStringLiteral("Lista de Colunas"));
    EXPECT_TRUE(child->ColumnBar()->isHidden());

    CommandRouter& router = m_shell->Router();
    QAction* action = router.Action(59395);
    EXPECT_TRUE(router.Execute(59395));
    // Executing changes the bar, but the action's check mark is only brought up to date by
    // UpdateAll().
    router.UpdateAll();
    EXPECT_FALSE(child->ColumnBar()->isHidden());
    EXPECT_EQ(child->m_bListaColunas, 1);
    EXPECT_TRUE(action->isChecked());

    EXPECT_TRUE(router.Execute(59395));
    router.UpdateAll();
    EXPECT_TRUE(child->ColumnBar()->isHidden());
    EXPECT_FALSE(action->isChecked());

    // Handing the widget over makes the column bar its parent, and so its owner.
    auto* content = new QWidget;
    child->SetColumnBarContent(content);
    EXPECT_EQ(content->parentWidget(), child->ColumnBar());
}

TEST_F(ChildFrameTest, ReportFramePassesEachMoveToItsViewOnce)
{
    auto* doc = new AnsweringDoc;
    auto* report = new CDocChildFrame(doc);
    auto* view = new MoveCountingView(doc);
    report->SetView(view);
    m_frame->MdiArea()->addSubWindow(report);
    report->show();
    QApplication::processEvents();

    // Showing the frame may already have sent notices, so the count starts again here. A move in
    // both x and y must give one notice, not two.
    view->moves = 0;
    report->move(report->pos() + QPoint(15, 10));
    QApplication::processEvents();
    EXPECT_EQ(view->moves, 1);
}
