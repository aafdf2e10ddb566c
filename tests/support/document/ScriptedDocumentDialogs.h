#pragma once

#include "document/DocumentDialogs.h"

#include <QString>

#include <memory>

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

    std::unique_ptr<ModelSheet> createModelSheet(const dadoIdent& preset) override;
    std::unique_ptr<QDialog> createPasswordPrompt(CAmeldoDoc& document) override;
};
