#pragma once

#include "document/ExportServices.h"
#include "support/FakeShell.h"

#include <QByteArray>
#include <QDialog>
#include <QString>

#include <vector>

// Doubles of the writers behind the document's export seams. Each records
// its calls, logs one line per call into the shared log and, when it
// succeeds, writes a small file at the target so that tests can see what
// was left on disk.

// Composes a "report" from the template (the template's bytes followed by
// " + relatorio") and opens "report documents" on a path; the file's bytes at
// that moment are kept.
class RecordingReportDocuments : public ReportDocuments
{
public:
    explicit RecordingReportDocuments(CallLog* log = nullptr) : m_log(log) {}

    bool failCompose = false; // ComposeModelReport returns nullopt
    bool failOpen = false;    // OpenReportDocument returns false
    QString openReport;       // the one path IsReportOpen answers true for
    std::vector<QString> opened;
    QByteArray bytesAtOpen;
    std::vector<CAmeldoDoc*> reportsComposed;

    std::optional<QByteArray> ComposeModelReport(CAmeldoDoc& model, const QByteArray& templateBytes) override;
    bool OpenReportDocument(const QString& path) override;
    bool IsReportOpen(const QString& path) override;

private:
    CallLog* m_log;
};

class RecordingWorkbookExport : public WorkbookExport
{
public:
    explicit RecordingWorkbookExport(CallLog* log = nullptr) : m_log(log) {}

    struct Call
    {
        CDados_Ameldo* data;
        QString path;
    };
    std::vector<Call> calls;

    int ExportToExcel(CDados_Ameldo& data, const QString& path) override;

private:
    CallLog* m_log;
};

class RecordingSiblingExport : public SiblingExport
{
public:
    explicit RecordingSiblingExport(CallLog* log = nullptr) : m_log(log) {}

    struct Call
    {
        QString product; // "Tessaryn" or "Velkor"
        dadoModelo* modelo;
        CDados_Ameldo* data;
        QString path;
        AddressFields fields;
    };
    bool result = true; // what every export returns; a file is written only when true
    QString failure;    // the reason given with a false result
    std::vector<Call> calls;

    bool ExportTessarynModel(dadoModelo& modelo, CDados_Ameldo& data, const QString& path,
                             const AddressFields& fields, QString& failure) override;
    bool ExportVelkorModel(dadoModelo& modelo, CDados_Ameldo& data, const QString& path,
                           const AddressFields& fields, QString& failure) override;

private:
    bool Export(const char* product, dadoModelo& modelo, CDados_Ameldo& data, const QString& path,
                const AddressFields& fields, QString& failure);
    CallLog* m_log;
};

// The address-field dialog as a plain dialog titled Title(): the test's
// dialog script calls Choose on it, and accepting copies the choices into
// the document's vector, as the real dialog's OK button does.
class ScriptedAddressFieldDialog : public QDialog
{
public:
    explicit ScriptedAddressFieldDialog(AddressFields& fields);
    static QString Title() { return QStringLiteral("Exportar modelo"); }

    // Text variable `textVariable` (0-based among the text variables) for
    // address field `field` (0-4).
    void Choose(int field, int textVariable);
    void accept() override;

private:
    AddressFields& m_fields;
    AddressFields m_choice;
};

class ScriptedExportSettingsDialog : public ExportSettingsDialog
{
public:
    int made = 0;
    CAmeldoDoc* lastDocument = nullptr;
    std::unique_ptr<QDialog> create(CAmeldoDoc& document, AddressFields& fields) override;
};
