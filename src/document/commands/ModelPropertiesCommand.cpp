/*
 * Runs the property-sheet flow for the open model: guards, a modal sheet, applying the answer,
 * then saving and refreshing. The two overrides only forward to the static Available and Run, so
 * other commands can start the same flow without an object of this class. The request carries
 * copies of the model's current values into the sheet, and the model changes only in
 * ApplyModelProperties, after the sheet was accepted.
 */
#include "document/commands/ModelPropertiesCommand.h"

#include "shell/CommandIds.h"
#include "shell/TraceLog.h"
#include "shell/UserPrompt.h"
#include "document/CAmeldoDoc.h"
#include "core/modelrebuild/ModelRebuild.h"

#include <QDialog>

#include <string>

namespace {

// The look of the sheet for an open model.
constexpr int kLookPropriedades = 4;

} // namespace

ModelPropertiesCommand::ModelPropertiesCommand(quint16 id) : m_id(id) {}

bool ModelPropertiesCommand::available(const CAmeldoDoc& document) const
{
    return Available(document);
}

void ModelPropertiesCommand::run(CAmeldoDoc& document)
{
    Run(document);
}

bool ModelPropertiesCommand::Available(const CAmeldoDoc& document)
{
    return document.Services().dialogs->canCreateDialog(ModelDialogKind::PropertiesSheet);
}

void ModelPropertiesCommand::Run(CAmeldoDoc& document)
{
    // The checks stop at the first refusal, so the data windows are only asked to close once
    // protection and the saved state have let the command through.
    if (!document.CheckProtection() || !document.GuardSavedState() || !document.CloseDataWindows())
        return;

    const DocumentServices& services = document.Services();
    PropertiesSheetRequest request;
    request.look = kLookPropriedades;
    request.ident = document.m_Modelo.m_Ident;
    request.variaveis = document.m_Modelo.m_Variaveis;
    request.senha = document.m_Modelo.m_Senha;
    // The catalogue is optional; without one the request keeps its default.
    if (services.catalogue)
        request.catalogue = services.catalogue->open();

    std::unique_ptr<ModelPropertiesSheet> sheet = services.dialogs->createPropertiesSheet(request);
    if (!sheet) {
        if (g_bTraceLog)
            TraceLog("CAmeldoDoc: a folha de propriedades do modelo não pôde ser criada");
        return;
    }
    if (Prompt().RunDialog(sheet->dialog()) != QDialog::Accepted)
        return;
    const PropertySheetResult result = sheet->result();
    // The result is held by value, so the sheet can be destroyed before the model is rebuilt.
    sheet.reset();

    std::string error;
    if (!ApplyModelProperties(document.m_Modelo, document.m_Dados, result, error)) {
        Prompt().Message(QString::fromStdString(error), UserPrompt::Icon::Error,
                         UserPrompt::Buttons::Ok);
        return;
    }

    // Reached only when the new properties were applied; the panels are told to refresh after the
    // save, not before it.
    document.MarkAndSave();
    const std::shared_ptr<ShellHooks>& shell = services.shell;
    shell->sendCommand(ID_PAINEL_DADOS_ATUALIZAR);
    shell->sendCommand(ID_PAINEL_PLANILHA_ATUALIZAR);
    shell->sendCommand(ID_PAINEL_RESULTADOS_ATUALIZAR);
}
