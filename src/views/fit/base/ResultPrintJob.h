#pragma once

#include "kit/print/PrintJob.h"
#include "kit/print/TablePrinter.h"

#include <QSizeF>

#include <memory>

class CXTPGridViewChart;
class QPrinter;

// A result view's print job: the pages of its grid as shown (sorted, the
// visible columns in display order at their shown widths), then one page
// per chart.
class ResultPrintJob : public PrintJob
{
public:
    ResultPrintJob(CXTPGridViewChart& view, QPrinter& printer, bool preview);
    ~ResultPrintJob() override;

    int GridPages() const { return m_gridPages; }
    int PageCount() const override;
    void PrintPage(QPainter& painter, int page) override;

    // The grid's table printer with the view's options and the grid's
    // columns as shown.
    static std::unique_ptr<TablePrinter> MakeTablePrinter(CXTPGridViewChart& view);

private:
    CXTPGridViewChart& m_view;
    std::unique_ptr<TablePrinter> m_table;
    QSizeF m_paper;
    double m_dpi;
    bool m_preview;
    int m_gridPages;
};
