/*
 * Shows a result grid and handles its print, preview, page set-up and copy commands. OnCommand
 * passes print work to m_printing, which calls back to run a ResultPrintJob on this view. Margins
 * and font live in m_printOptions: the initial update loads the model's page set-up there, the
 * set-up command works on the same margins, and PrintChartPage reads them.
 */
#include "views/fit/base/CXTPGridViewChart.h"

#include "chart/CVexChart.h"
#include "document/Atualizacao.h"
#include "document/CAmeldoDoc.h"
#include "kit/grid/ResultGrid.h"
#include "shell/CmdUi.h"
#include "shell/CommandIds.h"
#include "views/fit/base/ChartPagePainter.h"
#include "views/fit/base/ResultPrintJob.h"

#include <QPainter>
#include <QPrinter>
#include <QVBoxLayout>

// The grid is a Qt child and is deleted with the view. The print callback holds this, which works
// because m_printing is a member and ends with the view.
CXTPGridViewChart::CXTPGridViewChart(DocumentBase* document, QWidget* parent)
    : QWidget(parent),
      ViewBase(document),
      m_grid(new ResultGrid(this)),
      m_printing(*this, [this](QPrinter& printer, bool preview) {
          ResultPrintJob job(*this, printer, preview);
          return RunPrintJob(job, printer);
      })
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
}

CXTPGridViewChart::~CXTPGridViewChart() = default;

void CXTPGridViewChart::OnInitialUpdate()
{
    // The content is updated first, with a null sender because no view caused the change.
    OnUpdate(nullptr, ATUALIZA_GERAL);
    // The model's page set-up: margins in millimetres, as the print options
    // hold them.
    if (auto* doc = dynamic_cast<CAmeldoDoc*>(GetDocument())) {
        ViewPrinting::ApplyPage(doc->m_Modelo.m_Pagina, m_printOptions);
    }
    m_grid->SetMultipleSelection(true);
}

// The default leaves the output pointers as the caller set them; a view with chart pages overrides
// it.
void CXTPGridViewChart::GetChartPage(int, CVexChart**, QString*, QString*) {}

QString CXTPGridViewChart::FrameTitle() const { return ViewPrinting::FrameTitle(*this); }

void CXTPGridViewChart::PrintChartPage(QPainter& painter, const PrintPageInfo& info, CVexChart* chart,
                                       QString title)
{
    m_bPreview = info.preview;
    m_strFrameTitle = FrameTitle();
    // The style borrows this object through a raw pointer, so it must stay alive until
    // PaintChartPage returns.
    const std::unique_ptr<TablePrinter> texts = ResultPrintJob::MakeTablePrinter(*this);
    ChartPageStyle style;
    style.texts = texts.get();
    style.marginsMm = m_printOptions.marginsMm;
    style.font = m_printOptions.font;
    style.pageFrame = m_grid->GetPaintManager().printPageFrame;
    PaintChartPage(painter, info, style, chart, title);
}

void CXTPGridViewChart::OnEndPrintPreview() {}

// OnUpdateCommand enables exactly the ids accepted here, so a new case in OnCommand needs its id
// in this list too. The call is virtual, so a derived class's additions are enabled as well.
bool CXTPGridViewChart::HasCommandHandler(quint16 id) const
{
    switch (id) {
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_DIRECT:
    case ID_FILE_PRINT_PREVIEW:
    case ID_FILE_PAGE_SETUP:
    case ID_EDIT_COPY:
        return true;
    default:
        return false;
    }
}

void CXTPGridViewChart::OnCommand(quint16 id)
{
    switch (id) {
    case ID_FILE_PRINT: OnFilePrint(true); break;
    case ID_FILE_PRINT_DIRECT: OnFilePrint(false); break;
    case ID_FILE_PRINT_PREVIEW: OnFilePrintPreview(); break;
    case ID_FILE_PAGE_SETUP: OnFilePageSetup(); break;
    case ID_EDIT_COPY: OnEditCopy(); break;
    default: break;
    }
}

bool CXTPGridViewChart::OnUpdateCommand(quint16 id, CmdUi& ui)
{
    if (!HasCommandHandler(id))
        return false;
    ui.Enable(true);
    return true;
}

void CXTPGridViewChart::OnEditCopy() { m_grid->Copy(); }

bool CXTPGridViewChart::PrintTo(QPrinter& printer, bool preview) { return m_printing.PrintTo(printer, preview); }

void CXTPGridViewChart::OnFilePrint(bool withDialog) { m_printing.Print(withDialog); }

void CXTPGridViewChart::OnFilePrintPreview()
{
    m_printing.Preview([this] {
        // The flag is cleared before the hook runs, so an override of OnEndPrintPreview already
        // sees the view out of preview.
        m_bPreview = false;
        OnEndPrintPreview();
    });
}

// The address is passed so that the set-up works on the margins the chart pages read.
void CXTPGridViewChart::OnFilePageSetup() { m_printing.PageSetup(&m_printOptions.marginsMm); }
