#pragma once

#include "core/model/dadoIdent.h"
#include "modelfile/import/SelectionCheck.h"
#include "modelfile/import/SheetCells.h"
#include "modelfile/import/TypeCounts.h"
#include "modelfile/import/infoPlanilha.h"

#include <QString>

#include <filesystem>
#include <functional>
#include <memory>

class DocumentDialogs;
class ModelFileStore;

// What the program lends to the making of a model from a spreadsheet.
struct NewModelServices {
    // Runs the model property sheet; without it no model can be made.
    std::shared_ptr<DocumentDialogs> dialogs;
    // Writes the model file and reports its failures; null: the program's
    // workbook store.
    std::shared_ptr<ModelFileStore> files;
    // "ListaVar.dat"; empty: the program's own.
    std::filesystem::path cataloguePath;
    // Equations of a model rebuilt on the sheet's variable list.
    int equations = 500;
    // Whether the file is a model open in the program.
    std::function<bool(const QString& path)> isOpenModel;
    // Opens the written file as a model document.
    std::function<void(const QString& path)> openModel;
};

// The worksheet and the choices of the spreadsheet window's pane.
struct NewModelSource {
    const SheetCells* cells = nullptr;
    TypeCounts* counts = nullptr;  // the column type dialog writes its choices here
    infoPlanilha sheet;
    Selection selection;
    int area = 1;       // catalogue codes
    int typology = 1;
    dadoIdent ident;    // author, name, description and date of the pane
    QString spreadsheetPath;
};

// Checks the range, asks for the column types, builds the model, runs the
// model property sheet, asks where to save, writes the model file and opens
// it. False when refused, cancelled or not written; then no file was
// written. The spreadsheet's file is never written.
bool NewModelFromSelection(const NewModelSource& source, const NewModelServices& services);
