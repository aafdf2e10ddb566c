/*
 * Takes a sibling product's model file from its path to a newly saved model. The dispatcher checks
 * access, classifies the file by its first bytes, asks or informs the user, and then calls the
 * importer for that kind. Each importer reads the whole file, checks it, shows the settings
 * dialog, converts, and saves through SaveConverted. Results travel back in two values: a non-zero
 * return means a file was written, and the cancel flag tells the dispatcher to say nothing more.
 * The dispatcher therefore tests the flag before the return value.
 */
#include "exchange/ui/SiblingImport.h"

#include "document/ExportTarget.h"
#include "document/LocalPath.h"
#include "document/WorkbookModelFileStore.h"
#include "exchange/Quidel5File.h"
#include "exchange/SiblingFileIo.h"
#include "exchange/SiblingImportCheck.h"
#include "exchange/SiblingModelConversion.h"
#include "exchange/SiblingRecognition.h"
#include "exchange/VelkorFile.h"
#include "exchange/ui/CVkrImportSettingsDialog.h"
#include "shell/StringTable.h"
#include "shell/TraceLog.h"
#include "shell/UserPrompt.h"

#include <QDialog>
#include <QFileInfo>

#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

UserPrompt::Icon PromptIcon(SiblingRoute::Icon icon)
{
    return icon == SiblingRoute::Icon::Information ? UserPrompt::Icon::Information : UserPrompt::Icon::None;
}

void Show(int id, UserPrompt::Icon icon = UserPrompt::Icon::None)
{
    Prompt().Message(StringTable::Get(static_cast<quint16>(id)), icon, UserPrompt::Buttons::Ok);
}

enum class Access { Ok, Denied, NotRegular };

// The sibling products demand read and write permission on the file they
// convert; "write" follows the project's read-only rule (the owner-write bit),
// so that it holds for root too. Anything but a regular file is refused
// before it is opened: a pipe would block the program.
Access CheckAccess(const std::filesystem::path& path)
{
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file passes. A path that does not exist
    // ends here as Denied.
    if (::stat(path.c_str(), &info) != 0)
        return Access::Denied;
    if (!S_ISREG(info.st_mode))
        return Access::NotRegular;
    // access alone would let root write to a file of mode 0444; the owner-write bit refuses it for
    // root as well.
    if (::access(path.c_str(), R_OK | W_OK) != 0 || (info.st_mode & S_IWUSR) == 0)
        return Access::Denied;
    return Access::Ok;
}

// When both paths exist the files themselves are compared, so a hard or symbolic link to the
// source counts as the source. A target that does not exist yet cannot be compared that way, so
// its normalised path is used instead.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b)
{
    std::error_code error;
    if (std::filesystem::exists(a, error) && std::filesystem::exists(b, error))
        return std::filesystem::equivalent(a, b, error);
    return std::filesystem::weakly_canonical(a, error) == std::filesystem::weakly_canonical(b, error);
}

// Goes to the trace only; the message for the user comes from the dispatcher.
void TraceRefusal(const std::string& reason)
{
    Trace("Importação recusada: " + reason);
}

// Asks where to save, writes the converted model there through the program's
// store (atomic; it shows its own failures) and names it in newPath. A
// target refused with a message sets the cancel flag.
bool SaveConverted(const std::filesystem::path& source, CDados_Ameldo& data, QString& newPath, int& cancel,
                   const OpenModelCheck& isOpenModel)
{
    // The check is optional, and calling an empty std::function would throw, so it is tested
    // first. Without one, no path counts as open.
    const auto isOpen = [&](const QString& path) { return isOpenModel && isOpenModel(path); };
    // A name is passed over for the proposal if a file has it or an open model uses it. The user
    // can still type such a name, hence the tests on the chosen path below.
    const auto taken = [&](const std::filesystem::path& path) {
        std::error_code error;
        return std::filesystem::exists(path, error) || isOpen(PathText(path));
    };
    const UserPrompt::FileAnswer answer =
        Prompt().SaveFile(UserPrompt::ModelSaveRequest(PathText(FreeModelPath(source, taken))));
    // Cancelled: the user's choice, nothing more to say.
    if (answer.Cancelled()) {
        cancel = 1;
        return false;
    }
    const QString chosen = answer.path;
    // The sibling file is only ever read, even when the user names it.
    if (SameFile(FileSystemPath(chosen), source)) {
        Prompt().Message(StringTable::Get(341), UserPrompt::Icon::Warning, UserPrompt::Buttons::Ok);
        // The user has just been told why. Without the flag the dispatcher would add its
        // invalid-format message.
        cancel = 1;
        return false;
    }
    if (isOpen(chosen)) {
        Prompt().Message(QString::fromStdWString(OpenModelRefusal(chosen.toStdWString())), UserPrompt::Icon::Error,
                         UserPrompt::Buttons::Ok);
        cancel = 1;
        return false;
    }
    WorkbookModelFileStore store;
    if (!store.WriteModelFile(chosen, true, data))
        return false;
    // Set only after the write succeeded, so a path handed back names a written file.
    newPath = chosen;
    return true;
}

} // namespace

// The lambdas capture the check by value because they outlive this call's parameter. They reduce
// the importers' six parameters to the five of SiblingModelImporter, in the member order velkor,
// quidel5.
SiblingImporters DefaultSiblingImporters(OpenModelCheck isOpenModel)
{
    return {
        [isOpenModel](dadoModelo& r, CDados_Ameldo& d, QString source, QString& path, int& cancel) {
            return ImportVelkorModel(r, d, std::move(source), path, cancel, isOpenModel);
        },
        [isOpenModel](dadoModelo& r, CDados_Ameldo& d, QString source, QString& path, int& cancel) {
            return ImportQuidel5Model(r, d, std::move(source), path, cancel, isOpenModel);
        },
    };
}

int ImportSiblingModel(dadoModelo& record, CDados_Ameldo& data, QString sourcePath, QString& newPath,
    const OpenModelCheck& isOpenModel)
{
    return ImportSiblingModel(record, data, std::move(sourcePath), newPath, DefaultSiblingImporters(isOpenModel));
}

// The importers are passed in, so another pair can take the place of the default one. newPath
// changes only on success.
int ImportSiblingModel(dadoModelo& record, CDados_Ameldo& data, QString sourcePath, QString& newPath,
    const SiblingImporters& importers)
{
    const std::filesystem::path path = FileSystemPath(sourcePath);
    // Comes before any open, since opening a pipe could block.
    switch (CheckAccess(path)) {
    case Access::Denied: Show(sibling_ids::kAccessDenied); return 0;
    case Access::NotRegular: Show(sibling_ids::kInvalidFormat); return 0;
    case Access::Ok: break;
    }
    std::vector<std::byte> head;
    SiblingFileError error = SiblingFileError::None;
    if (!sibling_file_io::ReadPrefix(path, 18, head, error)) {
        if (error == SiblingFileError::NotARegularFile)
            Show(sibling_ids::kInvalidFormat);
        return 0;
    }
    const SiblingRoute route = ClassifySiblingHeader(head);
    // An id of 0 means there is no question. The question comes before the message, so a route
    // with both shows its message only after a Yes, and then stops.
    if (route.questionId != 0
        && Prompt().Message(StringTable::Get(static_cast<quint16>(route.questionId)), UserPrompt::Icon::None,
               UserPrompt::Buttons::YesNo) != UserPrompt::Answer::Yes)
        return 0;
    if (route.messageId != 0) {
        Show(route.messageId, PromptIcon(route.icon));
        return 0;
    }
    // Every kind other than Velkor selects quidel5 here, None included, so None has to be ruled
    // out before the call.
    const SiblingModelImporter& importer =
        route.importer == SiblingRoute::Importer::Velkor ? importers.velkor : importers.quidel5;
    if (route.importer == SiblingRoute::Importer::None || !importer)
        return 0;
    int cancel = 0;
    // The importer works on a copy, which leaves the caller's path untouched if it fails or is
    // cancelled.
    QString converted = newPath;
    const int result = importer(record, data, sourcePath, converted, cancel);
    // A cancelled importer also returns 0. Testing the result first would report the user's own
    // choice as an invalid format.
    if (cancel != 0)
        return 0;
    if (result == 0) {
        Show(sibling_ids::kInvalidFormat, UserPrompt::Icon::Information);
        return 0;
    }
    newPath = converted;
    return result;
}

int ImportVelkorModel(dadoModelo& record, CDados_Ameldo& data, QString sourcePath, QString& newPath, int& cancel,
    const OpenModelCheck& isOpenModel)
{
    const std::filesystem::path path = FileSystemPath(sourcePath);
    // Large records: on the heap.
    auto file = std::make_unique<VelkorFileContent>();
    // The rows are read only after the header has succeeded, because the row reader works from it.
    if (!ReadVelkorHeader(path, file->header, &file->error)
        || !ReadVelkorRows(path, file->header, file->rows, file->projRows, &file->error)) {
        // A failed read that gave no reason still needs one, so that the check below does not see
        // an error of None.
        if (file->error == SiblingFileError::None)
            file->error = SiblingFileError::CannotOpen;
    }
    // Runs after a failed read too, so that both read errors and unacceptable content are refused
    // in this one place.
    const SiblingImportCheck check = CheckVelkorImport(*file);
    if (!check.ok) {
        TraceRefusal(check.reason);
        return 0;
    }
    cancel = 0;
    {
        // The block destroys the dialog before the file content it was given is released.
        CVkrImportSettingsDialog dialog;
        dialog.SetVelkorHeader(&file->header);
        if (Prompt().RunDialog(dialog) != QDialog::Accepted) {
            cancel = 1;
            return 0;
        }
    }
    // Record and data are filled before the save dialog, so they stay changed if the user cancels
    // there. Only a non-zero return means that the import succeeded.
    ConvertVelkorModel(*file, record, data);
    // Releases the large file content before the save, which needs only the path and the converted
    // data.
    file.reset();
    return SaveConverted(path, data, newPath, cancel, isOpenModel) ? 1 : 0;
}

int ImportQuidel5Model(dadoModelo& record, CDados_Ameldo& data, QString sourcePath, QString& newPath, int& cancel,
    const OpenModelCheck& isOpenModel)
{
    const std::filesystem::path path = FileSystemPath(sourcePath);
    auto file = std::make_unique<Quidel5FileContent>();
    // Same order as for Velkor: header first, then the rows. This format has no separate
    // projection rows to read.
    if (!ReadQuidel5Header(path, file->header, &file->error)
        || !ReadQuidel5Rows(path, file->header, file->rows, &file->error)) {
        if (file->error == SiblingFileError::None)
            file->error = SiblingFileError::CannotOpen;
    }
    const SiblingImportCheck check = CheckQuidel5Import(*file);
    if (!check.ok) {
        TraceRefusal(check.reason);
        return 0;
    }
    // Cleared only after the check, so that a refused file does not pass for a cancelled one on
    // account of this step.
    cancel = 0;
    {
        CVkrImportSettingsDialog dialog;
        dialog.SetQuidel5Header(&file->header);
        if (Prompt().RunDialog(dialog) != QDialog::Accepted) {
            cancel = 1;
            return 0;
        }
    }
    // From here on the model exists only in its converted form, and the source path serves to
    // propose a name and to protect the source.
    ConvertQuidel5Model(*file, record, data);
    file.reset();
    return SaveConverted(path, data, newPath, cancel, isOpenModel) ? 1 : 0;
}
