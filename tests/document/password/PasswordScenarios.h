#pragma once

#include <QString>
#include <QStringList>

#include "support/ScriptedPrompt.h"

// What a user does in the password prompt, played through the installed
// scripted prompt.
struct PromptScript {
    QStringList typed; // each typed into the edit, then OK pressed
    enum class End { AfterTyping, CancelButton, Escape, CloseWindow } end = End::AfterTyping;
};

struct PromptRun {
    int result = 0;                   // QDialog::Accepted or Rejected
    QStringList editAfterEachPress;   // what the edit holds after each press
    bool rejectedSignal = false;      // the dialog itself ended as cancelled
};

// Queues on `prompt` the next dialog (a CInputSenha, played by `script`,
// noting what happens in `run`), then `refusals` messages "Senha Inválida !".
void ExpectPasswordPrompt(ScriptedPrompt& prompt, const PromptScript& script, int refusals, PromptRun& run);

// Runs one CInputSenha for the stored password through Prompt().RunDialog,
// with `prompt` installed.
PromptRun RunPrompt(ScriptedPrompt& prompt, const QString& stored, const PromptScript& script, int refusals);

// "Senha Inválida !" messages among the records.
int InvalidPasswordMessages(const ScriptedPrompt& prompt);
