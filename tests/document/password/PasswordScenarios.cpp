#include "PasswordScenarios.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "document/password/CInputSenha.h"

PromptRun RunPrompt(ScriptedPrompt& prompt, const QString& stored, const PromptScript& script, int refusals)
{
    PromptRun run{QDialog::Rejected, {}};
    CInputSenha dialog(stored);
    prompt.ExpectDialog([&](QDialog& d) {
        auto& input = static_cast<CInputSenha&>(d);
        // Only what the dialog does while the user acts counts, not the
        // prompt's own reject after a cancelled script.
        const QMetaObject::Connection watch =
            QObject::connect(&input, &QDialog::rejected, [&run] { run.rejectedSignal = true; });
        for (const QString& text : script.typed) {
            input.PasswordEdit()->setText(text);
            input.OkButton()->click();
            run.editAfterEachPress << input.PasswordEdit()->text();
        }
        switch (script.end) {
        case PromptScript::End::AfterTyping: break;
        case PromptScript::End::CancelButton: input.CancelButton()->click(); break;
        case PromptScript::End::Escape: QTest::keyClick(&input, Qt::Key_Escape); break;
        case PromptScript::End::CloseWindow:
            input.show();
            input.close();
            break;
        }
        QObject::disconnect(watch);
        return input.result();
    });
    for (int i = 0; i < refusals; ++i) prompt.ExpectMessage(QStringLiteral("Senha Inválida !"), UserPrompt::Answer::Ok);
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
