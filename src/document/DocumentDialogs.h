#pragma once

#include "document/ModelListDialog.h"
#include "document/ModelPropertiesSheet.h"
#include "document/ModelSheet.h"

#include <QDialog>

#include <memory>

class CAmeldoDoc;

// The model dialogs the data and variable commands show.
enum class ModelDialogKind {
    PropertiesSheet, // the property sheet of an open model
    Rename,          // renaming the variables
    FormulaVariables,
    Micronumerosity,
    Outliers,
    ModelList,       // choosing the selected equation
};

// Makes the modal dialogs the document itself shows; the document runs them
// through Prompt().RunDialog.
class DocumentDialogs
{
public:
    virtual ~DocumentDialogs() = default;

    // The model property sheet for a new model, its identification preset
    // to `preset`. Null when it cannot be made.
    virtual std::unique_ptr<ModelSheet> createModelSheet(const dadoIdent& preset) = 0;

    // The password prompt for the document's model: accepted only once the
    // password was typed correctly (its own retries and messages included).
    virtual std::unique_ptr<QDialog> createPasswordPrompt(CAmeldoDoc& document) = 0;

    // False while the kind's dialog is not part of the program yet: its
    // command then shows disabled.
    virtual bool canCreateDialog(ModelDialogKind kind) const
    {
        (void)kind;
        return false;
    }
    // The property sheet of an open model. Null when it cannot be made.
    virtual std::unique_ptr<ModelPropertiesSheet> createPropertiesSheet(
        const PropertiesSheetRequest& request)
    {
        (void)request;
        return nullptr;
    }
    // Rename, formula variables, micronumerosity and outliers: dialogs that
    // work on the document themselves. Null when it cannot be made.
    virtual std::unique_ptr<QDialog> createModelDialog(ModelDialogKind kind, CAmeldoDoc& document)
    {
        (void)kind;
        (void)document;
        return nullptr;
    }
    // The list of models, showing equation neSelec as selected; accepted, it
    // names the equation chosen (the document applies it).
    virtual std::unique_ptr<ModelListDialog> createModelList(CAmeldoDoc& document, int neSelec)
    {
        (void)document;
        (void)neSelec;
        return nullptr;
    }
};
