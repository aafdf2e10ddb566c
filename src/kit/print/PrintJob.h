#pragma once

class QPainter;
class QPrinter;

// The pages of one print job, all counted before the first is drawn.
class PrintJob
{
public:
    virtual ~PrintJob() = default;
    virtual int PageCount() const = 0;
    // Page from 0, with the painter's origin at the paper's corner and one
    // unit per device pixel.
    virtual void PrintPage(QPainter& painter, int page) = 0;
};

// Prints every page of the job on the printer, switched to full-page
// coordinates. False when the painter could not begin on the printer.
bool RunPrintJob(PrintJob& job, QPrinter& printer);
