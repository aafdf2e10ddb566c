// Quick access bar and its profile, accelerators, system and options menus,
// the theme galleries, the mini bar and context menu, and the customise
// dialog.

#include "RibbonFixture.h"
#include "support/ScriptedPrompt.h"

#include "app/RecentFileList.h"
#include "shell/CommandIds.h"
#include "shell/CommandRouter.h"
#include "kit/ribbon/MiniToolBar.h"
#include "kit/ribbon/QuickAccessBar.h"
#include "kit/ribbon/RibbonBar.h"
#include "kit/ribbon/RibbonGallery.h"
#include "kit/ribbon/RibbonGalleryItem.h"
#include "kit/ribbon/RibbonGalleryItems.h"
#include "kit/ribbon/RibbonRegistry.h"
#include "kit/ribbon/SystemMenu.h"
#include "app/ribbon/CustomizeDialog.h"
#include "report/galleries/GalleryColors.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QWidgetAction>

namespace {

// Reads the command id that each action carries as its data, in bar or menu order. An action
// without data gives 0.
std::vector<int> Ids(const QList<QAction*>& actions)
{
    std::vector<int> out;
    for (QAction* a : actions)
        out.push_back(a->data().toInt());
    return out;
}

// Entries of a menu as "id:text", "-" for separators, "[title]" for
// submenus, "*" for widget entries.
std::vector<std::string> Entries(const QMenu* menu)
{
    std::vector<std::string> out;
    // The first test that fits decides, so a submenu is listed by its title and not by an id. Text
    // is cut at the tab that precedes the shortcut, while the mnemonic mark stays:
    // "Salvar\tCtrl+S" with id 57603 becomes "57603:Salvar".
    for (QAction* a : menu->actions()) {
        if (a->isSeparator())
            out.push_back("-");
        else if (a->menu())
            out.push_back("[" + a->text().toStdString() + "]");
        else if (qobject_cast<QWidgetAction*>(a))
            out.push_back("*");
        else
            out.push_back(std::to_string(a->data().toInt()) + ":" + a->text().section('\t', 0, 0).toStdString());
    }
    return out;
}

// Looks only at the direct entries of the menu and compares the whole title, mnemonic mark
// included. Deeper menus are reached by calling it again on the result; null means no match.
QMenu* SubMenu(const QMenu* menu, const QString& title)
{
    for (QAction* a : menu->actions())
        if (a->menu() && a->text() == title)
            return a->menu();
    return nullptr;
}

} // namespace

using RibbonBehaviour = RibbonFixture;

// Takes the bar through a whole cycle: the initial set, one added command, a new window that reads
// the saved set, and the reset.
TEST_F(RibbonBehaviour, QuickAccessInitialSetSavedRestoredAndReset)
{
    QuickAccessBar* bar = Ribbon().QuickAccess();
    const std::vector<int> initial{57603, 57643, 57607, 57634, 32813};
    EXPECT_EQ(Ids(bar->Actions()), initial);
    EXPECT_TRUE(bar->AddCommand(shell->Router().Action(32822)));
    // Closing the old window saves the bar and the new window loads it. The pointer in bar belongs
    // to the old window, so from here on the bar is fetched again through Ribbon().
    Recreate();
    std::vector<int> six = initial;
    six.push_back(32822);
    EXPECT_EQ(Ids(Ribbon().QuickAccess()->Actions()), six);
    Ribbon().QuickAccess()->Reset();
    EXPECT_EQ(Ids(Ribbon().QuickAccess()->Actions()), initial);
}

// The stored list names 57603 twice and 99999 once; a single 57603 is left after loading.
TEST_F(RibbonBehaviour, QuickAccessProfileSkipsUnknownAndRepeatedIds)
{
    frame->close();
    shell->Profile()->setValue(QStringLiteral("CommandBars/QuickAccess"), QStringLiteral("57603,99999,57603"));
    frame.reset();
    Recreate();
    // Recreate saved the bar again on close: write the profile afresh.
    frame.reset();
    // Written while no window exists, so no closing window can save its own bar over this value
    // before it is read.
    shell->Profile()->setValue(QStringLiteral("CommandBars/QuickAccess"), QStringLiteral("57603,99999,57603"));
    frame = std::make_unique<CMainFrame>(*shell);
    // Create is enough to load the bar; the window is neither shown nor updated here.
    ASSERT_TRUE(frame->Create());
    EXPECT_EQ(Ids(Ribbon().QuickAccess()->Actions()), (std::vector<int>{57603}));
}

TEST_F(RibbonBehaviour, ControlContextMenuAddsToQuickAccess)
{
    QWidget* control = Control(32849);
    ASSERT_NE(control, nullptr);
    // The menu runs its own event loop inside sendEvent below, so the timer must be set first: it
    // fires while the menu is open, and closing the menu lets sendEvent return. A failed ASSERT in
    // here leaves only the lambda, not the test.
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->actions().size(), 1);
        EXPECT_EQ(menu->actions()[0]->text(), "Adicionar à Barra de Acesso Rápido");
        menu->actions()[0]->trigger();
        menu->close();
    });
    // Carries the position both in the control's coordinates and on the screen, as a real right
    // click would.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 4), control->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(control, &event);
    // A command added through the menu goes to the end of the bar.
    EXPECT_EQ(Ids(Ribbon().QuickAccess()->Actions()).back(), 32849);
}

TEST_F(RibbonBehaviour, AcceleratorsRunTheirCommands)
{
    // Some commands have two keys, and each key has its own row: Ctrl+C and Ctrl+Insert both stand
    // for 57634.
    const std::vector<std::pair<QKeyCombination, int>> keys{
        {QKeyCombination(Qt::Key_Escape), 32767},
        {Qt::CTRL | Qt::Key_B, 32828},  {Qt::CTRL | Qt::SHIFT | Qt::Key_B, 32828},
        {Qt::CTRL | Qt::Key_I, 32829},  {Qt::CTRL | Qt::SHIFT | Qt::Key_I, 32829},
        {Qt::CTRL | Qt::Key_U, 32830},  {Qt::CTRL | Qt::SHIFT | Qt::Key_U, 32830},
        {Qt::CTRL | Qt::Key_E, 32834},  {Qt::CTRL | Qt::Key_L, 32833},
        {Qt::CTRL | Qt::Key_R, 32835},  {Qt::CTRL | Qt::Key_C, 57634},
        {Qt::CTRL | Qt::Key_Insert, 57634}, {Qt::CTRL | Qt::Key_X, 57635},
        {Qt::SHIFT | Qt::Key_Delete, 57635}, {Qt::CTRL | Qt::Key_V, 57637},
        {Qt::SHIFT | Qt::Key_Insert, 57637}, {Qt::CTRL | Qt::Key_F, 57636},
        {QKeyCombination(Qt::Key_F3), 57640}, {Qt::CTRL | Qt::Key_H, 57641},
        {Qt::CTRL | Qt::Key_A, 57642},  {Qt::CTRL | Qt::Key_Z, 57643},
        {Qt::ALT | Qt::Key_Backspace, 57643}, {Qt::CTRL | Qt::Key_N, 57600},
        {Qt::CTRL | Qt::Key_P, 57607},  {Qt::CTRL | Qt::Key_S, 57603},
        {QKeyCombination(Qt::Key_F1), 57670}, {Qt::SHIFT | Qt::Key_F1, 57669},
        {QKeyCombination(Qt::Key_F6), 57680}, {Qt::SHIFT | Qt::Key_F6, 57681},
        {Qt::ALT | Qt::Key_Return, 57860},
    };
    // In a child window: the format commands need a handler before the
    // main window's.
    auto* child = new FakeChildFrame("child", &log);
    // The child handles each id of the table, so any key that works leaves a log line that begins
    // with "child:".
    for (const auto& [key, id] : keys)
        child->handlers.Handle(static_cast<quint16>(id));
    frame->MdiArea()->setActiveSubWindow(frame->MdiArea()->addSubWindow(child));
    child->show();
    // Refreshes the actions now that the active child handles the ids; the key of a disabled
    // action does nothing.
    shell->Router().UpdateAll();
    frame->activateWindow();
    frame->setFocus();
    // Drops whatever the log gathered during the preparation, so the first key is compared with
    // its own line alone.
    Taken();
    for (const auto& [key, id] : keys) {
        QTest::keyClick(frame.get(), key.key(), key.keyboardModifiers());
        // Taken empties the log at each turn, so one key must give exactly one line: Ctrl+B gives
        // "child:32828" and nothing else. A key that ran its command twice would fail as well.
        EXPECT_EQ(Taken(), (std::vector<std::string>{"child:" + std::to_string(id)}))
            << QKeySequence(key).toString().toStdString();
    }
}

TEST_F(RibbonBehaviour, FocusedEditorKeepsCopyAndDisabledKeysDoNothing)
{
    // With a handler in place the copy command is available, so a window that took Ctrl+C away
    // from the editor would leave "app:57634" in the log.
    app->handlers.Handle(57634);
    shell->Router().UpdateAll();
    auto* edit = new QLineEdit(frame.get());
    frame->setCentralWidget(edit);
    frame->activateWindow();
    edit->setFocus();
    edit->setText(QStringLiteral("valor"));
    edit->selectAll();
    // Starts from an empty clipboard, so "valor" can only come from the key pressed below.
    QApplication::clipboard()->clear();
    Taken();
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "valor");
    // The editor did the copying itself and the command was not sent.
    EXPECT_TRUE(Taken().empty());
    // 57637 has no handler: its key does nothing.
    frame->setFocus();
    QTest::keyClick(frame.get(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(Taken().empty());
    // Ctrl+A never opens a model.
    QTest::keyClick(frame.get(), Qt::Key_A, Qt::ControlModifier);
    // The fixture's application handles 57601, the menu's "Abrir", so running it by mistake would
    // show in the log as "app:57601".
    EXPECT_TRUE(Taken().empty());
}

TEST_F(RibbonBehaviour, SystemMenuEntriesPrintPageAndRecentFiles)
{
    // Added in the order c, b, a and listed the other way round: the latest file gets number 1.
    shell->RecentFiles().Add(QStringLiteral("/dados/c.ald"));
    shell->RecentFiles().Add(QStringLiteral("/dados/b.ald"));
    shell->RecentFiles().Add(QStringLiteral("/dados/a.ald"));
    SystemMenu* menu = Ribbon().GetSystemMenu();
    ASSERT_NE(menu, nullptr);
    // Recent files show id 0 because they carry no command id of their own. The closing "*" is the
    // widget entry at the foot of the menu.
    EXPECT_EQ(Entries(menu),
              (std::vector<std::string>{"57600:&Novo...", "57601:&Abrir...", "-", "57603:Salvar",
                                        "57604:Salvar Como...", "-", "[&Imprimir]", "-", "32799:Proprie&dades ...",
                                        "-", "57612:&Enviar...", "-", "-", "0:&1 a.ald", "0:&2 b.ald",
                                        "0:&3 c.ald", "-", "*"}));
    // The shortcut column shows the real key.
    EXPECT_EQ(menu->actions()[3]->text(), "Salvar\tCtrl+S");
    // Separators count as entries, so "Enviar" stands at position 10 and "Imprimir", used below,
    // at position 6.
    EXPECT_FALSE(menu->actions()[10]->isEnabled()); // nothing sends mail
    EXPECT_EQ(menu->RecentEntries()[1]->toolTip(), "/dados/b.ald");

    // The print entry opens a page of widget actions: a title label first, then four large
    // buttons. That is why the loop below runs from 1 to 4.
    QMenu* page = menu->PageOf(menu->actions()[6]);
    ASSERT_NE(page, nullptr);
    const QList<QAction*> pageActions = page->actions();
    ASSERT_EQ(pageActions.size(), 5);
    auto* title = qobject_cast<QLabel*>(qobject_cast<QWidgetAction*>(pageActions[0])->defaultWidget());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Visualizar e imprimir o documento");
    std::vector<int> printIds;
    for (int i = 1; i < 5; ++i) {
        auto* button = qobject_cast<QToolButton*>(qobject_cast<QWidgetAction*>(pageActions[i])->defaultWidget());
        ASSERT_NE(button, nullptr);
        printIds.push_back(button->defaultAction()->data().toInt());
        // Each button has text on more than one line.
        EXPECT_TRUE(button->text().contains('\n'));
        EXPECT_EQ(button->iconSize(), QSize(32, 32));
    }
    EXPECT_EQ(printIds, (std::vector<int>{57607, 57606, 57609, 57605}));

    std::vector<int> footer;
    for (QToolButton* b : menu->FooterButtons())
        footer.push_back(b->defaultAction()->data().toInt());
    EXPECT_EQ(footer, (std::vector<int>{32940, 57665}));
    EXPECT_EQ(menu->FooterButtons()[1]->text(), "Sair");

    // The fixture does not handle 57617, so the handler is added here, and Taken then clears the
    // log before the entry is chosen.
    app->handlers.Handle(57617);
    Taken();
    // The entry for b.ald has no id of its own, yet choosing it reaches the application as 57617.
    menu->RecentEntries()[1]->trigger();
    EXPECT_EQ(Taken(), (std::vector<std::string>{"app:57617"}));
}

TEST_F(RibbonBehaviour, OptionsMenuAndBothThemeBorderEntriesSend32905)
{
    auto* options = frame->findChild<QToolButton*>(QStringLiteral("ribbonOptions"));
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->text(), "Opções");
    QMenu* menu = options->menu();
    EXPECT_EQ(Entries(menu), (std::vector<std::string>{"[Estilo]", "[Fonte]", "-", "32926:Animação",
                                                       "32905:Borda do Tema"}));
    // Nine themes with ids running from 4000 to 4008, in menu order.
    EXPECT_EQ(Entries(SubMenu(menu, "Estilo")),
              (std::vector<std::string>{"4000:Azul - Office 2007", "4001:Prateado - Office 2007",
                                        "4002:Preto - Office 2007", "4003:Água - Office 2007",
                                        "4004:Windows 7 - Cênico", "4005:Azul - Office 2010",
                                        "4006:Prateado - Office 2010", "4007:Preto - Office 2010",
                                        "4008:Cores do Sistema Operacional"}));
    QMenu* font = SubMenu(menu, "Fonte");
    EXPECT_EQ(Entries(font), (std::vector<std::string>{"32900:Padrão do Sistema", "-", "32901:Normal", "32902:Grande",
                                                       "32903:Extra Grande", "-", "32905:Auto Organiza"}));
    // Both entries run 32905 (the frame toggles automatic icon size).
    const bool before = frame->AutoIconSize();
    // Here back() is "Auto Organiza" and further down it is "Borda do Tema". The first must flip
    // the flag and the second must flip it back, so an entry that did nothing would fail its own
    // check.
    font->actions().back()->trigger();
    EXPECT_NE(frame->AutoIconSize(), before);
    menu->actions().back()->trigger();
    EXPECT_EQ(frame->AutoIconSize(), before);
    // The tab row's other control is the about button.
    app->handlers.Handle(57664);
    Taken();
    // A real click on the control, rather than a call to the router, so the link from button to
    // command is tested too.
    QTest::mouseClick(Control(57664), Qt::LeftButton);
    EXPECT_EQ(Taken(), (std::vector<std::string>{"app:57664"}));
}

// The themes are applied one after another on the same window. Going from 4005 to 4000 shows that
// the button returns from text to icon, not merely that it starts out with an icon.
TEST_F(RibbonBehaviour, SystemButtonStyleFollowsTheTheme)
{
    QToolButton* button = Ribbon().SystemButton();
    EXPECT_EQ(button->toolTip(), "Clique aqui para exibir as opções do Ameldo");
    shell->Router().Execute(4005);
    EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextOnly);
    EXPECT_EQ(button->text(), "&Início");
    shell->Router().Execute(4000);
    EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
    shell->Router().Execute(4008);
    EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
    // In the icon-only style an empty icon would leave the button blank.
    EXPECT_FALSE(button->icon().isNull());
}

TEST_F(RibbonBehaviour, ThemeColourGalleryRefillsTextColoursAndChecksItsItem)
{
    EXPECT_EQ(frame->m_nThemeColors, 0);
    // The views find the colour sets without the main window.
    EXPECT_EQ(RibbonRegistry::Items(ID_GALERIA_COR_FONTE), frame->m_pItemsFontColor);
    EXPECT_EQ(RibbonRegistry::Items(ID_GALERIA_COR_FUNDO), frame->m_pItemsHighlight);
    // A gallery built here over the window's items and the router's action, so an item can be
    // chosen without opening a popup.
    RibbonGallery gallery(frame->m_pItemsThemeColors, shell->Router().Action(ID_GALERIA_CORES_TEMA));
    const int index = frame->m_pItemsThemeColors->IndexOfId(3);
    // Ids and positions differ by one because the label takes position 0: id 3 stands at position
    // 4. ExecuteIndex takes the position.
    ASSERT_EQ(index, 4); // after the label
    ASSERT_TRUE(gallery.ExecuteIndex(index));
    EXPECT_EQ(frame->m_nThemeColors, 3);
    RibbonGalleryItems* text = frame->m_pItemsFontColor;
    // 72 items in all: a label, 60 theme colours, a second label and 10 standard colours. The
    // labels therefore stand at positions 0 and 61.
    ASSERT_EQ(text->Count(), 1 + 60 + 1 + 10);
    EXPECT_EQ(text->At(0)->Caption(), "Cores do tema");
    // "Aspect", position 0 (white).
    EXPECT_EQ(static_cast<ColorRef>(text->At(1)->Id()), Rgb(255, 255, 255));
    // The id of a colour item is the colour itself, hence the cast. Position 4 is the fourth
    // colour after the label.
    EXPECT_EQ(static_cast<ColorRef>(text->At(4)->Id()), Rgb(50, 50, 50));
    EXPECT_EQ(text->At(61)->Caption(), "Cores padrão");
    // The set was refilled in place. A new object would leave holders of the old pointer with the
    // former colours.
    EXPECT_EQ(RibbonRegistry::Items(ID_GALERIA_COR_FONTE), text);
    shell->Router().UpdateAll();
    // The check mark is set by the router's update and not by the choice itself, so UpdateAll has
    // to come first.
    EXPECT_EQ(frame->m_pItemsThemeColors->CheckedId(), std::optional<int>(3));
    EXPECT_TRUE(shell->Router().Action(ID_GALERIA_CORES_TEMA)->isEnabled());

    // Not from a gallery: nothing changes.
    shell->Router().Execute(ID_GALERIA_CORES_TEMA);
    // Run straight from the router, the command has no chosen item to read, so the earlier choice
    // of 3 must stay.
    EXPECT_EQ(frame->m_nThemeColors, 3);

    RibbonGallery fonts(frame->m_pItemsThemeFonts, shell->Router().Action(ID_GALERIA_FONTES_TEMA));
    // The font gallery is driven the same way; IndexOfId turns id 6 into the position that
    // ExecuteIndex expects.
    ASSERT_TRUE(fonts.ExecuteIndex(frame->m_pItemsThemeFonts->IndexOfId(6)));
    EXPECT_EQ(frame->m_nThemeFonts, 6);
}

TEST_F(RibbonBehaviour, MiniBarAndContextMenuRegistered)
{
    MiniToolBar* bar = RibbonRegistry::MiniBar(502);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Title(), "MiniBar");
    std::vector<int> ids;
    // Control names are "cmd" followed by the id, so dropping three characters turns "cmd6035"
    // into 6035.
    for (QWidget* w : bar->Controls())
        ids.push_back(w->objectName().mid(3).toInt());
    EXPECT_EQ(ids, (std::vector<int>{6035, 6036, 2042, 2044, 32828, 32829, 32833, 32834, 32835, 32856, 2052, 2051,
                                     32775}));
    // The first two controls, 6035 and 6036, have fixed widths of their own.
    EXPECT_EQ(bar->Controls()[0]->width(), 64);
    EXPECT_EQ(bar->Controls()[1]->width(), 45);

    QMenu* menu = RibbonRegistry::ContextMenu(501);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), "Context Menu");
    EXPECT_EQ(Entries(menu), (std::vector<std::string>{"57635:&Recortar", "57634:&Copiar", "57637:C&olar", "-",
                                                       "32838:&Fonte...", "32777:&Parágrafo...", "32775:Marcadores",
                                                       "-", "[Opções]"}));
    // The style and font menus lie one level deeper here, so SubMenu is applied twice.
    QMenu* options = SubMenu(menu, "Opções");
    EXPECT_EQ(Entries(options), (std::vector<std::string>{"[Estilos]", "[Fonte]"}));
    // Shorter than the font menu of the ribbon options: the default entry has another caption, and
    // 32905 is absent.
    EXPECT_EQ(Entries(SubMenu(options, "Fonte")),
              (std::vector<std::string>{"32900:Padrão Windows", "-", "32901:Normal", "32902:Grande",
                                        "32903:Extra Grande"}));
    EXPECT_EQ(Entries(SubMenu(options, "Estilos")).size(), 9u);
}

TEST_F(RibbonBehaviour, CustomiseAddsResetsAndSetsTheRibbonFont)
{
    ScopedPrompt prompt;
    std::vector<int> duringDialog;
    // The handler runs inside Execute(ID_OPCOES) further down, while the dialog is open, so it
    // must be registered before that call. It captures by reference, which is sound because
    // Execute returns before the locals go away.
    prompt->ExpectDialog([&](QDialog& dialog) -> int {
        // The cast to a reference throws if some other dialog turns up, so the checks below cannot
        // run on the wrong one.
        auto& customize = dynamic_cast<CustomizeDialog&>(dialog);
        EXPECT_EQ(customize.windowTitle(), "Personalizar");
        QStringList categories;
        for (int i = 0; i < customize.Categories()->count(); ++i)
            categories << customize.Categories()->itemText(i);
        EXPECT_EQ(categories, (QStringList{"Modelo", "Editar", "Exibir", "Variáveis", "Dados", "Ferramentas",
                                           "Gráficos", "Todos os Comandos"}));
        // Position 5 is "Ferramentas". The category has to be chosen first, as SelectCommand is
        // expected to find 32849 in it.
        customize.Categories()->setCurrentIndex(5);
        EXPECT_TRUE(customize.SelectCommand(32849));
        customize.AddButton()->click();
        // Read while the dialog is still open: the new command must be on the bar at once, without
        // waiting for the dialog to be accepted.
        duringDialog = Ids(Ribbon().QuickAccess()->Actions());
        // The five initial commands and the one just added.
        EXPECT_EQ(customize.QuickAccessList()->count(), 6);
        customize.ResetButton()->click();
        EXPECT_EQ(Ids(Ribbon().QuickAccess()->Actions()), (std::vector<int>{57603, 57643, 57607, 57634, 32813}));
        const int grande = customize.RibbonFont()->findText("Grande");
        EXPECT_GE(grande, 0);
        customize.RibbonFont()->setCurrentIndex(grande);
        // Setting the index from code does not emit activated, which a combo box sends only for a
        // user's choice, so the signal is emitted by hand.
        emit customize.RibbonFont()->activated(grande);
        return int(QDialog::Accepted);
    });
    shell->Router().Execute(ID_OPCOES);
    // Compared after the dialog has closed, from the copy taken before the reset. It also fails if
    // the dialog never opened, since the list would then be empty.
    EXPECT_EQ(duringDialog, (std::vector<int>{57603, 57643, 57607, 57634, 32813, 32849}));
    EXPECT_EQ(frame->RibbonFontHeight(), 13);
    shell->Router().UpdateAll();
    // 32902 is the "Grande" entry of the font menu, so a choice made in the dialog must show there
    // as well.
    EXPECT_TRUE(shell->Router().Action(32902)->isChecked());
}

TEST_F(RibbonBehaviour, WindowListShowsOpenWindowsAndActivatesTheChosenOne)
{
    auto* first = new FakeChildFrame("first", &log);
    first->setWindowTitle(QStringLiteral("modelo1.ald"));
    auto* second = new FakeChildFrame("second", &log);
    second->setWindowTitle(QStringLiteral("modelo2.ald"));
    QMdiSubWindow* firstWindow = frame->MdiArea()->addSubWindow(first);
    QMdiSubWindow* secondWindow = frame->MdiArea()->addSubWindow(second);
    firstWindow->show();
    secondWindow->show();
    // Makes the second window the active one, so that choosing the first from the list brings a
    // visible change.
    frame->MdiArea()->setActiveSubWindow(secondWindow);

    auto* button = Control<QToolButton>(442);
    ASSERT_NE(button, nullptr);
    QMenu* menu = button->menu();
    // The list is brought up to date when the menu is about to show; emitting the signal does that
    // without opening a popup that would hold the test.
    emit menu->aboutToShow();
    const QList<QAction*> entries = menu->actions();
    // Exactly two entries, one for each child window, in the order they were added.
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0]->text(), "modelo1.ald");
    EXPECT_EQ(entries[1]->text(), "modelo2.ald");
    EXPECT_FALSE(entries[0]->isChecked());
    // The check mark follows the active window, which is still the second one here.
    EXPECT_TRUE(entries[1]->isChecked());
    entries[0]->trigger();
    EXPECT_EQ(frame->MdiArea()->activeSubWindow(), firstWindow);
}

TEST_F(RibbonBehaviour, TabMnemonicsSelectTheirTabs)
{
    frame->activateWindow();
    frame->setFocus();
    // Each row pairs the letter pressed with Alt and the position of its tab. Neighbouring rows
    // name different tabs, so a key that does nothing cannot pass on the result of the one before
    // it.
    const std::vector<std::pair<Qt::Key, int>> keys{
        {Qt::Key_F, 5}, {Qt::Key_X, 2}, {Qt::Key_E, 1}, {Qt::Key_M, 0}};
    for (const auto& [key, index] : keys) {
        QTest::keyClick(frame.get(), key, Qt::AltModifier);
        EXPECT_EQ(Ribbon().Tabs()->currentIndex(), index) << index;
        // The selected tab and the page shown are held separately and must agree.
        EXPECT_EQ(Ribbon().CurrentPage(), Ribbon().Pages()[index]);
    }
}
