/*
 * Runs the print and preview commands for a table: each shows its dialog through Prompt() and has
 * TablePrinter draw on the printer.
 */
#include "kit/print/TablePrintCommands.h"

#include "kit/print/PreviewZoomBox.h"
#include "kit/print/PrintFailure.h"

#include "kit/print/TablePrinter.h"
#include "shell/UserPrompt.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

bool PrintTable(QPrinter& printer, const TablePrinter& table, bool withDialog, QWidget* parent)
{
    if (withDialog) {
        QPrintDialog dialog(&printer, parent);
        // Cancelling also returns false, but without a message; only a failed print is reported.
        if (Prompt().RunDialog(dialog) != QDialog::Accepted)
            return false;
    }
    if (table.Print(printer))
        return true;
    ReportPrintFailure(PrintFailureReason(printer));
    return false;
}

void PreviewTable(QPrinter& printer, const TablePrinter& table, QWidget* parent)
{
    QPrintPreviewDialog dialog(&printer, parent);
    UseUserDecimalInZoomBox(dialog);
    // The preview may ask for painting repeatedly, as when page settings change, so table must
    // outlive the dialog.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&table](QPrinter* target) { table.Print(*target); });
    Prompt().RunDialog(dialog);
}
