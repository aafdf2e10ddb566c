#include "spreadsheet/CXLSDoc.h"

#include "app/CMainFrame.h"
#include "app/core/TraceLog.h"
#include "app/core/UserPrompt.h"
#include "modelfile/catalogue/CListaVariaveis.h"
#include "modelfile/catalogue/CataloguePath.h"
#include "modelfile/sheetio/sheetio.h"
#include "spreadsheet/CXLSFrame.h"
#include "spreadsheet/CXLSTabView.h"

#include <QFileInfo>
#include <QMdiArea>

#include <exception>

CXLSDoc::CXLSDoc(QObject* parent) : DocumentBase(parent) {}

CXLSDoc::~CXLSDoc() = default;

CXLSTabView* CXLSDoc::TabView() const { return m_pFrame ? m_pFrame->TabView() : nullptr; }

CXLSDoc* CXLSDoc::Open(const QString& path, CMainFrame* main)
{
    auto* document = new CXLSDoc;
    auto* frame = new CXLSFrame(document, main);
    if (!document->OnOpenDocument(path)) {
        // The frame's destruction closes the document with it.
        delete frame;
        return nullptr;
    }
    document->SetPathName(path);
    frame->setWindowTitle(QFileInfo(path).fileName());
    if (main && main->MdiArea())
        main->MdiArea()->addSubWindow(frame);
    frame->OnInitialUpdate();
    frame->showMaximized();
    return document;
}

bool CXLSDoc::OnOpenDocument(const QString& path)
{
    Trace("Check point xls 1: opening a spreadsheet");
    try {
        {
            // A missing or damaged catalogue reports itself; the spreadsheet
            // still opens, with empty lists.
            CListaVariaveis catalogue(CatalogueDefaultPath());
            m_Areas = catalogue.m_Areas;
            m_Tipologias = catalogue.m_Tipologias;
        }
        const sheetio::Workbook workbook = sheetio::ReadWorkbook(path.toStdWString());
        Trace("Check point xls 2: workbook read");
        if (!LoadFromWorkbook(workbook))
            throw std::runtime_error("the spreadsheet window has no tab view");
    } catch (const std::exception& e) {
        Trace(std::string("Check point xls 3: spreadsheet not opened: ") + e.what());
        Prompt().Message(QString::fromLatin1(kOpenFailed), UserPrompt::Icon::Error, UserPrompt::Buttons::Ok);
        return false;
    }
    Trace("Check point xls 4: spreadsheet opened");
    return true;
}

bool CXLSDoc::LoadFromWorkbook(const sheetio::Workbook& workbook)
{
    CXLSTabView* tabs = TabView();
    if (!tabs)
        return false;
    m_nQtdPlanilhas = static_cast<int>(workbook.sheetCount());
    if (m_nQtdPlanilhas == 0) {
        m_nQtdPlanilhas = 1;
        tabs->CreateSheetTabs(1);
        tabs->LoadSheet(sheetio::Sheet("Plan1"), 1, 1);
    } else {
        tabs->CreateSheetTabs(m_nQtdPlanilhas);
        for (int i = 1; i <= m_nQtdPlanilhas; ++i)
            tabs->LoadSheet(workbook.sheet(static_cast<std::size_t>(i)), i, m_nQtdPlanilhas);
    }
    tabs->SelectTab(0);
    SetModifiedFlag(false);
    return true;
}
