#pragma once

#include "document/ModelSheet.h"

#include <memory>

class CAmeldoDoc;
class QDialog;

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
};
