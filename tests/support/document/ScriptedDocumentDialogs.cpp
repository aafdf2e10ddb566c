/*
 * Answers the document's requests for dialogs with plain Qt dialogs. Their titles come from the
 * same static functions a test can use to recognise them. The answers a test sets on the factory
 * are copied into a sheet or list as it is made, so they must be set before the document asks.
 * Counters and the last arguments stay on the factory, where they outlive the dialogs.
 */
#include "support/document/ScriptedDocumentDialogs.h"

#include "document/CAmeldoDoc.h"

#include <QDialog>

namespace {

class ScriptedModelSheet : public ModelSheet
{
public:
    // Takes copies, so changing the factory's fields later does not alter a sheet that is already
    // open.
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

class ScriptedPropertiesSheet : public ModelPropertiesSheet
{
public:
    explicit ScriptedPropertiesSheet(PropertySheetResult result) : m_result(std::move(result))
    {
        m_dialog.setWindowTitle(
            ScriptedDocumentDialogs::ModelDialogTitle(ModelDialogKind::PropertiesSheet));
    }

    QDialog& dialog() override { return m_dialog; }
    PropertySheetResult result() const override { return m_result; }

private:
    QDialog m_dialog;
    PropertySheetResult m_result;
};

// Writes the chosen equation into the model when accepted, as the list of
// models does with its OK button.
class ScriptedModelList : public ModelListDialog
{
public:
    explicit ScriptedModelList(int choice) : m_choice(choice)
    {
        setWindowTitle(ScriptedDocumentDialogs::ModelDialogTitle(ModelDialogKind::ModelList));
    }

    // Only reports the number it was made with, whether or not the dialog was accepted; no model
    // is touched here.
    int ChosenEquation() const override { return m_choice; }

private:
    int m_choice;
};

} // namespace

QString ScriptedDocumentDialogs::ModelDialogTitle(ModelDialogKind kind)
{
    switch (kind) {
    case ModelDialogKind::PropertiesSheet:
        return QStringLiteral("Propriedades");
    case ModelDialogKind::Rename:
        return QStringLiteral("Renomear variáveis");
    case ModelDialogKind::FormulaVariables:
        return QStringLiteral("Operar variáveis");
    case ModelDialogKind::Micronumerosity:
        return QStringLiteral("Micronumerosidade");
    case ModelDialogKind::Outliers:
        return QStringLiteral("Outliers");
    case ModelDialogKind::ModelList:
        return QStringLiteral("Modelos");
    }
    // Reached only by a value outside the listed kinds, which gets a null title.
    return {};
}

bool ScriptedDocumentDialogs::canCreateDialog(ModelDialogKind kind) const
{
    // The create functions do not look at this set, so a kind listed there is held back only if
    // the caller asks here first.
    return unavailable.count(kind) == 0;
}

std::unique_ptr<ModelPropertiesSheet> ScriptedDocumentDialogs::createPropertiesSheet(
    const PropertiesSheetRequest& request)
{
    lastPropertiesRequest = request;
    ++propertiesSheetsMade;
    return std::make_unique<ScriptedPropertiesSheet>(propertiesResult);
}

std::unique_ptr<QDialog> ScriptedDocumentDialogs::createModelDialog(ModelDialogKind kind,
                                                                    CAmeldoDoc&)
{
    ++modelDialogsMade;
    auto dialog = std::make_unique<QDialog>();
    dialog->setWindowTitle(ModelDialogTitle(kind));
    return dialog;
}

std::unique_ptr<ModelListDialog> ScriptedDocumentDialogs::createModelList(CAmeldoDoc&, int neSelec)
{
    lastModelListSelection = neSelec;
    // Shares its counter with createModelDialog, while the properties sheet has its own.
    ++modelDialogsMade;
    return std::make_unique<ScriptedModelList>(modelListChoice);
}

std::unique_ptr<ModelSheet> ScriptedDocumentDialogs::createModelSheet(const dadoIdent& preset)
{
    lastPreset = preset;
    // The preset is stored before this test, so it can be checked even when creation fails;
    // sheetsMade counts successes only.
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
