#include "document/rna/commands/BaggingRNACommand.h"

#include "app/core/UserPrompt.h"
#include "document/CAmeldoDoc.h"
#include "document/rna/CBagginDlg.h"

void BaggingRNACommand::run(CAmeldoDoc& doc)
{
    if (!doc.CheckProtection())
        return;
    const dadoModelo& m = doc.m_Modelo;
    const int dep = m.m_RL.VarDep;
    if (dep < 0 || dep >= m.m_Variaveis.Habilitada.size() || m.m_Variaveis.Habilitada[dep] == 0) {
        Prompt().Message(QStringLiteral("A variável dependente não está habilitada !"),
                         UserPrompt::Icon::Warning, UserPrompt::Buttons::Ok);
        return;
    }
    if (m.m_RL.NvConsid <= 1) {
        Prompt().Message(QStringLiteral("Número de variáveis insuficiente ! "),
                         UserPrompt::Icon::Warning, UserPrompt::Buttons::Ok);
        return;
    }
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
