/*
 * Carries out the menu commands on a model's data and variables, with one class serving them all
 * and m_id choosing the action. Factories registers a command per id, available says whether its
 * window or dialog can be made, and run hands over to a helper function. The helpers share a
 * pattern: check protection, close windows that would conflict, settle unsaved changes, then open
 * a window or dialog. CloseOrStop and RunModelDialog do the closing and the dialog handling for
 * them.
 */
#include "document/commands/DataVariableCommands.h"

#include "shell/CommandIds.h"
#include "shell/StringTable.h"
#include "shell/TraceLog.h"
#include "document/DocumentStringIds.h"
#include "shell/UserPrompt.h"
#include "document/Atualizacao.h"
#include "document/CAmeldoDoc.h"
#include "document/commands/ModelPropertiesCommand.h"

#include <QDialog>
#include <QPointer>

#include <memory>

namespace {

// Asks an open window of the kind to close. False when it stays open; a
// window that accepted counts as gone at once, even before its deletion.
bool CloseOrStop(CAmeldoDoc& document, WindowKind kind)
{
    if (document.IsWindowOpen(kind)) {
        const QPointer<QWidget> window = document.WindowMember(kind);
        if (!window->close())
            return false;
    }
    // Also reached when no window was open, so a leftover pointer is dropped as well.
    document.WindowMember(kind) = nullptr;
    // A closing frame takes its view with it.
    if (kind == WindowKind::Dados)
        document.m_pViewDados = nullptr;
    else if (kind == WindowKind::Projecao)
        document.m_pViewProjecao = nullptr;
    else if (kind == WindowKind::OperarDados)
        document.m_pViewOperarDados = nullptr;
    return true;
}

// Raises the kind's window when it is open; true when it was.
bool RaiseIfOpen(CAmeldoDoc& document, WindowKind kind)
{
    if (!document.IsWindowOpen(kind))
        return false;
    document.OpenWindow(kind);
    return true;
}

// A dialog that cannot be created is logged and counts as rejected, so callers need no null check
// of their own.
int RunModelDialog(CAmeldoDoc& document, ModelDialogKind kind)
{
    std::unique_ptr<QDialog> dialog = document.Services().dialogs->createModelDialog(kind, document);
    if (!dialog) {
        Trace("CAmeldoDoc: o diálogo do modelo não pôde ser criado");
        return QDialog::Rejected;
    }
    return Prompt().RunDialog(*dialog);
}

// Uses sendCommand rather than postCommand, so the three refreshes have run by the time this
// returns.
void SendRefreshPanes(CAmeldoDoc& document)
{
    const std::shared_ptr<ShellHooks>& shell = document.Services().shell;
    shell->sendCommand(ID_PAINEL_DADOS_ATUALIZAR);
    shell->sendCommand(ID_PAINEL_PLANILHA_ATUALIZAR);
    shell->sendCommand(ID_PAINEL_RESULTADOS_ATUALIZAR);
}

// The data, operation and projection windows exclude one another: opening one first closes the
// other two. Protection is tested before the raise, so on a locked model even an open data window
// is not brought forward.
void EditData(CAmeldoDoc& document)
{
    if (!document.CheckProtection() || RaiseIfOpen(document, WindowKind::Dados))
        return;
    if (!CloseOrStop(document, WindowKind::OperarDados)
        || !CloseOrStop(document, WindowKind::Projecao))
        return;
    CloseOrStop(document, WindowKind::Variaveis); // its answer does not matter
    // If the user stops here, the windows closed above stay closed.
    if (!document.GuardSavedState())
        return;
    document.OpenWindow(WindowKind::Dados);
}

void OperateData(CAmeldoDoc& document)
{
    if (!document.CheckProtection() || RaiseIfOpen(document, WindowKind::OperarDados))
        return;
    // The windows close one after the other: if the projection closes and the data window refuses,
    // the command ends with the projection already gone.
    if (!CloseOrStop(document, WindowKind::Projecao) || !CloseOrStop(document, WindowKind::Dados))
        return;
    if (!document.GuardSavedState())
        return;
    document.OpenWindow(WindowKind::OperarDados);
}

// Unlike EditData and OperateData, this asks about neither protection nor unsaved changes, so it
// also works on a locked model.
void Project(CAmeldoDoc& document)
{
    if (RaiseIfOpen(document, WindowKind::Projecao))
        return;
    if (!CloseOrStop(document, WindowKind::Dados) || !CloseOrStop(document, WindowKind::OperarDados))
        return;
    // Nothing to project from before the first regression.
    if (document.m_Modelo.m_RL.Calculado == 0)
        return;
    document.OpenWindow(WindowKind::Projecao);
}

// An open window is raised before the size test, so the test matters only when a new one is to be
// opened.
void ShowVariables(CAmeldoDoc& document)
{
    if (RaiseIfOpen(document, WindowKind::Variaveis))
        return;
    const dadoRL& rl = document.m_Modelo.m_RL;
    // The view needs two variables and one row, not the full fit's size.
    if (rl.NvConsid < 2 || rl.NdConsid < 1) {
        Prompt().Message(StringTable::Get(kIdsDadosInsuficientes), UserPrompt::Icon::Error,
                         UserPrompt::Buttons::Ok);
        return;
    }
    document.OpenWindow(WindowKind::Variaveis);
}

void ReconsiderData(CAmeldoDoc& document)
{
    // The guards run left to right and the first refusal ends the command, so the question below
    // appears only once the data windows are closed.
    if (!document.CheckProtection() || !document.GuardSavedState() || !document.CloseDataWindows())
        return;
    if (Prompt().Message(QStringLiteral("Deseja reconsiderar todos os dados?"),
                         UserPrompt::Icon::Question, UserPrompt::Buttons::YesNo)
        != UserPrompt::Answer::Yes)
        return;

    dadoModelo& modelo = document.m_Modelo;
    CDados_Ameldo& dados = document.m_Dados;
    // Clamped before the cast, because a negative count would turn into a huge unsigned one. The
    // loop also stops at the rows that exist: Nd = 10 with 8 rows visits 0 to 7.
    const std::size_t nd = static_cast<std::size_t>(modelo.m_RL.Nd > 0 ? modelo.m_RL.Nd : 0);
    for (std::size_t r = 0; r < nd && r < dados.m_Linhas.size(); ++r) {
        const auto row = static_cast<unsigned>(r);
        // Empty slots and rows already enabled are skipped, so EnableRow is called just for
        // disabled rows.
        if (dados.m_Linhas[r] && !dados.IsRowEnabled(row))
            dados.EnableRow(row);
    }
    // Every result was computed from the old selection of rows.
    modelo.m_RL.Calculado = 0;
    // Clearing the flag marks the results as not calculated; the figures themselves are not
    // touched here.
    modelo.m_DEA.Calculado = 0;
    modelo.m_RNA.Calculado = 0;
    modelo.m_RNA.bagging = 0;
    modelo.m_RNL.Calculado = 0;

    // Follows the clearing of the flags, so the saved file and the refreshed panes both see the
    // results as gone.
    document.MarkAndSave();
    SendRefreshPanes(document);
}

// Serves including and excluding variables alike, since both are done in the model's property
// sheet.
void ChangeVariables(CAmeldoDoc& document)
{
    if (!document.CheckProtection() || !document.CloseDataWindows())
        return;
    ModelPropertiesCommand::Run(document);
}

// Used for the formula and micronumerosity dialogs. The outliers dialog goes straight to
// RunModelDialog, without these two guards.
void RunDialogOnModel(CAmeldoDoc& document, ModelDialogKind kind)
{
    if (!document.CheckProtection() || !document.CloseDataWindows())
        return;
    RunModelDialog(document, kind); // the dialog changes the model itself
}

void RenameVariables(CAmeldoDoc& document)
{
    RunModelDialog(document, ModelDialogKind::Rename);
    // The dialog may have renamed before it was cancelled.
    document.SetModifiedFlag(true);
    document.UpdateAllViews(nullptr, ATUALIZA_MODELO);
}

void ChooseModel(CAmeldoDoc& document)
{
    if (!document.GuardSavedState())
        return;
    document.ChooseEquation();
}

void Unlock(CAmeldoDoc& document)
{
    std::unique_ptr<QDialog> prompt = document.Services().dialogs->createPasswordPrompt(document);
    if (!prompt) {
        Trace("CAmeldoDoc: o pedido de senha não pôde ser criado");
        return;
    }
    // This function sees only whether the prompt was accepted; judging the password is left to the
    // dialog.
    if (Prompt().RunDialog(*prompt) != QDialog::Accepted)
        return;
    prompt.reset();
    // Set before the save and the view update, so both already work with the unlocked model.
    document.m_Modelo.m_Senha.m_bLiberado = true;
    document.SaveModified();
    document.UpdateAllViews(nullptr, ATUALIZA_GERAL);
}

} // namespace

DataVariableCommand::DataVariableCommand(quint16 id) : m_id(id) {}

bool DataVariableCommand::available(const CAmeldoDoc& document) const
{
    // Dereferenced before the switch, so the dialogs service must be set even for ids that ask
    // only about windows.
    const DocumentDialogs& dialogs = *document.Services().dialogs;
    switch (m_id) {
    case ID_DADOS_EDITAR:
        return document.CanCreateWindow(WindowKind::Dados);
    case ID_DADOS_OPERAR:
        return document.CanCreateWindow(WindowKind::OperarDados);
    case ID_PROJETAR:
        return document.CanCreateWindow(WindowKind::Projecao);
    case ID_VARIAVEIS_EXIBIR:
        return document.CanCreateWindow(WindowKind::Variaveis);
    // Reported as available without a test; a password prompt that cannot be created is dealt with
    // in Unlock.
    case ID_DADOS_RECONSIDERAR:
    case ID_MODELO_DESPROTEGER:
        return true;
    case ID_VARIAVEIS_EXCLUIR:
    case ID_VARIAVEIS_INCLUIR:
        return ModelPropertiesCommand::Available(document);
    case ID_VARIAVEIS_OPERAR:
        return dialogs.canCreateDialog(ModelDialogKind::FormulaVariables);
    case ID_MICRONUMEROSIDADE:
        return dialogs.canCreateDialog(ModelDialogKind::Micronumerosity);
    case ID_OUTLIERS:
        return dialogs.canCreateDialog(ModelDialogKind::Outliers);
    case ID_VARIAVEIS_RENOMEAR:
        return dialogs.canCreateDialog(ModelDialogKind::Rename);
    // Availability depends on the model list dialog, although run reaches it through
    // ChooseEquation.
    case ID_MODELOS:
        return dialogs.canCreateDialog(ModelDialogKind::ModelList);
    default:
        return false;
    }
}

void DataVariableCommand::run(CAmeldoDoc& document)
{
    // The helpers return void, so each return simply calls one and leaves. An unknown id does
    // nothing, in line with available, which answers false for it.
    switch (m_id) {
    case ID_DADOS_EDITAR:
        return EditData(document);
    case ID_DADOS_OPERAR:
        return OperateData(document);
    case ID_PROJETAR:
        return Project(document);
    case ID_VARIAVEIS_EXIBIR:
        return ShowVariables(document);
    case ID_DADOS_RECONSIDERAR:
        return ReconsiderData(document);
    case ID_VARIAVEIS_EXCLUIR:
    case ID_VARIAVEIS_INCLUIR:
        return ChangeVariables(document);
    case ID_VARIAVEIS_OPERAR:
        return RunDialogOnModel(document, ModelDialogKind::FormulaVariables);
    case ID_MICRONUMEROSIDADE:
        return RunDialogOnModel(document, ModelDialogKind::Micronumerosity);
    case ID_OUTLIERS:
        RunModelDialog(document, ModelDialogKind::Outliers);
        return;
    case ID_VARIAVEIS_RENOMEAR:
        return RenameVariables(document);
    case ID_MODELOS:
        return ChooseModel(document);
    case ID_MODELO_DESPROTEGER:
        return Unlock(document);
    default:
        return;
    }
}

std::vector<DocumentServices::CommandFactory> DataVariableCommand::Factories()
{
    std::vector<DocumentServices::CommandFactory> factories;
    // A new id needs an entry here and a case in both available and run; without the case it is
    // registered but stays unavailable. Each lambda copies its id, so the factory remains valid
    // after the loop has ended.
    for (const quint16 id :
         {ID_DADOS_EDITAR, ID_DADOS_OPERAR, ID_PROJETAR, ID_VARIAVEIS_EXIBIR,
          ID_DADOS_RECONSIDERAR, ID_VARIAVEIS_EXCLUIR, ID_VARIAVEIS_INCLUIR, ID_VARIAVEIS_OPERAR,
          ID_MICRONUMEROSIDADE, ID_OUTLIERS, ID_VARIAVEIS_RENOMEAR, ID_MODELOS,
          ID_MODELO_DESPROTEGER})
        factories.push_back([id] { return std::make_unique<DataVariableCommand>(id); });
    // The property sheet has its own command class, so it is added apart from the list: 13 ids
    // plus this one make 14 factories.
    factories.push_back(
        [] { return std::make_unique<ModelPropertiesCommand>(quint16{ID_MODELO_PROPRIEDADES}); });
    return factories;
}
