#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class CAmeldoDoc;
class CDados_Ameldo;
class QDialog;
struct dadoModelo;

// The writers that take the model out of the program. The document only asks
// for the target and checks it; each writer is reached through one of these
// seams, and a command whose seam is missing shows disabled.

// For each of the five address fields of a sibling model, the index of the
// text variable chosen for it, -1 for none; the sixth entry stays -1.
using AddressFields = std::array<std::int32_t, 6>;

class ReportDocuments
{
public:
    virtual ~ReportDocuments() = default;
    // The full model report of `model` as the bytes of a report file made
    // from `templateBytes` (the program's report template); nullopt when the
    // model's results cannot be reported.
    virtual std::optional<QByteArray> ComposeModelReport(CAmeldoDoc& model, const QByteArray& templateBytes) = 0;
    // Opens a report document on `path`, left out of the recent files and
    // made visible; false when none could be opened.
    virtual bool OpenReportDocument(const QString& path) = 0;
    // Whether `path` names the file of a report document that is open (the
    // same file after links are resolved). A report made over it would go
    // into the open text while the file under it is replaced.
    virtual bool IsReportOpen(const QString& path) = 0;
};

class WorkbookExport
{
public:
    virtual ~WorkbookExport() = default;
    // Writes the report workbook of the model; shows its own messages.
    virtual int ExportToExcel(CDados_Ameldo& data, const QString& path) = 0;
};

class SiblingExport
{
public:
    virtual ~SiblingExport() = default;
    // Each writes a model file of its product; false when it could not be
    // written, with why in `failure` for the user (empty when not known).
    virtual bool ExportTessarynModel(dadoModelo& modelo, CDados_Ameldo& data, const QString& path,
                                     const AddressFields& fields, QString& failure) = 0;
    virtual bool ExportVelkorModel(dadoModelo& modelo, CDados_Ameldo& data, const QString& path,
                                   const AddressFields& fields, QString& failure) = 0;
};

class ExportSettingsDialog
{
public:
    virtual ~ExportSettingsDialog() = default;
    // The address-field dialog for the document's model, writing the user's
    // choices into `fields` when accepted. Null when it cannot be made.
    virtual std::unique_ptr<QDialog> create(CAmeldoDoc& document, AddressFields& fields) = 0;
};

struct ExportServices
{
    std::shared_ptr<ReportDocuments> reports;
    std::shared_ptr<WorkbookExport> workbook;
    std::shared_ptr<SiblingExport> siblings;
    std::shared_ptr<ExportSettingsDialog> settingsDialog;
    // The program's data folder, holding Form/mlc.rtf; empty means the
    // "data" folder beside the executable.
    QString dataFolder;
    // Whether a model is open from the file at a path: no report or export
    // writes over it. Left empty, only the document's own file is guarded.
    std::function<bool(const QString& path)> isOpenModel;
};
