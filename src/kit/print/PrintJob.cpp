/*
 * Drives a PrintJob through one painter, page by page.
 */
#include "kit/print/PrintJob.h"

#include <QPainter>
#include <QPrinter>

bool RunPrintJob(PrintJob& job, QPrinter& printer)
{
    printer.setFullPage(true);
    const int pages = job.PageCount();
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (int page = 0; page < pages; ++page) {
        // A new page is begun only between pages: three pages take two calls.
        if (page > 0)
            printer.newPage();
        job.PrintPage(painter, page);
    }
    painter.end();
    return true;
}
