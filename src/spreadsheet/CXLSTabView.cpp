/*
 * Holds one grid view per worksheet and links the tab shown to the frame around it.
 * CreateSheetTabs must come first, as LoadSheet fills views that already exist. A change of tab
 * ends in OnTabChanged, which makes the view active and shows its description in the pane; a new
 * range in the current grid refreshes the pane too. Commands are passed to the view of the current
 * tab. The tabs and m_views share one order, so one 0-based index serves both.
 */
#include "spreadsheet/CXLSTabView.h"

#include "modelfile/import/LoadWorksheet.h"
#include "spreadsheet/CXLSDoc.h"
#include "spreadsheet/CXLSFrame.h"
#include "spreadsheet/CXLSGridCtrl.h"
#include "spreadsheet/CXLSGridView.h"

#include <QTabWidget>
#include <QVBoxLayout>

CXLSTabView::CXLSTabView(CXLSDoc* document, CXLSFrame* frame, QWidget* parent)
    : QWidget(parent), ViewBase(document), m_frame(frame), m_tabs(new QTabWidget(this))
{
    m_tabs->setTabPosition(QTabWidget::South);
    m_tabs->setDocumentMode(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);
    connect(m_tabs, &QTabWidget::currentChanged, this, &CXLSTabView::OnTabChanged);
}

CXLSTabView::~CXLSTabView() = default;

void CXLSTabView::CreateSheetTabs(int count)
{
    // Removing and adding tabs changes the current index, and OnTabChanged would then look up
    // views in m_views that are already deleted. Since nothing is announced, the new current tab
    // has to be reported later through SelectTab or OnActivate.
    const QSignalBlocker block(m_tabs);
    while (m_tabs->count() > 0) {
        QWidget* w = m_tabs->widget(0);
        m_tabs->removeTab(0);
        // removeTab only takes the page out of the tab widget; the page itself has to be deleted
        // separately.
        delete w;
    }
    m_views.clear();
    auto* doc = dynamic_cast<CXLSDoc*>(GetDocument());
    for (int i = 1; i <= count; ++i) {
        auto* view = new CXLSGridView(doc, m_tabs);
        connect(view, &CXLSGridView::RangeSelected, this, [this](CXLSGridView* v) {
            // A range changed in a tab that is not shown must not replace the pane's content.
            if (m_frame && v == ActiveGridView())
                m_frame->ShowWorksheetInfo(v->Grid()->m_Planilha);
        });
        m_tabs->addTab(view, QStringLiteral("Plan%1").arg(i));
        m_views.push_back(view);
    }
}

int CXLSTabView::LoadSheet(const sheetio::Sheet& sheet, int index, int sheetCount)
{
    return LoadSheet(::LoadWorksheet(sheet, sheetCount), index);
}

int CXLSTabView::LoadSheet(LoadedSheet&& sheet, int index)
{
    // Sheet index 1 is tab 0. An index without a tab gives 0, the same result as a sheet with too
    // few rows.
    CXLSGridView* view = GridView(index - 1);
    if (!view)
        return 0;
    // The tab reads as the pane's "Nome da planilha" and as the workbook
    // names the sheet ("Pesquisa", "Fonte"), not by its place.
    if (!sheet.info.m_NomePlanilha.empty())
        m_tabs->setTabText(index - 1, QString::fromStdWString(sheet.info.m_NomePlanilha));
    return view->Grid()->SetLoaded(std::move(sheet));
}

int CXLSTabView::TabCount() const { return m_tabs->count(); }

QString CXLSTabView::TabCaption(int tab) const { return m_tabs->tabText(tab); }

int CXLSTabView::CurrentTab() const { return m_tabs->currentIndex(); }

void CXLSTabView::SelectTab(int tab)
{
    // setCurrentIndex emits nothing when the index stays the same. After CreateSheetTabs tab 0 is
    // already current, so SelectTab(0) would otherwise leave the pane unfilled.
    if (tab == m_tabs->currentIndex())
        OnTabChanged(tab);
    else
        m_tabs->setCurrentIndex(tab);
}

CXLSGridView* CXLSTabView::GridView(int tab) const
{
    // The range test also covers the -1 that currentIndex returns when there are no tabs.
    return tab >= 0 && tab < static_cast<int>(m_views.size()) ? m_views[static_cast<std::size_t>(tab)] : nullptr;
}

CXLSGridView* CXLSTabView::ActiveGridView() const { return GridView(m_tabs->currentIndex()); }

void CXLSTabView::OnActivate() { OnTabChanged(m_tabs->currentIndex()); }

bool CXLSTabView::HasCommandHandler(quint16 id) const
{
    const CXLSGridView* view = ActiveGridView();
    return view && view->HasCommandHandler(id);
}

void CXLSTabView::OnCommand(quint16 id)
{
    if (CXLSGridView* view = ActiveGridView())
        view->OnCommand(id);
}

bool CXLSTabView::OnUpdateCommand(quint16 id, CmdUi& ui)
{
    CXLSGridView* view = ActiveGridView();
    return view && view->OnUpdateCommand(id, ui);
}

void CXLSTabView::OnTabChanged(int tab)
{
    CXLSGridView* view = GridView(tab);
    if (!view || !m_frame)
        return;
    m_frame->SetActiveView(view);
    // Must be set before the pane is filled from m_Planilha: tab 0 is shown as sheet 1. SetLoaded
    // keeps this number when the grid is loaded again.
    view->Grid()->m_Planilha.m_nPlanilhaSel = tab + 1;
    m_frame->ShowWorksheetInfo(view->Grid()->m_Planilha);
}
