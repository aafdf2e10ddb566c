#pragma once

#include "shell/MainWindowAccess.h"
#include "shell/PaneLayout.h"
#include "shell/FrameBase.h"

#include <QByteArray>
#include <QMainWindow>
#include <QPointer>
#include <QtGlobal>

#include <functional>
#include <map>
#include <memory>

class AutoHideBar;
class MiniToolBar;
class QMenu;
class RibbonBar;
class RibbonGalleryItems;
class CmdUi;
class DataSheetViewFactory;
class PropertyGrid;
class QDockWidget;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class ShellContext;

// The program's one main window: the MDI area of model, report and
// spreadsheet windows, five docking panes (data, three results panes, data
// sheet), the status bar and the look of the whole program.
class CMainFrame : public QMainWindow, public FrameBase, public MainWindowAccess
{
    Q_OBJECT

public:
    // Pane identifiers (and the pane titles' string numbers).
    static constexpr int kPaneDados = 444;
    static constexpr int kPaneResultadosRL = 445;
    static constexpr int kPaneResultadosRNA = 446;
    static constexpr int kPanePlanilha = 447;
    static constexpr int kPaneResultadosRNL = 640;

    // Ribbon font heights of 32900-32903, in pixels (0: the system's).
    static constexpr int kRibbonFontHeights[4] = {0, 11, 13, 16};

    explicit CMainFrame(ShellContext& shell, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Builds the status bar, theme, ribbon, panes and pane windows. False
    // when a step failed; the window must then be discarded.
    bool Create();

    ShellContext& Shell() const { return m_shell; }
    QMdiArea* MdiArea() const override { return m_mdiArea; }
    AutoHideBar* HideBar() const { return m_hideBar; }

    // Panes.
    void ApplyPaneLayout(PaneLayout layout) override;
    void FoldPanesWhileActive(QMdiSubWindow* frame) override;
    // Raises the pane in its group (the group must be shown to see it).
    void SelectPane(int id);
    // The dock of a pane identifier, or null.
    QDockWidget* Pane(int id) const;

    // Pane windows, created on first request.
    PropertyGrid* CreateDadosGrid();
    PropertyGrid* CreateGridRL();
    PropertyGrid* CreateGridRNA();
    PropertyGrid* CreateGridRNL();
    // The data-sheet view of pane 447 (null without a factory or when it
    // could not be made); given the current model each time.
    QWidget* CreatePlanilhaView();
    void SetDataSheetViewFactory(std::shared_ptr<DataSheetViewFactory> factory);
    DataSheetViewFactory* GetDataSheetViewFactory() const { return m_dataSheetFactory.get(); }

    // Themes and appearance.
    void OnTheme(int id);     // 4000-4007
    void OnSystemColors();    // 4008
    int RibbonFontHeight() const { return m_nRibbonFontHeight; }
    bool AutoIconSize() const { return m_bAutoIconSize; }
    bool IsRightToLeft() const;

    // Ribbon and command bars (built in CMainFrameRibbon.cpp).
    virtual void LoadCommandIcons();
    virtual void CreateGalleryItems();
    virtual bool CreateRibbonBar();
    virtual void LoadCommandBars();
    virtual void SaveCommandBars();
    virtual bool CreateMiniBar();

    // Extra commands of the frame, for the parts that live in their own
    // files (ribbon, panes). An update handler, when given, decides the
    // command's state; registering an id again replaces it.
    using CommandHandler = std::function<void()>;
    using UpdateHandler = std::function<void(CmdUi&)>;
    void AddCommandHandler(quint16 id, CommandHandler run, UpdateHandler update = {});

    // FrameBase
    FrameBase* GetActiveChildFrame() const override;
    bool HasCommandHandler(quint16 id) const override;
    void OnCommand(quint16 id) override;
    bool OnUpdateCommand(quint16 id, CmdUi& ui) override;
    QObject* TargetObject() override { return this; }

    // The window's dock menu: the five panes; 447 can be shown and closed,
    // the group's panes only shown.
    QMenu* createPopupMenu() override;

    // State named after the program's members.
    int m_nTheme = 4000;
    int m_bAnimacao = 1;
    int m_bAbasTrabalho = 0;

    // Ribbon (CMainFrameRibbon.cpp). The item sets belong to the frame and
    // every gallery showing one shares it.
    RibbonBar* Ribbon() const { return m_wndRibbon; }
    MiniToolBar* MiniBar() const { return m_wndMiniBar; }
    QMenu* RibbonContextMenu() const { return m_contextMenu; }
    void OnThemeColorsChange();
    void OnThemeFontsChange();
    void OnUpdateThemeColors(CmdUi& ui);
    void OnUpdateThemeFonts(CmdUi& ui);
    void OnCustomize();
    RibbonGalleryItems* m_pItemsThemeColors = nullptr;
    RibbonGalleryItems* m_pItemsThemeFonts = nullptr;
    RibbonGalleryItems* m_pItemsFontColor = nullptr;
    RibbonGalleryItems* m_pItemsHighlight = nullptr;
    RibbonGalleryItems* m_pItemsFontFace = nullptr;
    RibbonGalleryItems* m_pItemsFontSize = nullptr;
    RibbonGalleryItems* m_pItemsTable = nullptr;
    int m_nThemeColors = 0;
    int m_nThemeFonts = 0;

signals:
    void OpenFileRequested(const QString& path);
    // Theme or ribbon appearance changed: the ribbon restyles itself.
    void AppearanceChanged();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct LayoutState
    {
        QByteArray state;
        std::map<int, bool> visible;
    };

    bool CreateStatusBar();
    void CreatePanes();
    // Result-pane handlers and windows of CMainFramePanes.cpp.
    void InstallPaneHandlers();
    void InstallFrameHandlers();
    LayoutState CaptureLayout() const;
    void RestoreLayout(const LayoutState& layout);
    void UpdateHideBar();
    void ApplyPreset(int id);
    void OnRibbonFont(quint16 id);
    void ToggleWorkspaceTabs();
    void ArrangeMinimised();
    // The model of the window just activated becomes the current one.
    void FollowActiveModel(QMdiSubWindow* window);
    // The panes fold for a window that needs their room and come back
    // after it.
    void FollowActivePanes(QMdiSubWindow* window);
    bool GroupShown() const;
    // The add-to-title form: the current window's title, " - ", the program.
    void UpdateTitle();
    void UpdateFormatCommand(quint16 id, CmdUi& ui);
    PropertyGrid* EnsureGrid(QPointer<PropertyGrid>& grid, int paneId, const char* objectName);

    struct Handler
    {
        CommandHandler run;
        UpdateHandler update;
    };

    ShellContext& m_shell;
    QMdiArea* m_mdiArea = nullptr;
    AutoHideBar* m_hideBar = nullptr;
    QLabel* m_indicatorCaps = nullptr;
    QLabel* m_indicatorNum = nullptr;
    std::map<int, QDockWidget*> m_panes;
    QPointer<PropertyGrid> m_wndGridDados;
    QPointer<PropertyGrid> m_wndGridRL;
    QPointer<PropertyGrid> m_wndGridRNA;
    QPointer<PropertyGrid> m_wndGridRNL;
    QPointer<QWidget> m_pPlanilhaView;
    std::shared_ptr<DataSheetViewFactory> m_dataSheetFactory;
    std::unique_ptr<LayoutState> m_pLayoutNormal;
    std::unique_ptr<LayoutState> m_pLayoutOculto;
    std::map<quint16, Handler> m_handlers;
    int m_nRibbonFontHeight = 0;
    bool m_bAutoIconSize = false;
    bool m_created = false;
    // The panes were folded for a window that needs their room (not by
    // the user): the next window that does not need it brings them back.
    bool m_panesFoldedForWindow = false;
    QMetaObject::Connection m_titleWatch;

    // Ribbon.
    void ApplyRibbonAppearance();
    RibbonGalleryItems* GalleryItems(int id) const;
    RibbonBar* m_wndRibbon = nullptr; // children of the frame
    MiniToolBar* m_wndMiniBar = nullptr;
    QMenu* m_contextMenu = nullptr;
};
