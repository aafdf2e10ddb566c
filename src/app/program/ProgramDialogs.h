#pragma once

#include "document/DocumentDialogs.h"

// The model dialogs the program has: the password prompt and the dialogs of
// the data and variable commands that are built so far.
class ProgramDialogs : public DocumentDialogs
{
public:
    // The new-model property sheet is not part of the program yet.
    std::unique_ptr<ModelSheet> createModelSheet(const dadoIdent& preset) override;
    std::unique_ptr<QDialog> createPasswordPrompt(CAmeldoDoc& document) override;
    bool canCreateDialog(ModelDialogKind kind) const override;
    std::unique_ptr<QDialog> createModelDialog(ModelDialogKind kind, CAmeldoDoc& document) override;
};
