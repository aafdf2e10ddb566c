#include "document/CalculaLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace {

using CalculaFunction = bool (*)(dadoModelo*, CDados_Ameldo*);

}  // namespace

CalculaLibrary::CalculaLibrary() : CalculaLibrary(QCoreApplication::applicationDirPath()) {}

CalculaLibrary::CalculaLibrary(const QString& folder)
    : m_Path(QDir(folder).filePath(QString::fromLatin1(kFileName)))
{
}

CalculaLibrary::Result CalculaLibrary::Call(dadoModelo* model, CDados_Ameldo* data,
                                            const StageCallback& stage) const
{
    const auto tell = [&stage](Stage s) {
        if (stage)
            stage(s);
    };
    try {
        tell(Stage::Loading);
        if (!QFileInfo(m_Path).isFile()) {
            tell(Stage::LoadFailed);
            return Result::LibraryMissing;
        }
        QLibrary library(m_Path);
        if (!library.load()) {
            tell(Stage::LoadFailed);
            return Result::LibraryMissing;
        }
        tell(Stage::Loaded);
        auto calcula = reinterpret_cast<CalculaFunction>(library.resolve("Calcula"));
        if (calcula == nullptr) {
            tell(Stage::ResolveFailed);
            library.unload();
            return Result::ExportMissing;
        }
        tell(Stage::Resolved);
        const bool done = calcula(model, data);
        library.unload();
        return done ? Result::Done : Result::Failed;
    } catch (...) {
        return Result::Failed;
    }
}
