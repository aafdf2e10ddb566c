// The Velkor and Tessaryn exports as the program wires them: the commands
// enabled through the router, the files written by the real exporters, and a
// refused model told to the user with its reason in the trace log.
#include "app/ShellContext.h"
#include "app/program/ProgramServices.h"
#include "document/CAmeldoDoc.h"
#include "exchange/VelkorFile.h"
#include "modelfile/ModelFile.h"
#include "shell/CommandIds.h"
#include "shell/CommandRouter.h"
#include "shell/TraceLog.h"

#include "support/FakeShell.h"
#include "support/document/DocumentTestHarness.h"
#include "support/document/RecordingExportServices.h"
#include "support/exchange/SiblingExportFixtures.h"
#include "support/exchange/SiblingImportFixtures.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Answer = UserPrompt::Answer;
using Kind = ScriptedPrompt::Kind;

const QString kExportedText = QStringLiteral("Modelo exportado com sucesso!");
const QString kTessarynSize = QStringLiteral("A quantidade de dados ou variáveis excede o limite do Tessaryn Windows!");

// `nvNum` numeric variables, the first the dependent, three rows, not
// calculated.
void FillNumericModel(dadoModelo& m, CDados_Ameldo& d, int nvNum)
{
    // All variables are numeric; three data rows, one row to evaluate and one equation.
    m.Initialize(nvNum, nvNum, 3, 1, 1);
    d.SetModelo(&m, true, true);
    for (int k = 0; k < nvNum; ++k) {
        m.m_Variaveis.Tipo[k] = 1;
        m.m_Variaveis.Nome[std::size_t(k)] = L"V" + std::to_wstring(k + 1);
        // The value is 1 + i + k, so row index 2 of variable index 4 holds 7.0.
        for (int i = 0; i < 3; ++i)
            d.m_Linhas[std::size_t(i)]->m_Valores[k] = 1.0 + i + k;
    }
    m.m_Ident.m_Nome = L"Numerico";
    m.m_RL.VarDep = 0;
}

// Joins the program's real services, router and exporters to a fake main window and scripted
// prompts. A test opens a model, scripts the answers, executes a command through the router, then
// looks at the files, the messages and the trace.
class SiblingExportProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("trace")));
        // The trace gets a subfolder of its own, so TraceText reads nothing but logs, and the
        // searches for exported files in the parent folder do not meet them.
        SetTraceFolderForTesting(P("trace").toStdString());
        main = std::make_unique<FakeMainFrame>("main", &routeLog);
        shell.Router().SetMainFrame(main.get());
        main->resize(640, 480);
        main->show();
    }

    void TearDown() override
    {
        // The router holds a plain pointer to the frame, so it is cleared before the frame is
        // destroyed.
        shell.Router().SetMainFrame(nullptr);
        main.reset();
        SetTraceFolderForTesting({});
    }

    // Saves the model `fill` makes as a model file, opens it in a document
    // of the program's services (the address dialog scripted) and makes it
    // the active one.
    void Open(const std::function<void(dadoModelo&, CDados_Ameldo&)>& fill)
    {
        // Only the address dialog is replaced; the exporters stay the program's own.
        DocumentServices services = ProgramServices::MakeDocumentServices(shell);
        services.exports.settingsDialog = settings;
        // The old view was made on the old document, so it goes before that document is replaced.
        h.view.reset();
        h.doc = std::make_unique<CAmeldoDoc>(std::move(services));
        h.view = std::make_unique<RecordingView>(h.doc.get(), &h.log);

        // These two serve only to write the file. The document loads its own copy from disk, so
        // the tests work on a model that has been through a save and an open.
        dadoModelo m;
        CDados_Ameldo d;
        fill(m, d);
        ModelFileError error;
        ASSERT_EQ(WriteModelFile(d, P("modelo.ald").toStdString(), true, error), 1) << error.message;
        ASSERT_TRUE(h.doc->OnOpenDocument(P("modelo.ald")));

        frame = new FakeChildFrame("frame", &routeLog);
        view = new FakeView("view", &routeLog, h.doc.get(), frame);
        frame->SetActiveView(view);
        QMdiSubWindow* sub = main->AddChild(frame);
        main->Area()->setActiveSubWindow(sub);
        // Activation may need the event loop to take effect, so wait until the window is really
        // the active one before any command is sent.
        ASSERT_TRUE(QTest::qWaitFor([&] { return main->Area()->activeSubWindow() == sub; }));
    }

    void OpenHouseModel()
    {
        Open([](dadoModelo& m, CDados_Ameldo& d) {
            sibling_export_fixtures::FillHouseModel(m, d);
            // Set to 3, while the Velkor test below still expects four rows in the exported file.
            m.m_RL.NdConsid = 3;
            // A protected model would ask for its password when opened.
            m.m_Senha.m_bProtegido = false;
            m.m_Senha.m_Texto.clear();
        });
        // Makes sure the calculated state survived the save and the open; the refusal test depends
        // on it.
        ASSERT_EQ(h.doc->m_Modelo.m_RL.Calculado, 1);
    }

    QString P(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    // The id must belong to a command that has an action. The update comes before the read, so the
    // answer reflects the document now open.
    bool Shown(quint16 id)
    {
        QAction* action = shell.Router().Action(id);
        shell.Router().UpdateAll();
        return action->isEnabled();
    }

    // Keeps the message prompts alone, in the order shown. Tests compare the whole list, so one
    // message too many fails as surely as a missing one.
    std::vector<QString> Messages()
    {
        std::vector<QString> out;
        for (const auto& r : h.prompt.Script().Records())
            if (r.kind == Kind::Message)
                out.push_back(r.text);
        return out;
    }

    // Joins every file in the trace folder, so the tests need not know the log's name. A file that
    // cannot be opened adds nothing.
    QString TraceText()
    {
        QString all;
        for (const QFileInfo& f : QDir(P("trace")).entryInfoList(QDir::Files)) {
            QFile file(f.filePath());
            if (file.open(QIODevice::ReadOnly))
                all += QString::fromUtf8(file.readAll());
        }
        return all;
    }

    // Declared first and so destroyed last: the folder outlives the members that work with files
    // in it.
    QTemporaryDir dir;
    ShellContext shell;
    DocumentTestHarness h;
    std::shared_ptr<ScriptedExportSettingsDialog> settings = std::make_shared<ScriptedExportSettingsDialog>();
    CallLog routeLog;
    std::unique_ptr<FakeMainFrame> main;
    FakeChildFrame* frame = nullptr;
    FakeView* view = nullptr;
};

// Exports the four houses and parses the written file again, so the check covers the real bytes
// and not only the success message.
TEST_F(SiblingExportProgram, VelkorFileWithTheChosenAddressTexts)
{
    OpenHouseModel();
    EXPECT_TRUE(Shown(ID_EXPORTAR_VELKOR));
    EXPECT_TRUE(Shown(ID_EXPORTAR_TESSARYN));
    // Given without an extension; the exporter is expected to add it, as the check for casas.vkr
    // shows.
    h.prompt->ExpectSaveFile(P("casas"));
    h.prompt->ExpectDialog([](QDialog& dialog) {
        // "Endereço", the first text variable, for the first field.
        static_cast<ScriptedAddressFieldDialog&>(dialog).Choose(0, 0);
        return int(QDialog::Accepted);
    });
    h.prompt->ExpectMessage(kExportedText, Answer::Ok);
    EXPECT_TRUE(shell.Router().Execute(ID_EXPORTAR_VELKOR));

    ASSERT_TRUE(QFileInfo::exists(P("casas.vkr")));
    const std::vector<std::byte> bytes = sibling_fixtures::ReadBytes(P("casas.vkr").toStdString());
    const VelkorFileContent file = ParseVelkorFile(bytes);
    ASSERT_TRUE(file.Ok());
    ASSERT_EQ(file.rows.size(), 4u);
    const wchar_t* streets[] = {L"Rua A", L"Rua B", L"Rua C", L"Rua D"};
    // A text was chosen for the first address field only, so Complemento must stay empty in each
    // row.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(file.rows[i].Endereco, streets[i]);
        EXPECT_EQ(file.rows[i].Complemento, L"");
    }
    EXPECT_EQ(file.header.NomeVar[0], L"Preco");
    EXPECT_EQ(Messages(), std::vector<QString>{kExportedText});
    // Exporting reads the model and must not mark it as changed.
    EXPECT_FALSE(h.doc->IsModified());
}

TEST_F(SiblingExportProgram, TessarynRefusesSixtyOneNumericVariablesBeforeTheFileDialog)
{
    // One more than the 60 that the next test exports. The command still shows enabled, because
    // the limit is applied when it runs.
    Open([](dadoModelo& m, CDados_Ameldo& d) { FillNumericModel(m, d, 61); });
    EXPECT_TRUE(Shown(ID_EXPORTAR_TESSARYN));
    h.prompt->ExpectMessage(kTessarynSize, Answer::Ok);
    EXPECT_TRUE(shell.Router().Execute(ID_EXPORTAR_TESSARYN));
    // The refusal must come before the user is asked for a file name, so no such prompt may be on
    // record.
    for (const auto& r : h.prompt.Script().Records())
        EXPECT_NE(r.kind, Kind::SaveFile);
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.tsy")}, QDir::Files), QStringList{});
}

// The largest count accepted. No address dialog is scripted, since this export is expected to run
// without one.
TEST_F(SiblingExportProgram, TessarynWritesSixtyNumericVariables)
{
    Open([](dadoModelo& m, CDados_Ameldo& d) { FillNumericModel(m, d, 60); });
    h.prompt->ExpectSaveFile(P("sessenta"));
    h.prompt->ExpectMessage(kExportedText, Answer::Ok);
    // The sum is 592,512 bytes; the three rows and the one to evaluate are those set in
    // FillNumericModel.
    EXPECT_TRUE(shell.Router().Execute(ID_EXPORTAR_TESSARYN));
    // 583,248 + 2,512 x 3 rows + 1,728 x 1 row to evaluate.
    EXPECT_EQ(QFileInfo(P("sessenta.tsy")).size(), 583248 + 2512 * 3 + 1728);
    EXPECT_EQ(settings->made, 0);
}

TEST_F(SiblingExportProgram, ARefusedModelIsToldWithItsReasonInTheTraceLog)
{
    OpenHouseModel();
    // The dependent variable Preco disabled in memory: the calculated
    // results no longer match the variables.
    h.doc->m_Modelo.m_Variaveis.Habilitada[1] = 0;
    // Goes with the flag cleared above. Calculado stays 1, so the model still presents its old
    // results as current.
    h.doc->m_Modelo.m_RL.NvConsid = 2;
    // Unlike the size limit of Tessaryn, this refusal comes after the file name and the address
    // dialog have been answered, so both are scripted.
    h.prompt->ExpectSaveFile(P("casas"));
    h.prompt->ExpectDialog([](QDialog&) { return int(QDialog::Accepted); });
    // The writer's reason, not "acesso negado": the folder is writable.
    const QString refused = QStringLiteral("O modelo não pode ser exportado para o Velkor: o modelo calculado está "
                                           "inconsistente; recalcule a regressão. Nada foi gravado.");
    h.prompt->ExpectMessage(refused, Answer::Ok);
    EXPECT_TRUE(shell.Router().Execute(ID_EXPORTAR_VELKOR));

    // A refused export must leave no file behind, not even an empty one.
    EXPECT_FALSE(QFileInfo::exists(P("casas.vkr")));
    EXPECT_EQ(Messages(), std::vector<QString>{refused});
    const QString trace = TraceText();
    // Searched for as a part of the text, since the log may hold other entries around it.
    EXPECT_TRUE(trace.contains(
        QStringLiteral("Exportação recusada: o modelo calculado está inconsistente; recalcule a regressão")))
        << trace.toStdString();
}

} // namespace
