/*
 * Checks the password prompt on two levels against one stored password: a first table drives the
 * bare decision logic, a second the real dialog through a scripted prompt. On both levels a wrong
 * text is refused on the first two presses, and the third press ends in a cancel even with the
 * right password. Each table row becomes a test of its own. Two further tests look at what the
 * masked edit holds after a wrong try and search the trace files and the recorded prompt texts for
 * passwords.
 */
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "PasswordScenarios.h"
#include "shell/TraceLog.h"
#include "document/password/CInputSenha.h"
#include "document/password/PasswordPromptLogic.h"

namespace {

const QString kStored = QStringLiteral("Abc123");

struct LogicCase {
    const char* name;
    QStringList presses;
    PasswordPromptLogic::Outcome last;
    // Presses answered with Refused; the press that cancels is not among them, so three presses
    // can give 2.
    int refused;
};

// GoogleTest finds this overload through the namespace of the argument and prints the name instead
// of the raw bytes.
void PrintTo(const LogicCase& c, std::ostream* os) { *os << c.name; }

using O = PasswordPromptLogic::Outcome;
const LogicCase kLogic[] = {
    {"right_at_first", {"Abc123"}, O::Accepted, 0},
    {"right_at_second", {"x", "Abc123"}, O::Accepted, 1},
    {"right_at_third_is_a_cancel", {"x", "y", "Abc123"}, O::Cancelled, 2},
    {"other_case_refused", {"abc123"}, O::Refused, 1},
    {"trailing_blank_refused", {"Abc123 "}, O::Refused, 1},
    {"empty_refused", {""}, O::Refused, 1},
};

class PromptLogic : public ::testing::TestWithParam<LogicCase> {};

} // namespace

TEST_P(PromptLogic, OutcomeOfEachPress)
{
    const LogicCase& c = GetParam();
    // One object takes all presses of the row, because the outcome depends on how many came
    // before: x, y, Abc123 gives Refused, Refused, Cancelled, so refused ends at 2.
    PasswordPromptLogic logic(kStored);
    int refused = 0;
    O last = O::Refused;
    for (const QString& typed : c.presses) {
        last = logic.PressOk(typed);
        if (last == O::Refused) ++refused;
    }
    EXPECT_EQ(last, c.last);
    EXPECT_EQ(refused, c.refused);
}

// The name goes into the test name, so it must be unique in the table and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Password, PromptLogic, ::testing::ValuesIn(kLogic),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

struct DialogCase {
    const char* name;
    PromptScript script;
    int refusals;
    int result;
};

void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.name; }

using E = PromptScript::End;
const DialogCase kDialog[] = {
    {"right_at_first", {{"Abc123"}, E::AfterTyping}, 0, QDialog::Accepted},
    {"right_after_one_wrong", {{"x", "Abc123"}, E::AfterTyping}, 1, QDialog::Accepted},
    {"third_press_cancels", {{"x", "y", "Abc123"}, E::AfterTyping}, 2, QDialog::Rejected},
    {"other_case_then_cancel", {{"abc123"}, E::CancelButton}, 1, QDialog::Rejected},
    {"cancel_button", {{}, E::CancelButton}, 0, QDialog::Rejected},
    {"escape_after_a_wrong_try", {{"Abc"}, E::Escape}, 1, QDialog::Rejected},
    {"closing_the_window", {{}, E::CloseWindow}, 0, QDialog::Rejected},
};

class PromptDialog : public ::testing::TestWithParam<DialogCase> {};

} // namespace

TEST_P(PromptDialog, AnswerAndMessages)
{
    const DialogCase& c = GetParam();
    ScopedPrompt prompt;
    const PromptRun run = RunPrompt(prompt.Script(), kStored, c.script, c.refusals);
    EXPECT_EQ(run.result, c.result);
    // The result of a QDialog starts at 0, which is also Rejected, so the result alone cannot tell
    // a cancel from a dialog that did nothing; the signal can.
    EXPECT_EQ(run.rejectedSignal, c.result == QDialog::Rejected);
    EXPECT_EQ(InvalidPasswordMessages(prompt.Script()), c.refusals);
    // The caption of the dialog as recorded.
    ASSERT_FALSE(prompt->Records().empty());
    EXPECT_EQ(prompt->Records().front().text, QStringLiteral("Digite a senha"));
}

INSTANTIATE_TEST_SUITE_P(Password, PromptDialog, ::testing::ValuesIn(kDialog),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Password, PromptKeepsTheWrongTextInItsMaskedEdit)
{
    ScopedPrompt prompt;
    const PromptRun run = RunPrompt(prompt.Script(), kStored, {{"wrong1", "Abc123"}, E::AfterTyping}, 1);
    ASSERT_EQ(run.editAfterEachPress.size(), 2);
    EXPECT_EQ(run.editAfterEachPress[0], QStringLiteral("wrong1"));
    CInputSenha dialog(kStored);
    EXPECT_EQ(dialog.PasswordEdit()->echoMode(), QLineEdit::Password);
}

// Neither the stored password nor any typed one reaches the trace file or
// the text of a prompt.
TEST(Password, PasswordsAreNeverTracedNorShown)
{
    QTemporaryDir traceDir;
    ASSERT_TRUE(traceDir.isValid());
    SetTraceFolderForTesting(traceDir.path().toStdString());
    TraceLog("password suite start");

    const QStringList secrets{kStored, "Wr0ngPass", "OtherOne", "Abc123x"};
    std::vector<ScriptedPrompt::Record> records;
    {
        ScopedPrompt prompt;
        RunPrompt(prompt.Script(), kStored, {{"Wr0ngPass", "Abc123"}, E::AfterTyping}, 1);
        RunPrompt(prompt.Script(), kStored, {{"OtherOne", "Abc123x", "Abc123"}, E::AfterTyping}, 2);
        // Copied out because the prompt and its records end with this block.
        records = prompt->Records();
    }
    SetTraceFolderForTesting({});

    EXPECT_FALSE(records.empty());
    for (const ScriptedPrompt::Record& r : records)
        for (const QString& s : secrets) {
            EXPECT_FALSE(r.text.contains(s)) << r.text.toStdString();
            EXPECT_FALSE(r.title.contains(s)) << r.title.toStdString();
        }
    int files = 0;
    QDirIterator it(traceDir.path(), QDir::Files);
    while (it.hasNext()) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString content = QString::fromUtf8(f.readAll());
        ++files;
        for (const QString& s : secrets) EXPECT_FALSE(content.contains(s)) << s.toStdString();
    }
    // With no file the loop above would check nothing and still pass.
    EXPECT_GE(files, 1) << "the trace was written to the folder under test";
}
