#pragma once

#include "shell/ViewBase.h"

#include <QWidget>

#include <vector>

struct LoadedSheet;
class CXLSDoc;
class CXLSFrame;
class CXLSGridView;
class QTabWidget;
namespace sheetio {
class Sheet;
}

// The worksheets as tabs along the bottom, each captioned with the
// worksheet's own name ("Plan1", "Plan2", … until it is loaded). Selecting
// a tab makes its grid the frame's active view and shows its worksheet in
// the frame's pane.
class CXLSTabView : public QWidget, public ViewBase
{
    Q_OBJECT

public:
    explicit CXLSTabView(CXLSDoc* document, CXLSFrame* frame, QWidget* parent = nullptr);
    ~CXLSTabView() override;

    void CreateSheetTabs(int count);
    // Fills the grid of tab `index` (1-based) from the worksheet.
    int LoadSheet(const sheetio::Sheet& sheet, int index, int sheetCount);
    // The same with a worksheet already turned into cells.
    int LoadSheet(LoadedSheet&& sheet, int index);

    int TabCount() const;
    QString TabCaption(int tab) const; // 0-based
    int CurrentTab() const;
    void SelectTab(int tab);
    CXLSGridView* GridView(int tab) const;
    CXLSGridView* ActiveGridView() const;
    QTabWidget* Tabs() const { return m_tabs; }

    // Activating the tab view passes on to the tab shown.
    void OnActivate();

    // The window's commands are those of the worksheet shown, whichever
    // part of the window holds the focus (its tabs, its pane): the tab
    // view may be the frame's active view since the window opened.
    bool HasCommandHandler(quint16 id) const override;
    void OnCommand(quint16 id) override;
    bool OnUpdateCommand(quint16 id, CmdUi& ui) override;
    QObject* TargetObject() override { return this; }

private:
    void OnTabChanged(int tab);

    CXLSFrame* m_frame;
    QTabWidget* m_tabs;
    std::vector<CXLSGridView*> m_views;
};
