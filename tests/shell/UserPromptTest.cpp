/*
 * Exercises the program's prompts from both ends: the scripted prompt that answers for tests, and
 * the message boxes that the Qt prompt builds. Code reaches the current prompt through Prompt(); a
 * ScopedPrompt puts its script there for the length of a scope and then puts the earlier prompt
 * back. A test queues its expected prompts, triggers them, and then reads Records(), which lists
 * them in the order they came. Qt boxes are built and inspected without being shown, so no test
 * waits for a click.
 */
#include "shell/QtUserPrompt.h"
#include "shell/UserPrompt.h"
#include "core/model/ErrorReport.h"

#include "support/ScriptedPrompt.h"
#include "support/TestApplication.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>

#include <cerrno>

namespace {

using Answer = UserPrompt::Answer;
using Icon = UserPrompt::Icon;
using Buttons = UserPrompt::Buttons;

TEST(ScriptedPrompt, AnswersInOrderAndRecordsEveryPrompt)
{
    ScopedPrompt prompt;
    // The expected text is matched as a part of the message: "salvar" accepts "Deseja salvar o
    // modelo?", and "Senha" further down accepts "Senha inválida !". Prompts of different kinds
    // share one queue, so they have to come in exactly this order.
    prompt->ExpectMessage(QStringLiteral("salvar"), Answer::Yes);
    prompt->ExpectOpenFile(QStringLiteral("/dados/casas.ald"), 1);
    prompt->ExpectSaveFile(QString()); // the user cancels
    prompt->ExpectMessage(QStringLiteral("Senha"), Answer::No);

    EXPECT_EQ(Prompt().Message(QStringLiteral("Deseja salvar o modelo?"), Icon::Question,
                               Buttons::YesNoCancel),
              Answer::Yes);
    UserPrompt::FileRequest open;
    open.title = QStringLiteral("Abrir");
    open.nameFilters = {QStringLiteral("Planilhas (*.xls)"), QStringLiteral("Modelos (*.ald)")};
    const UserPrompt::FileAnswer opened = Prompt().OpenFile(open);
    EXPECT_EQ(opened.path, QStringLiteral("/dados/casas.ald"));
    EXPECT_EQ(opened.filterIndex, 1);
    EXPECT_TRUE(Prompt().SaveFile({}).Cancelled());
    EXPECT_EQ(Prompt().Message(QStringLiteral("Senha inválida !"), Icon::Warning, Buttons::YesNo,
                               QStringLiteral("Senha")),
              Answer::No);

    const auto& records = prompt->Records();
    // An ASSERT, because the lines below index into the list. The cancelled save is recorded too.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].kind, ScriptedPrompt::Kind::Message);
    EXPECT_EQ(records[0].text, QStringLiteral("Deseja salvar o modelo?"));
    EXPECT_EQ(records[0].icon, Icon::Question);
    EXPECT_EQ(records[0].buttons, Buttons::YesNoCancel);
    EXPECT_EQ(records[0].title, QStringLiteral("Ameldo - Modelagem de Dados")); // empty title
    EXPECT_EQ(records[1].kind, ScriptedPrompt::Kind::OpenFile);
    EXPECT_EQ(records[1].request.nameFilters, open.nameFilters);
    EXPECT_EQ(records[2].kind, ScriptedPrompt::Kind::SaveFile);
    EXPECT_EQ(records[3].icon, Icon::Warning);
    EXPECT_EQ(records[3].title, QStringLiteral("Senha"));
}

TEST(ScriptedPrompt, UnexpectedPromptFailsTheTestAndCancels)
{
    ScopedPrompt prompt;
    // The variable starts at Ok so that finding Cancel later proves the failing call really
    // returned Cancel. The macro also absorbs the expected failure, which would otherwise fail
    // this test.
    Answer answer = Answer::Ok;
    EXPECT_NONFATAL_FAILURE(
        answer = Prompt().Message(QStringLiteral("surpresa"), Icon::Error, Buttons::OkCancel),
        "unexpected message");
    EXPECT_EQ(answer, Answer::Cancel);

    // Wrong kind next in the script.
    prompt->ExpectOpenFile(QStringLiteral("/x.ald"));
    QDialog dialog;
    int result = QDialog::Accepted;
    EnsureTestApplication();
    EXPECT_NONFATAL_FAILURE(result = Prompt().RunDialog(dialog), "expected open-file dialog");
    EXPECT_EQ(result, QDialog::Rejected);

    // A script left unused is a failure too.
    prompt->ExpectMessage(QStringLiteral("nunca"), Answer::Ok);
    EXPECT_NONFATAL_FAILURE(prompt->VerifyAllConsumed(), "never came");
}

TEST(ScriptedPrompt, BeforeAnyScriptEveryPromptFailsTheTest)
{
    // The test programs start with a prompt that has an empty script.
    UserPrompt::FileAnswer answer;
    // With a path already filled in, Cancelled() can be true afterwards only because the call
    // handed back a cancelled answer.
    answer.path = QStringLiteral("x");
    EXPECT_NONFATAL_FAILURE(answer = Prompt().OpenFile({}), "unexpected open-file dialog");
    EXPECT_TRUE(answer.Cancelled());
}

// A dialog whose OK copies its field, as the program's dialogs do.
class NameDialog : public QDialog
{
public:
    NameDialog() : edit(new QLineEdit(this)) {}
    // An empty field returns before QDialog::accept(), so the result code stays Rejected, its
    // value from construction. The name is copied just before the base call, so a dialog that is
    // rejected leaves it empty.
    void accept() override
    {
        if (edit->text().isEmpty())
            return; // refuses, stays open
        name = edit->text();
        QDialog::accept();
    }
    QLineEdit* edit;
    QString name;
};

TEST(ScriptedPrompt, DialogScriptFillsARealDialogWithoutShowingIt)
{
    EnsureTestApplication();
    ScopedPrompt prompt;
    NameDialog dialog;
    // The script gets the real dialog, still hidden, and its return value is the button pressed.
    // Accepted has to pass through accept(): that is the one place that copies the field into
    // name, which is checked below.
    prompt->ExpectDialog([](QDialog& d) {
        EXPECT_FALSE(d.isVisible());
        static_cast<NameDialog&>(d).edit->setText(QStringLiteral("Área"));
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(Prompt().RunDialog(dialog), QDialog::Accepted);
    EXPECT_EQ(dialog.name, QStringLiteral("Área"));
    EXPECT_FALSE(dialog.isVisible());

    // The dialog's own check still applies: an empty name is refused.
    NameDialog empty;
    // Nothing is typed here, so accept() refuses, and RunDialog reports Rejected although the
    // script returned Accepted.
    prompt->ExpectDialog([](QDialog&) { return int(QDialog::Accepted); });
    EXPECT_EQ(Prompt().RunDialog(empty), QDialog::Rejected);

    NameDialog cancelled;
    prompt->ExpectDialog([](QDialog& d) {
        static_cast<NameDialog&>(d).edit->setText(QStringLiteral("x"));
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(Prompt().RunDialog(cancelled), QDialog::Rejected);
    EXPECT_TRUE(cancelled.name.isEmpty());
}

TEST(ScopedPrompt, RestoresThePreviousPrompt)
{
    UserPrompt* before = &Prompt();
    {
        ScopedPrompt prompt;
        EXPECT_EQ(&Prompt(), &prompt.Script());
    }
    EXPECT_EQ(&Prompt(), before);
}

TEST(UserPrompt, CoreErrorReportsArriveAsErrorMessages)
{
    ScopedPrompt prompt;
    // ENOENT has the value 2, which appears both in the message and as the return value. Only the
    // start of the text is compared; what follows the colon is left open.
    prompt->ExpectMessage(QStringLiteral("CreateFile finalizou com o erro 2: "), Answer::Ok);
    EXPECT_EQ(ShowLastError(L"CreateFile", ENOENT), 2);
    ASSERT_EQ(prompt->Records().size(), 1u);
    EXPECT_EQ(prompt->Records()[0].title, QStringLiteral("Erro"));
    EXPECT_EQ(prompt->Records()[0].icon, Icon::Error);
    EXPECT_EQ(prompt->Records()[0].buttons, Buttons::Ok);
    EXPECT_TRUE(prompt->Records()[0].text.startsWith(QStringLiteral("CreateFile finalizou com o erro 2: ")));
    // Code 0: nothing to report.
    EXPECT_EQ(ShowLastError(L"CreateFile", 0), 0);
    EXPECT_EQ(prompt->Records().size(), 1u);
}

TEST(QtUserPrompt, MessageBoxHasIconPortugueseButtonsAndTitle)
{
    EnsureTestApplication();
    auto box = QtUserPrompt::BuildMessageBox(QStringLiteral("Deseja continuar?"), Icon::Warning,
                                             Buttons::YesNo, UserPrompt::ProgramTitle());
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Ameldo - Modelagem de Dados"));
    EXPECT_EQ(box->text(), QStringLiteral("Deseja continuar?"));
    EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box->button(QMessageBox::Yes)->text(), QStringLiteral("Sim"));
    EXPECT_EQ(box->button(QMessageBox::No)->text(), QStringLiteral("Não"));
    EXPECT_FALSE(box->isVisible());

    // Each row names a button set, one button to look for in it, its caption and the answer it
    // maps to. Cancel is tried in two sets, where caption and answer have to be the same.
    const struct
    {
        Buttons buttons;
        QMessageBox::StandardButton button;
        const char* text;
        Answer answer;
    } cases[] = {
        {Buttons::Ok, QMessageBox::Ok, "OK", Answer::Ok},
        {Buttons::OkCancel, QMessageBox::Cancel, "Cancelar", Answer::Cancel},
        {Buttons::YesNoCancel, QMessageBox::Cancel, "Cancelar", Answer::Cancel},
        {Buttons::RetryCancel, QMessageBox::Retry, "Repetir", Answer::Retry},
    };
    for (const auto& c : cases) {
        auto b = QtUserPrompt::BuildMessageBox(QStringLiteral("t"), Icon::Error, c.buttons,
                                               QStringLiteral("T"));
        EXPECT_EQ(b->icon(), QMessageBox::Critical);
        // Stops the test on a missing button, because the next line dereferences it; the caption
        // in the output tells which row failed.
        ASSERT_NE(b->button(c.button), nullptr) << c.text;
        EXPECT_EQ(b->button(c.button)->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(QtUserPrompt::AnswerOf(c.button), c.answer);
    }
}

} // namespace
