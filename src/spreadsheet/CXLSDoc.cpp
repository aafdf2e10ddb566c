/*
 * Turns a workbook into grid cells and, on saving, a range of those cells into a new model. Open
 * creates the document, OnOpenDocument loads the catalogue lists and the workbook, and
 * LoadFromWorkbook parks the converted worksheets in m_pending. ShowSheets moves them into the tab
 * view once a frame exists, so m_pending bridges the time between reading and display.
 * OnSaveDocument gathers the active grid and the pane's values for NewModelFromSelection.
 */
#include "spreadsheet/CXLSDoc.h"
#include "document/LocalPath.h"

#include "shell/TraceLog.h"
#include "shell/UserPrompt.h"
#include "modelfile/catalogue/CListaVariaveis.h"
#include "modelfile/catalogue/CataloguePath.h"
#include "modelfile/ModelFileMessages.h"
#include "modelfile/sheetio/sheetio.h"
#include "spreadsheet/CXLSFrame.h"
#include "kit/PropertyGridDateItem.h"
#include "kit/PropertyGrid.h"
#include "kit/PropertyGridItem.h"
#include "spreadsheet/CXLSGridCtrl.h"
#include "spreadsheet/CXLSGridView.h"
#include "spreadsheet/CXLSTabView.h"
#include "spreadsheet/SheetGridModel.h"

#include <QFileInfo>
#include <QMdiArea>

#include <exception>

CXLSDoc::CXLSDoc(QObject* parent) : DocumentBase(parent) {}

CXLSDoc::~CXLSDoc() = default;

// Null until a CXLSFrame enters itself in m_pFrame, and again once that frame is destroyed; the
// loading steps use this to tell whether there are grids to fill.
CXLSTabView* CXLSDoc::TabView() const { return m_pFrame ? m_pFrame->TabView() : nullptr; }

bool CXLSDoc::OnSaveDocument(const QString& path)
{
    CXLSTabView* tabs = TabView();
    CXLSGridView* view = tabs ? tabs->ActiveGridView() : nullptr;
    // Passing this test also proves that m_pFrame is set, since the view was reached through it;
    // the code below relies on that.
    if (!view || !view->Grid())
        return false;
    CXLSGridCtrl& grid = *view->Grid();
    // A value still being typed in the pane (the model's name, the last
    // row) counts.
    if (PropertyGrid* pane = m_pFrame->Grid())
        pane->CommitEdit();
    // A missing item gives an empty text, which toInt further down reads as 0.
    const auto value = [this](CXLSFrame::ItemId id) {
        const PropertyGridItem* item = m_pFrame->Item(id);
        return item ? item->GetValue() : QString();
    };
    // The pane's lists carry catalogue codes; an empty list gives code 1.
    const auto code = [this](CXLSFrame::ItemId id) {
        const PropertyGridItem* item = m_pFrame->Item(id);
        // Data counts only when the list has choices, and a value of 0 or less falls back too: 7
        // stays 7, 0 becomes 1.
        const qint64 data = item && !item->Constraints().empty() ? item->GetData() : 0;
        return data > 0 ? static_cast<int>(data) : 1;
    };

    NewModelSource source;
    // source holds addresses inside the grid, not copies, so the grid has to stay alive until
    // NewModelFromSelection returns.
    source.cells = &grid.GridModel()->Cells();
    source.counts = &grid.m_ContaTipos;
    source.sheet = grid.m_Planilha;
    // The order is fixed: first and last column, first and last row, then whether the first row
    // holds the variables' names.
    source.selection = {value(CXLSFrame::kColunaInicial).toInt(), value(CXLSFrame::kColunaFinal).toInt(),
                        value(CXLSFrame::kLinhaInicial).toInt(), value(CXLSFrame::kLinhaFinal).toInt(),
                        value(CXLSFrame::kPrimeiraLinha) == QStringLiteral("Sim")};
    source.area = code(CXLSFrame::kArea);
    source.typology = code(CXLSFrame::kTipologia);
    source.ident.m_Autor = value(CXLSFrame::kAutor).toStdWString();
    source.ident.m_Nome = value(CXLSFrame::kNome).toStdWString();
    source.ident.m_Descricao = value(CXLSFrame::kDescricao).toStdWString();
    // Formatted from the item's date value with a fixed pattern, so 5 March 2024 is stored as
    // 05/03/2024 however the pane displays it.
    if (const auto* date = dynamic_cast<const PropertyGridDateItem*>(m_pFrame->Item(CXLSFrame::kData)))
        source.ident.m_DataCriacao = date->GetDateTime().toString(QStringLiteral("dd/MM/yyyy")).toStdWString();
    source.spreadsheetPath = path;
    return NewModelFromSelection(source, m_newModel);
}

CXLSDoc* CXLSDoc::Open(const QString& path, MainWindowAccess* main)
{
    // Without a parent nothing else would free the document, so a failed open deletes it here; no
    // frame has been made by then.
    auto* document = new CXLSDoc;
    if (!document->OnOpenDocument(path)) {
        delete document;
        return nullptr;
    }
    // The path has to be in place before OpenFrame, which takes the window title from it.
    document->SetPathName(path);
    CXLSFrame::OpenFrame(*document, main);
    return document;
}

bool CXLSDoc::OpenFailed(const std::string& reason, const std::string& message)
{
    // Worksheets still waiting from an earlier load must not turn up in a frame made after this
    // failure.
    m_pending.clear();
    Trace(std::string("Check point xls 3: spreadsheet not opened: ") + reason);
    Prompt().Message(QString::fromStdString(message), UserPrompt::Icon::Error, UserPrompt::Buttons::Ok);
    return false;
}

bool CXLSDoc::OnOpenDocument(const QString& path)
{
    Trace("Check point xls 1: opening a spreadsheet");
    try {
        {
            // A missing or damaged catalogue reports itself; the spreadsheet
            // still opens, with empty lists.
            CListaVariaveis catalogue(CatalogueDefaultPath());
            // Taken into the document because the catalogue object ends with this block, while the
            // frame fills its lists later.
            m_Areas = catalogue.m_Areas;
            m_Tipologias = catalogue.m_Tipologias;
        }
        // The workbook lives only until its cells are in the grids' form.
        LoadFromWorkbook(sheetio::ReadWorkbook(FileSystemPath(path)));
        Trace("Check point xls 2: workbook read");
    } catch (const sheetio::Error& e) {
        return OpenFailed(e.what(), ModelFileMessages::ReadRefused(e, FileSystemPath(path),
                                                                  ModelFileMessages::Reading::Spreadsheet));
    } catch (const std::bad_alloc&) {
        // This handler must stand before the one for std::exception, its base class, or a shortage
        // of memory would be reported as a damaged file.
        return OpenFailed("memória insuficiente",
                          "Memória insuficiente para abrir o arquivo "
                              + ModelFileMessages::QuotedName(FileSystemPath(path)) + ".");
    } catch (const std::exception& e) {
        return OpenFailed(e.what(), ModelFileMessages::Damaged(ModelFileMessages::QuotedName(FileSystemPath(path))));
    }
    SetPathName(path);
    if (TabView())
        ShowSheets();
    SetModifiedFlag(false);
    Trace("Check point xls 4: spreadsheet opened");
    return true;
}

void CXLSDoc::LoadFromWorkbook(const sheetio::Workbook& workbook)
{
    // Collected in a local vector, so a worksheet that throws halfway leaves m_pending and
    // m_nQtdPlanilhas as they were.
    std::vector<LoadedSheet> loaded;
    const int count = static_cast<int>(workbook.sheetCount());
    if (count == 0) {
        loaded.push_back(LoadWorksheet(sheetio::Sheet("Plan1"), 1));
    } else {
        // Worksheets are asked for by numbers starting at 1: a workbook of three gives 1, 2 and 3.
        for (int i = 1; i <= count; ++i)
            loaded.push_back(LoadWorksheet(workbook.sheet(static_cast<std::size_t>(i)), count));
    }
    m_nQtdPlanilhas = static_cast<int>(loaded.size());
    m_pending = std::move(loaded);
    if (TabView())
        ShowSheets();
}

void CXLSDoc::ShowSheets()
{
    CXLSTabView* tabs = TabView();
    // Without a tab view the sheets keep waiting, and CXLSFrame::OnInitialUpdate calls again when
    // there is one. With nothing waiting, the tabs already shown are left alone.
    if (!tabs || m_pending.empty())
        return;
    tabs->CreateSheetTabs(static_cast<int>(m_pending.size()));
    // Two ways of counting meet here: m_pending[0] is loaded as sheet 1, while SelectTab takes 0
    // for the first tab.
    for (std::size_t i = 0; i < m_pending.size(); ++i)
        tabs->LoadSheet(std::move(m_pending[i]), static_cast<int>(i) + 1);
    // The elements have been moved from; emptying the vector makes the test at the top stop a
    // later call from loading them again.
    m_pending.clear();
    tabs->SelectTab(0);
    SetModifiedFlag(false);
}
