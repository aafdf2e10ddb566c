#include "document/rna/commands/PodaRNACommand.h"

#include "app/core/TraceLog.h"
#include "app/core/UserPrompt.h"
#include "document/CAmeldoDoc.h"
#include "document/rna/CPruneDlg.h"
#include "document/rna/NetworkEvaluation.h"
#include "document/rna/NetworkLayout.h"
#include "document/rna/PruneSelection.h"
#include "document/rna/TrainNetwork.h"

namespace {

Eigen::MatrixXd ToEigen(const NEWMAT::Matrix& m)
{
    Eigen::MatrixXd out(m.Nrows(), m.Ncols());
    for (int r = 1; r <= m.Nrows(); ++r)
        for (int c = 1; c <= m.Ncols(); ++c)
            out(r - 1, c - 1) = m(r, c);
    return out;
}

NEWMAT::Matrix ToNewmat(const Eigen::MatrixXd& m)
{
    NEWMAT::Matrix out(static_cast<int>(m.rows()), static_cast<int>(m.cols()));
    for (Eigen::Index r = 0; r < m.rows(); ++r)
        for (Eigen::Index c = 0; c < m.cols(); ++c)
            out(static_cast<int>(r + 1), static_cast<int>(c + 1)) = m(r, c);
    return out;
}

}  // namespace

void PodaRNACommand::run(CAmeldoDoc& doc)
{
    // Pruning saves the model: the same guards as any command that changes it.
    if (!doc.CheckProtection())
        return;
    dadoModelo& m = doc.m_Modelo;
    const int dep = m.m_RL.VarDep;
    if (dep < 0 || dep >= m.m_Variaveis.Habilitada.size() || m.m_Variaveis.Habilitada[dep] == 0) {
        Prompt().Message(QStringLiteral("A variável dependente não está habilitada !"),
                         UserPrompt::Icon::Warning, UserPrompt::Buttons::Ok);
        return;
    }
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
    if (!doc.GuardSavedState())
        return;
    if (!StoredNetworkFits(m)) {
        Prompt().Message(QStringLiteral("A rede armazenada não corresponde às variáveis do modelo. "
                                        "Treine a rede novamente."),
                         UserPrompt::Icon::Warning, UserPrompt::Buttons::Ok);
        return;
    }

    // The data exactly as training takes it.
    TrainingJob data;
    if (!BuildTrainingJob(doc.m_Dados, 0, data)) {
        TraceLog("network pruning: the network matrices could not be built");
        Prompt().Message(QStringLiteral("Não foi possível concluir a poda."),
                         UserPrompt::Icon::Warning, UserPrompt::Buttons::Ok);
        return;
    }
    const dadoRNA& rna = m.m_RNA;
    PruneJob job;
    job.layout = BuildNetLayout(rna);
    job.W1 = ToNewmat(rna.W1);
    job.W2 = ToNewmat(rna.W2);
    job.PHI = data.PHI;
    job.Y = data.Y;
    job.parms = MakePruningParameters(rna);

    CPruneDlg dialog(std::move(job), m_LibraryFolder);
    if (Prompt().RunDialog(dialog) != QDialog::Accepted || !dialog.Pruned())
        return;
    dadoRNA& out = m.m_RNA;
    out.W1 = ToEigen(dialog.W1());
    out.W2 = ToEigen(dialog.W2());
    doc.m_Dados.m_PesosBagging = NEWMAT::Matrix();
    out.nRNAS = 0;
    out.bagging = 0;
    doc.MarkAndSave();
}
