/*
 * Exports the model's report workbook and returns the exporter's own result. Each kind of
 * exception is reduced to one reason text, and a single message after the try block shows it to
 * the user. A failure therefore ends in that message and a return of 0, not in an exception.
 */
#include "app/program/WorkbookExportService.h"

#include "document/LocalPath.h"
#include "export/ReportExport.h"
#include "modelfile/ModelFileMessages.h"
#include "modelfile/sheetio/error.h"
#include "shell/TraceLog.h"
#include "shell/UserPrompt.h"

#include <QDesktopServices>
#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

#include <string>

namespace {

// The wait cursor, restored however the export ends.
class WaitCursor
{
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    // Not copyable, since a second destructor would pop one cursor too many from Qt's stack.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

int WorkbookExportService::ExportToExcel(CDados_Ameldo& data, const QString& path)
{
    const std::filesystem::path target = FileSystemPath(path);
    std::string reason;
    {
        // The inner block ends before the message is shown, so the user does not face the dialog
        // with a wait cursor. On success the return leaves through the same destructor.
        WaitCursor wait;
        try {
            exporting::ReportExportOptions options;
            options.openFile = [](const std::filesystem::path& file) {
                QDesktopServices::openUrl(QUrl::fromLocalFile(PathText(file)));
            };
            return exporting::ExportToExcel(data, target, options);
        } catch (const exporting::ReportExportError& e) {
            reason = e.what();
        } catch (const sheetio::Error& e) {
            // The technical text goes to the log only; the user reads the SaveFailed wording,
            // which is given the target path.
            Trace(std::string("Planilha do relatório: ") + e.what());
            reason = ModelFileMessages::SaveFailed(e, target);
        } catch (const std::bad_alloc&) {
            // Has to stand before the std::exception handler, which would otherwise catch
            // bad_alloc as well and show its bare what() text.
            reason = "Memória insuficiente para montar a planilha.";
        } catch (const std::exception& e) {
            Trace(std::string("Planilha do relatório: ") + e.what());
            reason = e.what();
        }
    }
    Prompt().Message(QStringLiteral("Não foi possível gerar a planilha \"%1\".\n%2")
                         .arg(QFileInfo(path).fileName(), QString::fromStdString(reason)),
                     UserPrompt::Icon::Error, UserPrompt::Buttons::Ok);
    return 0;
}
