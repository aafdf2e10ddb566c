/*
 * Paints a result view's print job page by page, the grid first and the charts after it. The
 * constructor counts the grid pages, stores that count in the view and gives the table the job's
 * total; PrintPage then splits the page numbers at that count.
 */
#include "views/fit/base/ResultPrintJob.h"

#include "kit/grid/ResultGrid.h"
#include "kit/grid/ResultGridSortProxy.h"
#include "views/fit/base/CXTPGridViewChart.h"

#include <QHeaderView>
#include <QPrinter>
#include <QTableView>

// m_gridPages is computed from m_table and m_paper, so the class must keep declaring it after
// both.
ResultPrintJob::ResultPrintJob(CXTPGridViewChart& view, QPrinter& printer, bool preview)
    : m_view(view),
      m_table(MakeTablePrinter(view)),
      m_paper(printer.pageLayout().fullRectPixels(printer.resolution()).size()),
      m_dpi(printer.resolution()),
      m_preview(preview),
      m_gridPages(m_table->PageCount(printer, m_paper))
{
    m_view.m_nGridPages = m_gridPages;
    m_table->SetJobPageCount(PageCount());
}

ResultPrintJob::~ResultPrintJob() = default;

int ResultPrintJob::PageCount() const { return m_gridPages + std::max(0, m_view.m_nChartPages); }

void ResultPrintJob::PrintPage(QPainter& painter, int page)
{
    m_view.m_bPreview = m_preview;
    if (page < m_gridPages) {
        m_table->PaintPage(painter, m_paper, page);
        return;
    }
    // page counts from 0 but charts from 1: with 3 grid pages, page 3 asks for chart 1 and is
    // printed as page 4.
    m_view.GetChartPage(page - m_gridPages + 1, &m_view.m_pChart, &m_view.m_strTitle, &m_view.m_strSubtitle);
    const PrintPageInfo info{page + 1, PageCount(), m_preview, m_paper, m_dpi};
    m_view.PrintChartPage(painter, info, m_view.m_pChart, m_view.m_strTitle);
}

std::unique_ptr<TablePrinter> ResultPrintJob::MakeTablePrinter(CXTPGridViewChart& view)
{
    TablePrintOptions options = view.GetPrintOptions();
    options.title = view.FrameTitle();
    ResultGrid* grid = view.GetGridCtrl();
    options.TakeColumnsOf(*grid->View()->horizontalHeader());
    options.font = grid->View()->font();
    return std::make_unique<TablePrinter>(grid->Proxy(), options);
}
