// The model property sheet reached the way the program reaches it: the
// program's templates and services, a created main window, the shipped
// catalogue, real model files in a temporary folder, and every prompt
// answered by the script.

#include "QuietProgramFixture.h"
#include "app/CMainFrame.h"
#include "app/ShellContext.h"
#include "app/program/ProgramServices.h"
#include "app/startup/CAmeldoApp.h"
#include "app/startup/DocTemplate.h"
#include "app/startup/DocTemplateRegistry.h"
#include "app/startup/StartupHooks.h"
#include "dataedit/CPropModelSheet.h"
#include "dataedit/CPropNovoModelo.h"
#include "document/CAmeldoDoc.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"
#include "modelfile/ModelFile.h"
#include "modelfile/ModelFileError.h"
#include "modelfile/catalogue/CataloguePath.h"
#include "modelfile/import/LoadWorksheet.h"
#include "modelfile/sheetio/sheetio.h"
#include "shell/CmdUi.h"
#include "shell/CommandIds.h"
#include "shell/CommandRouter.h"
#include "shell/TraceLog.h"
#include "spreadsheet/CXLSDoc.h"
#include "spreadsheet/NewModelFromSelection.h"
#include "support/ScriptedPrompt.h"
#include "support/TempEnvironmentGuard.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A model file read from disk, kept apart from the open document. dados points at the modelo
// beside it, so the two must stay together in one object that does not move.
struct ReadBack {
    dadoModelo modelo;
    CDados_Ameldo dados;
    bool ok = false;
};

// Reads the file afresh, so the checks see what was saved and not what the program holds in
// memory. A failed read is reported here but still returns an object, which is why callers test ok
// before they use the contents.
std::unique_ptr<ReadBack> ReadModel(const QString& path)
{
    // On the heap, so that the pointer set on the next line stays valid after the return.
    auto back = std::make_unique<ReadBack>();
    back->dados.m_pModelo = &back->modelo;
    ModelFileError error;
    back->ok = ReadModelFile(back->dados, path.toStdWString(), error) == 1;
    EXPECT_TRUE(back->ok) << error.message;
    return back;
}

// Replaces the whole variable table with two numeric variables. Each column gets length 2 to stay
// in step with Nome; a column added to the table must be sized here as well.
void TwoNumericVariables(dadoVariaveis& table)
{
    table.Nome = {L"Área", L"Valor"};
    table.Descricao = {L"", L""};
    for (Eigen::VectorXi* column : {&table.Crescimento, &table.Reserva, &table.Unitario,
                                    &table.LarguraColuna, &table.TransformacaoRL, &table.Continua})
        column->setZero(2);
    table.Tipo.setOnes(2);
    table.Classificacao.resize(2);
    table.Classificacao << 1, 7;
    table.Decimais.setConstant(2, 2);
    table.Habilitada.setOnes(2);
    table.VarVinculada.setConstant(2, -1);
}

// Runs each test in a freshly started program, with model files kept in the test's own temporary
// folder.
class ProgramSheet : public QuietProgramFixture {
protected:
    // The flag is read in the base destructor, after the test body, so setting it once here covers
    // every test of this class.
    ProgramSheet() { m_expectNoDialogsLeft = true; }

    QString Path(const char* name) const
    {
        return QDir(m_env.Path()).filePath(QString::fromLatin1(name));
    }

    // Refreshes the router's actions before reading the state, since an action would otherwise
    // show what held at the last update. A command without an action counts as disabled.
    bool Enabled(quint16 id)
    {
        CommandRouter& router = m_shell->Router();
        router.UpdateAll();
        QAction* action = router.Action(id);
        return action && action->isEnabled();
    }
};

// Walks the wizard from first page to Finish, then checks the file on disk and the window opened
// on it. The script is queued before OnFileNew, because the prompts come up during that call or
// the drain after it.
TEST_F(ProgramSheet, FileNewRunsTheWizardAndMakesTheModelFile)
{
    EXPECT_TRUE(Enabled(ID_FILE_NEW));
    const QString target = Path("lotes.ald");
    m_prompt->ExpectDialog([](QDialog& dialog) {
        auto& sheet = dynamic_cast<CPropModelSheet&>(dialog);
        // A new model opens the sheet in look 6, worked with Next and Finish. The tests below that
        // start from existing data expect look 4 and close it with OK.
        EXPECT_EQ(sheet.Look(), 6);
        CPropNovoModelo& page = *sheet.m_pageNovoModelo;
        // The shipped catalogue's first area and its typologies.
        EXPECT_GT(page.m_cboArea->count(), 1);
        EXPECT_GT(page.m_cboTipologia->count(), 0);
        QTest::keyClicks(page.m_editAutor, QStringLiteral("Ana"));
        QTest::keyClicks(page.m_editNome, QStringLiteral("Lotes"));
        QTest::mouseClick(sheet.NextButton(), Qt::LeftButton);
        // The names page's own list (the typology's text fields) is
        // confirmed, then replaced as a page after it could.
        QTest::mouseClick(sheet.NextButton(), Qt::LeftButton);
        TwoNumericVariables(sheet.m_Variaveis);
        QTest::mouseClick(sheet.NextButton(), Qt::LeftButton);
        QTest::mouseClick(sheet.FinishButton(), Qt::LeftButton);
        return QDialog::Accepted;
    });
    // Finishing the sheet leads to two questions and then a file name, expected in this order.
    m_prompt->ExpectMessage(QStringLiteral("Deseja salvar as alterações ?"), UserPrompt::Answer::Ok);
    m_prompt->ExpectMessage(QStringLiteral("Salvar alterações em"), UserPrompt::Answer::Yes);
    m_prompt->ExpectSaveFile(target);
    m_app->OnFileNew();
    DrainProgramEvents();

    const std::unique_ptr<ReadBack> back = ReadModel(target);
    ASSERT_TRUE(back->ok);
    EXPECT_EQ(back->modelo.m_RL.Nv, 2);
    // Zero-based, so the dependent variable is "Valor".
    EXPECT_EQ(back->modelo.m_RL.VarDep, 1);
    EXPECT_EQ(back->modelo.m_Ident.m_Autor, L"Ana");
    EXPECT_EQ(back->modelo.m_Ident.m_Nome, L"Lotes");
    // Only the length is checked, because the text depends on the day the test runs.
    EXPECT_EQ(back->modelo.m_Ident.m_DataCriacao.size(), 10u);
    EXPECT_EQ(back->modelo.m_Variaveis.Nome, (std::vector<std::wstring>{L"Área", L"Valor"}));
    // The wizard asked for no data, yet the new model is expected to have one data row and one row
    // in m_LinhasProj.
    EXPECT_EQ(back->dados.m_Linhas.size(), 1u);
    EXPECT_EQ(back->dados.m_LinhasProj.size(), 1u);
    // The model's window is open on it.
    DocumentBase* open = m_app->Templates().FindOpen(target);
    ASSERT_NE(open, nullptr);
    EXPECT_NE(m_app->CurrentDoc(), nullptr);
}

// Rejecting the first dialog must end the command: no model file in the folder, no current
// document and no child window. Events are drained first, so that windows waiting for deletion are
// gone before they are counted.
TEST_F(ProgramSheet, CancellingTheWizardLeavesNothing)
{
    m_prompt->ExpectDialog([](QDialog&) { return QDialog::Rejected; });
    m_app->OnFileNew();
    DrainProgramEvents();
    EXPECT_EQ(QDir(m_env.Path()).entryList({QStringLiteral("*.ald")}, QDir::Files).size(), 0);
    EXPECT_EQ(m_app->CurrentDoc(), nullptr);
    EXPECT_TRUE(m_app->MainFrame()->MdiArea()->subWindowList().isEmpty());
}

TEST_F(ProgramSheet, PropertiesOfAnOpenModelSaveTheNewName)
{
    // A model made through File New, then its properties.
    const QString target = Path("lotes.ald");
    m_prompt->ExpectDialog([](QDialog& dialog) {
        auto& sheet = dynamic_cast<CPropModelSheet&>(dialog);
        QTest::keyClicks(sheet.m_pageNovoModelo->m_editNome, QStringLiteral("Lotes"));
        // The first Next leaves the model page, the second confirms the names page. The variables
        // are replaced only then, so that confirming the page cannot write its own list over them.
        for (int i = 0; i < 2; ++i)
            QTest::mouseClick(sheet.NextButton(), Qt::LeftButton);
        TwoNumericVariables(sheet.m_Variaveis);
        QTest::mouseClick(sheet.NextButton(), Qt::LeftButton);
        QTest::mouseClick(sheet.FinishButton(), Qt::LeftButton);
        return QDialog::Accepted;
    });
    m_prompt->ExpectMessage(QStringLiteral("Deseja salvar as alterações ?"), UserPrompt::Answer::Ok);
    m_prompt->ExpectMessage(QStringLiteral("Salvar alterações em"), UserPrompt::Answer::Yes);
    m_prompt->ExpectSaveFile(target);
    m_app->OnFileNew();
    DrainProgramEvents();
    // The cast gives null both when nothing is open on the path and when the document is of
    // another type, so one check covers both.
    auto* doc = dynamic_cast<CAmeldoDoc*>(m_app->Templates().FindOpen(target));
    ASSERT_NE(doc, nullptr);
    // The state before the edit, against which the variables and rows are compared afterwards;
    // only the name may differ.
    const std::unique_ptr<ReadBack> before = ReadModel(target);
    const QDateTime written = QFileInfo(target).lastModified();

    CmdUi properties(ID_MODELO_PROPRIEDADES);
    ASSERT_TRUE(doc->OnUpdateCommand(ID_MODELO_PROPRIEDADES, properties));
    EXPECT_TRUE(properties.IsEnabled());
    // A copy taken before the command runs, so the sheet is compared with the values the document
    // had at that moment.
    const dadoSenha senha = doc->m_Modelo.m_Senha;
    m_prompt->ExpectDialog([&senha](QDialog& dialog) {
        auto& sheet = dynamic_cast<CPropModelSheet&>(dialog);
        EXPECT_EQ(sheet.Look(), 4);
        EXPECT_EQ(sheet.m_Variaveis.Nome, (std::vector<std::wstring>{L"Área", L"Valor"}));
        EXPECT_EQ(sheet.m_Senha.m_Texto, senha.m_Texto);
        EXPECT_EQ(sheet.m_Senha.m_bProtegido, senha.m_bProtegido);
        EXPECT_EQ(sheet.m_Senha.m_Tipo, senha.m_Tipo);
        EXPECT_EQ(sheet.Tabs()->tabText(0), QStringLiteral("Modelo"));
        QLineEdit* name = sheet.m_pageNovoModelo->m_editNome;
        EXPECT_EQ(name->text(), QStringLiteral("Lotes"));
        // Without this the typed text would be added to "Lotes" instead of replacing it.
        name->clear();
        QTest::keyClicks(name, QStringLiteral("Lotes 2026"));
        QTest::mouseClick(sheet.OkButton(), Qt::LeftButton);
        return QDialog::Accepted;
    });
    // No question or file name is scripted for this command: the document already has a path, and
    // OK is expected to save straight to it.
    doc->OnCommand(ID_MODELO_PROPRIEDADES);
    DrainProgramEvents();

    const std::unique_ptr<ReadBack> after = ReadModel(target);
    ASSERT_TRUE(after->ok);
    EXPECT_EQ(after->modelo.m_Ident.m_Nome, L"Lotes 2026");
    EXPECT_EQ(after->modelo.m_Variaveis.Nome, before->modelo.m_Variaveis.Nome);
    ASSERT_EQ(after->dados.m_Linhas.size(), before->dados.m_Linhas.size());
    // The row counts were asserted equal just above, so the index is valid in both files.
    for (size_t i = 0; i < after->dados.m_Linhas.size(); ++i)
        EXPECT_EQ(after->dados.m_Linhas[i]->m_Valores, before->dados.m_Linhas[i]->m_Valores);
    // The new name is already on disk, so the document must not count as changed.
    EXPECT_FALSE(doc->IsModified());
    // Equality is allowed, since both writes can fall within one step of the file system's clock.
    // The new name read back is what proves the save.
    EXPECT_GE(QFileInfo(target).lastModified(), written);
}

// Takes a workbook from disk through the column types dialog and the property sheet to a model
// file, then compares the numbers read back with those written at the start.
TEST_F(ProgramSheet, ASpreadsheetRangeSavedAsAModelGoesThroughTheSheet)
{
    sheetio::Workbook book;
    sheetio::Sheet& s = book.addSheet("Pesquisa");
    s.setText(1, 1, "Área");
    s.setText(1, 2, "Valor");
    // Row 1 holds the headings, so the data starts at 2. Row 2 gets 201.0 and 2000, row 4 gets
    // 402.0 and 4000.
    for (std::uint32_t r = 2; r <= 4; ++r) {
        s.setReal(r, 1, 100.5 * r);
        s.setInt(r, 2, static_cast<std::int32_t>(1000 * r));
    }
    const QString survey = Path("pesquisa.xlsx");
    sheetio::WriteXlsx(book, survey.toStdWString());
    ASSERT_TRUE(m_app->OpenFileByName(survey));
    auto* xls = dynamic_cast<CXLSDoc*>(m_app->Templates().FindOpen(survey));
    ASSERT_NE(xls, nullptr);

    LoadedSheet loaded = LoadWorksheet(sheetio::ReadWorkbook(survey.toStdWString()).sheet(1), 1);
    NewModelSource source;
    // source keeps pointers into loaded, which must therefore live until NewModelFromSelection has
    // returned.
    source.cells = &loaded.cells;
    source.counts = &loaded.counts;
    source.sheet = loaded.info;
    // Covers the two columns and four rows written above, headings included.
    source.selection = {1, 2, 1, 4, true};
    source.ident.m_Autor = L"Fulano";
    source.ident.m_Nome = L"Pesquisa de lotes";
    source.spreadsheetPath = survey;

    const QString target = Path("pesquisa.ald");
    m_prompt->ExpectDialog([](QDialog&) { return QDialog::Accepted; });  // the column types
    // The second dialog is the sheet, already filled from the heading row and from source.ident,
    // so the test only checks it and presses OK.
    m_prompt->ExpectDialog([](QDialog& dialog) {
        auto& sheet = dynamic_cast<CPropModelSheet&>(dialog);
        EXPECT_EQ(sheet.Look(), 4);
        EXPECT_EQ(sheet.m_Variaveis.Nome, (std::vector<std::wstring>{L"Área", L"Valor"}));
        EXPECT_EQ(sheet.m_pageNovoModelo->m_editAutor->text(), QStringLiteral("Fulano"));
        EXPECT_EQ(sheet.m_pageNovoModelo->m_editNome->text(), QStringLiteral("Pesquisa de lotes"));
        QTest::mouseClick(sheet.OkButton(), Qt::LeftButton);
        return QDialog::Accepted;
    });
    m_prompt->ExpectSaveFile(target);
    ASSERT_TRUE(NewModelFromSelection(source, xls->m_newModel));
    DrainProgramEvents();

    const std::unique_ptr<ReadBack> back = ReadModel(target);
    ASSERT_TRUE(back->ok);
    EXPECT_EQ(back->modelo.m_Ident.m_Autor, L"Fulano");
    ASSERT_EQ(back->dados.m_Linhas.size(), 3u);
    for (std::uint32_t r = 2; r <= 4; ++r) {
        // Two is taken off because the heading row gives no data row and m_Linhas counts from
        // zero: sheet row 4 is m_Linhas[2].
        EXPECT_DOUBLE_EQ(back->dados.m_Linhas[r - 2]->m_Valores(0), 100.5 * r);
        EXPECT_DOUBLE_EQ(back->dados.m_Linhas[r - 2]->m_Valores(1), 1000.0 * r);
    }
}

}  // namespace
