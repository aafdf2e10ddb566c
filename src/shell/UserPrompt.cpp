/*
 * Passes messages, file requests and modal dialogs to the installed UserPrompt, or to a built-in
 * one that only reports them. Prompt chooses between the two on each call, and InstallPrompt swaps
 * the installed one. Message settles the title before the virtual ShowMessage runs, while the
 * static helpers build save requests and file names without asking anyone.
 */
#include "shell/UserPrompt.h"

#include "shell/StringTable.h"
#include "core/model/ErrorReport.h"

#include <QDialog>

#include <cstdio>

namespace {

constexpr quint16 kProgramTitleId = 57344;

// Used while no prompt is installed: never blocks, never shows a window.
class FallbackPrompt final : public UserPrompt
{
public:
    FileAnswer OpenFile(const FileRequest& request) override
    {
        Report("open file", request.title);
        // A default FileAnswer has an empty path, which Cancelled reads as the user backing out.
        return {};
    }
    FileAnswer SaveFile(const FileRequest& request) override
    {
        Report("save file", request.title);
        return {};
    }
    int RunDialog(QDialog& dialog) override
    {
        Report("dialog", dialog.windowTitle());
        return QDialog::Rejected;
    }

protected:
    Answer ShowMessage(const QString& text, Icon, Buttons, const QString&) override
    {
        Report("message", text);
        return Answer::Cancel;
    }

private:
    static void Report(const char* kind, const QString& text)
    {
        // The byte array made by toUtf8 lives until fprintf returns, which keeps the pointer taken
        // from it valid.
        std::fprintf(stderr, "Ameldo: %s without a prompt installed: %s\n", kind,
                     text.toUtf8().constData());
    }
};

// The fallback lives beside the installed prompt, so Prompt has something to return whenever
// installed is null.
struct PromptSlot
{
    FallbackPrompt fallback;
    std::unique_ptr<UserPrompt> installed;
};

PromptSlot& Slot()
{
    static PromptSlot slot;
    return slot;
}

} // namespace

UserPrompt::Answer UserPrompt::Message(const QString& text, Icon icon, Buttons buttons,
                                       const QString& title)
{
    // Filling in the title here spares each ShowMessage implementation the rule about empty
    // titles.
    return ShowMessage(text, icon, buttons, title.isEmpty() ? ProgramTitle() : title);
}

QString UserPrompt::ProgramTitle()
{
    return StringTable::Get(kProgramTitleId);
}

UserPrompt::FileRequest UserPrompt::SaveRequest(const QString& filter, const QString& suffix,
                                               const QString& proposedName)
{
    FileRequest request;
    request.proposedName = proposedName;
    request.nameFilters = {filter};
    // FileRequest defaults to true, which suits opening; a save may name a file that does not
    // exist yet.
    request.mustExist = false;
    request.defaultSuffix = suffix;
    return request;
}

QString UserPrompt::ModelFilter()
{
    return QStringLiteral("Modelos do Ameldo (*.ald)");
}

UserPrompt::FileRequest UserPrompt::ModelSaveRequest(const QString& proposedName)
{
    return SaveRequest(ModelFilter(), QStringLiteral("ald"), proposedName);
}

QString UserPrompt::WithDefaultSuffix(const QString& path, const QString& suffix)
{
    // A path ending in a separator names a folder, and adding a suffix would make up a file such
    // as "dir/.ald".
    if (suffix.isEmpty() || path.isEmpty() || path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))
        return path;
    const QString ending = QLatin1Char('.') + suffix;
    // The dot is part of the test: with suffix "ald", "casa.ALD" stays as it is, but "xald"
    // becomes "xald.ald".
    return path.endsWith(ending, Qt::CaseInsensitive) ? path : path + ending;
}

QString UserPrompt::OverwriteQuestion(const QString& fileName)
{
    return QStringLiteral("%1 já existe.\nDeseja substituí-lo?").arg(fileName);
}

// The reference holds only while that prompt is alive. Ask again for each use instead of keeping
// it across an InstallPrompt, whose caller may destroy the old prompt.
UserPrompt& Prompt()
{
    PromptSlot& slot = Slot();
    if (slot.installed)
        return *slot.installed;
    return slot.fallback;
}

std::unique_ptr<UserPrompt> InstallPrompt(std::unique_ptr<UserPrompt> prompt)
{
    PromptSlot& slot = Slot();
    // Moved out before the new prompt goes in, since the assignment would otherwise destroy it.
    // The caller owns it and can install it again later.
    std::unique_ptr<UserPrompt> previous = std::move(slot.installed);
    slot.installed = std::move(prompt);
    // The core reports failed system calls without knowing about windows;
    // they reach the user through whichever prompt is installed at the time.
    SetErrorReporter([](const std::wstring& title, const std::wstring& text) {
        Prompt().Message(QString::fromStdWString(text), UserPrompt::Icon::Error,
                         UserPrompt::Buttons::Ok, QString::fromStdWString(title));
    });
    return previous;
}
