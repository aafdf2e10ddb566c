/*
 * Plays a user's actions in the password prompt and notes how the dialog reacts. RunPrompt creates
 * the dialog, queues the script and the messages it should cause, and only then runs it. The
 * queued handler writes into the PromptRun by reference, so that object has to outlive the run.
 */
#include "PasswordScenarios.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "document/password/CInputSenha.h"

void ExpectPasswordPrompt(ScriptedPrompt& prompt, const PromptScript& script, int refusals, PromptRun& run)
{
    prompt.ExpectDialog([&run, script](QDialog& d) {
        // A checked cast, so that any other dialog fails the test instead of being driven as a
        // password prompt.
        auto* input = dynamic_cast<CInputSenha*>(&d);
        if (!input) {
            ADD_FAILURE() << "the dialog is not the password prompt";
            return int(QDialog::Rejected);
        }
        // Only what the dialog does while the user acts counts, not the
        // prompt's own reject after a cancelled script.
        const QMetaObject::Connection watch =
            QObject::connect(input, &QDialog::rejected, [&run] { run.rejectedSignal = true; });
        for (const QString& text : script.typed) {
            input->PasswordEdit()->setText(text);
            input->OkButton()->click();
            run.editAfterEachPress << input->PasswordEdit()->text();
        }
        switch (script.end) {
        case PromptScript::End::AfterTyping: break;
        case PromptScript::End::CancelButton: input->CancelButton()->click(); break;
        case PromptScript::End::Escape: QTest::keyClick(input, Qt::Key_Escape); break;
        case PromptScript::End::CloseWindow:
            // QDialog turns a close into a reject only while it is visible, so the window is shown
            // first.
            input->show();
            input->close();
            break;
        }
        QObject::disconnect(watch);
        return input->result();
    });
    // Queued after the dialog although they appear while it is open, since the presses inside the
    // handler cause them.
    for (int i = 0; i < refusals; ++i) prompt.ExpectMessage(QStringLiteral("Senha Inválida !"), UserPrompt::Answer::Ok);
}

PromptRun RunPrompt(ScriptedPrompt& prompt, const QString& stored, const PromptScript& script, int refusals)
{
    PromptRun run;
    CInputSenha dialog(stored);
    ExpectPasswordPrompt(prompt, script, refusals, run);
    run.result = Prompt().RunDialog(dialog);
    return run;
}

int InvalidPasswordMessages(const ScriptedPrompt& prompt)
{
    int n = 0;
    for (const ScriptedPrompt::Record& r : prompt.Records())
        if (r.kind == ScriptedPrompt::Kind::Message && r.text == QStringLiteral("Senha Inválida !")) ++n;
    return n;
}
