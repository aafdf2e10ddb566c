#include "support/document/ScriptedDocumentDialogs.h"

#include <QDialog>

namespace {

class ScriptedModelSheet : public ModelSheet
{
public:
    ScriptedModelSheet(dadoIdent ident, dadoVariaveis variaveis, dadoSenha senha)
        : m_ident(std::move(ident)), m_variaveis(std::move(variaveis)), m_senha(std::move(senha))
    {
        m_dialog.setWindowTitle(ScriptedDocumentDialogs::SheetTitle());
    }

    QDialog& dialog() override { return m_dialog; }
    dadoIdent ident() const override { return m_ident; }
    dadoVariaveis variaveis() const override { return m_variaveis; }
    dadoSenha senha() const override { return m_senha; }

private:
    QDialog m_dialog;
    dadoIdent m_ident;
    dadoVariaveis m_variaveis;
    dadoSenha m_senha;
};

} // namespace

std::unique_ptr<ModelSheet> ScriptedDocumentDialogs::createModelSheet(const dadoIdent& preset)
{
    lastPreset = preset;
    if (failSheet)
        return nullptr;
    ++sheetsMade;
    return std::make_unique<ScriptedModelSheet>(ident, variaveis, senha);
}

std::unique_ptr<QDialog> ScriptedDocumentDialogs::createPasswordPrompt(CAmeldoDoc&)
{
    if (failPasswordPrompt)
        return nullptr;
    ++passwordPromptsMade;
    auto dialog = std::make_unique<QDialog>();
    dialog->setWindowTitle(PasswordTitle());
    return dialog;
}
