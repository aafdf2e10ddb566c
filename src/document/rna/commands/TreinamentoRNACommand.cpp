#include "document/rna/commands/TreinamentoRNACommand.h"

#include "app/core/UserPrompt.h"
#include "document/CAmeldoDoc.h"
#include "document/rna/CRNAMsg.h"
#include "document/rna/CTreinamentoRNADlg.h"

void TreinamentoRNACommand::run(CAmeldoDoc& doc)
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
    if (!doc.CheckSize() || !doc.GuardSavedState())
        return;
    // A constant variable cannot be scaled: refuse before any dialog.
    const int constant = FirstConstantVariable(doc.m_Dados);
    if (constant >= 0) {
        const auto& names = m.m_Variaveis.Nome;
        const QString name = static_cast<std::size_t>(constant) < names.size()
                                 ? QString::fromStdWString(names[static_cast<std::size_t>(constant)])
                                 : QString::number(constant);
        Prompt().Message(QStringLiteral("A variável %1 é constante!").arg(name),
                         UserPrompt::Icon::Warning, UserPrompt::Buttons::Ok);
        return;
    }
    {
        CTreinamentoRNADlg options(doc);
        if (Prompt().RunDialog(options) != QDialog::Accepted)
            return;
    }
    bool trained = false;
    {
        CRNAMsg progress;
        NEWMAT::Matrix W1, W2;
        NEWMAT::ColumnVector PI;
        trained = TrainNetwork(&progress, &doc.m_Modelo, &doc.m_Dados, W1, W2, PI, m_Environment);
    }
    if (trained)
        doc.SaveNow();
    else
        Prompt().Message(QStringLiteral("Não foi possível concluir o treinamento!"),
                         UserPrompt::Icon::None, UserPrompt::Buttons::Ok);
}
