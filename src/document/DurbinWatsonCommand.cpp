/*
 * Runs the test as a chain of guards, dialog, calculation, save and refreshes, with an early
 * return at each guard and on a cancelled dialog, so the calculation is reached only with a chosen
 * variable.
 */
#include "document/DurbinWatsonCommand.h"

#include "shell/CommandIds.h"
#include "shell/UserPrompt.h"
#include "document/CAmeldoDoc.h"
#include "document/CDurbinWatsonDlg.h"
#include "document/DurbinWatsonRun.h"

quint16 DurbinWatsonCommand::id() const
{
    return ID_DURBIN_WATSON;
}

void DurbinWatsonCommand::run(CAmeldoDoc& doc)
{
    // Short-circuit order: the stored results are checked only once the protection check has
    // passed.
    if (!doc.CheckProtection() || !doc.CheckLinearResults())
        return;
    CDurbinWatsonDlg dialog(nullptr, &doc.m_Modelo);
    if (Prompt().RunDialog(dialog) != QDialog::Accepted)
        return;
    RunDurbinWatson(&doc.m_Modelo, &doc.m_Dados, dialog.m_nVariavel);
    Prompt().Message(QString::fromUtf8("Cálculos finalizados!"), UserPrompt::Icon::Information,
                     UserPrompt::Buttons::Ok);
    doc.SaveNow();
    doc.NotifyModelChanged();
    doc.PostRefreshResultPanes();
    doc.PostShowModels();
    doc.ResetPanes();
}
