#include "app/program/ProgramDialogs.h"

#include "dataedit/CAlterarNome.h"
#include "document/password/PasswordPromptFactory.h"

std::unique_ptr<ModelSheet> ProgramDialogs::createModelSheet(const dadoIdent&)
{
    return nullptr;
}

std::unique_ptr<QDialog> ProgramDialogs::createPasswordPrompt(CAmeldoDoc& document)
{
    return PasswordPromptFactory::Create(document);
}

bool ProgramDialogs::canCreateDialog(ModelDialogKind kind) const
{
    return kind == ModelDialogKind::Rename;
}

std::unique_ptr<QDialog> ProgramDialogs::createModelDialog(ModelDialogKind kind, CAmeldoDoc& document)
{
    if (kind == ModelDialogKind::Rename)
        return std::make_unique<CAlterarNome>(&document);
    return nullptr;
}
