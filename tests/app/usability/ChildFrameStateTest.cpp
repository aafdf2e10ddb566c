/*
 * Checks that model windows in the main frame stay maximised, keep their document current, carry
 * the right titles and icons, and that side windows open wide enough. AddModelFrame() puts a frame
 * for a document into the MDI area, a test then closes, restores or commands it, and Drain() lets
 * the reactions happen before anything is measured. The main frame is shared by all steps of a
 * test, so what one step switches on is still on in the next.
 */
#include "../mainframe/MainFrameFixture.h"

#include "app/CChildFrame.h"
#include "shell/CommandIds.h"
#include "shell/CommandRouter.h"
#include "shell/QtUserPrompt.h"

#include <QApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QMessageBox>
#include <QPointer>
#include <QStyle>

#include <functional>

namespace {

class ChildFrameStateTest : public MainFrameTest
{
protected:
    // The main frame is made here, so the test bodies and helpers can use m_frame at once.
    ChildFrameStateTest() { CreatedFrame(); }

    // Several frames may be given the same document, which is how the tests make two windows of
    // one model. The MDI area becomes the frame's parent on addSubWindow(), so callers must not
    // delete the returned pointer.
    CChildFrame* AddModelFrame(CAmeldoDoc* doc)
    {
        auto* child = new CChildFrame(*m_shell, doc);
        child->SetView(new QWidget);
        m_frame->MdiArea()->addSubWindow(child);
        child->show();
        Drain();
        return child;
    }

    // Maximised, and covering the whole MDI viewport.
    void ExpectFillsArea(const QMdiSubWindow* child) const
    {
        // The state flag alone says nothing about the rectangle: when the tabs appear the viewport
        // may change size, and the frame has to follow it.
        EXPECT_TRUE(child->windowState() & Qt::WindowMaximized);
        EXPECT_EQ(child->geometry(), m_frame->MdiArea()->viewport()->rect());
    }
};

// One thing a user may do to the windows, with the name shown when its check fails. The last
// argument of act is the second of the two frames; the first is left to the test.
struct Disturbance
{
    const char* what;
    std::function<void(ChildFrameStateTest&, CMainFrame&, QMdiSubWindow* other)> act;
};

} // namespace

TEST_F(ChildFrameStateTest, RemainingFramesStayMaximisedWhateverTheUserDoes)
{
    // The cases run in this order on one main frame, so each must leave the tabs as it found them
    // unless it is the last.
    const Disturbance cases[] = {
        {"closing the other frame", [](auto&, CMainFrame&, QMdiSubWindow* other) { other->close(); }},
        {"workspace tabs on and off", [](auto&, CMainFrame&, QMdiSubWindow*) {
             // The command toggles, so two calls end where they began; the events handled in
             // between let the tabs really appear before they go.
             CommandRouter::Current()->Execute(ID_VIEW_ABAS_TRABALHO);
             QApplication::processEvents();
             CommandRouter::Current()->Execute(ID_VIEW_ABAS_TRABALHO);
         }},
        {"arranging icons", [](auto&, CMainFrame&, QMdiSubWindow*) {
             CommandRouter::Current()->Execute(ID_WINDOW_ARRANGE);
         }},
        {"restoring the active frame", [](auto&, CMainFrame& frame, QMdiSubWindow*) {
             frame.MdiArea()->activeSubWindow()->showNormal();
         }},
        // Last: the tabs stay on.
        {"workspace tabs on", [](auto&, CMainFrame&, QMdiSubWindow*) {
             CommandRouter::Current()->Execute(ID_VIEW_ABAS_TRABALHO);
         }},
    };
    for (const Disturbance& c : cases) {
        SCOPED_TRACE(c.what);
        auto* doc = new AnsweringDoc;
        CChildFrame* first = AddModelFrame(doc);
        // Closing may destroy this frame, and a QPointer then becomes null instead of dangling.
        const QPointer<CChildFrame> second = AddModelFrame(new AnsweringDoc);
        c.act(*this, *m_frame, second);
        Drain();
        for (QMdiSubWindow* child : m_frame->MdiArea()->subWindowList())
            ExpectFillsArea(child);
        // Checked by itself as well, because the loop above would pass without checking anything
        // if no frame were left.
        ExpectFillsArea(first);
        // The maximise button works again after a restore.
        first->showNormal();
        Drain();
        // A restore does not last: once the events have been handled, the frame is expected to
        // fill the area again.
        ExpectFillsArea(first);
        // subWindowList() returns a list by value, so closing frames does not disturb the loop.
        // The next case then starts with only its own two frames.
        for (QMdiSubWindow* child : m_frame->MdiArea()->subWindowList())
            child->close();
        Drain();
    }
}

// Nova Janela, then one of the two windows closed: the model stays current,
// so the panes keep showing it.
TEST_F(ChildFrameStateTest, ClosingOneOfTwoWindowsOfTheCurrentModelKeepsIt)
{
    auto* doc = new AnsweringDoc;
    AddModelFrame(doc);
    CChildFrame* second = AddModelFrame(doc);
    m_shell->SetCurrentDoc(doc);
    second->close();
    Drain();
    EXPECT_EQ(m_shell->CurrentDoc(), doc);
    // Guards the front() below, and shows that the closed window has really left the area.
    ASSERT_EQ(m_frame->MdiArea()->subWindowList().size(), 1);
    ExpectFillsArea(m_frame->MdiArea()->subWindowList().front());
}

// Two windows of one model are told apart by ":1" and ":2"; the main
// window shows the current one's title before the program's; every window
// carries a document icon of the program.
TEST_F(ChildFrameStateTest, TitlesTellWindowsApartAndIconsAreThePrograms)
{
    auto* doc = new AnsweringDoc;
    doc->SetTitle(QStringLiteral("casas.ald"));
    CChildFrame* first = AddModelFrame(doc);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("casas.ald"));
    // The second window changes the title of the first too: "casas.ald" becomes "casas.ald:1".
    // Once one of the two is closed, the number goes away again.
    CChildFrame* second = AddModelFrame(doc);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("casas.ald:1"));
    EXPECT_EQ(second->windowTitle(), QStringLiteral("casas.ald:2"));
    m_frame->MdiArea()->setActiveSubWindow(second);
    Drain();
    EXPECT_EQ(m_frame->windowTitle(), QStringLiteral("casas.ald:2 - ") + QApplication::applicationDisplayName());

    // This is the icon Qt draws on an MDI window that has none of its own. QIcon has no
    // comparison, so both icons are rendered at 16 pixels and compared as images.
    const QImage qtLogo = QApplication::style()->standardIcon(QStyle::SP_TitleBarMenuButton).pixmap(16).toImage();
    for (QMdiSubWindow* child : m_frame->MdiArea()->subWindowList()) {
        EXPECT_FALSE(child->windowIcon().isNull());
        EXPECT_NE(child->windowIcon().pixmap(16).toImage(), qtLogo);
    }
    second->close();
    Drain();
    EXPECT_EQ(first->windowTitle(), QStringLiteral("casas.ald"));
    EXPECT_EQ(m_frame->windowTitle(), QStringLiteral("casas.ald - ") + QApplication::applicationDisplayName());
}

// The column chooser opens wide enough for its title and its names, and a
// message box for its title.
TEST_F(ChildFrameStateTest, ColumnChooserAndMessagesAreWideEnoughForTheirTitles)
{
    CChildFrame* frame = AddModelFrame(new AnsweringDoc);
    auto* names = new QListWidget;
    names->addItem(QString::fromUtf8("Grau de Fundamentação"));
    frame->SetColumnBarContent(names);
    frame->OnCommand(ID_VIEW_LISTA_COLUNAS);
    QWidget* bar = frame->ColumnBar();
    // The widths below mean something only once the bar is on screen.
    ASSERT_TRUE(bar->isVisible());
    const QFontMetrics metrics(bar->font());
    EXPECT_GT(bar->width(), metrics.horizontalAdvance(bar->windowTitle()) + 60);
    EXPECT_GT(bar->width(), metrics.horizontalAdvance(names->item(0)->text()));
    frame->OnCommand(ID_VIEW_LISTA_COLUNAS);

    const QString title = QString::fromUtf8("Ameldo - Modelagem de Dados: cálculo da regressão linear");
    // The box is built without being run, so the test can show it, let it lay itself out and
    // measure it without blocking.
    auto box = QtUserPrompt::BuildMessageBox(QStringLiteral("Ok"), UserPrompt::Icon::Information,
                                             UserPrompt::Buttons::Ok, title);
    box->show();
    QApplication::processEvents();
    EXPECT_GE(box->width(), QFontMetrics(box->font()).horizontalAdvance(title) + QtUserPrompt::kTitleBarButtons);
    box->close();
}
