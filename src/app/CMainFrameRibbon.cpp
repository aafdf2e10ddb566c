// The ribbon and command bars of the main window: built once from the
// ribbon's data table, restyled on every change of appearance, and the
// quick access bar kept in the profile.
#include "app/CMainFrame.h"

#include "app/RecentFileList.h"
#include "app/ShellContext.h"
#include "app/ThemePresets.h"
#include "shell/CmdUi.h"
#include "shell/DocumentBase.h"
#include "shell/DocumentFrames.h"
#include "shell/CommandIds.h"
#include "shell/CommandRouter.h"
#include "shell/StringTable.h"
#include "shell/UserPrompt.h"
#include "app/ribbon/Accelerators.h"
#include "app/ribbon/CommandIcons.h"
#include "app/ribbon/CustomizeDialog.h"
#include "app/ribbon/RibbonLayout.h"
#include "kit/FileNameLabels.h"
#include "kit/ribbon/MiniToolBar.h"
#include "kit/ribbon/QuickAccessBar.h"
#include "kit/ribbon/RibbonBar.h"
#include "kit/ribbon/RibbonButton.h"
#include "kit/ribbon/RibbonCheckBox.h"
#include "kit/ribbon/RibbonColorButton.h"
#include "kit/ribbon/RibbonComboGallery.h"
#include "kit/ribbon/RibbonGallery.h"
#include "kit/ribbon/RibbonGalleryItem.h"
#include "kit/ribbon/RibbonGalleryItems.h"
#include "kit/ribbon/RibbonGroup.h"
#include "kit/ribbon/RibbonPage.h"
#include "kit/ribbon/RibbonRegistry.h"
#include "kit/ribbon/SystemMenu.h"
#include "report/galleries/GalleryFill.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QFontInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>
#include <QCursor>
#include <QSettings>
#include <QTabBar>
#include <QToolButton>
#include <QWidgetAction>

#include <algorithm>
#include <set>

namespace {

// The recent files run the commands from this one on, one per entry.
constexpr quint16 kFirstRecentFile = 57616;

// Decimal command ids joined by commas, in bar order; SaveCommandBars writes the list and
// LoadCommandBars filters it on the way back.
const QString kQuickAccessKey = QStringLiteral("CommandBars/QuickAccess");
const QString kMinimizedKey = QStringLiteral("CommandBars/Minimized");

QString CaptionOf(quint16 id)
{
    return StringTable::Caption(id);
}

// A menu entry with the menu's own text that shows its command's state and
// runs it through the command's action.
QAction* MirrorEntry(QObject* parent, CommandRouter& router, quint16 id, const QString& text)
{
    // The router's action stays the one that runs the command. The entry is a second action, so
    // the same command can bear a different text in each menu.
    QAction* source = router.Action(id);
    auto* entry = new QAction(text, parent);
    entry->setData(id);
    entry->setObjectName(QStringLiteral("cmd%1").arg(id));
    // Copies all shown state except the text, which belongs to the menu. An empty tool tip on the
    // source falls back to the entry's text.
    auto sync = [entry, source] {
        entry->setIcon(source->icon());
        entry->setStatusTip(source->statusTip());
        entry->setToolTip(source->toolTip().isEmpty() ? entry->text() : source->toolTip());
        entry->setEnabled(source->isEnabled());
        entry->setCheckable(source->isCheckable());
        entry->setChecked(source->isChecked());
    };
    sync();
    // The entry is the context object, so the connection ends with it. Changing the entry does not
    // touch the source, so this cannot loop.
    QObject::connect(source, &QAction::changed, entry, sync);
    // Qt flips a checkable entry's mark before it emits triggered. The sync after the trigger puts
    // the source's real state back, even when the command changed nothing and the source sent no
    // signal.
    QObject::connect(entry, &QAction::triggered, source, [source, sync] {
        source->trigger();
        sync();
    });
    return entry;
}

// Calls itself for submenus, so each level gets attached to the router as well. The mirrored
// entries are children of the menu they stand in and go away with it.
void FillMenu(QMenu* menu, std::span<const RibbonMenuEntry> entries, CommandRouter& router)
{
    router.AttachMenu(menu);
    for (const RibbonMenuEntry& e : entries) {
        if (e.IsSeparator()) {
            menu->addSeparator();
        } else if (e.IsSubmenu()) {
            QMenu* sub = menu->addMenu(QString::fromUtf8(e.text));
            FillMenu(sub, e.submenu, router);
        } else {
            menu->addAction(MirrorEntry(menu, router, e.id, QString::fromUtf8(e.text)));
        }
    }
}

} // namespace

// Gives BuildPopup and the combo boxes the item set behind a gallery id. The result is passed on
// unchecked, so a gallery added to the ribbon's table needs a case here.
RibbonGalleryItems* CMainFrame::GalleryItems(int id) const
{
    switch (id) {
    case ID_GALERIA_CORES_TEMA: return m_pItemsThemeColors;
    case ID_GALERIA_FONTES_TEMA: return m_pItemsThemeFonts;
    case ID_GALERIA_COR_FONTE: return m_pItemsFontColor;
    case ID_GALERIA_COR_FUNDO: return m_pItemsHighlight;
    case ID_GALERIA_FONTE_NOME: return m_pItemsFontFace;
    case ID_GALERIA_FONTE_TAMANHO: return m_pItemsFontSize;
    case ID_TABELA_INSERIR: return m_pItemsTable;
    default: return nullptr;
    }
}

// Puts the icons on the router's own actions, from where MirrorEntry copies them into the menus.
// The ids are gathered in a set first, because one command can stand in several tables and its
// icon need be fetched just once.
void CMainFrame::LoadCommandIcons()
{
    CommandRouter& router = m_shell.Router();
    std::set<quint16> ids;
    for (const RibbonTabDef& tab : RibbonLayout::Tabs())
        for (const RibbonGroupDef& group : tab.groups)
            for (const RibbonControlDef& control : group.controls) {
                ids.insert(control.id);
                for (const RibbonPopupEntry& e : control.popup)
                    ids.insert(e.id);
            }
    for (const RibbonMenuEntry& e : RibbonLayout::SystemMenu())
        ids.insert(e.id);
    for (const RibbonMenuEntry& e : RibbonLayout::PrintPage())
        ids.insert(e.id);
    for (quint16 id : RibbonLayout::MiniBarButtons())
        ids.insert(id);
    // Commands added by number, on top of those gathered from the tables above.
    for (quint16 id : {quint16(57635), quint16(57634), quint16(57637), quint16(57643), quint16(57664),
                       quint16(57644), quint16(32940), quint16(57665)})
        ids.insert(id);
    for (quint16 id : ids) {
        // Zero stands for no command here, so no action is asked for it.
        if (id == 0)
            continue;
        // A command without an icon keeps its action as it was.
        const QIcon icon = CommandIcons::Icon(id);
        if (!icon.isNull())
            router.Action(id)->setIcon(icon);
    }
}

// Has to run before CreateRibbonBar and CreateMiniBar, which hand these item sets to their
// galleries. The sets are children of the frame and are shared: the font name set, for one, serves
// both the ribbon and the mini bar.
void CMainFrame::CreateGalleryItems()
{
    auto make = [this](int id, QSize size) {
        auto* items = new RibbonGalleryItems(id, this);
        items->SetItemSize(size);
        // Views check the item of their state without reaching into us.
        RibbonRegistry::RegisterItems(id, items);
        return items;
    };
    // Set before the font colours are filled further down, since that fill takes the theme number.
    m_nThemeColors = 0;
    m_pItemsThemeColors = make(ID_GALERIA_CORES_TEMA, QSize(0, 20));
    FillThemeColorsGallery(*m_pItemsThemeColors);
    m_nThemeFonts = 0;
    m_pItemsThemeFonts = make(ID_GALERIA_FONTES_TEMA, QSize(0, 60));
    FillThemeFontsGallery(*m_pItemsThemeFonts);
    m_pItemsFontColor = make(ID_GALERIA_COR_FONTE, QSize(17, 17));
    // The font colours depend on the chosen theme colours, so OnThemeColorsChange fills this set
    // again.
    FillFontColorGallery(*m_pItemsFontColor, m_nThemeColors);
    m_pItemsHighlight = make(ID_GALERIA_COR_FUNDO, QSize(30, 30));
    FillHighlightColorGallery(*m_pItemsHighlight);
    m_pItemsFontFace = make(ID_GALERIA_FONTE_NOME, QSize(0, 26));
    FillFontFaceGallery(*m_pItemsFontFace);
    m_pItemsFontSize = make(ID_GALERIA_FONTE_TAMANHO, QSize(0, 17));
    FillFontSizeGallery(*m_pItemsFontSize);
    m_pItemsTable = make(ID_TABELA_INSERIR, QSize(19, 19));
    m_pItemsTable->SetClipItems(false);
    FillTableGallery(*m_pItemsTable);

    // Just the two theme galleries get their handlers here, since their state is kept in the frame
    // itself.
    AddCommandHandler(
        ID_GALERIA_CORES_TEMA, [this] { OnThemeColorsChange(); },
        [this](CmdUi& ui) { OnUpdateThemeColors(ui); });
    AddCommandHandler(
        ID_GALERIA_FONTES_TEMA, [this] { OnThemeFontsChange(); },
        [this](CmdUi& ui) { OnUpdateThemeFonts(ui); });
}

// Reads the choice from the gallery that is executing at this moment. When the command is run some
// other way there is no gallery or no selected item, and the theme stays as it is.
void CMainFrame::OnThemeColorsChange()
{
    const RibbonGallery* gallery = RibbonGallery::Executing();
    const RibbonGalleryItem* item = gallery ? gallery->SelectedItem() : nullptr;
    if (!item)
        return;
    m_nThemeColors = item->Id();
    // The same item object is emptied and refilled, so the galleries that hold a pointer to it
    // need not be given a new one.
    m_pItemsFontColor->Clear();
    FillFontColorGallery(*m_pItemsFontColor, m_nThemeColors);
    m_pItemsThemeColors->SetCheckedId(m_nThemeColors);
}

// Works like OnThemeColorsChange, but no other item set is filled from the font theme, so moving
// the check mark is enough.
void CMainFrame::OnThemeFontsChange()
{
    const RibbonGallery* gallery = RibbonGallery::Executing();
    const RibbonGalleryItem* item = gallery ? gallery->SelectedItem() : nullptr;
    if (!item)
        return;
    m_nThemeFonts = item->Id();
    m_pItemsThemeFonts->SetCheckedId(m_nThemeFonts);
}

// Sets the check mark again on each state update, so that it follows m_nThemeColors wherever that
// was changed. The command itself is enabled in every case.
void CMainFrame::OnUpdateThemeColors(CmdUi& ui)
{
    if (m_pItemsThemeColors)
        m_pItemsThemeColors->SetCheckedId(m_nThemeColors);
    ui.Enable(true);
}

void CMainFrame::OnUpdateThemeFonts(CmdUi& ui)
{
    if (m_pItemsThemeFonts)
        m_pItemsThemeFonts->SetCheckedId(m_nThemeFonts);
    ui.Enable(true);
}

namespace {

// The popup of a ribbon control: commands and galleries as listed.
QMenu* BuildPopup(CMainFrame& frame, CommandRouter& router, const RibbonControlDef& control,
                  const std::function<RibbonGalleryItems*(int)>& itemsOf)
{
    // The frame owns the menu; the ribbon control that opens it is created afterwards.
    auto* menu = new QMenu(&frame);
    menu->setObjectName(QStringLiteral("popup%1").arg(control.id));
    menu->setToolTipsVisible(true);
    router.AttachMenu(menu);
    for (const RibbonPopupEntry& e : control.popup) {
        if (e.gallery) {
            // The gallery gets the shared item set and the router's action for the same id, which
            // ties a choice to the command's handler.
            auto* gallery = new RibbonGallery(itemsOf(e.id), router.Action(e.id), menu);
            gallery->setObjectName(QStringLiteral("gallery%1").arg(e.id));
            gallery->SetShowLabels(e.labels);
            gallery->SetShowScrollBar(e.scrollBar);
            gallery->SetPreferredSize(QSize(e.width, e.height));
            // A menu holds actions, not widgets, so the gallery is wrapped in a widget action,
            // which takes ownership of it.
            auto* holder = new QWidgetAction(menu);
            holder->setDefaultWidget(gallery);
            menu->addAction(holder);
        } else if (e.id == ID_JANELAS_LISTA) {
            // Filled with the open windows each time it opens.
            QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, &frame] {
                // Clears the whole menu, not just the old window entries, so the window list has
                // to be the popup's only entry.
                menu->clear();
                const QList<QMdiSubWindow*> windows = frame.MdiArea()->subWindowList();
                QMdiSubWindow* active = frame.MdiArea()->activeSubWindow();
                // A window without a document adds an empty path instead of being skipped. That
                // keeps the list in step with the windows, and the loop below can use one index
                // for both.
                QStringList paths;
                for (const QMdiSubWindow* w : windows) {
                    const DocumentBase* document = DocumentFrames::DocumentOf(w);
                    paths << (document ? document->GetPathName() : QString());
                }
                // Asked with all paths at once, because whether a name needs its folder depends on
                // the other open files. The loop relies on one result per path.
                const QStringList folders = FileNameLabels::CollidingFolders(paths);
                for (qsizetype i = 0; i < windows.size(); ++i) {
                    QMdiSubWindow* w = windows[i];
                    QString label = FileNameLabels::WithFolder(w->windowTitle(), folders[i]);
                    // A single ampersand in a menu text marks the access key, so it is doubled:
                    // "A&B" goes in as "A&&B" and shows as "A&B". This comes after the folder is
                    // added, so ampersands in folder names are covered too.
                    QAction* a = menu->addAction(label.replace(QLatin1Char('&'), QStringLiteral("&&")));
                    a->setCheckable(true);
                    a->setChecked(w == active);
                    // The entries live until the next opening, and a window may be closed before
                    // that. The QPointer is then null and the choice does nothing.
                    QObject::connect(a, &QAction::triggered, &frame,
                                     [&frame, w = QPointer<QMdiSubWindow>(w)] {
                                         if (w)
                                             frame.MdiArea()->setActiveSubWindow(w);
                                     });
                }
            });
        } else {
            // Plain commands use the router's own action, not a mirror, so they show the action's
            // text and need no syncing.
            menu->addAction(router.Action(e.id));
        }
    }
    return menu;
}

} // namespace

// Builds the system menu, then the tabs, the tab row buttons and the quick access bar, and only
// then installs the ribbon in the window. The gallery item sets must exist by now, because popups
// and combo boxes take them while they are being built.
bool CMainFrame::CreateRibbonBar()
{
    CommandRouter& router = m_shell.Router();
    auto* ribbon = new RibbonBar(this);
    ribbon->setWindowTitle(CaptionOf(RibbonLayout::kRibbonCaption));
    m_wndRibbon = ribbon;
    auto itemsOf = [this](int id) { return GalleryItems(id); };

    // System button and its menu.
    QToolButton* system = ribbon->SystemButton();
    system->setText(CaptionOf(RibbonLayout::kSystemButton));
    system->setToolTip(QStringLiteral("Clique aqui para exibir as opções do Ameldo"));
    system->setIcon(CommandIcons::Icon(RibbonLayout::kSystemIcon, 32));
    auto* menu = new SystemMenu(ribbon);
    router.AttachMenu(menu);
    // Options and exit are held back while the other entries are added, then passed together to
    // the footer. Their place in the table matters only relative to each other.
    QList<QAction*> footer;
    for (const RibbonMenuEntry& e : RibbonLayout::SystemMenu()) {
        if (e.IsSeparator()) {
            menu->addSeparator();
        } else if (e.id == ID_ARQUIVOS_RECENTES) {
            menu->AddRecentFileList();
        } else if (e.id == ID_OPCOES || e.id == ID_APP_EXIT) {
            footer.append(MirrorEntry(menu, router, e.id, QString::fromUtf8(e.text)));
        } else if (e.id == ID_FILE_PRINT) {
            // The print entry gets a page of its own beside it, filled below with a bold title and
            // one tall button per print command.
            QMenu* page = menu->AddSplitEntry(MirrorEntry(menu, router, e.id, QString::fromUtf8(e.text)));
            router.AttachMenu(page);
            auto* title = new QWidgetAction(page);
            auto* label = new QLabel(StringTable::Get(ID_IMPRIMIR_TITULO));
            label->setObjectName(QStringLiteral("cmd%1").arg(ID_IMPRIMIR_TITULO));
            label->setMinimumWidth(296);
            label->setContentsMargins(8, 4, 8, 4);
            QFont bold = label->font();
            bold.setBold(true);
            label->setFont(bold);
            title->setDefaultWidget(label);
            page->addAction(title);
            for (const RibbonMenuEntry& p : RibbonLayout::PrintPage()) {
                QAction* entry = MirrorEntry(page, router, p.id, QString::fromUtf8(p.text));
                auto* holder = new QWidgetAction(page);
                auto* button = new QToolButton;
                button->setObjectName(QStringLiteral("cmd%1").arg(p.id));
                button->setDefaultAction(entry);
                button->setAutoRaise(true);
                button->setIconSize(QSize(32, 32));
                button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
                // Must follow setDefaultAction, which puts the action's own text on the button.
                // Here it is replaced by two lines, the caption and the command's description.
                button->setText(QString::fromUtf8(p.text) + QLatin1Char('\n') + StringTable::Description(p.id));
                // The button takes over its action's text again whenever the action changes, for
                // instance when it is disabled. The two lines are therefore set again after each
                // change.
                QObject::connect(entry, &QAction::changed, button, [button, p] {
                    button->setText(QString::fromUtf8(p.text) + QLatin1Char('\n')
                                    + StringTable::Description(p.id));
                });
                button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
                // The button handles the click itself, so the menu would stay open without this.
                QObject::connect(button, &QToolButton::triggered, menu, [menu] { menu->close(); });
                holder->setDefaultWidget(button);
                page->addAction(holder);
            }
        } else {
            // Qt shows what follows a tab in a menu text in the shortcut column. This is only
            // display: the text binds no key.
            QString text = QString::fromUtf8(e.text);
            if (e.id == ID_FILE_SAVE)
                text += QStringLiteral("\tCtrl+S");
            else if (e.id == ID_FILE_NEW)
                text += QStringLiteral("\tCtrl+N");
            menu->addAction(MirrorEntry(menu, router, e.id, text));
        }
    }
    menu->AddFooterButtons(footer);
    // Entry numbers count from zero and are added to the first command id, so the third file, with
    // i = 2, runs 57616 + 2 = 57618.
    auto refreshRecent = [this, menu] {
        menu->SetRecentFiles(m_shell.RecentFiles().Paths(), [this](int i) {
            m_shell.Router().Execute(static_cast<quint16>(kFirstRecentFile + i));
        });
    };
    // Run once by hand for the files already listed; later changes of the list come through the
    // signal.
    refreshRecent();
    connect(&m_shell.RecentFiles(), &RecentFileList::Changed, menu, refreshRecent);
    ribbon->SetSystemMenu(menu);

    // Tabs, groups and controls.
    for (const RibbonTabDef& tab : RibbonLayout::Tabs()) {
        RibbonPage* page = ribbon->AddTab(tab.id, CaptionOf(tab.id));
        for (const RibbonGroupDef& g : tab.groups) {
            RibbonGroup* group = page->AddGroup(g.id, CaptionOf(g.id));
            for (const RibbonControlDef& c : g.controls) {
                QAction* action = router.Action(c.id);
                // The size of a control is not in the table: it is large when its command has an
                // icon of 32 pixels, and small otherwise.
                const bool large = CommandIcons::Has(c.id, 32);
                QWidget* widget = nullptr;
                switch (c.kind) {
                case RibbonKind::Button:
                    widget = group->AddButton(action, large, c.newColumn);
                    break;
                case RibbonKind::SplitButton:
                    widget = group->AddSplitButton(action, BuildPopup(*this, router, c, itemsOf), large,
                                                   c.newColumn);
                    break;
                case RibbonKind::Popup:
                    widget = group->AddPopup(action, BuildPopup(*this, router, c, itemsOf), RibbonControlKind::Popup,
                                             large, c.newColumn);
                    break;
                case RibbonKind::ButtonPopup:
                    widget = group->AddPopup(action, BuildPopup(*this, router, c, itemsOf),
                                             RibbonControlKind::ButtonPopup, large, c.newColumn);
                    break;
                case RibbonKind::Label:
                    widget = group->AddLabel(CaptionOf(c.id), c.newColumn);
                    break;
                case RibbonKind::CheckBox:
                    widget = group->AddCheckBox(action, c.newColumn);
                    break;
                case RibbonKind::ComboBox: {
                    // The first popup entry describes the drop-down: item set, size and labels. A
                    // combo box in the table therefore needs at least one popup entry, and further
                    // ones are not used.
                    const RibbonPopupEntry& g2 = c.popup.front();
                    auto* combo = group->AddComboBox(action, GalleryItems(g2.id), c.width,
                                                     QSize(g2.width, g2.height), c.newColumn);
                    combo->Gallery()->SetShowLabels(g2.labels);
                    combo->Gallery()->setObjectName(QStringLiteral("gallery%1").arg(g2.id));
                    router.AttachMenu(combo->PopupMenu());
                    widget = combo;
                    break;
                }
                case RibbonKind::ColorPopup:
                    // The colour passed is yellow for ID_COR_FUNDO and red for any other colour
                    // control.
                    widget = group->AddColorPopup(action, BuildPopup(*this, router, c, itemsOf),
                                                  c.id == ID_COR_FUNDO ? QColor(255, 255, 0) : QColor(255, 0, 0),
                                                  c.newColumn);
                    break;
                }
                // The object name is built from the command id, in the same form that MirrorEntry
                // gives its menu entries.
                if (widget)
                    widget->setObjectName(QStringLiteral("cmd%1").arg(c.id));
            }
            // An option id of zero means that the group has no option button.
            if (g.option)
                group->SetOptionButton(router.Action(g.option), g.optionShown);
        }
    }
    ribbon->InstallQuickAccessMenus();

    // Tab row, right: the options menu and the about button.
    auto* options = new QToolButton;
    options->setObjectName(QStringLiteral("ribbonOptions"));
    options->setText(CaptionOf(RibbonLayout::kOptionsCaption));
    options->setPopupMode(QToolButton::InstantPopup);
    options->setAutoRaise(true);
    auto* optionsMenu = new QMenu(options);
    optionsMenu->setObjectName(QStringLiteral("optionsMenu"));
    FillMenu(optionsMenu, RibbonLayout::OptionsMenu(), router);
    options->setMenu(optionsMenu);
    // The menu took the pointer: the button never heard it leave and kept
    // the frame of a button under the pointer once a choice was made.
    connect(optionsMenu, &QMenu::aboutToHide, options, [options] {
        // The delay of zero lets the event loop finish hiding the menu before the pointer is
        // looked up.
        QTimer::singleShot(0, options, [options] {
            // If the pointer does rest on the button, the highlight is right and stays.
            if (!options->rect().contains(options->mapFromGlobal(QCursor::pos()))) {
                options->setAttribute(Qt::WA_UnderMouse, false);
                options->update();
            }
        });
    });
    ribbon->AddTabRowWidget(options);
    auto* about = new QToolButton;
    about->setObjectName(QStringLiteral("cmd%1").arg(ID_APP_ABOUT));
    about->setDefaultAction(router.Action(ID_APP_ABOUT));
    about->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    about->setAutoRaise(true);
    ribbon->AddTabRowWidget(about);

    // Quick access bar.
    QList<QAction*> initial;
    // The start set of the bar. LoadCommandBars replaces it later if the profile holds a list.
    for (quint16 id : RibbonLayout::QuickAccessInitial())
        initial.append(router.Action(id));
    ribbon->QuickAccess()->SetInitialActions(initial);
    ribbon->QuickAccess()->Reset();

    // Puts the ribbon in the place of the window's menu bar and makes the window its owner.
    setMenuWidget(ribbon);
    Accelerators::Install(this, router);
    AddCommandHandler(ID_OPCOES, [this] { OnCustomize(); });
    AddCommandHandler(ID_PERSONALIZAR, [this] { OnCustomize(); });

    connect(this, &CMainFrame::AppearanceChanged, ribbon, [this] { ApplyRibbonAppearance(); });
    // Called once directly, so that the first look does not wait for a change of appearance.
    // UpdateAll then brings the command states up to date, now that the controls exist.
    ApplyRibbonAppearance();
    router.UpdateAll();
    return true;
}

// Safe to run repeatedly: it derives everything from the frame's current settings and does nothing
// while there is no ribbon.
void CMainFrame::ApplyRibbonAppearance()
{
    if (!m_wndRibbon)
        return;
    // An unknown theme number falls back to the default preset. If that is not found either, the
    // colours stay as they are, but font and icons are still set.
    const ThemePreset* preset = ThemePresets::Find(m_nTheme);
    if (!preset)
        preset = ThemePresets::Find(ThemePresets::kDefault);
    if (preset)
        m_wndRibbon->SetColors(preset->ribbonBackground, preset->ribbonTab, preset->ribbonGroup, preset->ribbonText,
                               ThemePresets::DisabledText(preset->ribbonText, preset->ribbonBackground));
    // Goes by the theme number itself, not by the preset found above; both 4004 and 4007 are
    // included.
    m_wndRibbon->SetSystemButtonCaptionStyle(m_nTheme >= 4004 && m_nTheme <= 4007);
    QFont font = QApplication::font();
    if (m_nRibbonFontHeight > 0)
        font.setPixelSize(m_nRibbonFontHeight);
    m_wndRibbon->SetRibbonFont(font);
    // QFont gives no pixel size when it was set in points, so the real one is asked of QFontInfo
    // when no height is configured.
    const int height = m_nRibbonFontHeight > 0 ? m_nRibbonFontHeight : QFontInfo(font).pixelSize();
    // Icons grow with the font but never shrink: a height of 22 gives 22 / 11 = 2.0, while 9 would
    // give about 0.8 and is raised to 1.0. With automatic size off the scale is always 1.0.
    m_wndRibbon->SetIconScale(m_bAutoIconSize ? std::max(1.0, height / 11.0) : 1.0);
    m_wndRibbon->SetAnimated(m_bAnimacao != 0);
}

// Needs the ribbon, so it belongs after CreateRibbonBar. Without a stored list the bar keeps its
// start set, but a list stored empty does empty it, so a bar the user has cleared stays cleared.
void CMainFrame::LoadCommandBars()
{
    if (!m_wndRibbon)
        return;
    const std::unique_ptr<QSettings> profile = Shell().Profile();
    if (profile->contains(kQuickAccessKey)) {
        // Only commands the ribbon shows, each once.
        std::set<quint16> known;
        for (const RibbonTabDef& tab : RibbonLayout::Tabs())
            for (const RibbonGroupDef& group : tab.groups)
                for (const RibbonControlDef& control : group.controls)
                    known.insert(control.id);
        // The start commands are allowed too, because they need not appear on any tab.
        for (quint16 id : RibbonLayout::QuickAccessInitial())
            known.insert(id);
        QList<QAction*> actions;
        std::set<quint16> seen;
        const QStringList parts = profile->value(kQuickAccessKey).toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString& part : parts) {
            bool ok = false;
            const uint value = part.trimmed().toUInt(&ok);
            // The range is checked before the cast, which would otherwise wrap: 70000 would turn
            // into command 4464.
            if (!ok || value > 0xFFFF)
                continue;
            const auto id = static_cast<quint16>(value);
            // The insert tells by its second value whether the id is new. With 100 a known
            // command, the text "100,abc,100,70000" leaves a single entry, 100, and the order of
            // the first mentions is kept.
            if (!known.count(id) || !seen.insert(id).second)
                continue;
            actions.append(m_shell.Router().Action(id));
        }
        m_wndRibbon->QuickAccess()->SetCommands(actions);
    }
    // Read whether or not a list was stored; without the key the ribbon opens in full.
    m_wndRibbon->SetMinimized(profile->value(kMinimizedKey, 0).toInt() != 0);
}

void CMainFrame::SaveCommandBars()
{
    const std::unique_ptr<QSettings> profile = Shell().Profile();
    // The window's dock and toolbar state does not depend on the ribbon, so it is saved before the
    // check below.
    profile->setValue(QStringLiteral("CommandBars/State"), saveState());
    if (!m_wndRibbon)
        return;
    QStringList ids;
    // The id is read from the action's data, so an action on the bar must carry its command id
    // there. One without it would be written as 0.
    for (QAction* a : m_wndRibbon->QuickAccess()->Actions())
        ids << QString::number(a->data().toUInt());
    profile->setValue(kQuickAccessKey, ids.join(QLatin1Char(',')));
    profile->setValue(kMinimizedKey, m_wndRibbon->IsMinimized() ? 1 : 0);
}

// Makes the mini bar and the context menu and enters both in the registry under their ids, so that
// they can be found without the frame. CreateGalleryItems must have run, as the two combo boxes
// use its font sets.
bool CMainFrame::CreateMiniBar()
{
    CommandRouter& router = m_shell.Router();
    auto* bar = new MiniToolBar(RibbonLayout::kMiniBar, QStringLiteral("MiniBar"), RibbonLayout::kMiniBarWidth, this);
    auto* face = new RibbonComboGallery(router.Action(ID_FONTE_NOME), m_pItemsFontFace, QSize(290, 508));
    face->setObjectName(QStringLiteral("cmd%1").arg(ID_FONTE_NOME));
    face->setFixedWidth(64);
    router.AttachMenu(face->PopupMenu());
    bar->AddWidget(face);
    auto* size = new RibbonComboGallery(router.Action(ID_FONTE_TAMANHO), m_pItemsFontSize, QSize(42, 272));
    size->setObjectName(QStringLiteral("cmd%1").arg(ID_FONTE_TAMANHO));
    size->setFixedWidth(45);
    size->Gallery()->SetShowLabels(false);
    router.AttachMenu(size->PopupMenu());
    bar->AddWidget(size);
    for (quint16 id : RibbonLayout::MiniBarButtons())
        bar->AddButton(router.Action(id));
    // Kept hidden until something asks for it.
    bar->hide();
    m_wndMiniBar = bar;
    RibbonRegistry::RegisterMiniBar(RibbonLayout::kMiniBar, bar);

    auto* context = new QMenu(QStringLiteral("Context Menu"), this);
    context->setObjectName(QStringLiteral("contextMenu%1").arg(RibbonLayout::kContextMenu));
    FillMenu(context, RibbonLayout::ContextMenu(), router);
    m_contextMenu = context;
    RibbonRegistry::RegisterContextMenu(RibbonLayout::kContextMenu, context);
    return true;
}

// Serves both the options and the customize command. It offers the ribbon's commands by tab, then
// all of them in one last category. Tabs with the ids 1, 2, 1 and 2, 3 give the categories 1, 2
// and 2, 3, and the last one 1, 2, 3.
void CMainFrame::OnCustomize()
{
    if (!m_wndRibbon)
        return;
    std::vector<CustomizeDialog::Category> categories;
    std::vector<quint16> all;
    for (const RibbonTabDef& tab : RibbonLayout::Tabs()) {
        CustomizeDialog::Category category{CaptionOf(tab.id), {}};
        // Searched linearly instead of through a set, so that the commands stay in the order of
        // the ribbon.
        for (const RibbonGroupDef& group : tab.groups)
            for (const RibbonControlDef& control : group.controls)
                if (std::find(category.ids.begin(), category.ids.end(), control.id) == category.ids.end())
                    category.ids.push_back(control.id);
        for (quint16 id : category.ids)
            if (std::find(all.begin(), all.end(), id) == all.end())
                all.push_back(id);
        // Moved only after the loop above has read its ids, since the move empties the category.
        categories.push_back(std::move(category));
    }
    categories.push_back({QStringLiteral("Todos os Comandos"), all});
    // The dialog gets the quick access bar itself, not a copy of its commands.
    CustomizeDialog dialog(*m_wndRibbon->QuickAccess(), m_shell.Router(), std::move(categories), this);
    Prompt().RunDialog(dialog);
}
