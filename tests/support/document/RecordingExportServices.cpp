/*
 * Stands in for the report, workbook and sibling-model writers and for the address-field dialog.
 * Each writer call is logged and recorded before its outcome is decided, so calls told to fail are
 * visible as well. The export calls then leave a small file at the target, while the report double
 * returns bytes or reads back what is on disk. The dialog works on its own copy of the fields
 * until it is accepted.
 */
#include "support/document/RecordingExportServices.h"

#include <QFile>

namespace {

// WriteOnly truncates, so an earlier file at the path is replaced, not appended to.
void WriteSmallFile(const QString& path, const char* text)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
}

void Log(CallLog* log, const std::string& line)
{
    if (log)
        log->push_back(line);
}

} // namespace

std::optional<QByteArray> RecordingReportDocuments::ComposeModelReport(CAmeldoDoc& model, const QByteArray& templateBytes)
{
    Log(m_log, "report compose");
    reportsComposed.push_back(&model);
    if (failCompose)
        return std::nullopt;
    // A template holding "abc" gives "abc + relatorio", so a test can tell which template was
    // used.
    return templateBytes + " + relatorio";
}

bool RecordingReportDocuments::OpenReportDocument(const QString& path)
{
    Log(m_log, "report open(" + path.toStdString() + ")");
    opened.push_back(path);
    QFile file(path);
    // Read even when failOpen is set; a file that cannot be opened gives an empty array.
    bytesAtOpen = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    return !failOpen;
}

bool RecordingReportDocuments::IsReportOpen(const QString& path)
{
    // An empty openReport means no report is open, even when the path asked about is empty too.
    return !openReport.isEmpty() && path == openReport;
}

int RecordingWorkbookExport::ExportToExcel(CDados_Ameldo& data, const QString& path)
{
    Log(m_log, "excel export(" + path.toStdString() + ")");
    calls.push_back({&data, path});
    WriteSmallFile(path, "workbook");
    return 1;
}

bool RecordingSiblingExport::ExportTessarynModel(dadoModelo& modelo, CDados_Ameldo& data,
                                                 const QString& path, const AddressFields& fields, QString& failure)
{
    return Export("Tessaryn", modelo, data, path, fields, failure);
}

bool RecordingSiblingExport::ExportVelkorModel(dadoModelo& modelo, CDados_Ameldo& data,
                                               const QString& path, const AddressFields& fields, QString& failure)
{
    return Export("Velkor", modelo, data, path, fields, failure);
}

// Shared by both exports; the product name becomes the log prefix, the recorded product and the
// file's content.
bool RecordingSiblingExport::Export(const char* product, dadoModelo& modelo, CDados_Ameldo& data,
                                    const QString& path, const AddressFields& fields, QString& failure)
{
    Log(m_log, std::string(product) + " export(" + path.toStdString() + ")");
    calls.push_back({QString::fromLatin1(product), &modelo, &data, path, fields});
    // On failure no file is written and the test's reason is handed out. The parameter hides the
    // member of the same name, hence this->.
    if (result)
        WriteSmallFile(path, product);
    else
        failure = this->failure;
    return result;
}

// The choices start as a copy of the caller's fields, so a field that the script does not choose
// keeps its value.
ScriptedAddressFieldDialog::ScriptedAddressFieldDialog(AddressFields& fields)
    : m_fields(fields), m_choice(fields)
{
    setWindowTitle(Title());
}

void ScriptedAddressFieldDialog::Choose(int field, int textVariable)
{
    // at() throws for a field out of range; a negative one becomes a huge index and throws as
    // well.
    m_choice.at(static_cast<std::size_t>(field)) = textVariable;
}

void ScriptedAddressFieldDialog::accept()
{
    // Copied before the base class ends the dialog, so the caller's fields are current once it
    // reports acceptance. Rejecting leaves them unchanged.
    m_fields = m_choice;
    QDialog::accept();
}

std::unique_ptr<QDialog> ScriptedExportSettingsDialog::create(CAmeldoDoc& document, AddressFields& fields)
{
    ++made;
    lastDocument = &document;
    // The dialog keeps a reference to fields, which must therefore outlive it.
    return std::make_unique<ScriptedAddressFieldDialog>(fields);
}
