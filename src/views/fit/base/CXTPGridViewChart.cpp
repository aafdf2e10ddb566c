#include "views/fit/base/CXTPGridViewChart.h"

#include "chart/CVexChart.h"
#include "document/Atualizacao.h"
#include "document/CAmeldoDoc.h"
#include "kit/grid/ResultGrid.h"
#include "shell/CmdUi.h"
#include "shell/CommandIds.h"
#include "shell/FrameBase.h"
#include "shell/StringTable.h"
#include "shell/UserPrompt.h"
#include "views/fit/base/ChartPagePainter.h"
#include "views/fit/base/ResultPrintJob.h"
#include "views/fit/base/ResultViewFrame.h"

#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr quint16 kCommandFailed = 61705;

}  // namespace

CXTPGridViewChart::CXTPGridViewChart(DocumentBase* document, QWidget* parent)
    : QWidget(parent), ViewBase(document), m_grid(new ResultGrid(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    m_printerFactory = [] { return std::make_unique<QPrinter>(QPrinter::HighResolution); };
}

CXTPGridViewChart::~CXTPGridViewChart() = default;

void CXTPGridViewChart::OnInitialUpdate()
{
    OnUpdate(nullptr, ATUALIZA_GERAL);
    // The model's page set-up: margins in millimetres, as the print options
    // hold them.
    if (auto* doc = dynamic_cast<CAmeldoDoc*>(GetDocument())) {
        const dadoPagina& page = doc->m_Modelo.m_Pagina;
        m_printOptions.marginsMm = QMarginsF(page.m_Esq, page.m_Sup, page.m_Dir, page.m_Inf);
        m_printOptions.header = QString::fromStdWString(page.m_Cabecalho);
        m_printOptions.footer = QString::fromStdWString(page.m_Rodape);
    }
    m_grid->SetMultipleSelection(true);
}

void CXTPGridViewChart::GetChartPage(int, CVexChart**, QString*, QString*) {}

QString CXTPGridViewChart::FrameTitle() const
{
    const auto* frame = dynamic_cast<const QWidget*>(ParentFrame(this));
    return frame ? frame->windowTitle() : QString();
}

void CXTPGridViewChart::PrintChartPage(QPainter& painter, const PrintPageInfo& info, CVexChart* chart,
                                       QString title)
{
    m_bPreview = info.preview;
    m_strFrameTitle = FrameTitle();
    const std::unique_ptr<TablePrinter> texts = ResultPrintJob::MakeTablePrinter(*this);
    ChartPageStyle style;
    style.texts = texts.get();
    style.marginsMm = m_printOptions.marginsMm;
    style.font = m_printOptions.font;
    style.pageFrame = m_grid->GetPaintManager().printPageFrame;
    PaintChartPage(painter, info, style, chart, title);
}

void CXTPGridViewChart::OnEndPrintPreview() {}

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

void CXTPGridViewChart::ReportFailure()
{
    Prompt().Message(StringTable::Get(kCommandFailed), UserPrompt::Icon::Error, UserPrompt::Buttons::Ok);
}

QPrinter* CXTPGridViewChart::UsablePrinter()
{
    if (!m_printer && m_printerFactory)
        m_printer = m_printerFactory();
    if (!m_printer || !m_printer->isValid()) {
        ReportFailure();
        return nullptr;
    }
    return m_printer.get();
}

bool CXTPGridViewChart::PrintTo(QPrinter& printer, bool preview)
{
    ResultPrintJob job(*this, printer, preview);
    if (!RunPrintJob(job, printer)) {
        ReportFailure();
        return false;
    }
    return true;
}

void CXTPGridViewChart::OnFilePrint(bool withDialog)
{
    QPrinter* printer = UsablePrinter();
    if (!printer)
        return;
    if (withDialog) {
        QPrintDialog dialog(printer, this);
        if (Prompt().RunDialog(dialog) != QDialog::Accepted)
            return;
    }
    PrintTo(*printer, false);
}

void CXTPGridViewChart::OnFilePrintPreview()
{
    QPrinter* printer = UsablePrinter();
    if (!printer)
        return;
    QPrintPreviewDialog dialog(printer, this);
    bool failed = false;
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this, &failed](QPrinter* target) {
        ResultPrintJob job(*this, *target, true);
        failed = !RunPrintJob(job, *target) || failed;
    });
    Prompt().RunDialog(dialog);
    m_bPreview = false;
    OnEndPrintPreview();
    if (failed)
        ReportFailure();
}

void CXTPGridViewChart::OnFilePageSetup()
{
    QPrinter* printer = UsablePrinter();
    if (!printer)
        return;
    printer->setPageMargins(m_printOptions.marginsMm, QPageLayout::Millimeter);
    QPageSetupDialog dialog(printer, this);
    if (Prompt().RunDialog(dialog) != QDialog::Accepted)
        return;
    m_printOptions.marginsMm = printer->pageLayout().margins(QPageLayout::Millimeter);
}
