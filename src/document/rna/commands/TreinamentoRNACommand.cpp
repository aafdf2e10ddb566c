/*
 * Walks a chain of guards on protection, the dependent variable, size, saved state and constant
 * variables, and leaves at the first refusal. Only after these and an accepted options dialog does
 * the training run, and the model is saved only if that succeeds.
 */
#include "document/rna/commands/TreinamentoRNACommand.h"

#include "shell/UserPrompt.h"
#include "document/CAmeldoDoc.h"
#include "document/rna/CRNAMsg.h"
#include "document/rna/CTreinamentoRNADlg.h"

void TreinamentoRNACommand::run(CAmeldoDoc& doc)
{
    if (!doc.CheckProtection())
        return;
    const dadoModelo& m = doc.m_Modelo;
    if (!DependentVariableEnabled(m))
        return;
    if (!doc.CheckSize() || !doc.GuardSavedState())
        return;
    // A constant variable cannot be scaled: refuse before any dialog.
    if (!NoConstantVariable(doc.m_Dados))
        return;
    {
        CTreinamentoRNADlg options(doc);
        if (Prompt().RunDialog(options) != QDialog::Accepted)
            return;
    }
    bool trained = false;
    QString reason;
    {
        // The inner scope destroys the progress window and the matrices before the model is saved
        // or the failure message is shown.
        CRNAMsg progress;
        NEWMAT::Matrix W1, W2;
        NEWMAT::ColumnVector PI;
        trained = TrainNetwork(&progress, &doc.m_Modelo, &doc.m_Dados, W1, W2, PI, m_Environment, &reason);
    }
    if (trained) {
        doc.SaveNow();
        return;
    }
    QString text = QStringLiteral("Não foi possível concluir o treinamento!");
    if (!reason.isEmpty())
        text += QStringLiteral("\n\n") + reason;
    Prompt().Message(text, UserPrompt::Icon::Warning, UserPrompt::Buttons::Ok);
}
