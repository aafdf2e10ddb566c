#pragma once

#include "document/DocumentDialogs.h"

#include <QString>

#include <memory>
#include <set>

// The model property sheet and the password prompt as plain dialogs titled
// SheetTitle() and PasswordTitle(): the test answers them through
// ScriptedPrompt::ExpectDialog. An accepted sheet hands back the ident,
// variaveis and senha set here.
class ScriptedDocumentDialogs : public DocumentDialogs
{
public:
    dadoIdent ident;
    dadoVariaveis variaveis;
    dadoSenha senha;

    // Creation fails (returns null) when set.
    bool failSheet = false;
    bool failPasswordPrompt = false;

    int sheetsMade = 0;
    int passwordPromptsMade = 0;
    dadoIdent lastPreset;

    static QString SheetTitle() { return QStringLiteral("Propriedades do modelo"); }
    static QString PasswordTitle() { return QStringLiteral("Senha do modelo"); }

    // The model dialogs of the data and variable commands: each a plain
    // dialog titled ModelDialogTitle(kind). All can be made unless listed in
    // `unavailable`.
    std::set<ModelDialogKind> unavailable;
    // What an accepted property sheet hands back, and the request the last
    // sheet was made with.
    PropertySheetResult propertiesResult;
    PropertiesSheetRequest lastPropertiesRequest;
    int propertiesSheetsMade = 0;
    // The list of models: the selection it was given, and the equation an
    // accepted list names (the document applies it).
    int lastModelListSelection = -1;
    int modelListChoice = 0;
    int modelDialogsMade = 0;

    static QString ModelDialogTitle(ModelDialogKind kind);

    std::unique_ptr<ModelSheet> createModelSheet(const dadoIdent& preset) override;
    std::unique_ptr<QDialog> createPasswordPrompt(CAmeldoDoc& document) override;
    bool canCreateDialog(ModelDialogKind kind) const override;
    std::unique_ptr<ModelPropertiesSheet> createPropertiesSheet(
        const PropertiesSheetRequest& request) override;
    std::unique_ptr<QDialog> createModelDialog(ModelDialogKind kind, CAmeldoDoc& document) override;
    std::unique_ptr<ModelListDialog> createModelList(CAmeldoDoc& document, int neSelec) override;
};
