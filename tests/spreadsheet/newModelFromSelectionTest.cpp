/*
 * Covers the way from a selected range of a survey spreadsheet to a new model file.
 * NewModelFromSelection checks the range, then asks in turn for the variable types, the model
 * properties and the file name; giving up or being refused on the way must leave no .ald file and
 * an untouched survey. The scripts queued in m_prompt have to follow that order. Properties come
 * from EchoDialogs, and the service callbacks record what would be opened. Success is judged by
 * reading the written model back, and the last test takes the same route through the document's
 * save command.
 */
#include "SpreadsheetFixture.h"

#include "shell/CommandIds.h"
#include "core/modelrebuild/ModelRebuild.h"
#include "kit/PropertyGrid.h"
#include "kit/PropertyGridItem.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"
#include "modelfile/ModelFile.h"
#include "modelfile/import/LoadWorksheet.h"
#include "spreadsheet/CXLSDoc.h"
#include "spreadsheet/CXLSFrame.h"
#include "spreadsheet/CXLSGridView.h"
#include "spreadsheet/CXLSTabView.h"
#include "spreadsheet/CXLSTipoVar.h"
#include "spreadsheet/NewModelFromSelection.h"
#include "support/document/ScriptedDocumentDialogs.h"

#include <QDialog>

#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// Hands back the parts the sheet was shown with, as a user who only
// presses OK would.
class EchoDialogs : public ScriptedDocumentDialogs
{
public:
    std::vector<PropertySheetResult::VariableEntry> lista;
    std::unique_ptr<ModelPropertiesSheet> createPropertiesSheet(const PropertiesSheetRequest& request) override
    {
        // The result is filled in from the request before the base class creates the sheet, so the
        // caller gets its own values back unchanged.
        propertiesResult.ident = request.ident;
        propertiesResult.variaveis = request.variaveis;
        propertiesResult.senha = request.senha;
        propertiesResult.lista = lista;
        return ScriptedDocumentDialogs::createPropertiesSheet(request);
    }
};

std::string Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int Accept(QDialog&) { return QDialog::Accepted; }
int Reject(QDialog&) { return QDialog::Rejected; }

class NewModelFromSelectionTest : public SpreadsheetTest
{
protected:
    NewModelFromSelectionTest()
    {
        sheetio::Workbook book;
        sheetio::Sheet& s = book.addSheet("Pesquisa");
        s.setText(1, 1, "Área");
        s.setText(1, 2, "Bairro");
        s.setText(1, 3, "Valor");
        // Row 1 holds the names and rows 2 to 13 the 12 records. Values depend on the row number,
        // so a shifted row shows up: row 2 gives 100.5, "Norte" and 2000.
        for (std::uint32_t r = 2; r <= 13; ++r) {
            s.setReal(r, 1, 50.25 * r);
            s.setText(r, 2, r % 2 ? "Centro" : "Norte");
            s.setInt(r, 3, static_cast<std::int32_t>(1000 * r));
        }
        // Two cells differ in type from the rest of their column: a number written as text in the
        // numeric column Valor, and the number 7 in the text column Bairro. They must arrive in
        // the model as 1234.5 and "7".
        s.setText(6, 3, "1.234,5");
        s.setInt(9, 2, 7);
        m_survey = Write(book, QStringLiteral("pesquisa.xlsx"));
        m_surveyBytes = Bytes(m_survey.toStdWString());
        m_loaded = LoadWorksheet(sheetio::ReadWorkbook(m_survey.toStdWString()).sheet(1), 1);

        // These point into m_loaded, which therefore has to live as long as m_source is used. Type
        // choices made in the dialog are written through counts and can be read in m_loaded
        // afterwards.
        m_source.cells = &m_loaded.cells;
        m_source.counts = &m_loaded.counts;
        m_source.sheet = m_loaded.info;
        // First and last column, then first and last row, counted from 1 and inclusive; true says
        // that the first row holds the names.
        m_source.selection = {1, 3, 1, 13, true};
        m_source.area = 1;
        m_source.typology = 10;
        m_source.ident.m_Autor = L"Fulano";
        m_source.ident.m_Nome = L"Modelo teste";
        m_source.spreadsheetPath = m_survey;

        m_dialogs = std::make_shared<EchoDialogs>();
        m_services.dialogs = m_dialogs;
        // The callbacks capture the fixture. A test makes a path count as open by putting it in
        // m_openModel; opening a model merely adds its path to m_opened.
        m_services.isOpenModel = [this](const QString& path) { return path == m_openModel; };
        m_services.openModel = [this](const QString& path) { m_opened.push_back(path); };
    }

    QString Target(const char* name) const { return QString::fromStdWString((Dir() / name).wstring()); }

    void ExpectNoModelWritten() const
    {
        for (const auto& entry : fs::directory_iterator(Dir()))
            EXPECT_NE(entry.path().extension(), ".ald") << entry.path();
        EXPECT_EQ(Bytes(m_survey.toStdWString()), m_surveyBytes);
        EXPECT_TRUE(m_opened.empty());
    }

    QString m_survey;
    std::string m_surveyBytes;
    LoadedSheet m_loaded;
    NewModelSource m_source;
    std::shared_ptr<EchoDialogs> m_dialogs;
    NewModelServices m_services;
    QString m_openModel;
    std::vector<QString> m_opened;
};

TEST_F(NewModelFromSelectionTest, SurveyBecomesAnOpenedModel)
{
    const QString target = Target("novo.ald");
    m_prompt->ExpectDialog(Accept);
    m_prompt->ExpectDialog(Accept);
    m_prompt->ExpectSaveFile(target);
    ASSERT_TRUE(NewModelFromSelection(m_source, m_services));

    const auto& records = m_prompt->Records();
    ASSERT_EQ(records.size(), 3U);
    EXPECT_EQ(records[0].text, QString::fromUtf8("Tipo de variáveis"));
    EXPECT_EQ(records[2].request.proposedName, Target("pesquisa.ald"));
    EXPECT_EQ(records[2].request.nameFilters, QStringList{QStringLiteral("Modelos do Ameldo (*.ald)")});
    EXPECT_EQ(m_dialogs->lastPropertiesRequest.look, 4);
    EXPECT_NE(m_dialogs->lastPropertiesRequest.catalogue, nullptr);
    EXPECT_EQ(m_opened, std::vector<QString>{target});
    EXPECT_EQ(Bytes(m_survey.toStdWString()), m_surveyBytes);

    dadoModelo back;
    CDados_Ameldo data;
    data.m_pModelo = &back;
    ModelFileError error;
    ASSERT_EQ(ReadModelFile(data, target.toStdWString(), error), 1) << error.message;
    // Three columns give three variables, two of them numeric (Área and Valor). Of the 13 selected
    // rows the first is names, which leaves 12 records.
    EXPECT_EQ(back.m_RL.Nv, 3);
    EXPECT_EQ(back.m_RL.NvNum, 2);
    EXPECT_EQ(back.m_RL.Nd, 12);
    EXPECT_EQ(back.m_RL.NdConsid, 12);
    EXPECT_EQ(back.m_RL.Ne, 100);
    EXPECT_EQ(back.m_Variaveis.Nome, (std::vector<std::wstring>{L"Área", L"Bairro", L"Valor"}));
    EXPECT_EQ(back.m_Variaveis.Tipo, Eigen::Vector3i(1, 2, 1));
    EXPECT_EQ(back.m_Variaveis.Classificacao, Eigen::Vector3i(1, 8, 1));
    EXPECT_EQ(back.m_Variaveis.LarguraColuna, Eigen::Vector3i(120, -1, 120));
    EXPECT_EQ(back.m_Ident.m_AreaConcentracao, 1);
    EXPECT_EQ(back.m_Ident.m_Tipologia, 10);
    EXPECT_EQ(back.m_Ident.m_Autor, L"Fulano");
    EXPECT_EQ(back.m_Ident.m_Nome, L"Modelo teste");
    EXPECT_EQ(back.m_RL.Calculado + back.m_RNA.Calculado + back.m_DEA.Calculado + back.m_RNL.Calculado, 0);
    ASSERT_EQ(data.m_Linhas.size(), 12U);
    for (int r = 0; r < 12; ++r) {
        // w is the worksheet row of record r, so r = 4 is row 6. Numbers and texts are stored
        // apart: Valor, the third column, is the second number, and Bairro is the first text. Row
        // 6 reads 1234.5 and row 9 reads "7".
        const int w = r + 2;
        const dadoLinha& row = *data.m_Linhas[static_cast<std::size_t>(r)];
        EXPECT_DOUBLE_EQ(row.m_Valores(0), 50.25 * w);
        EXPECT_DOUBLE_EQ(row.m_Valores(1), w == 6 ? 1234.5 : 1000.0 * w);
        EXPECT_EQ(row.m_Textos[0], w == 9 ? L"7" : (w % 2 ? L"Centro" : L"Norte"));
    }
}

TEST_F(NewModelFromSelectionTest, TypeChoiceMadeBeforeCancelStaysInTheGrid)
{
    // "Bairro" switched to numeric, then Cancel.
    m_prompt->ExpectDialog([](QDialog& dialog) {
        // The dialog's second item is Bairro. The test sends ValueChanged itself after setting the
        // value, so the dialog learns of the change as from an edit in the grid.
        auto& types = dynamic_cast<CXLSTipoVar&>(dialog);
        types.Items()[1]->SetValue(QString::fromUtf8(CXLSTipoVar::kNumerica));
        emit types.Grid()->ValueChanged(types.Items()[1]);
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(NewModelFromSelection(m_source, m_services));
    // Column 1, counted from 0, is Bairro: numeric now stands at 1 and text at 0. The second run
    // below opens with that choice, although the first was cancelled.
    EXPECT_EQ(m_loaded.counts.At(TypeCounts::kNumeric, 1), 1);
    EXPECT_EQ(m_loaded.counts.At(TypeCounts::kText, 1), 0);
    ExpectNoModelWritten();

    m_prompt->ExpectDialog([](QDialog& dialog) {
        auto& types = dynamic_cast<CXLSTipoVar&>(dialog);
        EXPECT_EQ(types.Items()[1]->GetValue(), QString::fromUtf8(CXLSTipoVar::kNumerica));
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(NewModelFromSelection(m_source, m_services));
}

TEST_F(NewModelFromSelectionTest, CancellingTheSheetOrTheSaveWritesNothing)
{
    // Cancels at the second step, then at the third. No save is scripted for the first run, as
    // asking for a file name there would fail the test.
    m_prompt->ExpectDialog(Accept);
    m_prompt->ExpectDialog(Reject);
    EXPECT_FALSE(NewModelFromSelection(m_source, m_services));
    ExpectNoModelWritten();

    m_prompt->ExpectDialog(Accept);
    m_prompt->ExpectDialog(Accept);
    m_prompt->ExpectSaveFile(QString());
    EXPECT_FALSE(NewModelFromSelection(m_source, m_services));
    ExpectNoModelWritten();
}

TEST_F(NewModelFromSelectionTest, RefusedRangesShowTheirMessageOnly)
{
    struct Case {
        Selection selection;
        const char* message;
    };
    // One column alone, one row alone, more columns than the sheet's 3, and a start before row 1.
    // The last message is given in part, since the prompt accepts a matching part.
    const Case cases[] = {
        {{1, 1, 1, 13, true}, "Número insuficiente de dados e/ou variáveis!"},
        {{1, 3, 5, 5, true}, "Número insuficiente de dados e/ou variáveis!"},
        {{1, 9, 1, 13, true}, "A seleção (colunas 1 a 9, linhas 1 a 13) está fora da área da planilha (3 colunas, 13 linhas)."},
        {{1, 3, 0, 13, true}, "está fora da área da planilha"},
    };
    for (const Case& c : cases) {
        m_source.selection = c.selection;
        m_prompt->ExpectMessage(QString::fromUtf8(c.message), UserPrompt::Answer::Ok);
        EXPECT_FALSE(NewModelFromSelection(m_source, m_services));
    }
    // Four messages and no dialog: the range is checked before the first dialog opens.
    EXPECT_EQ(m_prompt->Records().size(), 4U);
    ExpectNoModelWritten();
}

TEST_F(NewModelFromSelectionTest, TargetsThatMustNotBeOverwrittenAreRefused)
{
    m_prompt->ExpectDialog(Accept);
    m_prompt->ExpectDialog(Accept);
    // Both refusals come after the file name is chosen, so the type and properties dialogs still
    // have to be scripted.
    m_prompt->ExpectSaveFile(m_survey);
    m_prompt->ExpectMessage(QString::fromUtf8("O modelo não pode ser gravado sobre a planilha de origem."),
                            UserPrompt::Answer::Ok);
    EXPECT_FALSE(NewModelFromSelection(m_source, m_services));
    ExpectNoModelWritten();

    m_openModel = Target("aberto.ald");
    m_prompt->ExpectDialog(Accept);
    m_prompt->ExpectDialog(Accept);
    m_prompt->ExpectSaveFile(m_openModel);
    m_prompt->ExpectMessage(QString::fromUtf8("Feche-o antes de substituí-lo."), UserPrompt::Answer::Ok);
    EXPECT_FALSE(NewModelFromSelection(m_source, m_services));
    ExpectNoModelWritten();
}

TEST_F(NewModelFromSelectionTest, AVariableListThatCannotBeFollowedIsRefused)
{
    // Handed back by the properties sheet. The refusal comes before the file name is asked for, so
    // no save dialog is scripted.
    m_dialogs->lista = {{2, 0}, {2, 9}, {2, 2}};
    m_prompt->ExpectDialog(Accept);
    m_prompt->ExpectDialog(Accept);
    m_prompt->ExpectMessage(QString::fromUtf8("A lista de variáveis do modelo é inconsistente; nada foi alterado."),
                            UserPrompt::Answer::Ok);
    EXPECT_FALSE(NewModelFromSelection(m_source, m_services));
    EXPECT_EQ(m_prompt->Records().back().icon, UserPrompt::Icon::Error);
    ExpectNoModelWritten();
}

TEST_F(NewModelFromSelectionTest, SavingTheSpreadsheetDocumentMakesTheModel)
{
    CXLSDoc* doc = CXLSDoc::Open(m_survey, nullptr);
    ASSERT_NE(doc, nullptr);
    CXLSFrame& frame = *doc->m_pFrame;
    // The same choices as in m_source, entered as text in the frame's items: columns 1 to 3, rows
    // 1 to 13, first row as names.
    const std::pair<CXLSFrame::ItemId, const char*> values[] = {
        {CXLSFrame::kColunaInicial, "1"}, {CXLSFrame::kColunaFinal, "3"}, {CXLSFrame::kLinhaInicial, "1"},
        {CXLSFrame::kLinhaFinal, "13"},   {CXLSFrame::kPrimeiraLinha, "Sim"}, {CXLSFrame::kAutor, "Fulano"},
        {CXLSFrame::kNome, "Modelo teste"},
    };
    for (const auto& [id, text] : values)
        frame.Item(id)->SetValue(QString::fromUtf8(text));
    const int area = static_cast<int>(frame.Item(CXLSFrame::kArea)->GetData());
    const int typology = static_cast<int>(frame.Item(CXLSFrame::kTipologia)->GetData());
    ASSERT_EQ(area, 3);  // the first area's code, not its position
    doc->m_newModel = m_services;

    const QString target = Target("novo.ald");
    m_prompt->ExpectDialog(Accept);
    m_prompt->ExpectDialog(Accept);
    m_prompt->ExpectSaveFile(target);
    frame.TabView()->GridView(0)->OnCommand(ID_FILE_SAVE);
    EXPECT_EQ(m_opened, std::vector<QString>{target});
    EXPECT_EQ(m_dialogs->lastPropertiesRequest.ident.m_Autor, L"Fulano");
    EXPECT_EQ(m_dialogs->lastPropertiesRequest.ident.m_DataCriacao.size(), 10U);  // dd/MM/yyyy
    EXPECT_EQ(m_dialogs->lastPropertiesRequest.ident.m_DataCriacao[2], L'/');
    EXPECT_EQ(Bytes(m_survey.toStdWString()), m_surveyBytes);

    dadoModelo back;
    CDados_Ameldo data;
    data.m_pModelo = &back;
    ModelFileError error;
    ASSERT_EQ(ReadModelFile(data, target.toStdWString(), error), 1) << error.message;
    EXPECT_EQ(back.m_Ident.m_AreaConcentracao, area);
    EXPECT_EQ(back.m_Ident.m_Tipologia, typology);
    EXPECT_EQ(back.m_Ident.m_Nome, L"Modelo teste");
    EXPECT_EQ(back.m_RL.Nd, 12);
    // The document's services refer to this fixture, so it is closed and its posted events run
    // while the fixture's members still exist.
    frame.close();
    Drain();
}

}  // namespace
