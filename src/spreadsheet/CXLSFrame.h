#pragma once

#include "shell/MaximisedSubWindow.h"
#include "shell/FrameBase.h"
#include "modelfile/import/infoPlanilha.h"
#include "spreadsheet/CXLSDoc.h"

#include <QMdiSubWindow>
#include <QPointer>

class MainWindowAccess;
class CXLSTabView;
class PropertyGrid;
class PropertyGridItem;
class QDockWidget;
class QMainWindow;

// The window of an opened spreadsheet: the worksheet tabs, and beside them
// the pane "Planilha do Excel" where the model to be made and the range of
// cells it will come from are chosen. Always shown maximised.
class CXLSFrame : public MaximisedSubWindow, public FrameBase
{
    Q_OBJECT

public:
    static constexpr int kPaneId = 484;
    static constexpr int kPaneWidth = 240;

    // Item identifiers of the pane's rows.
    enum ItemId {
        kAutor = 1,
        kNome,
        kData,
        kArea,
        kTipologia,
        kDescricao,
        kTotalPlanilhas,
        kPlanilhaSel,
        kNomePlanilha,
        kColunas,
        kLinhas,
        kPrimeiraLinha,
        kColunaInicial,
        kColunaFinal,
        kLinhaInicial,
        kLinhaFinal,
    };

    // main: the main window, whose panes fold while this window is active.
    explicit CXLSFrame(CXLSDoc* document, MainWindowAccess* main = nullptr, QWidget* parent = nullptr);
    ~CXLSFrame() override;

    CXLSDoc* GetDocument() const { return m_document.data(); }
    CXLSTabView* TabView() const { return m_tabView; }
    QDockWidget* Pane() const { return m_pane; }

    // The frame of an opened document: made, put in the main window's MDI
    // area (when there is one), filled and shown maximised.
    static CXLSFrame* OpenFrame(CXLSDoc& document, MainWindowAccess* main);

    // After the document is open: the area and typology lists, and the
    // first tab's worksheet in the pane.
    void OnInitialUpdate();

    PropertyGrid* BuildPropertyGrid();
    PropertyGrid* Grid() const { return m_wndPropertyGrid; }
    PropertyGridItem* Item(ItemId id) const;

    void ShowWorksheetInfo(const infoPlanilha& info);
    const infoPlanilha& Info() const { return m_Info; }
    // Every area of the document; choice `index` (0-based) made current.
    void FillAreas(const CXLSDoc& document, int index);
    // The typologies whose area is `areaCode`; the first made current,
    // an empty value when there is none.
    void FillTipologias(const CXLSDoc& document, int areaCode);

    QObject* TargetObject() override { return this; }

private:
    void OnValueChanged(PropertyGridItem* item);
    // Widens the pane to show its captions and values whole.
    void FitPane();

    QPointer<CXLSDoc> m_document;
    QMainWindow* m_inner;
    CXLSTabView* m_tabView;
    QDockWidget* m_pane;
    PropertyGrid* m_wndPropertyGrid = nullptr;
    infoPlanilha m_Info;
};
