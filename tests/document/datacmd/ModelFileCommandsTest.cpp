// The properties and reconsider commands on a model file: the old model is
// written with the model workbook writer, opened by the document through the
// program's store, and the saved file is read back.

#include "CommandTestSupport.h"

#include "shell/CommandIds.h"
#include "shell/TraceLog.h"
#include "document/ListaVarCatalogue.h"
#include "modelfile/ModelFile.h"
#include "modelfile/catalogue/CListaVariaveis.h"
#include "modelfile/catalogue/CataloguePath.h"
#include "support/document/FileModel.h"
#include "support/document/LoggingWorkbookStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

using Answer = UserPrompt::Answer;

// Goes through QFile::encodeName to get the 8-bit form that Qt itself uses for file names, so that
// both libraries reach the same file when the temporary path has accented characters.
std::filesystem::path FsPath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// Returns an empty array if the file cannot be opened. The failure is recorded with EXPECT because
// a fatal assertion cannot be used in a function that returns a value.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// The old model with every result table at the size its counts give, as a
// program that computed them would save it: one hidden unit trained on
// the two considered variables, a bag of two networks, and the efficiency
// of each considered row.
void CompleteTheResults(dadoModelo& modelo, CDados_Ameldo& dados)
{
    const int nvConsid = modelo.m_RL.NvConsid;
    dadoRNA& rna = modelo.m_RNA;
    rna.NEUROh = 1;
    rna.nRNAS = 2;
    rna.W1.setConstant(1, nvConsid, 0.25);
    rna.W2.setConstant(1, 2, -0.5);
    rna.lInf.setConstant(nvConsid, 1.0);
    rna.lSup.setConstant(nvConsid, 2.0);
    // One weight per input and hidden unit, one more per hidden unit and a last one, with a column
    // for each network. Two variables and one hidden unit give 2 * 1 + 1 + 1 = 4 rows by 2
    // columns. ReSize has to come before the assignment, which fills the matrix at its current
    // size.
    dados.m_PesosBagging.ReSize(nvConsid * rna.NEUROh + rna.NEUROh + 1, rna.nRNAS);
    dados.m_PesosBagging = 0.125;
    dados.m_EficienciaDEA.ReSize(1, modelo.m_RL.NdConsid);
    dados.m_EficienciaDEA = 0.75;
    dados.m_EficienciaDEA2.ReSize(1, modelo.m_RL.NdConsid);
    dados.m_EficienciaDEA2 = 0.5;
}

// The document opened (with its password) on the old model's file, with
// the data and variable commands.
class FileCommandHarness : public DocumentTestHarness
{
public:
    // Writes the old model first, then switches the document to the workbook store and opens the
    // file. The model and data used for writing end with the inner scope, so the document knows
    // only what the file holds. Failures are recorded with EXPECT because fatal assertions do not
    // compile in a constructor.
    FileCommandHarness()
    {
        path = dir.filePath(QStringLiteral("apartamentos.ald"));
        {
            dadoModelo modelo;
            CDados_Ameldo dados;
            BuildOldModel(modelo, dados);
            CompleteTheResults(modelo, dados);
            ModelFileError error;
            EXPECT_EQ(WriteModelFile(dados, FsPath(path), true, error), 1) << error.message;
        }
        UseWorkbookFiles(*this);
        for (const DocumentServices::CommandFactory& make : DataVariableCommand::Factories())
            doc->RegisterCommand(make());
        prompt->ExpectDialog([](QDialog&) { return QDialog::Accepted; });
        EXPECT_TRUE(doc->OnOpenDocument(path));
        RunPosted();
        // Drops the entries made by opening, so that each test compares only what its command did.
        log.clear();
    }

    // The save of the command, then the command's own three sends.
    CallLog SaveAndSends() const
    {
        return {"write(" + path.toStdString() + ", newFile = false)", "hint 1 (sender null)",
                "send 32922", "send 32923", "send 32921",
                "send 32922", "send 32923", "send 32921"};
    }

    QTemporaryDir dir;
    QString path;
};

// One row as the file should hold it. Numbers and texts are kept in separate lists, each in the
// order of its own variables, so a position in one says nothing about the other.
struct ExpectedRow {
    std::vector<double> valores;
    std::vector<std::wstring> textos;
    bool naoConsiderado;
    bool marcado;
};

template <class Linha>
std::vector<double> Values(const Linha& linha)
{
    // The two pointers select the iterator-range constructor, as a pointer does not convert to
    // double. The copy gives a std::vector that can be compared whole and is printed by a failing
    // check.
    return {linha.m_Valores.data(), linha.m_Valores.data() + linha.m_Valores.size()};
}

// The size check is fatal, so the loop cannot index past either list. It leaves only this helper,
// and the calling test goes on.
void ExpectRows(const CDados_Ameldo& data, const std::vector<ExpectedRow>& rows)
{
    ASSERT_EQ(data.m_Linhas.size(), rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        SCOPED_TRACE("row " + std::to_string(r));
        const dadoLinha& linha = *data.m_Linhas[r];
        EXPECT_EQ(Values(linha), rows[r].valores);
        EXPECT_EQ(linha.m_Textos, rows[r].textos);
        EXPECT_EQ(linha.m_bNaoConsiderado, rows[r].naoConsiderado);
        EXPECT_EQ(linha.m_bMarcado, rows[r].marcado);
    }
}

TEST(ModelPropertiesOnAFile, TheSavedFileHoldsTheRebuiltModel)
{
    QTemporaryDir traces;
    ASSERT_TRUE(traces.isValid());
    // Redirected before the harness is built, so that opening the file with its old password is
    // traced into this folder as well.
    SetTraceFolderForTesting(traces.path().toStdString());

    FileCommandHarness h;
    h.dialogs->propertiesResult = MainResult();
    h.prompt->ExpectDialog([](QDialog&) { return QDialog::Accepted; });
    h.doc->OnCommand(ID_MODELO_PROPRIEDADES);
    h.RunPosted();
    // Restored right after the command, with no fatal assertion in between that could leave the
    // redirection in place for later tests.
    SetTraceFolderForTesting({});

    // What the document handed to the sheet: the old password and lock settings, before the
    // scripted result replaced them.
    const PropertiesSheetRequest& request = h.dialogs->lastPropertiesRequest;
    EXPECT_EQ(request.look, 4);
    EXPECT_EQ(request.senha.m_Texto, L"segredo-antigo");
    EXPECT_TRUE(request.senha.m_bProtegido);
    EXPECT_EQ(request.senha.m_Tipo, 1);

    EXPECT_EQ(h.log, h.SaveAndSends());
    EXPECT_FALSE(h.doc->IsModified());
    // No equations (a file read back gives the reader's count for none).
    EXPECT_EQ(h.doc->m_Modelo.m_RL.Ne, 0);

    // The first row held 100, 5, 50000 with Centro, A. After the rebuild it holds 0, 50000, 5 with
    // A, Centro: the first number is dropped, the new variable starts at 0, and the remaining
    // cells have moved along with their variables.
    const std::unique_ptr<FileModel> saved = FileModel::Read(h.path);
    const dadoModelo& m = saved->modelo;
    EXPECT_EQ(m.m_Ident.m_Nome, L"Apartamentos revistos");
    EXPECT_EQ(m.m_Ident.m_Autor, L"Avaliador");
    EXPECT_EQ(m.m_Variaveis.Nome,
              (std::vector<std::wstring>{L"Frente", L"Valor", L"Rua", L"Bairro", L"Idade"}));
    EXPECT_EQ(m.m_Senha.m_Texto, L"segredo-novo");
    EXPECT_EQ(m.m_Senha.m_Tipo, 2);
    EXPECT_EQ(m.m_RL.Nv, 5);
    EXPECT_EQ(m.m_RL.NvNum, 3);
    // Three rows less the excluded second one. Rebuilding the variables does not bring an excluded
    // row back, which is left to the reconsider command.
    EXPECT_EQ(m.m_RL.NdConsid, 2);
    EXPECT_EQ(m.m_RL.NvConsid, 2);
    EXPECT_EQ(m.m_RL.VarDep, -1);
    EXPECT_EQ(m.m_Opcoes.neModelos, 50);
    for (int calculado : {m.m_RL.Calculado, m.m_RNA.Calculado, m.m_RNA.bagging,
                          m.m_DEA.Calculado, m.m_RNL.Calculado})
        EXPECT_EQ(calculado, 0);
    // New order: Frente, Valor, Idade | Rua, Bairro.
    ExpectRows(saved->dados, {{{0, 50000, 5}, {L"A", L"Centro"}, false, false},
                              {{0, 70000, 10}, {L"B", L"Norte"}, true, false},
                              {{0, 95000, 2}, {L"C", L"Sul"}, false, true}});
    ASSERT_EQ(saved->dados.m_LinhasProj.size(), 1u);
    const dadoLinhaProj& proj = *saved->dados.m_LinhasProj[0];
    // The row may hold more than three values, so the first three are checked one by one instead
    // of comparing the whole list.
    ASSERT_GE(proj.m_Valores.size(), 3);
    EXPECT_EQ(proj.m_Valores(0), 0.0);
    EXPECT_EQ(proj.m_Valores(1), 0.0);
    EXPECT_EQ(proj.m_Valores(2), 3.0);
    EXPECT_EQ(proj.m_Textos, (std::vector<std::wstring>{L"D", L"Centro"}));

    // Neither password reached the trace.
    for (const QString& name : QDir(traces.path()).entryList(QDir::Files)) {
        // Both passwords contain "segredo", so one search of each trace file covers the old and
        // the new one.
        const QByteArray text = Bytes(QDir(traces.path()).filePath(name));
        EXPECT_FALSE(text.contains("segredo")) << name.toStdString();
    }
}

TEST(ReconsiderOnAFile, EveryRowBackAndNoResultInTheFile)
{
    FileCommandHarness h;
    h.prompt->ExpectMessage(QString::fromUtf8("Deseja reconsiderar todos os dados?"), Answer::Yes);
    h.doc->OnCommand(ID_DADOS_RECONSIDERAR);
    h.RunPosted();

    EXPECT_EQ(h.log, h.SaveAndSends());
    // The command saves the document itself, so no unsaved change is left behind.
    EXPECT_FALSE(h.doc->IsModified());

    const std::unique_ptr<FileModel> saved = FileModel::Read(h.path);
    const dadoModelo& m = saved->modelo;
    // Up from 2 in the old file, now that the excluded second row counts again. The mark on the
    // third row is a separate flag and must survive, as the row comparison below checks.
    EXPECT_EQ(m.m_RL.NdConsid, 3);
    for (const auto& linha : saved->dados.m_Linhas)
        EXPECT_FALSE(linha->m_bNaoConsiderado);
    for (int calculado : {m.m_RL.Calculado, m.m_RNA.Calculado, m.m_RNA.bagging,
                          m.m_DEA.Calculado, m.m_RNL.Calculado})
        EXPECT_EQ(calculado, 0);
    // The rows themselves are untouched.
    ExpectRows(saved->dados, {{{100, 5, 50000}, {L"Centro", L"A"}, false, false},
                              {{150, 10, 70000}, {L"Norte", L"B"}, false, false},
                              {{200, 2, 95000}, {L"Sul", L"C"}, false, true}});
}

TEST(ReconsiderOnAFile, NoLeavesTheFileAsItWas)
{
    FileCommandHarness h;
    // Taken after the document was opened, so the comparison covers the command alone. Comparing
    // the raw bytes would show even a rewrite that kept the same model.
    const QByteArray before = Bytes(h.path);
    h.prompt->ExpectMessage(QString::fromUtf8("Deseja reconsiderar todos os dados?"), Answer::No);
    h.doc->OnCommand(ID_DADOS_RECONSIDERAR);
    h.RunPosted();

    EXPECT_TRUE(h.log.empty());
    EXPECT_EQ(Bytes(h.path), before);
    EXPECT_EQ(h.doc->m_Modelo.m_RL.NdConsid, 2);
    EXPECT_EQ(h.doc->m_Modelo.m_RL.Calculado, 1);
}

// The program's catalogue: "ListaVar.dat" of the data folder, read afresh
// for every sheet.
class CatalogueForTheSheet : public ::testing::Test
{
protected:
    // The catalogue folder is a setting shared by the whole process. Resetting it here also covers
    // tests that end early at a fatal assertion.
    void TearDown() override { SetCatalogueFolder({}); }

    // Shows the sheet (cancelled) and returns the catalogue it was given.
    std::shared_ptr<CListaVariaveis> SheetCatalogue(CommandHarness& h)
    {
        // The rejection is queued before the command runs, and cancelling keeps the model as it
        // was. The count of exactly one sheet ties the recorded request to this call, so a harness
        // can go through here only once.
        h.prompt->ExpectDialog([](QDialog&) { return QDialog::Rejected; });
        h.doc->OnCommand(ID_MODELO_PROPRIEDADES);
        h.RunPosted();
        EXPECT_EQ(h.dialogs->propertiesSheetsMade, 1);
        return h.dialogs->lastPropertiesRequest.catalogue;
    }

    // A harness whose document uses the program's catalogue.
    static std::unique_ptr<CommandHarness> Harness()
    {
        auto h = std::make_unique<CommandHarness>();
        // The services are copied from the harness's document and only the catalogue is exchanged,
        // so the new document still uses the same prompt, dialogs and files.
        DocumentServices services = h->doc->Services();
        services.catalogue = std::make_shared<ListaVarCatalogue>();
        // The view refers to the old document, so it has to go before that document is replaced. A
        // new one is attached afterwards and writes to the same log.
        h->view.reset();
        h->doc = std::make_unique<CAmeldoDoc>(std::move(services));
        h->view = std::make_unique<RecordingView>(h->doc.get(), &h->log);
        // The handlers registered by the harness constructor belonged to the replaced document, so
        // the new one needs its own.
        for (const DocumentServices::CommandFactory& make : DataVariableCommand::Factories())
            h->doc->RegisterCommand(make());
        FillSmallModel(h->doc->m_Modelo);
        h->doc->m_Dados.SetModelo(&h->doc->m_Modelo, true, true);
        h->doc->SetPathName(QStringLiteral("/modelos/modelo.ald"));
        return h;
    }
};

TEST_F(CatalogueForTheSheet, TheShippedCatalogueReachesTheSheet)
{
    SetCatalogueFolder(SHIPPED_DATA_FOLDER);
    const std::unique_ptr<CommandHarness> h = Harness();
    const std::shared_ptr<CListaVariaveis> catalogue = SheetCatalogue(*h);
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(catalogue->LastLoad(), CatalogueLoad::Complete);
    ASSERT_EQ(catalogue->m_Areas.size(), 4u);
    EXPECT_EQ(catalogue->m_Areas[0].m_Texto, L"Imóveis urbanos");
    EXPECT_FALSE(catalogue->m_Tipologias.empty());
    EXPECT_FALSE(catalogue->m_Variaveis.empty());
    // The sheet was cancelled, so there must be no write and no hint to the views.
    EXPECT_TRUE(h->log.empty());
}

TEST_F(CatalogueForTheSheet, AMissingFileIsReportedAndTheSheetStillOpens)
{
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    SetCatalogueFolder(empty.path().toStdString());
    const std::unique_ptr<CommandHarness> h = Harness();
    // Queued ahead of the dialog that SheetCatalogue adds, since the failure is reported before
    // the sheet appears.
    h->prompt->ExpectMessage(QStringLiteral("CreateFile finalizou com o erro 2"), Answer::Ok);
    EXPECT_EQ(SheetCatalogue(*h), nullptr);
    EXPECT_EQ(h->prompt.Script().Records().front().icon, UserPrompt::Icon::Error);
}

TEST_F(CatalogueForTheSheet, AFileThatIsNoWorkbookGivesAnEmptyCatalogue)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    {
        // The inner scope closes the file, so the text is written out before the catalogue is
        // loaded.
        QFile file(folder.filePath(QStringLiteral("ListaVar.dat")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("isto não é uma pasta de trabalho");
    }
    SetCatalogueFolder(folder.path().toStdString());
    const std::unique_ptr<CommandHarness> h = Harness();
    const std::shared_ptr<CListaVariaveis> catalogue = SheetCatalogue(*h);
    // A file that opens but is no workbook still yields a catalogue object, with empty lists and
    // its state in LastLoad, where a missing file yields a null pointer.
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(catalogue->LastLoad(), CatalogueLoad::NotAWorkbook);
    EXPECT_TRUE(catalogue->m_Areas.empty());
    EXPECT_TRUE(catalogue->m_Variaveis.empty());
}

} // namespace
