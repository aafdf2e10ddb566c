#pragma once

#include <QString>

#include <initializer_list>

class QDialog;
class QTableView;

// Dialogs that open wide enough for their grids and remember the size the
// user gave them.
namespace DialogSizing {

// Sizes every column to its caption and its widest cell (the listed columns
// also get room for a drop-down arrow) and makes the table at least that
// wide, up to share of the screen's available width. Returns the width the
// columns need.
int FitTableColumns(QTableView& table, std::initializer_list<int> listColumns = {}, double share = 0.6);

// Gives the dialog the size it had when the user last closed it (never below
// its layout's minimum) and stores its size each time it closes, in the
// profile under "Dialogs/<key>"; nothing without the program's profile
// (no organisation name).
void RememberSize(QDialog& dialog, const QString& key);

} // namespace DialogSizing
