/*
 * Opens the bagging dialog once the model has passed its checks, made one after another; the first
 * that fails ends the command before the dialog exists.
 */
#include "document/rna/commands/BaggingRNACommand.h"

#include "shell/UserPrompt.h"
#include "document/CAmeldoDoc.h"
#include "document/rna/CBagginDlg.h"
#include "document/rna/TrainNetwork.h"

void BaggingRNACommand::run(CAmeldoDoc& doc)
{
    if (!doc.CheckProtection())
        return;
    const dadoModelo& m = doc.m_Modelo;
    if (!DependentVariableEnabled(m))
        return;
    if (m.m_RL.NvConsid <= 1) {
        Prompt().Message(QStringLiteral("Número de variáveis insuficiente ! "),
                         UserPrompt::Icon::Warning, UserPrompt::Buttons::Ok);
        return;
    }
    // Asks for at least one row more than the considered variables: 4 variables need 5 rows.
    if (m.m_RL.NdConsid < m.m_RL.NvConsid + 1) {
        Prompt().Message(QStringLiteral("Número de dados insuficiente !"),
                         UserPrompt::Icon::Warning, UserPrompt::Buttons::Ok);
        return;
    }
    if (!doc.GuardSavedState())
        return;
    CBagginDlg dialog(doc, m_Environment);
    Prompt().RunDialog(dialog);
}
