#include "document/WorkbookModelFileStore.h"

#include "shell/StringTable.h"
#include "shell/UserPrompt.h"
#include "document/DocumentStringIds.h"
#include "document/LocalPath.h"
#include "modelfile/ModelFile.h"

#include <QFile>

#include <filesystem>

namespace {

void Report(const ModelFileError& error)
{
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
