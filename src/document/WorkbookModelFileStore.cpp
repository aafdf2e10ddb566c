/*
 * Reads and writes model files through the free functions of the same names and tells the user
 * when they fail. The free function fills a ModelFileError, Report logs and shows it, and the
 * caller gets a plain false with nothing left to display.
 */
#include "document/WorkbookModelFileStore.h"

#include "shell/StringTable.h"
#include "shell/TraceLog.h"
#include "shell/UserPrompt.h"
#include "document/DocumentStringIds.h"
#include "document/LocalPath.h"
#include "modelfile/ModelFile.h"

#include <QFile>

#include <filesystem>

namespace {

void Report(const ModelFileError& error)
{
    // The user reads what is wrong with the file; what the libraries said is
    // kept for whoever reads the log.
    Trace("Arquivo de modelo: " + error.message + (error.detail.empty() ? "" : " [" + error.detail + "]"));
    // Denied access is a warning with a fixed text; other kinds show the error's own message.
    if (error.kind == ModelFileError::Kind::AccessDenied) {
        Prompt().Message(StringTable::Get(kIdsAcessoNegado), UserPrompt::Icon::Warning,
                         UserPrompt::Buttons::Ok);
        return;
    }
    Prompt().Message(QString::fromStdString(error.message), UserPrompt::Icon::Error,
                     UserPrompt::Buttons::Ok, QStringLiteral("Erro"));
}

} // namespace

bool WorkbookModelFileStore::ReadModelFile(const QString& path, CDados_Ameldo& data)
{
    ModelFileError error;
    // Without the leading :: the name would resolve to this member function, whose parameters
    // differ.
    if (::ReadModelFile(data, FileSystemPath(path), error))
        return true;
    Report(error);
    return false;
}

bool WorkbookModelFileStore::WriteModelFile(const QString& path, bool newFile, CDados_Ameldo& data)
{
    ModelFileError error;
    if (::WriteModelFile(data, FileSystemPath(path), newFile, error))
        return true;
    Report(error);
    return false;
}
