/*
 * Checks what a main window holds once Create() has run: five dock panes, the bar of buttons shown
 * while they are hidden, the MDI area, the grid, the status bar and the trace lines. The fixture
 * builds a new frame for each test, and CreatedFrame() creates and shows it before anything is
 * looked up. The last test instead builds its own frame, whose ribbon step fails, and reads the
 * outcome from the return value and the trace.
 */
#include "MainFrameFixture.h"

#include "app/AutoHideBar.h"
#include "kit/PropertyGrid.h"

#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QStatusBar>

namespace {

struct ExpectedPane
{
    int id;
    const char* title;
    QDockWidget::DockWidgetFeatures features;
};

// Only 447 may be closed by the user. The other four can be moved but not closed, and they form
// the tab group checked further down.
const ExpectedPane kPanes[] = {
    {444, "Dados", QDockWidget::DockWidgetMovable},
    {445, "Resultados RL", QDockWidget::DockWidgetMovable},
    {446, "Resultados RNA", QDockWidget::DockWidgetMovable},
    {640, "Resultados RNL", QDockWidget::DockWidgetMovable},
    {447, "Planilha de Dados", QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetClosable},
};

// Overriding the virtual ribbon step is enough to send Create() down its failure path with the
// rest of the frame unchanged.
class RibbonlessFrame : public CMainFrame
{
public:
    using CMainFrame::CMainFrame;
    bool CreateRibbonBar() override { return false; }
};

} // namespace

TEST_F(MainFrameTest, CreateBuildsFiveHiddenPanesWithTheirNamesAndFeatures)
{
    CMainFrame& frame = CreatedFrame();
    for (const ExpectedPane& pane : kPanes) {
        // The loop runs the same checks for five panes, so the id is added to a failure message to
        // tell which pane it was.
        SCOPED_TRACE(pane.id);
        QDockWidget* dock = frame.Pane(pane.id);
        ASSERT_NE(dock, nullptr);
        EXPECT_EQ(dock->objectName(), QStringLiteral("pane%1").arg(pane.id));
        EXPECT_EQ(dock->windowTitle(), QString::fromUtf8(pane.title));
        EXPECT_EQ(dock->features(), pane.features);
        // isHidden() reads the pane's own hidden state, so the shown main window around it does
        // not affect the answer.
        EXPECT_TRUE(dock->isHidden());
        EXPECT_EQ(frame.findChild<QDockWidget*>(dock->objectName()), dock);
    }
    ASSERT_NE(frame.HideBar(), nullptr);
    EXPECT_TRUE(frame.HideBar()->isVisible());
    EXPECT_EQ(frame.HideBar()->ButtonCount(), 4);
    EXPECT_EQ(frame.toolBarArea(frame.HideBar()), Qt::RightToolBarArea);

    // Hidden panes sit in no tab bar; the grouping shows once they do.
    frame.ApplyPaneLayout(PaneLayout::Normal);
    // Qt returns the other docks tabbed with the given one and leaves out that dock itself, so 444
    // is not looked for in the list.
    const QList<QDockWidget*> group = frame.tabifiedDockWidgets(frame.Pane(444));
    EXPECT_TRUE(group.contains(frame.Pane(445)));
    EXPECT_TRUE(group.contains(frame.Pane(446)));
    EXPECT_TRUE(group.contains(frame.Pane(640)));
    EXPECT_FALSE(group.contains(frame.Pane(447)));
    EXPECT_EQ(frame.dockWidgetArea(frame.Pane(444)), Qt::RightDockWidgetArea);
    EXPECT_EQ(frame.dockWidgetArea(frame.Pane(447)), Qt::BottomDockWidgetArea);

    EXPECT_EQ(frame.findChild<QMdiArea*>(QStringLiteral("mdiArea")), frame.MdiArea());
    EXPECT_EQ(frame.MdiArea()->viewMode(), QMdiArea::SubWindowView);
    EXPECT_NE(frame.findChild<PropertyGrid*>(QStringLiteral("grid382")), nullptr);
    // Create() has already made the grid, so this further call must hand back that same object.
    EXPECT_EQ(frame.CreateDadosGrid(), frame.findChild<PropertyGrid*>(QStringLiteral("grid382")));
}

TEST_F(MainFrameTest, CreateTracesItsCheckPointsInOrder)
{
    CreatedFrame();
    // The whole list is compared, so an extra, missing or reordered line fails the test.
    EXPECT_EQ(FrameTraceLines(),
              (QStringList{QStringLiteral("Check point mf #1"), QStringLiteral("Check point mf #4"),
                           QStringLiteral("Check point mf #6"), QStringLiteral("Check point mf #7")}));
}

TEST_F(MainFrameTest, StatusBarHasMessageCapsAndNumSections)
{
    CMainFrame& frame = CreatedFrame();
    QStatusBar* bar = frame.findChild<QStatusBar*>(QStringLiteral("statusBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar, frame.statusBar());
    EXPECT_TRUE(bar->isVisible());
    QStringList texts;
    for (QLabel* label : bar->findChildren<QLabel*>())
        texts.push_back(label->text());
    EXPECT_TRUE(texts.contains(QStringLiteral("CAP")));
    EXPECT_TRUE(texts.contains(QStringLiteral("NUM")));
    // The message section takes the status tips.
    bar->showMessage(QStringLiteral("Abre um modelo"));
    EXPECT_EQ(bar->currentMessage(), QStringLiteral("Abre um modelo"));
}

TEST_F(MainFrameTest, RibbonThatCannotBeBuiltFailsCreateWithoutATraceLine)
{
    // The fixture's frame is destroyed first, so that the failing frame is the sole main window on
    // this shell context.
    m_frame.reset();
    RibbonlessFrame frame(*m_shell);
    EXPECT_FALSE(frame.Create());
    // "#1" is there twice because two frames were constructed, the fixture's and this one. The
    // other three lines come once, from the single Create() call, and its failure adds nothing
    // after them.
    EXPECT_EQ(FrameTraceLines(),
              (QStringList{QStringLiteral("Check point mf #1"), QStringLiteral("Check point mf #1"),
                           QStringLiteral("Check point mf #4"), QStringLiteral("Check point mf #6"),
                           QStringLiteral("Check point mf #7")}));
}
