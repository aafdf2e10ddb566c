#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QDialog;

// Every message box, file dialog and modal dialog of the program goes through
// the installed prompt: the real one in the program, a scripted one in tests,
// so that no command needs a person at the screen to be exercised.
class UserPrompt
{
public:
    enum class Icon { None, Information, Warning, Error, Question };
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
    enum class Answer { Ok, Cancel, Yes, No, Retry };

    struct FileRequest
    {
        QString title;
        QString folder;
        QString proposedName;
        QStringList nameFilters;
        int selectedFilter = 0; // index into nameFilters
        bool mustExist = true;
        // Added by a save dialog to a name that does not end with it,
        // before the dialog asks about replacing the file.
        QString defaultSuffix;
    };

    struct FileAnswer
    {
        QString path;         // empty when cancelled
        int filterIndex = -1; // the filter in use when the user confirmed
        bool Cancelled() const { return path.isEmpty(); }
    };

    virtual ~UserPrompt() = default;

    // An empty title means the program title.
    Answer Message(const QString& text, Icon icon, Buttons buttons, const QString& title = {});
    virtual FileAnswer OpenFile(const FileRequest& request) = 0;
    virtual FileAnswer SaveFile(const FileRequest& request) = 0;
    // QDialog::Accepted or QDialog::Rejected.
    virtual int RunDialog(QDialog& dialog) = 0;

    static QString ProgramTitle();

    // The request of every save dialog of the program: one filter and the
    // suffix (without its dot) the dialog adds to a name typed without one,
    // so that the dialog's overwrite question and the file written are the
    // same full name. Callers take the answer's path as it is.
    static FileRequest SaveRequest(const QString& filter, const QString& suffix,
                                   const QString& proposedName = {});
    // The name of the model files (.ald) in every file dialog, and the save
    // request of a model file.
    static QString ModelFilter();
    static FileRequest ModelSaveRequest(const QString& proposedName = {});
    // The file a save dialog names for `path`: `suffix` (without its dot)
    // added unless the name already ends with it ("casa.ald" becomes
    // "casa.ald.xlsx"); an empty suffix or a name ending in a separator
    // leaves path as it is.
    static QString WithDefaultSuffix(const QString& path, const QString& suffix);
    // The question a save dialog asks before it replaces `fileName`.
    static QString OverwriteQuestion(const QString& fileName);

protected:
    virtual Answer ShowMessage(const QString& text, Icon icon, Buttons buttons,
                               const QString& title) = 0;
};

// The installed prompt. Before anything is installed, a prompt that shows
// nothing, reports the request on standard error and answers "cancel".
UserPrompt& Prompt();

// Installs a prompt and returns the one it replaces (null for the built-in
// fallback). Installing null goes back to the fallback. Also routes the
// core's error reports (ShowLastError) to Message with the error icon.
std::unique_ptr<UserPrompt> InstallPrompt(std::unique_ptr<UserPrompt> prompt);
