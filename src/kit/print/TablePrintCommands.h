#pragma once

class QPrinter;
class QWidget;
class TablePrinter;

// The print commands of the views that print a table: through the print
// dialog or straight to the printer as it is set, and the print preview.
// Every dialog goes through the installed prompt.

// False when the user cancelled the dialog or the printer could not be opened
// (the user has then been told why).
bool PrintTable(QPrinter& printer, const TablePrinter& table, bool withDialog, QWidget* parent);
void PreviewTable(QPrinter& printer, const TablePrinter& table, QWidget* parent);
