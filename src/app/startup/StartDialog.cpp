/*
 * Builds a fresh start dialog for each run and hands it to the prompt.
 */
#include "app/startup/StartDialog.h"

#include "app/startup/CDlgTransparent.h"
#include "shell/UserPrompt.h"

void StartDialog::Run()
{
    CDlgTransparent dialog;
    Prompt().RunDialog(dialog);
}
