/*
 * Runs the main window: an MDI area in the centre, docking panes around it and a table of command
 * handlers keyed by id. The constructor makes the area, registers with the shell and installs the
 * handlers; Create must follow, because it builds the status bar, theme, ribbon and panes in an
 * order where later steps use earlier ones. When a sub-window is activated, the current document
 * follows it, the panes fold or come back, a command update is requested and the title is rebuilt.
 * The group of panes folds and returns through two layouts captured at start, and changes of look
 * are announced with AppearanceChanged.
 */
#include "app/CMainFrame.h"

#include "app/AutoHideBar.h"
#include "app/CChildFrame.h"
#include "app/DataSheetViewFactory.h"
#include "app/DockTitleBar.h"
#include "app/LockIndicators.h"
#include "app/ShellContext.h"
#include "app/ThemePresets.h"
#include "shell/DocumentFrames.h"
#include "shell/CmdUi.h"
#include "shell/CommandIds.h"
#include "shell/CommandRouter.h"
#include "shell/TraceLog.h"
#include "kit/PropertyGrid.h"
#include "document/CAmeldoDoc.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QUrl>

#include <array>

namespace {

void Trace(const char* message)
{
    if (g_bTraceLog)
        TraceLog(message);
}

struct PaneInfo
{
    int id;
    // UTF-8 text, so it is converted with QString::fromUtf8 wherever it is shown.
    const char* title;
};

// The tabbed group in tab order, then the data sheet.
constexpr std::array<PaneInfo, 4> kGroupPanes = {{
    {CMainFrame::kPaneDados, "Dados"},
    {CMainFrame::kPaneResultadosRL, "Resultados RL"},
    {CMainFrame::kPaneResultadosRNA, "Resultados RNA"},
    {CMainFrame::kPaneResultadosRNL, "Resultados RNL"},
}};
constexpr PaneInfo kPlanilhaPane = {CMainFrame::kPanePlanilha, "Planilha de Dados"};

// The frame registers these with an update handler but no run handler. It can therefore set their
// state while HasCommandHandler still answers false for them.
constexpr quint16 kFormatCommands[] = {ID_FONTE_NEGRITO,       ID_FONTE_ITALICO,
                                       ID_FONTE_SUBLINHADO,    ID_PARAGRAFO_ESQUERDA,
                                       ID_PARAGRAFO_CENTRO,    ID_PARAGRAFO_DIREITA};

// Written by closeEvent and read back by Create.
const QString kThemeKey = QStringLiteral("Theme/Style");

// Marks a frame that folds the panes while it is active.
constexpr const char* kFoldsPanes = "ameldoFoldsPanes";

// False for the data sheet, which is shown and closed on its own, and for an unknown id.
bool IsGroupPane(int id)
{
    for (const PaneInfo& p : kGroupPanes)
        if (p.id == id)
            return true;
    return false;
}

// An id outside the group gets the data sheet's title, even an unknown one, so ask only for panes
// that exist.
QString PaneTitle(int id)
{
    for (const PaneInfo& p : kGroupPanes)
        if (p.id == id)
            return QString::fromUtf8(p.title);
    return QString::fromUtf8(kPlanilhaPane.title);
}

} // namespace

CMainFrame::CMainFrame(ShellContext& shell, QWidget* parent) : QMainWindow(parent), m_shell(shell)
{
    setObjectName(QStringLiteral("mainFrame"));
    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setObjectName(QStringLiteral("mdiArea"));
    m_mdiArea->setViewMode(QMdiArea::SubWindowView);
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A closed window hands over to the one the user worked in before it,
    // which is usually a window of the same model, not to the oldest one.
    m_mdiArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    setCentralWidget(m_mdiArea);
    setAcceptDrops(true);
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);

    m_shell.SetMainFrame(this);
    // The order matters: the document is switched first, so the command update requested
    // afterwards is about the model of the new window.
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        FollowActiveModel(window);
        FollowActivePanes(window);
        m_shell.Router().RequestUpdate();
        UpdateTitle();
    });
    InstallFrameHandlers();
    Trace("Check point mf #1");
}

void CMainFrame::FollowActiveModel(QMdiSubWindow* window)
{
    // Every window of a model (projection, equation, residuals...) makes it
    // current, not only its variables window: the panes and the next command
    // must be about the model the user sees. Beside a window of no model (a
    // report, a survey) the panes are empty rather than another model's.
    // No window at all is the area losing the focus to another program or
    // a dialog: the panes stay as they are (the last window of a model
    // empties them as it goes).
    if (!window)
        return;
    auto* frame = qobject_cast<CChildFrame*>(window);
    CAmeldoDoc* document = frame ? frame->GetDocument() : nullptr;
    // Moving between two windows of one model stops here, so the panes are not refilled for
    // nothing. The same holds between two windows of no model, where both sides are null.
    if (m_shell.CurrentDoc() == document)
        return;
    // Set before the refresh commands are posted, so that their handlers find the new document, or
    // null when the panes are to be emptied.
    m_shell.SetCurrentDoc(document);
    CommandRouter& router = m_shell.Router();
    router.Post(ID_PAINEL_RESULTADOS_ATUALIZAR, this);
    router.Post(ID_PAINEL_PLANILHA_ATUALIZAR, this);
    router.Post(ID_PAINEL_DADOS_ATUALIZAR, this);
}

void CMainFrame::FoldPanesWhileActive(QMdiSubWindow* frame)
{
    if (!frame)
        return;
    // The mark is a dynamic property of the window itself, so it goes away with the window and
    // nothing has to be unregistered. The panes are folded right after it, without waiting for an
    // activation signal, which would not come for a window that is already active.
    frame->setProperty(kFoldsPanes, true);
    FollowActivePanes(frame);
}

bool CMainFrame::GroupShown() const
{
    // One shown pane is enough. isHidden reports the dock's own state, so a pane counts as shown
    // even while the main window has not appeared yet.
    for (const PaneInfo& info : kGroupPanes)
        if (const QDockWidget* dock = Pane(info.id); dock && !dock->isHidden())
            return true;
    return false;
}

void CMainFrame::FollowActivePanes(QMdiSubWindow* window)
{
    if (window && window->property(kFoldsPanes).toBool()) {
        // The flag is set only when there was something to fold. If the user had already hidden
        // the group, it stays false and the next ordinary window leaves the panes hidden. Going
        // from one folding window to another finds the group hidden and keeps the flag true, so
        // the panes still return later.
        if (GroupShown()) {
            ApplyPaneLayout(PaneLayout::Oculto);
            m_panesFoldedForWindow = true;
        }
        return;
    }
    // No active window while others are open: the program lost the focus,
    // and the window that folded the panes is still in front.
    if (!window && !m_mdiArea->subWindowList().isEmpty())
        return;
    // Reached for a window without the mark, or for no window once the last one has gone. Only
    // panes folded by this method come back; those the user folded have the flag cleared.
    if (m_panesFoldedForWindow) {
        m_panesFoldedForWindow = false;
        ApplyPaneLayout(PaneLayout::Normal);
    }
}

CMainFrame::~CMainFrame()
{
    // Nothing follows the windows closed below: the panes go with the frame.
    disconnect(m_mdiArea, nullptr, this, nullptr);
    // The sub-windows go first, while the main window is still whole: their
    // destruction posts to it and looks up the current document.
    const QList<QMdiSubWindow*> children = m_mdiArea->subWindowList();
    // The loop runs over a copy of the list, so deleting a window does not disturb it.
    for (QMdiSubWindow* child : children)
        delete child;
    // Withdraws only its own registration; if another frame has registered in the meantime, that
    // one stays.
    if (m_shell.MainFrame() == this)
        m_shell.SetMainFrame(nullptr);
}

bool CMainFrame::Create()
{
    Trace("Check point mf #4");
    if (!CreateStatusBar()) {
        Trace("Check point mf #8");
        return false;
    }
    Trace("Check point mf #6");
    Trace("Check point mf #7");

    // Only the colour themes come back; the system colours start as 4000.
    const int stored = m_shell.Profile()->value(kThemeKey, int(ThemePresets::kDefault)).toInt();
    m_nTheme = stored;
    // A stored 4003 comes back as 4003, while 4008 or any other number outside 4000 to 4007
    // becomes the default. The value is checked here because the profile can hold anything.
    OnTheme(stored >= 4000 && stored <= 4007 ? stored : int(ThemePresets::kDefault));

    LoadCommandIcons();
    CreateGalleryItems();
    if (!CreateRibbonBar())
        return false;
    LoadCommandBars();
    // The mini bar is a convenience; the frame works without it.
    CreateMiniBar();

    CreatePanes();

    // The docks must exist by now: EnsureGrid would otherwise parent a grid to the frame and,
    // finding it made on later calls, never put it into its pane.
    CreateDadosGrid();
    CreatePlanilhaView();
    CreateGridRL();
    CreateGridRNA();
    CreateGridRNL();
    InstallPaneHandlers();
    m_created = true;
    return true;
}

bool CMainFrame::CreateStatusBar()
{
    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("statusBar"));
    bar->setMinimumHeight(22);
    bar->setContentsMargins(8, 1, 2, 1);
    m_indicatorCaps = new QLabel(QStringLiteral("CAP"), bar);
    m_indicatorCaps->setObjectName(QStringLiteral("indicatorCaps"));
    m_indicatorNum = new QLabel(QStringLiteral("NUM"), bar);
    m_indicatorNum->setObjectName(QStringLiteral("indicatorNum"));
    for (QLabel* label : {m_indicatorCaps, m_indicatorNum}) {
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(label->text()) + 12);
        // Permanent widgets sit at the right end of the bar, where temporary messages do not cover
        // them.
        bar->addPermanentWidget(label);
    }
    new LockIndicators(m_indicatorCaps, m_indicatorNum, bar);
    setStatusBar(bar);
    return statusBar() == bar;
}

void CMainFrame::CreatePanes()
{
    m_hideBar = new AutoHideBar(this);
    addToolBar(Qt::RightToolBarArea, m_hideBar);
    connect(m_hideBar, &AutoHideBar::PaneRequested, this, [this](int id) {
        // The user asked for the panes, so they no longer belong to the folding window. Were the
        // flag left set, the next ordinary window would apply the Normal layout again and undo
        // what the user had changed in between.
        m_panesFoldedForWindow = false;
        ApplyPaneLayout(PaneLayout::Normal);
        SelectPane(id);
    });

    // Makes a dock with its own title bar and records it in m_panes. The frame is the dock's
    // parent and so owns it; the map holds plain pointers.
    auto makeDock = [this](const PaneInfo& info, DockTitleBar::Button button) {
        auto* dock = new QDockWidget(QString::fromUtf8(info.title), this);
        // saveState and restoreState match docks by object name, so the name must be unique and
        // set before the first capture. Pane 444 is named "pane444".
        dock->setObjectName(QStringLiteral("pane%1").arg(info.id));
        auto* title = new DockTitleBar(dock->windowTitle(), button, dock);
        dock->setTitleBarWidget(title);
        m_panes[info.id] = dock;
        return std::make_pair(dock, title);
    };

    QDockWidget* first = nullptr;
    for (const PaneInfo& info : kGroupPanes) {
        auto [dock, title] = makeDock(info, DockTitleBar::Button::Pin);
        // Without DockWidgetClosable a pane of the group cannot be closed alone; its title button
        // folds the whole group instead.
        dock->setFeatures(QDockWidget::DockWidgetMovable);
        dock->setMinimumSize(280, 140);
        dock->setAllowedAreas(Qt::AllDockWidgetAreas);
        // Folded by the user: they stay so whichever window comes next.
        connect(title, &DockTitleBar::ButtonClicked, this, [this] {
            m_panesFoldedForWindow = false;
            ApplyPaneLayout(PaneLayout::Oculto);
        });
        addDockWidget(Qt::RightDockWidgetArea, dock);
        // Each later pane is tabbed onto the first, which joins all four into one group.
        if (first)
            tabifyDockWidget(first, dock);
        else
            first = dock;
    }
    {
        auto [dock, title] = makeDock(kPlanilhaPane, DockTitleBar::Button::Close);
        dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
        dock->setMinimumSize(150, 120);
        // Fills the dock until CreatePlanilhaView puts the real view in; without a factory it
        // stays.
        auto* placeholder = new QWidget(dock);
        placeholder->setObjectName(QStringLiteral("planilhaPlaceholder"));
        dock->setWidget(placeholder);
        connect(title, &DockTitleBar::ButtonClicked, dock, &QDockWidget::close);
        addDockWidget(Qt::BottomDockWidgetArea, dock);
    }
    // Create applied the theme before the docks and the hide bar existed, so it is applied once
    // more to give them their colours.
    ApplyPreset(m_nTheme);

    // The two layouts: the group shown with the data sheet closed, and
    // the group hidden. Panes start hidden at every start.
    for (const PaneInfo& info : kGroupPanes)
        m_panes[info.id]->show();
    // The data sheet is hidden in both captures, so applying either layout later also closes it.
    m_panes[kPanePlanilha]->hide();
    // Brings the first tab, "Dados", to the front of the group in the captured layout.
    first->raise();
    // saveState covers toolbars as well, so the bar is hidden before the capture. After a restore
    // UpdateHideBar decides afresh whether it shows.
    m_hideBar->hide();
    m_pLayoutNormal = std::make_unique<LayoutState>(CaptureLayout());
    for (const PaneInfo& info : kGroupPanes)
        m_panes[info.id]->hide();
    m_pLayoutOculto = std::make_unique<LayoutState>(CaptureLayout());
    // The group is hidden at this point, so the bar appears with a button for each of its panes.
    UpdateHideBar();
}

// Keeps Qt's own state, which holds positions, sizes and tabs, and beside it the visibility of
// each dock by pane id.
CMainFrame::LayoutState CMainFrame::CaptureLayout() const
{
    LayoutState layout;
    layout.state = saveState();
    for (const auto& [id, dock] : m_panes)
        layout.visible[id] = !dock->isHidden();
    return layout;
}

void CMainFrame::RestoreLayout(const LayoutState& layout)
{
    // The result is not looked at: if Qt refuses the state, the docks stay where they are and the
    // visibility below is still applied.
    restoreState(layout.state);
    for (const auto& [id, visible] : layout.visible)
        m_panes.at(id)->setVisible(visible);
}

void CMainFrame::ApplyPaneLayout(PaneLayout layout)
{
    const std::unique_ptr<LayoutState>& state
        = layout == PaneLayout::Normal ? m_pLayoutNormal : m_pLayoutOculto;
    // Empty until CreatePanes has captured the layouts; a request before that does nothing.
    if (!state)
        return;
    RestoreLayout(*state);
    UpdateHideBar();
}

void CMainFrame::UpdateHideBar()
{
    if (!m_hideBar)
        return;
    bool anyShown = false;
    // All four group docks must be in the map by now, since at() throws otherwise. A null hide
    // bar, tested above, covers calls made before CreatePanes.
    for (const PaneInfo& info : kGroupPanes)
        anyShown = anyShown || !m_panes.at(info.id)->isHidden();
    if (anyShown) {
        m_hideBar->Clear();
        m_hideBar->hide();
        return;
    }
    std::vector<std::pair<int, QString>> buttons;
    for (const PaneInfo& info : kGroupPanes)
        buttons.emplace_back(info.id, QString::fromUtf8(info.title));
    // The bar stands in for the group as a whole: it lists all four panes or, with even one of
    // them shown, is cleared and hidden.
    m_hideBar->SetPanes(buttons);
    m_hideBar->show();
}

void CMainFrame::SelectPane(int id)
{
    if (QDockWidget* dock = Pane(id)) {
        // A hidden pane of the group is left alone, so callers that want it in front apply the
        // Normal layout first and select afterwards.
        if (dock->isHidden() && IsGroupPane(id))
            return;
        dock->raise();
    }
}

QDockWidget* CMainFrame::Pane(int id) const
{
    const auto found = m_panes.find(id);
    return found == m_panes.end() ? nullptr : found->second;
}

// Qt asks for a new menu each time the user opens it, so the check marks are read from the docks
// here and need no updating later.
QMenu* CMainFrame::createPopupMenu()
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("paneMenu"));
    std::vector<int> ids;
    for (const PaneInfo& info : kGroupPanes)
        ids.push_back(info.id);
    ids.push_back(kPanePlanilha);
    for (int id : ids) {
        QDockWidget* dock = Pane(id);
        if (!dock)
            continue;
        QAction* action = menu->addAction(PaneTitle(id));
        action->setData(id);
        action->setCheckable(true);
        const bool shown = !dock->isHidden();
        action->setChecked(shown);
        if (IsGroupPane(id)) {
            // The group's panes cannot be closed, only brought back.
            action->setEnabled(!shown);
            connect(action, &QAction::triggered, this, [this, id] {
                m_panesFoldedForWindow = false;
                ApplyPaneLayout(PaneLayout::Normal);
                SelectPane(id);
            });
        } else {
            // The data sheet is switched directly, outside the two layouts and without touching
            // the fold flag. With the dock as context the connection ends when the dock does.
            connect(action, &QAction::triggered, dock,
                    [dock](bool checked) { dock->setVisible(checked); });
        }
    }
    return menu;
}

PropertyGrid* CMainFrame::EnsureGrid(QPointer<PropertyGrid>& grid, int paneId,
                                     const char* objectName)
{
    // The pointer is taken by reference and turns null by itself if the grid is destroyed, so the
    // next call makes a new one and puts it into the pane again.
    if (!grid) {
        QDockWidget* dock = Pane(paneId);
        grid = new PropertyGrid(dock ? static_cast<QWidget*>(dock) : this);
        grid->setObjectName(QString::fromLatin1(objectName));
        if (dock)
            dock->setWidget(grid);
    }
    return grid.data();
}

PropertyGrid* CMainFrame::CreateDadosGrid()
{
    return EnsureGrid(m_wndGridDados, kPaneDados, "grid382");
}

PropertyGrid* CMainFrame::CreateGridRL()
{
    return EnsureGrid(m_wndGridRL, kPaneResultadosRL, "gridRL");
}

PropertyGrid* CMainFrame::CreateGridRNA()
{
    return EnsureGrid(m_wndGridRNA, kPaneResultadosRNA, "gridRNA");
}

PropertyGrid* CMainFrame::CreateGridRNL()
{
    return EnsureGrid(m_wndGridRNL, kPaneResultadosRNL, "gridRNL");
}

void CMainFrame::SetDataSheetViewFactory(std::shared_ptr<DataSheetViewFactory> factory)
{
    // Only stores the factory. The view is made by the next call of CreatePlanilhaView, and a view
    // that already exists is kept.
    m_dataSheetFactory = std::move(factory);
}

QWidget* CMainFrame::CreatePlanilhaView()
{
    if (!m_dataSheetFactory)
        return nullptr;
    if (!m_pPlanilhaView) {
        QDockWidget* dock = Pane(kPanePlanilha);
        QWidget* view = m_dataSheetFactory->create(dock ? static_cast<QWidget*>(dock) : this);
        // The pointer stays null after a failure, so a later call tries again.
        if (!view)
            return nullptr;
        view->setObjectName(QStringLiteral("planilhaView"));
        m_pPlanilhaView = view;
        if (dock)
            dock->setWidget(view);
    }
    // Also runs for a view made earlier, so calling again is how the sheet follows a change of
    // model. The document is null when the window in front belongs to no model.
    m_dataSheetFactory->setDocument(m_shell.CurrentDoc());
    return m_pPlanilhaView.data();
}

// Commands ---------------------------------------------------------------

void CMainFrame::AddCommandHandler(quint16 id, CommandHandler run, UpdateHandler update)
{
    // Replaces both parts together: registering an id again without an update handler drops the
    // earlier one.
    m_handlers[id] = Handler{std::move(run), std::move(update)};
}

FrameBase* CMainFrame::GetActiveChildFrame() const
{
    // currentSubWindow, unlike activeSubWindow, still gives the window in front while another
    // program has the focus.
    return FrameOfSubWindow(m_mdiArea->currentSubWindow());
}

bool CMainFrame::HasCommandHandler(quint16 id) const
{
    const auto found = m_handlers.find(id);
    // An entry with only an update handler does not count, as with the bold command, which the
    // frame can grey out but not run.
    return found != m_handlers.end() && found->second.run;
}

void CMainFrame::OnCommand(quint16 id)
{
    const auto found = m_handlers.find(id);
    if (found != m_handlers.end() && found->second.run) {
        // Copied: a handler may replace itself.
        const CommandHandler run = found->second.run;
        run();
    }
}

bool CMainFrame::OnUpdateCommand(quint16 id, CmdUi& ui)
{
    const auto found = m_handlers.find(id);
    // False means the frame has no say in the state, and ui is left untouched.
    if (found == m_handlers.end() || !found->second.update)
        return false;
    found->second.update(ui);
    return true;
}

void CMainFrame::InstallFrameHandlers()
{
    // Each handler captures its own copy of id, so it keeps its number after the loop has moved
    // on.
    for (quint16 id = 4000; id <= 4007; ++id)
        AddCommandHandler(
            id, [this, id] { OnTheme(id); }, [this, id](CmdUi& ui) { ui.SetCheck(m_nTheme == id); });
    AddCommandHandler(
        ID_TEMA_CORES_SISTEMA, [this] { OnSystemColors(); },
        [this](CmdUi& ui) { ui.SetCheck(m_nTheme == ID_TEMA_CORES_SISTEMA); });

    // Relies on the four ids being consecutive and in the order of kRibbonFontHeights. For 32902
    // the index is 32902 - 32900 = 2, which gives 13 pixels.
    for (quint16 id = ID_FONTE_RIBBON_SISTEMA; id <= ID_FONTE_RIBBON_EXTRA_GRANDE; ++id)
        AddCommandHandler(
            id, [this, id] { OnRibbonFont(id); },
            [this, id](CmdUi& ui) {
                ui.SetCheck(m_nRibbonFontHeight == kRibbonFontHeights[id - ID_FONTE_RIBBON_SISTEMA]);
            });
    AddCommandHandler(
        ID_AUTO_ORGANIZA,
        [this] {
            m_bAutoIconSize = !m_bAutoIconSize;
            emit AppearanceChanged();
        },
        [this](CmdUi& ui) { ui.SetCheck(m_bAutoIconSize); });
    AddCommandHandler(
        ID_ANIMACAO,
        [this] {
            m_bAnimacao = !m_bAnimacao;
            emit AppearanceChanged();
        },
        [this](CmdUi& ui) { ui.SetCheck(m_bAnimacao); });
    AddCommandHandler(
        ID_LAYOUT_DIREITA_ESQUERDA,
        [this] { setLayoutDirection(IsRightToLeft() ? Qt::LeftToRight : Qt::RightToLeft); },
        [this](CmdUi& ui) { ui.SetCheck(IsRightToLeft()); });

    AddCommandHandler(
        ID_VIEW_STATUS_BAR, [this] { statusBar()->setVisible(statusBar()->isHidden()); },
        [this](CmdUi& ui) { ui.SetCheck(!statusBar()->isHidden()); });
    AddCommandHandler(
        ID_VIEW_ABAS_TRABALHO, [this] { ToggleWorkspaceTabs(); },
        [this](CmdUi& ui) { ui.SetCheck(m_bAbasTrabalho); });
    AddCommandHandler(ID_WINDOW_ARRANGE, [this] { ArrangeMinimised(); });
    // Goes through closeEvent, so leaving by the command saves the settings and asks the open
    // windows just as closing the window does.
    AddCommandHandler(ID_APP_EXIT, [this] { close(); });

    for (quint16 id : kFormatCommands)
        AddCommandHandler(id, {}, [this, id](CmdUi& ui) { UpdateFormatCommand(id, ui); });
}

// Reached only when no target before the frame has an update handler: the
// check clears, and the command is usable only if someone earlier runs it.
void CMainFrame::UpdateFormatCommand(quint16 id, CmdUi& ui)
{
    ui.SetCheck(0);
    ui.Enable(m_shell.Router().HasCommandHandlerBefore(id, this));
}

// The tabs only show or hide: the windows stay maximised either way.
void CMainFrame::ToggleWorkspaceTabs()
{
    m_bAbasTrabalho = !m_bAbasTrabalho;
    // Remembered before the switch, because showing the windows again can change which one is
    // active; it is activated again at the end.
    QMdiSubWindow* current = m_mdiArea->currentSubWindow();
    m_mdiArea->setViewMode(m_bAbasTrabalho ? QMdiArea::TabbedView : QMdiArea::SubWindowView);
    if (m_bAbasTrabalho) {
        m_mdiArea->setTabsClosable(true);
        m_mdiArea->setTabsMovable(true);
    }
    for (QMdiSubWindow* child : m_mdiArea->subWindowList())
        if (!child->isMinimized())
            child->showMaximized();
    if (current)
        m_mdiArea->setActiveSubWindow(current);
}

// "Organizar Ícones": only minimised windows are lined up along the bottom;
// the others keep their (maximised) place.
void CMainFrame::ArrangeMinimised()
{
    // Fills rows from the bottom left. In an area 500 wide and 300 high, y starts at 300; windows
    // of 200 by 30 go to (0, 270) and (200, 270). The third would reach 600, so x returns to 0, y
    // drops to 270 and it lands at (0, 240).
    const QRect area = m_mdiArea->viewport()->rect();
    int x = 0;
    int y = area.bottom() + 1;
    for (QMdiSubWindow* child : m_mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (!child->isMinimized())
            continue;
        const QSize size = child->size();
        // The test for x > 0 keeps a window wider than the whole area in the row it starts,
        // instead of leaving an empty row below it.
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            y -= size.height();
        }
        child->move(x, y - size.height());
        x += size.width();
    }
}

void CMainFrame::UpdateTitle()
{
    // Drops the watch on the previous window. Without this each call would add a connection, and a
    // window no longer in front would still trigger updates.
    QObject::disconnect(m_titleWatch);
    QMdiSubWindow* current = m_mdiArea->currentSubWindow();
    const QString program = QApplication::applicationDisplayName();
    if (!current || current->windowTitle().isEmpty()) {
        setWindowTitle(program);
    } else {
        setWindowTitle(current->windowTitle() + QStringLiteral(" - ") + program);
    }
    // Set even when the title is empty, so the main window picks up a title given later.
    if (current)
        m_titleWatch = connect(current, &QWidget::windowTitleChanged, this, [this] { UpdateTitle(); });
}

// Appearance ---------------------------------------------------------------

bool CMainFrame::IsRightToLeft() const
{
    return layoutDirection() == Qt::RightToLeft;
}

void CMainFrame::ApplyPreset(int id)
{
    const ThemePreset* preset = ThemePresets::Find(id);
    // An unknown id leaves the look as it is.
    if (!preset)
        return;
    // Fusion draws from the palette, which native styles may partly ignore. It is set only when
    // another style is in use, as changing the style makes every widget restyle itself.
    if (QApplication::style()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(preset->palette);
    m_mdiArea->setBackground(preset->mdiBackground);
    for (const auto& [paneId, dock] : m_panes)
        if (auto* title = qobject_cast<DockTitleBar*>(dock->titleBarWidget()))
            title->SetColors(preset->dockTitle, preset->dockTitleText);
    if (m_hideBar) {
        // The bar of hidden panes is frame, not working surface: it takes the
        // ribbon's colours.
        QPalette bar = preset->palette;
        bar.setColor(QPalette::Window, preset->ribbonBackground);
        bar.setColor(QPalette::Button, preset->ribbonBackground);
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText}) {
            bar.setColor(QPalette::Active, role, preset->ribbonText);
            bar.setColor(QPalette::Inactive, role, preset->ribbonText);
            bar.setColor(QPalette::Disabled, role,
                         ThemePresets::DisabledText(preset->ribbonText, preset->ribbonBackground));
        }
        m_hideBar->setPalette(bar);
        // A child widget does not fill its background with its palette's Window colour unless this
        // is on.
        m_hideBar->setAutoFillBackground(true);
    }
    update();
}

void CMainFrame::OnTheme(int id)
{
    if (id < 4000 || id > 4007)
        id = ThemePresets::kDefault;
    ApplyPreset(id);
    // Set before the signal, so whoever answers AppearanceChanged already reads the new theme.
    m_nTheme = id;
    emit AppearanceChanged();
}

void CMainFrame::OnSystemColors()
{
    // Does not go through OnTheme, whose range check ends at 4007 and would turn the system
    // colours into the default.
    ApplyPreset(ThemePresets::kSystemColors);
    m_nTheme = ThemePresets::kSystemColors;
    emit AppearanceChanged();
}

void CMainFrame::OnRibbonFont(quint16 id)
{
    // The index is not checked here: id must be one of the four that InstallFrameHandlers
    // registers. 32901 gives index 1, so 11 pixels.
    m_nRibbonFontHeight = kRibbonFontHeights[id - ID_FONTE_RIBBON_SISTEMA];
    emit AppearanceChanged();
}

// Window events ------------------------------------------------------------

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // Saved before anything may cancel the close.
    SaveCommandBars();
    {
        // Written out and released before the windows are asked, so the chosen theme is kept even
        // if one of them cancels the close.
        const std::unique_ptr<QSettings> profile = m_shell.Profile();
        profile->setValue(kThemeKey, m_nTheme);
        profile->sync();
    }
    const QList<QMdiSubWindow*> children = m_mdiArea->subWindowList();
    for (QMdiSubWindow* child : children) {
        // close() may delete the window at once; the guard then reads null and Remove is skipped.
        const QPointer<QMdiSubWindow> guard(child);
        // The first window that refuses stops the exit. Those closed before it stay closed, and
        // the rest are not asked.
        if (guard && !guard->close()) {
            event->ignore();
            return;
        }
        // A closed window is deleted later; until then it would still count
        // as one of its model's windows, and the model's last window would
        // close without asking to save.
        if (guard)
            DocumentFrames::Remove(guard);
    }
    event->accept();
}

void CMainFrame::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Commands show their state as soon as the window does.
    m_shell.Router().UpdateAll();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* mime = event->mimeData();
    // Looks only at the first address, because dropEvent opens only that one. A web link followed
    // by a local file is therefore refused.
    if (mime && mime->hasUrls() && !mime->urls().isEmpty() && mime->urls().first().isLocalFile())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    const QMimeData* mime = event->mimeData();
    if (!mime || !mime->hasUrls() || mime->urls().isEmpty())
        return;
    // Only the first file of a drop opens.
    const QUrl first = mime->urls().first();
    if (!first.isLocalFile())
        return;
    event->acceptProposedAction();
    // The frame only announces the path; opening the file is left to whoever is connected to the
    // signal.
    emit OpenFileRequested(first.toLocalFile());
}
