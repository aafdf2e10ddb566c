/*
 * Lets the linear results check stop the command, with its own message to the user, before the
 * analysis-of-variance dialog is built.
 */
#include "document/AnaliseVarianciaCommand.h"

#include "shell/CommandIds.h"
#include "shell/UserPrompt.h"
#include "document/CAmeldoDoc.h"
#include "document/CAnaliseVarianciaDlg.h"

quint16 AnaliseVarianciaCommand::id() const
{
    return ID_ANALISE_VARIANCIA;
}

void AnaliseVarianciaCommand::run(CAmeldoDoc& doc)
{
    if (!doc.CheckLinearResults())
        return;
    CAnaliseVarianciaDlg dialog(&doc, nullptr);
    Prompt().RunDialog(dialog);
}
