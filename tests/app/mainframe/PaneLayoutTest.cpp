/*
 * Exercises the ways to show and hide the panes: the layout call, the buttons of the hide bar, the
 * pin in a pane's title, the dock menu and the shell hooks. The four tabbed panes appear and
 * vanish together, while the hide bar is shown when they are not. Pane 447 stands apart and is
 * switched alone. Tests read the front tab through CurrentGroupTab(), which processes events
 * first.
 */
#include "MainFrameFixture.h"

#include "app/AutoHideBar.h"
#include "app/DockTitleBar.h"
#include "app/MainFrameShellHooks.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

// The panes that share one tab group; 447 is left out because it is shown and hidden by itself.
const int kGroup[] = {444, 445, 446, 640};

// Menu actions carry their pane id as data. An action without data reads as 0 and so matches none
// of the ids used here; the result is null when no entry fits.
QAction* MenuAction(QMenu& menu, int id)
{
    for (QAction* action : menu.actions())
        if (action->data().toInt() == id)
            return action;
    return nullptr;
}

} // namespace

TEST_F(MainFrameTest, NormalShowsTheGroupAndOcultoHidesIt)
{
    CMainFrame& frame = CreatedFrame();
    frame.ApplyPaneLayout(PaneLayout::Normal);
    for (int id : kGroup)
        EXPECT_FALSE(frame.Pane(id)->isHidden()) << id;
    EXPECT_TRUE(frame.Pane(447)->isHidden());
    EXPECT_TRUE(frame.HideBar()->isHidden());
    QApplication::processEvents();
    // Taken after the events have run, so the snapshot describes a settled layout.
    const QByteArray normal = frame.saveState();

    frame.SelectPane(445);
    EXPECT_EQ(CurrentGroupTab(), QStringLiteral("Resultados RL"));

    frame.ApplyPaneLayout(PaneLayout::Oculto);
    for (int id : {444, 445, 446, 447, 640})
        EXPECT_TRUE(frame.Pane(id)->isHidden()) << id;
    EXPECT_FALSE(frame.HideBar()->isHidden());
    EXPECT_EQ(frame.HideBar()->ButtonCount(), 4);

    frame.ApplyPaneLayout(PaneLayout::Normal);
    QApplication::processEvents();
    // The states are compared byte for byte, so the trip through Oculto must bring back the same
    // arrangement, even though 445 was selected in between.
    EXPECT_EQ(frame.saveState(), normal);
}

TEST_F(MainFrameTest, HideBarButtonShowsTheGroupWithThatPaneInFrontAndThePinHidesIt)
{
    CMainFrame& frame = CreatedFrame();
    QAction* button = frame.HideBar()->Button(640);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("Resultados RNL"));
    // The bar's action has a widget of its own, and clicking that sends a real mouse event through
    // the path a user takes.
    QWidget* buttonWidget = frame.HideBar()->widgetForAction(button);
    ASSERT_NE(buttonWidget, nullptr);
    QTest::mouseClick(buttonWidget, Qt::LeftButton);
    for (int id : kGroup)
        EXPECT_FALSE(frame.Pane(id)->isHidden()) << id;
    EXPECT_EQ(CurrentGroupTab(), QStringLiteral("Resultados RNL"));

    // The pin is clicked in one pane's title bar, yet all four panes of the group must hide, not
    // just 640.
    auto* title = qobject_cast<DockTitleBar*>(frame.Pane(640)->titleBarWidget());
    ASSERT_NE(title, nullptr);
    QTest::mouseClick(title->ButtonWidget(), Qt::LeftButton);
    for (int id : kGroup)
        EXPECT_TRUE(frame.Pane(id)->isHidden()) << id;
    EXPECT_EQ(frame.HideBar()->ButtonCount(), 4);
}

TEST_F(MainFrameTest, DockMenuShowsAndClosesTheDataSheetButNeverTheGroup)
{
    CMainFrame& frame = CreatedFrame();
    frame.ApplyPaneLayout(PaneLayout::Normal);

    // The caller owns the menu that createPopupMenu() returns, hence the smart pointer.
    std::unique_ptr<QMenu> menu(frame.createPopupMenu());
    ASSERT_NE(menu, nullptr);
    QAction* sheet = MenuAction(*menu, 447);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->text(), QStringLiteral("Planilha de Dados"));
    EXPECT_FALSE(sheet->isChecked());
    sheet->trigger();
    EXPECT_FALSE(frame.Pane(447)->isHidden());

    // The check marks are tested on a newly built menu. Replacing the old menu deletes its
    // actions, so the sheet's action has to be looked up again.
    menu.reset(frame.createPopupMenu());
    sheet = MenuAction(*menu, 447);
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isChecked());
    sheet->trigger();
    EXPECT_TRUE(frame.Pane(447)->isHidden());

    QAction* data = MenuAction(*menu, 444);
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->isChecked());
    EXPECT_FALSE(data->isEnabled());
    // Qt ignores trigger() on a disabled action, so the pane stays visible.
    data->trigger();
    EXPECT_FALSE(frame.Pane(444)->isHidden());
}

TEST_F(MainFrameTest, DockMenuBringsAHiddenGroupBack)
{
    CMainFrame& frame = CreatedFrame();
    std::unique_ptr<QMenu> menu(frame.createPopupMenu());
    QAction* rna = MenuAction(*menu, 446);
    ASSERT_NE(rna, nullptr);
    // With the group hidden its entry is enabled, while a shown group has it checked and disabled.
    EXPECT_TRUE(rna->isEnabled());
    rna->trigger();
    for (int id : kGroup)
        EXPECT_FALSE(frame.Pane(id)->isHidden()) << id;
    EXPECT_EQ(CurrentGroupTab(), QStringLiteral("Resultados RNA"));
}

TEST_F(MainFrameTest, ShellHooksShowTheGroupWithLinearResultsInFront)
{
    CMainFrame& frame = CreatedFrame();
    MainFrameShellHooks hooks(*m_shell);
    // Both hooks must give the same result, so each goes through the same two starting situations.
    const std::function<void()> requests[] = {[&] { hooks.resetPanes(); },
                                              [&] { hooks.showResultsPane(); }};
    for (const auto& request : requests) {
        // From hidden, and from shown with another pane in front.
        frame.ApplyPaneLayout(PaneLayout::Oculto);
        request();
        for (int id : kGroup)
            EXPECT_FALSE(frame.Pane(id)->isHidden()) << id;
        EXPECT_TRUE(frame.Pane(447)->isHidden());
        EXPECT_EQ(CurrentGroupTab(), QStringLiteral("Resultados RL"));

        frame.SelectPane(640);
        EXPECT_EQ(CurrentGroupTab(), QStringLiteral("Resultados RNL"));
        request();
        EXPECT_EQ(CurrentGroupTab(), QStringLiteral("Resultados RL"));
    }
}
