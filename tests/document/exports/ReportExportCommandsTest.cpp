/*
 * Drives the export and report commands of a model document, with the prompt's answers scripted
 * and the workbook, sibling and report writers replaced by recorders. A test queues the answers in
 * the order the command will ask for them, then sends the command id to the document, and
 * afterwards reads the recorded requests, the writer calls and the files on disk. The model file
 * is really written and read back in a temporary folder, which also holds the report template and
 * the export targets. A derived fixture checks enabling through the command router.
 */
#include "shell/CommandIds.h"
#include "shell/CommandRouter.h"
#include "shell/StringTable.h"
#include "shell/TraceLog.h"
#include "document/CAmeldoDoc.h"
#include "document/WorkbookModelFileStore.h"
#include "modelfile/ModelFile.h"

#include "support/FakeShell.h"
#include "support/document/DocumentTestHarness.h"
#include "support/document/RecordingExportServices.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>

namespace {

using Answer = UserPrompt::Answer;
using Icon = UserPrompt::Icon;
using Kind = ScriptedPrompt::Kind;

// Tests compare this text character by character, so the space before the line break and the one
// before the exclamation mark count.
const QString kOwnFileLines =
    QStringLiteral("Nome de arquivo inválido. \nVocê não pode salvar o arquivo com o mesmo nome !");
// Shared by the workbook export and both sibling exports; the report command has a text of its own
// for a target it cannot replace.
const QString kAccessDenied = QStringLiteral("Não foi possível criar o arquivo. Acesso negado!");
const QString kExported = QStringLiteral("Modelo exportado com sucesso!");
const QString kReinstall =
    QStringLiteral("Não foi possível gerar o relatório. Reinstale o Ameldo e tente novamente.");

// A file that cannot be opened gives the same empty array as an empty file, so a comparison with
// earlier bytes means something only if those bytes were not empty. OpenCasas asserts that for the
// model file.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates or truncates the file, but its folder must exist already. The destructor of QFile closes
// and flushes it, so the bytes are on disk on return. A failed ASSERT leaves this helper only, and
// the calling test goes on with the failure recorded.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The model of these tests: numeric "Area" and "Valor" (the dependent), and,
// when asked, the text variables "Endereço" and "Bairro"; three rows and a
// calculated linear regression with two equations.
void FillCasas(dadoModelo& m, CDados_Ameldo& d, bool withText)
{
    const int nv = withText ? 4 : 2;
    m.Initialize(nv, 2, 3, 0, 2);
    m.m_Variaveis.Nome = {L"Area", L"Valor"};
    if (withText) {
        m.m_Variaveis.Nome.push_back(L"Endereço");
        m.m_Variaveis.Nome.push_back(L"Bairro");
        // Code 2 marks a text variable. The two text names follow the two numeric ones, so they
        // stand at indices 2 and 3.
        m.m_Variaveis.Tipo(2) = 2;
        m.m_Variaveis.Tipo(3) = 2;
    }
    m.m_Variaveis.Descricao.resize(static_cast<std::size_t>(nv));
    m.m_RL.VarDep = 1;
    m.m_RL.Calculado = 1;
    // The rows filled below are reached through d.m_Linhas, which a new CDados_Ameldo gets from
    // this call, so it has to come before the loop.
    d.SetModelo(&m, true, false);
    const double values[3][2] = {{80, 250000}, {120, 340000}, {65, 198000}};
    const wchar_t* texts[3][2] = {
        {L"Rua das Flores, 10", L"Centro"}, {L"Av. Brasil, 200", L"Jardim"}, {L"Rua Sete, 7", L"Centro"}};
    for (unsigned r = 0; r < 3; ++r) {
        dadoLinha& linha = *d.m_Linhas[r];
        // The comma initializer does not resize: m_Valores must already hold two values, in the
        // order Area, Valor.
        linha.m_Valores << values[r][0], values[r][1];
        if (withText)
            linha.m_Textos = {texts[r][0], texts[r][1]};
    }
}

// A model document wired to the recording writers, over the program's model
// file store.
class ExportCommandsTest : public ::testing::Test
{
protected:
    // Gives the three writers the same log as the windows and the view, so that a test can compare
    // the order of events across them. The fixture keeps its own shared pointers and can therefore
    // inspect and steer the recorders after the document has taken the services.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        reports = std::make_shared<RecordingReportDocuments>(&h.log);
        workbook = std::make_shared<RecordingWorkbookExport>(&h.log);
        siblings = std::make_shared<RecordingSiblingExport>(&h.log);
        settings = std::make_shared<ScriptedExportSettingsDialog>();
        ExportServices exports;
        exports.reports = reports;
        exports.workbook = workbook;
        exports.siblings = siblings;
        exports.settingsDialog = settings;
        exports.dataFolder = P("data");
        Rebuild(exports);
    }

    // Replaces the document by an empty one with the given export services; a model opened or
    // filled before this call is gone. Tests that need other services call it first and load the
    // model afterwards.
    void Rebuild(ExportServices exports)
    {
        DocumentServices services;
        services.files = std::make_shared<WorkbookModelFileStore>();
        services.shell = h.shell;
        services.windows = h.windows;
        services.dialogs = h.dialogs;
        services.exports = std::move(exports);
        // The view was built on a raw pointer to the document, so the old view goes before the old
        // document and the new one comes after the new document.
        h.view.reset();
        h.doc = std::make_unique<CAmeldoDoc>(std::move(services));
        h.view = std::make_unique<RecordingView>(h.doc.get(), &h.log);
    }

    QString P(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    // Saves the model as "casas.ald" with the model file writer and opens it.
    void OpenCasas(bool withText = true)
    {
        dadoModelo m;
        CDados_Ameldo d;
        FillCasas(m, d, withText);
        ModelFileError error;
        // The writer reports success with the value 1, not with true or zero.
        ASSERT_EQ(WriteModelFile(d, P("casas.ald").toStdString(), true, error), 1) << error.message;
        ASSERT_TRUE(h.doc->OnOpenDocument(P("casas.ald")));
        ASSERT_EQ(h.doc->GetTitle(), QStringLiteral("casas.ald"));
        ASSERT_EQ(h.doc->m_Modelo.m_RL.Nv, withText ? 4 : 2);
        // Taken after opening, so that later comparisons show whether an export touched the model
        // file.
        casasBytes = ReadAll(P("casas.ald"));
        ASSERT_FALSE(casasBytes.isEmpty());
    }

    // Puts the template where the report command looks for it below the data folder set in SetUp.
    // A test that leaves this call out gets the "Reinstale" message instead of a report.
    void PutTemplate(const QByteArray& bytes)
    {
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("data/Form")));
        WriteAll(P("data/Form/mlc.rtf"), bytes);
    }

    // Filters the whole script record since the start of the test, keeping the order. The result
    // is a copy, so it does not grow with later prompts.
    std::vector<ScriptedPrompt::Record> Requests(Kind kind)
    {
        std::vector<ScriptedPrompt::Record> out;
        for (const auto& r : h.prompt.Script().Records())
            if (r.kind == kind)
                out.push_back(r);
        return out;
    }

    // The lines of the trace that name a report check point, in order.
    std::vector<std::string> ReportCheckPoints() const
    {
        std::vector<std::string> found;
        QDir traceDir(P("trace"));
        for (const QString& name : traceDir.entryList(QDir::Files)) {
            for (const QByteArray& line : ReadAll(traceDir.filePath(name)).split('\n')) {
                // Cuts the line at the tag, so whatever the trace writes in front of it does not
                // enter the comparison.
                const int at = line.indexOf("#DOCRES");
                if (at >= 0)
                    found.push_back(line.mid(at).toStdString());
            }
        }
        return found;
    }

    // Lists hidden files as well, so a temporary file left behind under a dot name would show up.
    // Folders are left out, which keeps "data" and "trace" from the result, and the name order
    // makes it comparable with a fixed list.
    QStringList FolderEntries() const
    {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    DocumentTestHarness h;
    QTemporaryDir dir;
    std::shared_ptr<RecordingReportDocuments> reports;
    std::shared_ptr<RecordingWorkbookExport> workbook;
    std::shared_ptr<RecordingSiblingExport> siblings;
    std::shared_ptr<ScriptedExportSettingsDialog> settings;
    QByteArray casasBytes;
};

TEST_F(ExportCommandsTest, WorkbookExportRefusesTheModelFileAndAddsTheExtension)
{
    OpenCasas();
    // The working folder belongs to the whole process. It is put back right after the command,
    // before the first ASSERT that could leave the test early.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    // A relative spelling of the open model's path: a plain comparison with the full path would
    // not match, so the refusal shows that the command resolves the name first.
    h.prompt->ExpectSaveFile(QStringLiteral("./casas.ald"));
    h.prompt->ExpectMessage(kOwnFileLines, Answer::Ok);
    // The second dialog answers without an extension, and the writer must receive "saida.xlsx".
    h.prompt->ExpectSaveFile(P("saida"));
    h.doc->OnCommand(ID_EXPORTAR_EXCEL);
    QDir::setCurrent(previous);

    const auto dialogs = Requests(Kind::SaveFile);
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0].request.proposedName, QStringLiteral("casas"));
    EXPECT_EQ(dialogs[0].request.nameFilters, QStringList{QStringLiteral("Microsoft Excel 2007-2010 (*.xlsx)")});
    EXPECT_EQ(Requests(Kind::Message).at(0).text, kOwnFileLines);

    ASSERT_EQ(workbook->calls.size(), 1u);
    EXPECT_EQ(workbook->calls[0].path, P("saida.xlsx"));
    // Compares addresses: the exporter works on the document's own data, not on a copy.
    EXPECT_EQ(workbook->calls[0].data, &h.doc->m_Dados);
    EXPECT_EQ(ReadAll(P("casas.ald")), casasBytes);
    EXPECT_FALSE(h.doc->IsModified());
}

// The exporter's answer decides between 511 and 210.
class VelkorExportTest : public ExportCommandsTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(VelkorExportTest, TakesTheAddressFieldsChosenInTheDialog)
{
    const bool written = GetParam();
    OpenCasas();
    // The recorder returns this as the outcome of the export. With false and no cause set, the
    // command falls back to the access denied text.
    siblings->result = written;
    h.prompt->ExpectSaveFile(P("casas"));
    // Runs in place of the user while the address dialog is open. The cast relies on the scripted
    // settings dialog set in SetUp being the one that made this dialog.
    h.prompt->ExpectDialog([](QDialog& dialog) {
        // "Bairro" for the field "Bairro": the second text variable.
        static_cast<ScriptedAddressFieldDialog&>(dialog).Choose(2, 1);
        return int(QDialog::Accepted);
    });
    h.prompt->ExpectMessage(written ? kExported : kAccessDenied, Answer::Ok);
    h.doc->OnCommand(ID_EXPORTAR_VELKOR);

    const auto dialogs = Requests(Kind::SaveFile);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].request.proposedName, QStringLiteral("casas"));
    EXPECT_EQ(dialogs[0].request.nameFilters, QStringList{QStringLiteral("Velkor Windows (*.vkr)")});
    EXPECT_EQ(settings->lastDocument, h.doc.get());
    ASSERT_EQ(siblings->calls.size(), 1u);
    const auto& call = siblings->calls[0];
    EXPECT_EQ(call.product, QStringLiteral("Velkor"));
    EXPECT_EQ(call.modelo, &h.doc->m_Modelo);
    EXPECT_EQ(call.data, &h.doc->m_Dados);
    EXPECT_EQ(call.path, P("casas.vkr"));
    // Choose(2, 1) arrives as the value 1 in the third slot, the index of "Bairro" among the text
    // variables, where "Endereço" is 0. A field without a variable holds -1.
    EXPECT_EQ(call.fields, (AddressFields{-1, -1, 1, -1, -1, -1}));
    const auto messages = Requests(Kind::Message);
    ASSERT_EQ(messages.size(), 1u); // 511 only after a successful export
    EXPECT_EQ(messages[0].icon, written ? Icon::Information : Icon::Error);
    EXPECT_FALSE(h.doc->IsModified());
    EXPECT_EQ(ReadAll(P("casas.ald")), casasBytes);
}

INSTANTIATE_TEST_SUITE_P(ExporterResult, VelkorExportTest, ::testing::Bool());

TEST_F(ExportCommandsTest, NumericOnlyModelIsExportedWithoutTheAddressDialog)
{
    // Without text variables there is nothing to assign to an address field, so the command goes
    // straight from the file dialog to the writer and hands over six times -1.
    OpenCasas(false);
    h.prompt->ExpectSaveFile(P("t"));
    h.prompt->ExpectMessage(kExported, Answer::Ok);
    h.doc->OnCommand(ID_EXPORTAR_TESSARYN);

    EXPECT_EQ(Requests(Kind::SaveFile).at(0).request.nameFilters,
              QStringList{QStringLiteral("Tessaryn Windows (*.tsy)")});
    EXPECT_EQ(settings->made, 0);
    ASSERT_EQ(siblings->calls.size(), 1u);
    EXPECT_EQ(siblings->calls[0].product, QStringLiteral("Tessaryn"));
    EXPECT_EQ(siblings->calls[0].path, P("t.tsy"));
    EXPECT_EQ(siblings->calls[0].fields, (AddressFields{-1, -1, -1, -1, -1, -1}));
}

// The writer's cause reaches the user in place of the landed "Acesso negado".
TEST_F(ExportCommandsTest, AFailedExportShowsTheWritersCause)
{
    OpenCasas(false);
    // Unlike the Velkor case with a false result, a cause is set here as well, and it must win
    // over the general text.
    siblings->result = false;
    siblings->failure = QStringLiteral("Não há espaço suficiente no disco para salvar o modelo. "
                                       "O arquivo anterior foi mantido.");
    h.prompt->ExpectSaveFile(P("t"));
    h.prompt->ExpectMessage(siblings->failure, Answer::Ok);
    h.doc->OnCommand(ID_EXPORTAR_TESSARYN);
    const auto messages = Requests(Kind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, siblings->failure);
    EXPECT_EQ(messages[0].icon, Icon::Error);
}

TEST_F(ExportCommandsTest, SiblingRefusalsStopBeforeTheFileDialog)
{
    const struct
    {
        const char* what;
        quint16 id;
        // Changes one limit or setting in an otherwise exportable model. A lambda without captures
        // converts to this plain function pointer.
        void (*spoil)(dadoRL&);
        QString message;
    } cases[] = {
        {"Tessaryn, 64001 data", ID_EXPORTAR_TESSARYN, [](dadoRL& rl) { rl.Nd = 64001; },
         QStringLiteral("A quantidade de dados ou variáveis excede o limite do Tessaryn Windows!")},
        {"Velkor, 41 numeric variables", ID_EXPORTAR_VELKOR, [](dadoRL& rl) { rl.NvNum = 41; },
         QStringLiteral("A quantidade de dados ou variáveis excede o limite do Velkor Windows!")},
        {"no dependent", ID_EXPORTAR_VELKOR, [](dadoRL& rl) { rl.VarDep = -1; },
         QStringLiteral("A variável dependente não está definida!")},
        {"101 equations", ID_EXPORTAR_TESSARYN, [](dadoRL& rl) { rl.Ne = 101; },
         QStringLiteral("Não é possível exportar modelo para o Tessaryn. O modelo atual possui mais do que "
                        "100 equações ultrapassando o limite do Tessaryn!")},
        {"101 equations", ID_EXPORTAR_VELKOR, [](dadoRL& rl) { rl.Ne = 101; },
         QStringLiteral("Não é possível exportar modelo para o Velkor. O modelo atual possui mais do que "
                        "100 equações ultrapassando o limite do Velkor!")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Filled again for each case, so that one spoiled value, such as Nd = 64001, does not
        // decide the message of the next case.
        FillCalculatedModel(h.doc->m_Modelo, 2);
        c.spoil(h.doc->m_Modelo.m_RL);
        // The records pile up over the loop. Exactly one more after the command means that the
        // message was the only request and that no file dialog came up.
        const std::size_t before = h.prompt.Script().Records().size();
        h.prompt->ExpectMessage(c.message, Answer::Ok);
        h.doc->OnCommand(c.id);
        const auto& records = h.prompt.Script().Records();
        ASSERT_EQ(records.size(), before + 1);
        EXPECT_EQ(records.back().text, c.message);
        EXPECT_EQ(records.back().icon, Icon::Error);
    }
    EXPECT_TRUE(siblings->calls.empty());
}

TEST_F(ExportCommandsTest, ReportIsWrittenOverTheOldFileBeforeItsWindowOpens)
{
    OpenCasas();
    PutTemplate("{\\rtf1 modelo de relatorio}");
    WriteAll(P("rel.rtf"), "antigo");
    // The trace folder is a global setting, so it is reset straight after the command, before an
    // ASSERT can end the test with the folder still set.
    SetTraceFolderForTesting(P("trace").toStdString());
    QDir(dir.path()).mkpath(QStringLiteral("trace"));
    // A data window that refuses to close does not stop the report.
    ASSERT_TRUE(h.doc->OpenWindow(WindowKind::Dados));
    // The frame opened last is the data window. Its refusal is logged as "close Dados refused",
    // which is looked up below.
    h.windows->Frames().back()->refuseClose = true;

    h.prompt->ExpectSaveFile(P("rel.rtf"));
    h.doc->OnCommand(ID_RESULTADOS);
    SetTraceFolderForTesting({});

    const auto dialogs = Requests(Kind::SaveFile);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].request.proposedName, QStringLiteral("Relatório_casas"));
    EXPECT_EQ(dialogs[0].request.nameFilters, QStringList{QStringLiteral("Formato Rich Texto (*.rtf)")});
    ASSERT_EQ(reports->opened, std::vector<QString>{P("rel.rtf")});
    // The recorder keeps what the file held at the moment of opening: the template followed by the
    // composed part. Had the window opened before the file was replaced, "antigo" would stand
    // here.
    EXPECT_EQ(reports->bytesAtOpen, QByteArray("{\\rtf1 modelo de relatorio} + relatorio"));
    ASSERT_EQ(reports->reportsComposed.size(), 1u);
    EXPECT_EQ(reports->reportsComposed[0], h.doc.get());
    EXPECT_EQ(ReportCheckPoints(),
              (std::vector<std::string>{"#DOCRES01", "#DOCRES02", "#DOCRES03", "#DOCRES04", "#DOCRES05"}));
    const auto closeAsked = std::find(h.log.begin(), h.log.end(), "close Dados refused");
    const auto opened = std::find(h.log.begin(), h.log.end(), "report open(" + P("rel.rtf").toStdString() + ")");
    // Both are positions in the same log. If the refusal were not logged, closeAsked would be the
    // end position and could not come before the other, so the check fails in that case too.
    EXPECT_LT(closeAsked, opened);
    // Nothing but the model and the report may remain, so a temporary file used while writing has
    // to be gone.
    EXPECT_EQ(FolderEntries(), (QStringList{QStringLiteral("casas.ald"), QStringLiteral("rel.rtf")}));
}

TEST_F(ExportCommandsTest, ReportOfALockedOrModifiedModelAsksNothingMore)
{
    OpenCasas();
    PutTemplate("{\\rtf1}");
    // Protected and not released together make the model locked, which the ASSERT below confirms.
    h.doc->m_Modelo.m_Senha.m_bProtegido = true;
    h.doc->m_Modelo.m_Senha.m_bLiberado = false;
    h.doc->SetModifiedFlag(true);
    ASSERT_TRUE(h.doc->IsLocked());
    // The file dialog is the one answer queued, although the model is modified too: the report
    // asks neither for a password nor whether to save.
    h.prompt->ExpectSaveFile(P("rel.rtf"));
    h.doc->OnCommand(ID_RESULTADOS);
    EXPECT_TRUE(Requests(Kind::Message).empty());
    EXPECT_EQ(reports->reportsComposed.size(), 1u);
}

TEST_F(ExportCommandsTest, MissingTemplateLeavesTheOldFileAndNoTemporaryFile)
{
    OpenCasas();
    // With no template in place the command must fail before it touches the target, so the old
    // content is still there afterwards.
    WriteAll(P("rel.rtf"), "antigo");
    h.prompt->ExpectSaveFile(P("rel.rtf"));
    h.prompt->ExpectMessage(kReinstall, Answer::Ok);
    h.doc->OnCommand(ID_RESULTADOS);
    EXPECT_EQ(ReadAll(P("rel.rtf")), QByteArray("antigo"));
    EXPECT_EQ(FolderEntries(), (QStringList{QStringLiteral("casas.ald"), QStringLiteral("rel.rtf")}));
    EXPECT_TRUE(reports->opened.empty());
}

TEST_F(ExportCommandsTest, NoReportDocumentGives415)
{
    OpenCasas();
    PutTemplate("{\\rtf1}");
    // The failure comes after the file is written, when the document is opened, hence both the
    // message and the finished file on disk.
    reports->failOpen = true;
    h.prompt->ExpectSaveFile(P("rel.rtf"));
    h.prompt->ExpectMessage(QStringLiteral("Não foi possível criar o relatório !"), Answer::Ok);
    h.doc->OnCommand(ID_RESULTADOS);
    // The report stays in its file, where the user can open it.
    EXPECT_EQ(ReadAll(P("rel.rtf")), QByteArray("{\\rtf1} + relatorio"));
}

TEST_F(ExportCommandsTest, ReadOnlyTargetsAreRefusedAndLeftAlone)
{
    OpenCasas();
    PutTemplate("{\\rtf1}");
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("ro")));
    const struct
    {
        quint16 id;
        const char* ext;
        QString message;
    } commands[] = {
        {ID_RESULTADOS, "rtf", QStringLiteral("Não foi possível excluir o arquivo!")},
        {ID_EXPORTAR_EXCEL, "xlsx", kAccessDenied},
        {ID_EXPORTAR_TESSARYN, "tsy", kAccessDenied},
        {ID_EXPORTAR_VELKOR, "vkr", kAccessDenied},
    };
    for (const auto& c : commands) {
        // Two different obstacles: a read-only file in a writable folder, and a file in a
        // read-only folder. On POSIX, renaming over a file needs write permission on the folder
        // only, so the first target is kept only if the command looks at the file itself.
        const QString readOnlyFile = P("alvo.") + QString::fromLatin1(c.ext);
        const QString inReadOnlyFolder = P("ro/alvo.") + QString::fromLatin1(c.ext);
        WriteAll(readOnlyFile, "antigo");
        WriteAll(inReadOnlyFolder, "antigo");
        ASSERT_EQ(::chmod(readOnlyFile.toLocal8Bit().constData(), 0444), 0);
        // Has to follow the writing of both targets, since no file can be created in the folder
        // afterwards. The permission bits hold back an ordinary user; root passes them.
        ASSERT_EQ(::chmod(P("ro").toLocal8Bit().constData(), 0555), 0);
        for (const QString& target : {readOnlyFile, inReadOnlyFolder}) {
            SCOPED_TRACE(target.toStdString());
            h.prompt->ExpectSaveFile(target);
            h.prompt->ExpectMessage(c.message, Answer::Ok);
            h.doc->OnCommand(c.id);
            EXPECT_EQ(ReadAll(target), QByteArray("antigo"));
        }
        // Made writable again so that the next round can put its own target there and the
        // temporary folder can be removed at the end.
        ASSERT_EQ(::chmod(P("ro").toLocal8Bit().constData(), 0755), 0);
    }
    EXPECT_TRUE(reports->opened.empty());
    EXPECT_TRUE(workbook->calls.empty());
    EXPECT_TRUE(siblings->calls.empty());
    // One target for each of the four extensions; a fifth entry would be a temporary file left
    // behind, and hidden ones are counted.
    EXPECT_EQ(QDir(P("ro")).entryList(QDir::Files | QDir::Hidden).size(), 4);
}

TEST_F(ExportCommandsTest, CancelsStopBeforeAnyWriter)
{
    OpenCasas();
    PutTemplate("{\\rtf1}");
    h.doc->SetModifiedFlag(true);
    const QString saveQuestion = StringTable::Get(40102).arg(QStringLiteral("casas.ald"));
    // The exports stop at "Cancelar" of the save prompt; the report asks no
    // save question and stops at the file dialog.
    for (const quint16 id : {ID_EXPORTAR_EXCEL, ID_EXPORTAR_TESSARYN, ID_EXPORTAR_VELKOR}) {
        h.prompt->ExpectMessage(saveQuestion, Answer::Cancel);
        h.doc->OnCommand(id);
    }
    // Checked before the next dialog is queued, because from then on the record contains file
    // dialogs.
    EXPECT_TRUE(Requests(Kind::SaveFile).empty());
    // An empty name stands for a cancelled file dialog. The model is still marked as modified
    // here, yet no save question is scripted for the report.
    h.prompt->ExpectSaveFile(QString());
    h.doc->OnCommand(ID_RESULTADOS);

    // With the flag cleared the exports skip the save question and reach the file dialog, the
    // second place where they can be cancelled.
    h.doc->SetModifiedFlag(false);
    for (const quint16 id : {ID_EXPORTAR_EXCEL, ID_EXPORTAR_TESSARYN, ID_EXPORTAR_VELKOR}) {
        h.prompt->ExpectSaveFile(QString());
        h.doc->OnCommand(id);
    }
    EXPECT_TRUE(reports->opened.empty());
    EXPECT_TRUE(workbook->calls.empty());
    EXPECT_TRUE(siblings->calls.empty());
    EXPECT_EQ(ReadAll(P("casas.ald")), casasBytes);
}

TEST_F(ExportCommandsTest, BlankFileNameIsAskedAgain)
{
    OpenCasas();
    // The folder path with a slash at the end has no file name part. After the refusal the dialog
    // comes again, and the second answer is used as it stands, without a second ".xlsx".
    h.prompt->ExpectSaveFile(dir.path() + QStringLiteral("/"));
    h.prompt->ExpectMessage(QStringLiteral("Nome de arquivo inválido!"), Answer::Ok);
    h.prompt->ExpectSaveFile(P("saida.xlsx"));
    h.doc->OnCommand(ID_EXPORTAR_EXCEL);
    ASSERT_EQ(workbook->calls.size(), 1u);
    EXPECT_EQ(workbook->calls[0].path, P("saida.xlsx"));
}

// No export writes over the file of another open model: refused with the
// message of the new model from a selection, and the dialog again.
TEST_F(ExportCommandsTest, AnotherOpenModelsFileIsRefused)
{
    // The same services as in SetUp plus the question about open models. The document must be
    // rebuilt before the model is opened, because Rebuild starts with an empty one.
    ExportServices exports;
    exports.reports = reports;
    exports.workbook = workbook;
    exports.siblings = siblings;
    exports.settingsDialog = settings;
    exports.dataFolder = P("data");
    // Compares the full path, so the refusal also shows that the command asks about "outro.ald" as
    // chosen, not about a name with ".xlsx" added.
    exports.isOpenModel = [this](const QString& path) { return path == P("outro.ald"); };
    Rebuild(std::move(exports));
    OpenCasas();
    WriteAll(P("outro.ald"), QByteArrayLiteral("outro modelo, aberto"));

    h.prompt->ExpectSaveFile(P("outro.ald"));
    h.prompt->ExpectMessage(QStringLiteral("está aberto. Feche-o antes de substituí-lo."), Answer::Ok);
    // Ends the loop of refusal and new dialog; without this answer the command would ask once more
    // with nothing scripted.
    h.prompt->ExpectSaveFile(QString());
    h.doc->OnCommand(ID_EXPORTAR_EXCEL);
    EXPECT_TRUE(workbook->calls.empty());
    EXPECT_EQ(ReadAll(P("outro.ald")), QByteArrayLiteral("outro modelo, aberto"));
}

// The document in a model window of a main window, as the router sees it.
class ExportRoutingTest : public ExportCommandsTest
{
protected:
    // Builds the chain from router to main frame, child frame, view and document. The document
    // must be in place before, because the view takes its raw pointer here.
    void Route()
    {
        router = std::make_unique<CommandRouter>();
        main = std::make_unique<FakeMainFrame>("main", &routeLog);
        frame = new FakeChildFrame("frame", &routeLog);
        view = new FakeView("view", &routeLog, h.doc.get(), frame);
        frame->SetActiveView(view);
        router->SetMainFrame(main.get());
        main->resize(640, 480);
        main->show();
        QMdiSubWindow* sub = main->AddChild(frame);
        main->Area()->setActiveSubWindow(sub);
        // Activating a subwindow takes effect through the event loop, so the test waits until it
        // has happened before it asks the router about commands.
        ASSERT_TRUE(QTest::qWaitFor([&] { return main->Area()->activeSubWindow() == sub; }));
    }

    // Runs twice in the routing test: by hand before the document is replaced, so that no view
    // keeps a pointer to the old one, and by the test framework at the end. Resetting an empty
    // pointer does nothing, so it may also run without Route.
    void TearDown() override
    {
        main.reset();
        router.reset();
    }

    // The state is read after UpdateAll; before it, the action would still show what the last
    // update left.
    bool Shown(quint16 id)
    {
        QAction* action = router->Action(id);
        router->UpdateAll();
        return action->isEnabled();
    }

    CallLog routeLog;
    std::unique_ptr<CommandRouter> router;
    std::unique_ptr<FakeMainFrame> main;
    FakeChildFrame* frame = nullptr;
    FakeView* view = nullptr;
};

TEST_F(ExportRoutingTest, CommandsWithoutTheirWriterShowDisabledAndDoNothing)
{
    const quint16 ids[] = {ID_RESULTADOS, ID_EXPORTAR_EXCEL, ID_EXPORTAR_TESSARYN, ID_EXPORTAR_VELKOR};
    FillCalculatedModel(h.doc->m_Modelo, 2);
    Route();
    for (const quint16 id : ids)
        EXPECT_TRUE(Shown(id)) << id;
    TearDown();

    // Empty services: no writer is set, and this alone must disable the four commands, since the
    // model is filled again as in the first half.
    Rebuild({});
    FillCalculatedModel(h.doc->m_Modelo, 2);
    Route();
    for (const quint16 id : ids) {
        EXPECT_FALSE(Shown(id)) << id;
        // Posting goes around the disabled action. The command sits in the queue until RunPosted
        // delivers it, so the check for an empty prompt record has to come after that.
        router->Post(id);
    }
    DocumentTestHarness::RunPosted();
    EXPECT_TRUE(h.prompt.Script().Records().empty());
}

} // namespace
