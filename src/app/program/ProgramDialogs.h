#pragma once

#include "document/DocumentDialogs.h"

#include <memory>

class VariableCatalogue;

// The model dialogs the program has: the model property sheet, the password
// prompt and the dialogs of the data and variable commands that are built
// so far.
class ProgramDialogs : public DocumentDialogs
{
public:
    // catalogue opens "ListaVar.dat" for the new-model wizard; without one
    // the wizard's area and typology lists stay empty.
    explicit ProgramDialogs(std::shared_ptr<VariableCatalogue> catalogue = nullptr);

    std::unique_ptr<ModelSheet> createModelSheet(const dadoIdent& preset) override;
    std::unique_ptr<QDialog> createPasswordPrompt(CAmeldoDoc& document) override;
    bool canCreateDialog(ModelDialogKind kind) const override;
    std::unique_ptr<QDialog> createModelDialog(ModelDialogKind kind, CAmeldoDoc& document) override;
    std::unique_ptr<ModelPropertiesSheet> createPropertiesSheet(const PropertiesSheetRequest& request) override;
    std::unique_ptr<ModelListDialog> createModelList(CAmeldoDoc& document, int neSelec) override;

private:
    std::shared_ptr<VariableCatalogue> m_catalogue;
};
