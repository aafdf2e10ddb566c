/*
 * Answers the program's prompts from a queue, so that tests run without a person at the screen.
 * The Expect calls append entries; each prompt records itself, takes the front entry and answers
 * from it, so the script must follow the order in which the prompts come. A prompt that does not
 * match is reported as a test failure and answered as a cancel, which lets the test go on. A typed
 * save name is the exception and drives the real file dialog. ScopedPrompt installs a script for
 * its own lifetime and then puts the previous prompt back.
 */
#include "support/ScriptedPrompt.h"

#include "shell/QtUserPrompt.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const char* KindName(ScriptedPrompt::Kind kind)
{
    switch (kind) {
    case ScriptedPrompt::Kind::Message:
        return "message";
    case ScriptedPrompt::Kind::OpenFile:
        return "open-file dialog";
    case ScriptedPrompt::Kind::SaveFile:
        return "save-file dialog";
    case ScriptedPrompt::Kind::Dialog:
        return "modal dialog";
    }
    // With no default case above, compilers can warn when a new Kind is left out.
    return "?";
}

} // namespace

void ScriptedPrompt::ExpectMessage(const QString& textContains, Answer answer)
{
    Expectation e{Kind::Message, textContains, answer, {}, 0, {}};
    m_expected.push_back(std::move(e));
}

void ScriptedPrompt::ExpectOpenFile(const QString& path, int filterIndex)
{
    // The Cancel here is only a filler: AnswerFile replies from the path and the filter index, and
    // an empty path stands for a cancelled dialog.
    m_expected.push_back(Expectation{Kind::OpenFile, {}, Answer::Cancel, path, filterIndex, {}});
}

void ScriptedPrompt::ExpectSaveFile(const QString& path, int filterIndex)
{
    m_expected.push_back(Expectation{Kind::SaveFile, {}, Answer::Cancel, path, filterIndex, {}});
}

void ScriptedPrompt::ExpectTypedSaveFile(const QString& typed)
{
    Expectation e{Kind::SaveFile, {}, Answer::Cancel, typed, 0, {}};
    // Sends SaveFile to the real dialog; path then holds the text to type and the filter index is
    // not used.
    e.typed = true;
    m_expected.push_back(std::move(e));
}

void ScriptedPrompt::ExpectDialog(std::function<int(QDialog&)> script)
{
    m_expected.push_back(Expectation{Kind::Dialog, {}, Answer::Cancel, {}, 0, std::move(script)});
}

void ScriptedPrompt::VerifyAllConsumed()
{
    for (const Expectation& e : m_expected)
        ADD_FAILURE() << "expected " << KindName(e.kind) << " never came"
                      << (e.text.isEmpty() ? "" : ": ") << e.text.toStdString();
    // Cleared so that a second call, such as the one in ScopedPrompt's destructor, does not report
    // the same entries again.
    m_expected.clear();
}

bool ScriptedPrompt::Take(Kind kind, const QString& what, Expectation& out)
{
    if (m_expected.empty()) {
        ADD_FAILURE() << "unexpected " << KindName(kind) << ": " << what.toStdString();
        return false;
    }
    out = std::move(m_expected.front());
    // Removed even when the kind turns out wrong, so one wrong prompt uses up one expectation.
    m_expected.pop_front();
    if (out.kind != kind) {
        ADD_FAILURE() << "expected " << KindName(out.kind) << ", got " << KindName(kind) << ": "
                      << what.toStdString();
        return false;
    }
    return true;
}

UserPrompt::Answer ScriptedPrompt::ShowMessage(const QString& text, Icon icon, Buttons buttons,
                                               const QString& title)
{
    // Recorded before matching, so unexpected prompts are in the records as well.
    m_records.push_back(Record{Kind::Message, text, icon, buttons, title, {}});
    Expectation e;
    if (!Take(Kind::Message, text, e))
        return Answer::Cancel;
    // An expectation with an empty text accepts any message, since every string contains the empty
    // one.
    if (!text.contains(e.text)) {
        ADD_FAILURE() << "message \"" << text.toStdString() << "\" does not contain \""
                      << e.text.toStdString() << "\"";
        return Answer::Cancel;
    }
    return e.answer;
}

UserPrompt::FileAnswer ScriptedPrompt::AnswerFile(Kind kind, const FileRequest& request)
{
    m_records.push_back(Record{kind, request.title, Icon::None, Buttons::Ok, request.title, request});
    Expectation e;
    if (!Take(kind, request.title, e))
        return {};
    FileAnswer answer;
    answer.path = e.path;
    // What the real save dialog returns for a name typed without a dot
    // (not for a folder). The program's dialog also adds the suffix to a
    // name that ends with another one; a script's such name is returned as
    // it is, so that tests reach the refusals behind the dialog (the model's
    // own file, another open model's), which a link can still reach.
    const QFileInfo typed(answer.path);
    // With the default suffix xls, modelo becomes modelo.xls and modelo.txt stays. Only the file
    // name is searched for a dot, so one in a folder's name does not count.
    if (kind == Kind::SaveFile && !answer.path.isEmpty() && !request.defaultSuffix.isEmpty() && !typed.isDir()
        && !typed.fileName().contains(QLatin1Char('.')))
        answer.path += QLatin1Char('.') + request.defaultSuffix;
    answer.filterIndex = e.path.isEmpty() ? -1 : e.filterIndex;
    return answer;
}

UserPrompt::FileAnswer ScriptedPrompt::OpenFile(const FileRequest& request)
{
    return AnswerFile(Kind::OpenFile, request);
}

UserPrompt::FileAnswer ScriptedPrompt::SaveFile(const FileRequest& request)
{
    // Only looks at the front entry, leaving it for AnswerFile to take. No check of the kind is
    // needed for typed, which is set on save entries alone.
    if (m_expected.empty() || !m_expected.front().typed)
        return AnswerFile(Kind::SaveFile, request);
    m_records.push_back(Record{Kind::SaveFile, request.title, Icon::None, Buttons::Ok, request.title, request});
    // Copied first, because pop_front destroys the entry.
    const QString typed = m_expected.front().path;
    m_expected.pop_front();
    bool typedIn = false;
    // Queued before the dialog opens, since SaveFile blocks until it closes; the timer fires
    // inside the dialog's own event loop. The callback writes to a local by reference and so
    // relies on this function still waiting.
    QTimer::singleShot(0, [typed, &typedIn] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QLineEdit* name = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        if (!name) {
            // A dialog without the field has to be closed here, or the call below would wait for a
            // user.
            if (dialog)
                dialog->reject();
            return;
        }
        // Typed as a user types: into the focused field, which also drops
        // the list's selection of the proposed file.
        QApplication::setActiveWindow(dialog);
        name->setFocus(Qt::OtherFocusReason);
        name->selectAll();
        QTest::keyClicks(name, typed);
        typedIn = name->text() == typed;
        // accept is protected in QFileDialog but public in QDialog. It is virtual, so the file
        // dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();  // its "Salvar"
        // Still visible means the name was not accepted; rejecting ends the wait.
        if (dialog->isVisible())
            dialog->reject();
    });
    QtUserPrompt real;
    const FileAnswer answer = real.SaveFile(request);
    if (!typedIn)
        ADD_FAILURE() << "no save dialog with a name field to type \"" << typed.toStdString() << "\" into";
    return answer;
}

int ScriptedPrompt::RunDialog(QDialog& dialog)
{
    m_records.push_back(
        Record{Kind::Dialog, dialog.windowTitle(), Icon::None, Buttons::Ok, dialog.windowTitle(), {}});
    Expectation e;
    if (!Take(Kind::Dialog, dialog.windowTitle(), e))
        return QDialog::Rejected;
    // Starts from Rejected, so that an Accepted result further down can only come from the script
    // having accepted the dialog itself.
    dialog.setResult(QDialog::Rejected);
    const int scripted = e.script ? e.script(dialog) : QDialog::Rejected;
    if (scripted != QDialog::Accepted) {
        dialog.reject();
        return QDialog::Rejected;
    }
    // Skipped when the script has already accepted, so that accept does not run twice.
    if (dialog.result() != QDialog::Accepted)
        dialog.accept();
    // Read back from the dialog because its accept may be overridden and refuse, which leaves
    // Rejected.
    return dialog.result() == QDialog::Accepted ? QDialog::Accepted : QDialog::Rejected;
}

ScopedPrompt::ScopedPrompt()
{
    auto script = std::make_unique<ScriptedPrompt>();
    // A plain pointer is kept because ownership moves to InstallPrompt on the next line.
    m_script = script.get();
    m_previous = InstallPrompt(std::move(script));
}

ScopedPrompt::~ScopedPrompt()
{
    // Must come before the previous prompt is put back, as the script is no longer installed after
    // that and m_script does not own it.
    m_script->VerifyAllConsumed();
    InstallPrompt(std::move(m_previous));
}
