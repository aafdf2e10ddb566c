#include "document/commands/ReportExportCommands.h"

#include "shell/CommandIds.h"
#include "shell/StringTable.h"
#include "shell/TraceLog.h"
#include "shell/UserPrompt.h"
#include "document/CAmeldoDoc.h"
#include "document/DocumentCommand.h"
#include "document/DocumentStringIds.h"
#include "document/ExportTarget.h"
#include "document/LocalPath.h"
#include "modelfile/ModelFileMessages.h"
#include "modelfile/sheetio/replaceFile.h"
#include "core/report/ReportStatistics.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <memory>
#include <optional>

namespace {

using Icon = UserPrompt::Icon;
using Buttons = UserPrompt::Buttons;

std::filesystem::path ToPath(const QString& path)
{
    return FileSystemPath(path);
}

void Say(const QString& text, Icon icon)
{
    Prompt().Message(text, icon, Buttons::Ok);
}

QString Stem(const CAmeldoDoc& document)
{
    return QString::fromStdWString(TitleStem(document.GetTitle().toStdWString()));
}

// Asks where to write until the user gives a usable file name or cancels.
// The dialog adds the extension to a name typed without one. No open model's
// file is ever replaced: overwriting it with a report or an export would
// destroy the model (the document's own is refused as before, another open
// model's with the message of the new model from a selection).
std::optional<QString> AskTarget(const CAmeldoDoc& document, const QString& proposedName,
                                 const QString& extension, const QString& filter)
{
    for (;;) {
        const UserPrompt::FileAnswer answer =
            Prompt().SaveFile(UserPrompt::SaveRequest(filter, extension, proposedName));
        if (answer.Cancelled())
            return std::nullopt;
        const QString path = answer.path;
        if (QFileInfo(path).fileName().trimmed().isEmpty()) {
            Say(QStringLiteral("Nome de arquivo inválido!"), Icon::Warning);
            continue;
        }
        if (IsOwnModelFile(ToPath(path), ToPath(document.GetPathName()))) {
            Say(StringTable::Get(341), Icon::Warning);
            continue;
        }
        const ExportServices& exports = document.Services().exports;
        if (exports.isOpenModel && exports.isOpenModel(path)) {
            Say(QString::fromStdWString(OpenModelRefusal(path.toStdWString())), Icon::Error);
            continue;
        }
        return path;
    }
}

std::optional<QByteArray> ReadTemplate(const QString& templatePath)
{
    QFile source(templatePath);
    if (!source.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

// The report goes to a temporary file beside the target that replaces the
// target only once complete, so a failed write leaves an earlier file as it
// was and no stray file behind.
bool WriteReportFile(const QByteArray& bytes, const QString& target)
{
    try {
        sheetio::ReplaceFile(FileSystemPath(target), [&](const std::filesystem::path& temp) {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out.write(bytes.constData(), bytes.size());
            out.flush();
            if (!out)
                throw std::system_error(errno, std::generic_category(), "gravação do relatório");
        });
    } catch (const sheetio::Error& e) {
        Trace(std::string("Relatório: ") + e.what() + " (" + e.figure() + ")");
        Say(QString::fromStdString(ModelFileMessages::SaveFailed(e, FileSystemPath(target))), Icon::Error);
        return false;
    }
    return true;
}

QString TemplatePath(const ExportServices& exports)
{
    const QString folder = exports.dataFolder.isEmpty()
        ? QCoreApplication::applicationDirPath() + QStringLiteral("/data")
        : exports.dataFolder;
    return QDir(folder).filePath(QStringLiteral("Form/mlc.rtf"));
}

// ---------------------------------------------------------------------------

// The report is written from the model in memory, so it neither asks for the
// password nor for a save.
class ModelReportCommand : public DocumentCommand
{
public:
    quint16 id() const override { return ID_RESULTADOS; }
    bool available(const CAmeldoDoc& document) const override
    {
        return document.Services().exports.reports != nullptr;
    }

    void run(CAmeldoDoc& document) override
    {
        // Every section reads the selected equation's results: a model whose
        // results do not fit it is refused before anything is asked or written.
        if (!document.CheckLinearResults())
            return;
        if (CanReport(document.m_Modelo, document.m_Dados) != ReportStatus::Ok) {
            Say(StringTable::Get(kIdsResultadosRLIncompativeis), Icon::Error);
            return;
        }
        const ExportServices& exports = document.Services().exports;
        const std::optional<QString> target = AskTarget(
            document, QStringLiteral("Relatório_") + Stem(document), QStringLiteral("rtf"),
            QStringLiteral("Formato Rich Texto (*.rtf)"));
        if (!target)
            return;
        if (CheckReplaceable(ToPath(*target)) == TargetState::Refused) {
            Say(QStringLiteral("Não foi possível excluir o arquivo!"), Icon::Error);
            return;
        }
        if (exports.reports->IsReportOpen(*target)) {
            Say(StringTable::Get(kIdsRelatorioAberto).arg(QFileInfo(*target).fileName()), Icon::Warning);
            return;
        }
        document.CloseDataWindows(); // the report is made whatever it answers

        Trace("Check point #DOCRES01");
        const std::optional<QByteArray> templateBytes = ReadTemplate(TemplatePath(exports));
        if (!templateBytes) {
            Say(QStringLiteral("Não foi possível gerar o relatório. Reinstale o Ameldo e tente novamente."),
                Icon::Error);
            return;
        }
        Trace("Check point #DOCRES02");
        // The file holds the report before any window shows it: the user's
        // copy on disk is the report whether or not the window is saved.
        const std::optional<QByteArray> report = exports.reports->ComposeModelReport(document, *templateBytes);
        if (!report) {
            Say(StringTable::Get(kIdsResultadosRLIncompativeis), Icon::Error);
            return;
        }
        Trace("Check point #DOCRES03");
        if (!WriteReportFile(*report, *target))
            return;
        Trace("Check point #DOCRES04");
        if (!exports.reports->OpenReportDocument(*target)) {
            Say(StringTable::Get(415), Icon::Error);
            return;
        }
        Trace("Check point #DOCRES05");
    }
};

class WorkbookExportCommand : public DocumentCommand
{
public:
    quint16 id() const override { return ID_EXPORTAR_EXCEL; }
    bool available(const CAmeldoDoc& document) const override
    {
        return document.Services().exports.workbook != nullptr;
    }

    void run(CAmeldoDoc& document) override
    {
        if (!document.GuardSavedState())
            return;
        // Only the current workbook format has a writer here.
        const std::optional<QString> target =
            AskTarget(document, Stem(document), QStringLiteral("xlsx"),
                      QStringLiteral("Microsoft Excel 2007-2010 (*.xlsx)"));
        if (!target)
            return;
        if (CheckReplaceable(ToPath(*target)) == TargetState::Refused) {
            Say(StringTable::Get(210), Icon::Error);
            return;
        }
        // The writer reports its own failures.
        document.Services().exports.workbook->ExportToExcel(document.m_Dados, *target);
    }
};

struct SiblingTexts
{
    quint16 id;
    SiblingProduct product;
    quint16 sizeMessage;
    const char* equationMessage;
    const char* extension;
    const char* filter;
};

constexpr SiblingTexts kTessaryn{
    ID_EXPORTAR_TESSARYN, SiblingProduct::Tessaryn, 406,
    "Não é possível exportar modelo para o Tessaryn. O modelo atual possui mais do que 100 equações "
    "ultrapassando o limite do Tessaryn!",
    "tsy", "Tessaryn Windows (*.tsy)"};
constexpr SiblingTexts kVelkor{
    ID_EXPORTAR_VELKOR, SiblingProduct::Velkor, 407,
    "Não é possível exportar modelo para o Velkor. O modelo atual possui mais do que 100 equações "
    "ultrapassando o limite do Velkor!",
    "vkr", "Velkor Windows (*.vkr)"};

class SiblingExportCommand : public DocumentCommand
{
public:
    explicit SiblingExportCommand(const SiblingTexts& texts) : m_texts(texts) {}

    quint16 id() const override { return m_texts.id; }
    bool available(const CAmeldoDoc& document) const override
    {
        return document.Services().exports.siblings != nullptr;
    }

    void run(CAmeldoDoc& document) override
    {
        if (!document.GuardSavedState())
            return;
        switch (CheckSiblingExport(document.m_Modelo, m_texts.product)) {
        case SiblingRefusal::Size:
            Say(StringTable::Get(m_texts.sizeMessage), Icon::Error);
            return;
        case SiblingRefusal::NoDependent:
            Say(QStringLiteral("A variável dependente não está definida!"), Icon::Error);
            return;
        case SiblingRefusal::Equations:
            Say(QString::fromUtf8(m_texts.equationMessage), Icon::Error);
            return;
        case SiblingRefusal::None:
            break;
        }

        const std::optional<QString> target =
            AskTarget(document, Stem(document), QString::fromLatin1(m_texts.extension),
                      QString::fromLatin1(m_texts.filter));
        if (!target)
            return;
        if (CheckReplaceable(ToPath(*target)) == TargetState::Refused) {
            Say(StringTable::Get(210), Icon::Error);
            return;
        }

        const ExportServices& exports = document.Services().exports;
        AddressFields fields;
        fields.fill(-1);
        const dadoRL& rl = document.m_Modelo.m_RL;
        if (rl.Nv > rl.NvNum && exports.settingsDialog) {
            // Whatever the user answers, the export goes on with the choices
            // made so far.
            if (std::unique_ptr<QDialog> dialog = exports.settingsDialog->create(document, fields))
                Prompt().RunDialog(*dialog);
        }

        QString failure;
        const bool written = m_texts.product == SiblingProduct::Tessaryn
            ? exports.siblings->ExportTessarynModel(document.m_Modelo, document.m_Dados, *target, fields, failure)
            : exports.siblings->ExportVelkorModel(document.m_Modelo, document.m_Dados, *target, fields, failure);
        if (!written) {
            // The cause when the writer knows it (a full disk, a folder that
            // does not allow writing...); the landed text otherwise.
            Say(failure.isEmpty() ? StringTable::Get(210) : failure, Icon::Error);
            return;
        }
        Say(StringTable::Get(511), Icon::Information);
    }

private:
    SiblingTexts m_texts;
};

} // namespace

void RegisterReportExportCommands(CAmeldoDoc& document)
{
    document.RegisterCommand(std::make_unique<ModelReportCommand>());
    document.RegisterCommand(std::make_unique<WorkbookExportCommand>());
    document.RegisterCommand(std::make_unique<SiblingExportCommand>(kTessaryn));
    document.RegisterCommand(std::make_unique<SiblingExportCommand>(kVelkor));
}
