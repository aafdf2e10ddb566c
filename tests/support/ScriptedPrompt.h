#pragma once

#include "shell/UserPrompt.h"

#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

// A prompt that answers from a script and records every request. A request
// the script does not expect (queue empty, or another kind next) fails the
// running test and gets the "cancel" answer, so nothing ever waits for a
// person.
class ScriptedPrompt : public UserPrompt
{
public:
    enum class Kind { Message, OpenFile, SaveFile, Dialog };

    struct Record
    {
        Kind kind;
        QString text; // message text, or the dialog's window title
        Icon icon = Icon::None;
        Buttons buttons = Buttons::Ok;
        QString title; // as shown: an empty title became the program title
        FileRequest request;
    };

    // The next message must contain textContains; it gets answer.
    void ExpectMessage(const QString& textContains, Answer answer);
    // The next file request gets path (empty: the user cancels) and filter.
    // A save request's default suffix is added to a path whose name has no
    // dot, as the real dialog adds it.
    void ExpectOpenFile(const QString& path, int filterIndex = 0);
    void ExpectSaveFile(const QString& path, int filterIndex = 0);
    // The next save request runs the program's real save dialog (Qt's,
    // offscreen), into whose name field `typed` is typed before its "Salvar"
    // is pressed, as a user does; the dialog's own questions come back to
    // this script. When the dialog is still open after that (the user said
    // "Não" to replacing a file), the user cancels it.
    void ExpectTypedSaveFile(const QString& typed);
    // The next modal dialog is handed to script, which sets its widgets as a
    // user would and returns QDialog::Accepted or QDialog::Rejected. On
    // Accepted the dialog's own accept() runs (as its OK button would), so
    // its checks and copies take place; nothing is shown.
    void ExpectDialog(std::function<int(QDialog&)> script);

    const std::vector<Record>& Records() const { return m_records; }
    // Fails the running test for every expectation not used.
    void VerifyAllConsumed();

    FileAnswer OpenFile(const FileRequest& request) override;
    FileAnswer SaveFile(const FileRequest& request) override;
    int RunDialog(QDialog& dialog) override;

protected:
    Answer ShowMessage(const QString& text, Icon icon, Buttons buttons,
                       const QString& title) override;

private:
    struct Expectation
    {
        Kind kind;
        QString text;
        Answer answer = Answer::Cancel;
        QString path;
        int filterIndex = 0;
        std::function<int(QDialog&)> script;
        bool typed = false;
    };

    // The next expectation when it is of that kind; fails the test otherwise.
    bool Take(Kind kind, const QString& what, Expectation& out);
    FileAnswer AnswerFile(Kind kind, const FileRequest& request);

    std::deque<Expectation> m_expected;
    std::vector<Record> m_records;
};

// Installs a fresh ScriptedPrompt for one scope and puts the previous prompt
// back at its end, after checking that the whole script was used.
class ScopedPrompt
{
public:
    ScopedPrompt();
    ~ScopedPrompt();
    ScopedPrompt(const ScopedPrompt&) = delete;
    ScopedPrompt& operator=(const ScopedPrompt&) = delete;

    ScriptedPrompt& Script() { return *m_script; }
    ScriptedPrompt* operator->() { return m_script; }

private:
    ScriptedPrompt* m_script;
    std::unique_ptr<UserPrompt> m_previous;
};
