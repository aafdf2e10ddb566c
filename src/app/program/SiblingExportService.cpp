/*
 * Runs the two sibling exporters through one shared path. Each public method wraps its exporter in
 * a lambda and hands it to RunExport, which shows the wait cursor, turns lack of memory into an
 * ordinary failure, logs what went wrong and prepares the text for the user. The caller gets the
 * result as a bool and the text in failure.
 */
#include "app/program/SiblingExportService.h"

#include "document/LocalPath.h"
#include "exchange/TessarynExport.h"
#include "exchange/VelkorExport.h"
#include "shell/TraceLog.h"

#include <QCursor>
#include <QGuiApplication>

#include <new>
#include <string>

namespace {

// Several equations over every row: the user sees that the program works.
class ExportWaitCursor
{
public:
    // Qt keeps override cursors on a stack, so each set needs exactly one restore; the destructor
    // gives it on every way out of the scope.
    ExportWaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~ExportWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    // A copy would restore a second time and remove a cursor set by someone else.
    ExportWaitCursor(const ExportWaitCursor&) = delete;
    ExportWaitCursor& operator=(const ExportWaitCursor&) = delete;
};

// Leaves failure untouched on success, so it means something only after false. Exceptions other
// than bad_alloc pass to the caller, with the cursor already restored.
template <class Exporter>
bool RunExport(Exporter exporter, const char* product, const QString& path, QString& failure)
{
    SiblingExportError error;
    bool written = false;
    {
        ExportWaitCursor wait;
        try {
            written = exporter(FileSystemPath(path), error);
        } catch (const std::bad_alloc&) {
            // The assignment to written never happened, so it is still false and this error takes
            // the failure path below.
            error = {SiblingExportError::Kind::WriteFailed, "memória insuficiente para montar o arquivo",
                     "Memória insuficiente para montar o arquivo. Nada foi gravado."};
        }
    }
    if (!written) {
        const bool refused = error.kind == SiblingExportError::Kind::Refused;
        // The log gets the technical reason, the user the message. A refusal with no message and
        // the reason "x" is worded as "... não pode ser exportado para o <product>: x. Nada foi
        // gravado."; in other cases the message goes out as it is, even when empty.
        Trace(std::string(refused ? "Exportação recusada: " : "Exportação falhou: ") + error.reason + " ("
              + product + ", " + path.toStdString() + ")");
        // A refused model is told why: the writer's reason names what does
        // not fit the file (too many variables, rows that disagree with the
        // counts...), which "acesso negado" would hide.
        failure = refused && error.message.empty() && !error.reason.empty()
                      ? QStringLiteral("O modelo não pode ser exportado para o %1: %2. Nada foi gravado.")
                            .arg(QString::fromUtf8(product), QString::fromStdString(error.reason))
                      : QString::fromStdString(error.message);
    }
    return written;
}

} // namespace

bool SiblingExportService::ExportTessarynModel(dadoModelo& modelo, CDados_Ameldo& data, const QString& path,
                                               const AddressFields& fields, QString& failure)
{
    return RunExport(
        [&](const std::filesystem::path& target, SiblingExportError& error) {
            // The :: reaches the exchange library's function, which has the same name as this
            // method.
            return ::ExportTessarynModel(modelo, data, target, fields, &error);
        },
        "Tessaryn", path, failure);
}

bool SiblingExportService::ExportVelkorModel(dadoModelo& modelo, CDados_Ameldo& data, const QString& path,
                                             const AddressFields& fields, QString& failure)
{
    return RunExport(
        [&](const std::filesystem::path& target, SiblingExportError& error) {
            return ::ExportVelkorModel(modelo, data, target, fields, &error);
        },
        "Velkor", path, failure);
}
