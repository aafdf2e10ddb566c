#pragma once

#include <QString>
#include <QStringList>

// The kinds of file the open dialogs offer, in the order of their filters.
struct tipoDocumento
{
    int tipo;
    const char* texto; // short name, filter description, pattern, type name; "\n" between

    // Substring 0 to 3 of the row's text; empty when there is none.
    QString GetString(int index) const;
};

// Five rows: 0 model, 1 Velkor, 2 Quidel, 3 Excel 97-2003, 4 Excel 2007.
extern const tipoDocumento g_tiposDocumento[5];

// Filter descriptions as the file dialog takes them ("Modelos do Ameldo
// (*.ald)", ...), in table order. Every row can be opened and none is a
// duplicate.
QStringList GetDocTypeFilter();
// The position of the table the spreadsheet import preselects.
constexpr int kSpreadsheetImportPosition = 3;
// The filters of an open dialog that preselects table position `position`
// and the one it opens on. The spreadsheet import opens on a filter of
// every workbook the program reads, put first: surveys come as .xlsx as
// often as .xls.
struct OpenFilters
{
    QStringList names;
    int selected = 0;
};
OpenFilters GetOpenFilters(int position);
// The type at a filter position; -1 out of range.
int GetDocTypeFromFilterIndex(int position);
// The type's pattern without its "*" (".ald" for 0); empty for no type.
QString GetDocTypeExtension(int type);

enum class PathKind { Model, Spreadsheet, Report, Sibling };

// What opening a path does. Extensions are compared ignoring case: a model
// saved as "X.ALD" is still a model, not a file for the sibling converter,
// and "X.RTF" a report.
PathKind ClassifyPath(const QString& path);
