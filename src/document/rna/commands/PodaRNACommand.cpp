/*
 * Prunes the stored network in a dialog and saves the smaller one. The guards run first, then the
 * job is put together from the training data and the record's weights; the new weights are stored
 * only after the dialog was accepted with a pruned network.
 */
#include "document/rna/commands/PodaRNACommand.h"

#include "shell/TraceLog.h"
#include "shell/UserPrompt.h"
#include "document/CAmeldoDoc.h"
#include "document/rna/CPruneDlg.h"
#include "document/rna/NetworkEvaluation.h"
#include "document/rna/NetworkLayout.h"
#include "document/rna/PruneSelection.h"
#include "document/rna/TrainNetwork.h"
#include "core/model/ModelChecks.h"
#include "core/model/NewmatEigen.h"

void PodaRNACommand::run(CAmeldoDoc& doc)
{
    // Pruning saves the model: the same guards as any command that changes it.
    if (!doc.CheckProtection())
        return;
    dadoModelo& m = doc.m_Modelo;
    if (!DependentVariableEnabled(m))
        return;
    if (!NoConstantVariable(doc.m_Dados))
        return;
    if (!doc.GuardSavedState())
        return;
    // BuildTrainingJob merely drops weights that do not fit, while the job below takes them
    // straight from the record, so the fit must be settled here.
    if (!ModelChecks::NetworkResults(m)) {
        Prompt().Message(QStringLiteral("A rede armazenada não corresponde às variáveis do modelo. "
                                        "Treine a rede novamente."),
                         UserPrompt::Icon::Warning, UserPrompt::Buttons::Ok);
        return;
    }

    // The data exactly as training takes it.
    TrainingJob data;
    // Only PHI and Y are used from this job, so the seed has no effect. Its weights may be empty
    // when a random start is set.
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

    // job is moved from and must not be read afterwards.
    CPruneDlg dialog(std::move(job), m_LibraryFolder);
    if (Prompt().RunDialog(dialog) != QDialog::Accepted || !dialog.Pruned())
        return;
    dadoRNA& out = m.m_RNA;
    out.W1 = ToEigen(dialog.W1());
    out.W2 = ToEigen(dialog.W2());
    // The ensemble belonged to the network before pruning. Its weights, count and flag are cleared
    // together so that the record describes a single network.
    doc.m_Dados.m_PesosBagging = NEWMAT::Matrix();
    out.nRNAS = 0;
    out.bagging = 0;
    doc.MarkAndSave();
}
