/*
 * Takes the DEA command from its opening checks through the choice of transformations, the
 * progress dialog and the solver to the stored efficiencies and the save. FileFixture works on a
 * real model file and can read it back, while MemoryFixture records the writes and accepts a
 * solver from the test. Answers to dialogs and messages are queued in the order in which the
 * command asks for them, and before it is issued. The last test opens the choice dialog directly
 * to check its items and table.
 */
#include "document/dea/commands/CalcularDEACommand.h"

#include "document/CAmeldoDoc.h"
#include "document/WorkbookModelFileStore.h"
#include "document/dea/CCalcularDEA.h"
#include "document/dea/CDEAProgressDlg.h"
#include "kit/PropertyEditor.h"
#include "kit/PropertyGrid.h"
#include "modelfile/ModelFile.h"
#include "core/model/NumberText.h"

#include "DeaFixtures.h"
#include "support/document/DocumentTestHarness.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

using Answer = UserPrompt::Answer;

const QString kDependente = QString::fromUtf8("A variável dependente não está habilitada !");
const QString kVariaveis = QString::fromUtf8("Número de variáveis insuficiente ! ");
const QString kDados = QString::fromUtf8("Número de dados insuficiente !");
const QString kFalhou = QString::fromUtf8("Não foi possível calcular a DEA.");
// What a successful run logs after the write. FileFixture saves through the real store, which adds
// no line of its own, so there this is the whole log.
const CallLog kSaveAlone{"hint 1 (sender null)", "send 32922", "send 32923", "send 32921"};

// Picks list entry `index` on the item at enabled position `position`, as a
// user does in the drop-down list.
void Choose(CCalcularDEA& dialog, int position, int index)
{
    // Positions count the enabled numeric variables alone; one past the end throws from at().
    PropertyGridItem* item = dialog.Items().at(static_cast<std::size_t>(position));
    // The combo box belongs to the open editor, so the item has to be in editing before the box
    // can be fetched.
    ASSERT_TRUE(dialog.Grid()->EditItem(item));
    QComboBox* box = dialog.Grid()->ActiveEditor()->ComboBox();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isEditable());
    box->setCurrentIndex(index);
    // Qt emits this signal for a user's pick but not for setCurrentIndex, so it is sent by hand.
    emit box->activated(index);
}

// Reads the first row; NEWMAT counts rows and columns from 1.
std::vector<double> Row(const NEWMAT::Matrix& m)
{
    std::vector<double> values;
    for (int c = 1; c <= m.Ncols(); ++c)
        values.push_back(m(1, c));
    return values;
}

void ExpectNear(const NEWMAT::Matrix& actual, const std::vector<double>& expected)
{
    // The sizes are settled first, because the loop reads column j + 1 for each expected value j.
    ASSERT_EQ(actual.Nrows(), 1);
    ASSERT_EQ(actual.Ncols(), static_cast<int>(expected.size()));
    for (std::size_t j = 0; j < expected.size(); ++j)
        EXPECT_NEAR(actual(1, static_cast<int>(j) + 1), expected[j], 1e-7) << "unit " << j;
}

// The eight units saved to a real model file and opened by a document on
// the program's model file store.
struct FileFixture {
    // Declared first and so destroyed last: the view writes to its log and the document uses its
    // shell.
    DocumentTestHarness h;  // prompt, log and checks
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<CAmeldoDoc> doc;
    std::unique_ptr<RecordingView> view;

    // The two numbers replace the output and input of the first unit, A, whose usual point is
    // input 2, output 1.
    explicit FileFixture(bool calculated, double firstOutput = 1.0, double firstInput = 2.0)
    {
        // Set anew so that texts such as "0,8028" do not depend on a format left by an earlier
        // test.
        SetNumberFormat(NumberFormat{});
        path = dir.filePath(QStringLiteral("unidades.ald"));
        {
            // Model and data live in this block alone. Once it ends, the file is what carries the
            // units to the document.
            dadoModelo modelo;
            CDados_Ameldo dados;
            deafix::FillUnits(modelo, dados, calculated);
            dados.m_Linhas[0]->m_Valores(0) = firstOutput;
            dados.m_Linhas[0]->m_Valores(1) = firstInput;
            ModelFileError error;
            EXPECT_EQ(WriteModelFile(dados, path.toStdString(), true, error), 1);
        }
        DocumentServices services;
        services.files = std::make_shared<WorkbookModelFileStore>();
        services.shell = h.shell;
        doc = std::make_unique<CAmeldoDoc>(std::move(services));
        view = std::make_unique<RecordingView>(doc.get(), &h.log);
        EXPECT_TRUE(doc->OnOpenDocument(path));
        doc->SetPathName(path);
        DocumentTestHarness::RunPosted();  // the opening's own pane refresh
        // The refreshes caused by opening are run and then forgotten, which leaves the log to the
        // command under test.
        h.log.clear();
    }
    ~FileFixture()
    {
        // The view was given a plain pointer to the document, so it has to go first.
        view.reset();
        doc.reset();
    }

    // The model as the file holds it now.
    void ReadBack(dadoModelo& modelo, CDados_Ameldo& dados) const
    {
        // Reading gets the data alone and reaches the model through this pointer, so it is set
        // beforehand.
        dados.m_pModelo = &modelo;
        ModelFileError error;
        EXPECT_EQ(ReadModelFile(dados, path.toStdString(), error), 1);
    }

    void ExpectChoiceAndCalcular(int position, int index, const QString& tableCell = {})
    {
        // Captured by value, since the handler runs later, when this function and its parameters
        // are gone.
        h.prompt->ExpectDialog([=](QDialog& d) {
            auto& dialog = dynamic_cast<CCalcularDEA&>(d);
            Choose(dialog, position, index);
            if (!tableCell.isEmpty()) {
                // The first two columns hold number and name, so column 3 of row 1 is the first
                // variable against the second. It is read after the choice, when the table must
                // already reflect it.
                EXPECT_EQ(dialog.Table()->item(1, 3)->text(), tableCell);
            }
            return static_cast<int>(QDialog::Accepted);
        });
    }
    void ExpectProgressToItsEnd()
    {
        h.prompt->ExpectDialog([](QDialog& d) {
            // The calculation runs inside this call, so the dialog is accepted after the work has
            // ended.
            dynamic_cast<CDEAProgressDlg&>(d).Start();
            return static_cast<int>(QDialog::Accepted);
        });
    }
};

// Frontier of the best units A-B-E-H, of the least favourable A-F-G-H, by
// hand; Area's "ln(x)" acts as "x" while the regression is not calculated.
TEST(CalcularDEACommand, EndToEndOnAModelFileWithoutRegression)
{
    FileFixture f(false);
    // Entry 2 of the list is ln(x), chosen for the second variable, Area.
    f.ExpectChoiceAndCalcular(1, 2, QStringLiteral("0,8028"));
    f.ExpectProgressToItsEnd();
    f.doc->OnCommand(CalcularDEACommand::kId);

    // B and C share the input 3. The best output there is B's 3, so C with 2 gets 2/3. The least
    // favourable frontier passes at 4/3, which gives B (4/3)/3 = 4/9 and C (4/3)/2 = 2/3.
    const std::vector<double> first{1, 1, 2.0 / 3, 6.0 / 7, 1, 0.5, 9.0 / 13, 1};
    const std::vector<double> second{1, 4.0 / 9, 2.0 / 3, 5.0 / 9, 0.5, 1, 1, 1};
    ExpectNear(f.doc->m_Dados.m_EficienciaDEA, first);
    ExpectNear(f.doc->m_Dados.m_EficienciaDEA2, second);
    EXPECT_EQ(f.doc->m_Modelo.m_DEA.Entrada, (Eigen::Vector2i(0, 2)));
    EXPECT_EQ(f.doc->m_Modelo.m_DEA.Calculado, 1);
    // The command saves its own result, so no change is left pending.
    EXPECT_FALSE(f.doc->IsModified());
    EXPECT_EQ(f.h.log, kSaveAlone);

    dadoModelo modelo;
    CDados_Ameldo dados;
    f.ReadBack(modelo, dados);
    ExpectNear(dados.m_EficienciaDEA, first);
    ExpectNear(dados.m_EficienciaDEA2, second);
    EXPECT_EQ(modelo.m_DEA.Entrada, (Eigen::Vector2i(0, 2)));
    EXPECT_EQ(modelo.m_DEA.Calculado, 1);

    // The stored rows are those of a direct solver call on the same data.
    NEWMAT::ColumnVector y(8);
    NEWMAT::Matrix X(8, 1);
    for (int j = 0; j < 8; ++j) {
        // The document's matrices count from 0, those of the solver from 1.
        y(j + 1) = f.doc->m_Dados.m_SaidaDEA(j, 0);
        X(j + 1, 1) = f.doc->m_Dados.m_EntradasDEA(j, 0);
    }
    NEWMAT::Matrix res1, res2;
    param p;
    ASSERT_TRUE(fnAmbrel(y, X, res1, res2, p));
    for (int j = 1; j <= 8; ++j) {
        // The efficiencies stand in the second row of each solver result, while the document keeps
        // them as a matrix of one row.
        const double a = res1(2, j), b = f.doc->m_Dados.m_EficienciaDEA(1, j);
        const double c = res2(2, j), d = f.doc->m_Dados.m_EficienciaDEA2(1, j);
        // Compared bit by bit and not within a tolerance: the figures must reach the document
        // exactly as solved.
        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
        EXPECT_EQ(std::memcmp(&c, &d, sizeof c), 0);
    }
}

// References from an independent LP solver (HiGHS) on the two programmes
// with ln(Area) as the input.
TEST(CalcularDEACommand, EndToEndWithTheRegressionCalculatedTransformsTheInput)
{
    FileFixture f(true);
    f.ExpectChoiceAndCalcular(1, 2);
    f.ExpectProgressToItsEnd();
    f.doc->OnCommand(CalcularDEACommand::kId);

    // With the regression calculated the logarithm really applies and moves the frontiers: the
    // fourth unit falls from 6/7, about 0.857, to 0.836. C stays at 2/3, because B has the same
    // input under either scale.
    const std::vector<double> first{1, 1, 0.666666666667, 0.836444466505,
                                    0.989702178846, 0.494851089423, 0.679749564048, 1};
    const std::vector<double> second{1, 0.480835683117, 0.721253524675, 0.585490265789,
                                     0.5, 1, 1, 1};
    ExpectNear(f.doc->m_Dados.m_EficienciaDEA, first);
    ExpectNear(f.doc->m_Dados.m_EficienciaDEA2, second);
    dadoModelo modelo;
    CDados_Ameldo dados;
    f.ReadBack(modelo, dados);
    ExpectNear(dados.m_EficienciaDEA, first);
    ExpectNear(dados.m_EficienciaDEA2, second);
    EXPECT_EQ(f.h.log, kSaveAlone);
}

TEST(CalcularDEACommand, AUnitWithoutOutputIsStoredAsNaNAndReported)
{
    // Unit A gets output 0, which leaves its first efficiency without a value.
    FileFixture f(false, 0.0);
    f.ExpectChoiceAndCalcular(0, 0);
    f.ExpectProgressToItsEnd();
    f.h.prompt->ExpectMessage(QString::fromUtf8("A eficiência de 1 unidade(s) não pôde ser "
                                                "calculada e aparece como \"Erro\"."),
                              Answer::Ok);
    f.doc->OnCommand(CalcularDEACommand::kId);
    EXPECT_EQ(f.h.prompt->Records().back().icon, UserPrompt::Icon::Information);
    EXPECT_TRUE(std::isnan(f.doc->m_Dados.m_EficienciaDEA(1, 1)));
    // The second efficiency of the same unit still has a value, so the two are judged separately.
    EXPECT_TRUE(std::isfinite(f.doc->m_Dados.m_EficienciaDEA2(1, 1)));
    dadoModelo modelo;
    CDados_Ameldo dados;
    f.ReadBack(modelo, dados);
    ASSERT_EQ(dados.m_EficienciaDEA.Ncols(), 8);
    EXPECT_TRUE(std::isnan(dados.m_EficienciaDEA(1, 1)));
    // The NaN survives the file and does not spread: the last unit keeps its efficiency of 1.
    EXPECT_NEAR(Row(dados.m_EficienciaDEA).back(), 1.0, 1e-7);
}

TEST(CalcularDEACommand, AnInvalidTransformationStopsBeforeTheSolver)
{
    // The regression has to count as calculated here. Otherwise ln(x) would act as x, and an input
    // of 0 would not trip the check.
    FileFixture f(true, 1.0, 0.0);  // unit A's Area is 0
    f.ExpectChoiceAndCalcular(1, 2);
    // No progress dialog is queued between the choice and this message, since the run must stop
    // before it.
    f.h.prompt->ExpectMessage(
        QString::fromUtf8("A transformação escolhida para a variável Area produz valores "
                          "inválidos (por exemplo ln ou 1/x de zero ou de valores negativos)."),
        Answer::Ok);
    f.doc->OnCommand(CalcularDEACommand::kId);
    EXPECT_EQ(f.h.prompt->Records().back().icon, UserPrompt::Icon::Warning);
    EXPECT_EQ(f.doc->m_Modelo.m_DEA.Calculado, 0);
    // No storage means that the matrix of efficiencies was not even sized.
    EXPECT_EQ(f.doc->m_Dados.m_EficienciaDEA.Storage(), 0);
    EXPECT_FALSE(f.doc->IsModified());
    EXPECT_TRUE(f.h.log.empty());
}

// A document of the eight units in memory, its file store recording, the
// solver given.
struct MemoryFixture {
    DocumentTestHarness h;
    QTemporaryDir dir;
    // Built from dir, which therefore has to be declared above it.
    QString path = dir.filePath(QStringLiteral("unidades.ald"));

    // An empty solver leaves the work to the document's usual one; a test passes its own to force
    // a failure.
    explicit MemoryFixture(DeaSolver solver = {})
    {
        QFile file(path);  // an existing file is updated, not started anew
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        SetNumberFormat(NumberFormat{});
        DocumentServices services;
        services.files = h.files;
        services.shell = h.shell;
        services.windows = h.windows;
        services.dialogs = h.dialogs;
        services.deaSolver = std::move(solver);
        // The harness's first view still refers to the document about to be replaced, so it is
        // dropped beforehand.
        h.view.reset();
        h.doc = std::make_unique<CAmeldoDoc>(std::move(services));
        h.view = std::make_unique<RecordingView>(h.doc.get(), &h.log);
        deafix::FillUnits(h.doc->m_Modelo, h.doc->m_Dados);
        h.doc->SetPathName(path);
        h.doc->m_Dados.m_EficienciaDEA.ReSize(1, 8);
        // A recognisable earlier result in all eight places, by which ExpectUntouched tells a kept
        // matrix from a rewritten one.
        h.doc->m_Dados.m_EficienciaDEA = 0.25;
    }
    dadoModelo& Modelo() { return h.doc->m_Modelo; }
    void Run() { h.doc->OnCommand(CalcularDEACommand::kId); }
    // Nothing of the model changed and nothing was written.
    void ExpectUntouched()
    {
        EXPECT_EQ(Modelo().m_DEA.Calculado, 0);
        ASSERT_EQ(h.doc->m_Dados.m_EficienciaDEA.Ncols(), 8);
        EXPECT_EQ(h.doc->m_Dados.m_EficienciaDEA(1, 1), 0.25);
        EXPECT_TRUE(h.files->writes.empty());
    }
};

TEST(CalcularDEACommand, RefusalsComeInOrderAndChangeNothing)
{
    // Where a case breaks two conditions, the message shows which is looked at first: the lock
    // comes before the dependent variable, and that before the number of variables. The limits are
    // tested from below, with 1 variable and 2 data.
    const struct {
        const char* what;
        std::function<void(dadoModelo&)> change;
        QString message;
    } cases[] = {
        {"locked",
         [](dadoModelo& m) {
             m.m_Senha.m_bProtegido = true;
             m.m_RL.VarDep = -1;  // the lock is looked at first
         },
         QString::fromUtf8("Modelo protegido por senha !")},
        {"no dependent", [](dadoModelo& m) { m.m_RL.VarDep = -1; }, kDependente},
        {"no dependent, one variable",
         [](dadoModelo& m) {
             m.m_RL.VarDep = -1;
             m.m_RL.NvConsid = 1;
         },
         kDependente},
        {"dependent disabled", [](dadoModelo& m) { m.m_Variaveis.Habilitada(0) = 0; },
         kDependente},
        {"one variable", [](dadoModelo& m) { m.m_RL.NvConsid = 1; }, kVariaveis},
        {"two data", [](dadoModelo& m) { m.m_RL.NdConsid = 2; }, kDados},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new document for each case, because the change made to the model would otherwise carry
        // over.
        MemoryFixture f;
        c.change(f.Modelo());
        f.h.prompt->ExpectMessage(c.message, Answer::Ok);
        f.Run();
        // One message and no dialog: the refusal comes before the choice of transformations is
        // offered.
        ASSERT_EQ(f.h.prompt->Records().size(), 1u);
        EXPECT_EQ(f.h.prompt->Records()[0].buttons, UserPrompt::Buttons::Ok);
        f.ExpectUntouched();
        EXPECT_TRUE(f.h.log.empty());
    }
}

TEST(CalcularDEACommand, TheSmallestModelRuns)
{
    MemoryFixture f;
    // Units A, B, C only: two variables, three data.
    for (std::size_t r = 3; r < f.h.doc->m_Dados.m_Linhas.size(); ++r)
        if (f.h.doc->m_Dados.IsRowEnabled(static_cast<unsigned>(r)))
            f.h.doc->m_Dados.DisableRow(static_cast<unsigned>(r));
    // DisableRow keeps the count in step. Three data are just enough, as 2 is refused.
    ASSERT_EQ(f.Modelo().m_RL.NdConsid, 3);
    // Accepted without a choice, so both variables enter as x.
    f.h.prompt->ExpectDialog([](QDialog&) { return static_cast<int>(QDialog::Accepted); });
    f.h.prompt->ExpectDialog([](QDialog& d) {
        dynamic_cast<CDEAProgressDlg&>(d).Start();
        return static_cast<int>(QDialog::Accepted);
    });
    f.Run();
    // A (2, 1), B (3, 3), C (3, 2): C lies below B.
    ExpectNear(f.h.doc->m_Dados.m_EficienciaDEA, {1, 1, 2.0 / 3});
    // The path names an existing file, created by the fixture, hence newFile = false.
    const std::string write = "write(" + f.path.toStdString() + ", newFile = false)";
    CallLog expected{write};
    expected.insert(expected.end(), kSaveAlone.begin(), kSaveAlone.end());
    EXPECT_EQ(f.h.log, expected);
}

TEST(CalcularDEACommand, CancelAtTheSavePromptIsSilent)
{
    MemoryFixture f;
    // Pending changes make the command ask about saving before it goes on.
    f.h.doc->SetModifiedFlag(true);
    f.h.prompt->ExpectMessage(QString::fromUtf8("Salvar alterações em"), Answer::Cancel);
    f.Run();
    f.ExpectUntouched();
    // Cancelling must not drop the pending changes, so the flag stays set.
    EXPECT_TRUE(f.h.doc->IsModified());
}

TEST(CalcularDEACommand, FecharKeepsTheChoiceOnlyAndTheNextOpeningStartsFromX)
{
    MemoryFixture f;
    f.h.prompt->ExpectDialog([](QDialog& d) {
        Choose(dynamic_cast<CCalcularDEA&>(d), 1, 1);
        return static_cast<int>(QDialog::Rejected);
    });
    f.Run();
    // The choice goes into the model as soon as it is made, so closing with Rejected does not take
    // it back.
    EXPECT_EQ(f.Modelo().m_DEA.Entrada, (Eigen::Vector2i(0, 1)));
    f.ExpectUntouched();
    EXPECT_FALSE(f.h.doc->IsModified());
    EXPECT_TRUE(f.h.log.empty());

    CCalcularDEA again(*f.h.doc);
    for (PropertyGridItem* item : again.Items())
        EXPECT_EQ(item->GetValue(), QStringLiteral("x"));
    // Opening the dialog is enough to reset the choices: the 1 left by the first dialog is back at
    // 0.
    EXPECT_EQ(f.Modelo().m_DEA.Entrada, (Eigen::Vector2i(0, 0)));
}

TEST(CalcularDEACommand, CancelarAtTheThirdUnitStoresNothingAndSaysNothing)
{
    MemoryFixture f;
    f.h.prompt->ExpectDialog([](QDialog&) { return static_cast<int>(QDialog::Accepted); });
    int lastShown = 0;
    f.h.prompt->ExpectDialog([&lastShown](QDialog& d) {
        auto& progress = dynamic_cast<CDEAProgressDlg&>(d);
        // Clicks the cancel button from within the calculation, when the third unit is announced,
        // as Start is still running.
        QObject::connect(&progress, &CDEAProgressDlg::progressShown, [&](int done, int) {
            lastShown = done;
            if (done == 3)
                progress.CancelButton()->click();
        });
        progress.Start();
        return static_cast<int>(QDialog::Accepted);
    });
    f.Run();
    // A further unit announced after the click would have raised this above 3.
    EXPECT_EQ(lastShown, 3);
    f.ExpectUntouched();
    EXPECT_TRUE(f.h.log.empty());
}

TEST(CalcularDEACommand, ASolverFailureIsReportedAndNothingStored)
{
    MemoryFixture f([](NEWMAT::ColumnVector&, NEWMAT::Matrix&, NEWMAT::Matrix& r1,
                       NEWMAT::Matrix&, param& p) {
        // The result is already resized when the failure is returned, so the test shows that such
        // leftovers do not reach the document.
        r1.ReSize(2, 8);  // scribbles, then fails
        p.error = AmbrelError::Exception;
        return false;
    });
    f.h.prompt->ExpectDialog([](QDialog&) { return static_cast<int>(QDialog::Accepted); });
    f.h.prompt->ExpectDialog([](QDialog& d) {
        dynamic_cast<CDEAProgressDlg&>(d).Start();
        return static_cast<int>(QDialog::Accepted);
    });
    f.h.prompt->ExpectMessage(kFalhou, Answer::Ok);
    f.Run();
    EXPECT_EQ(f.h.prompt->Records().back().icon, UserPrompt::Icon::Error);
    f.ExpectUntouched();
    EXPECT_FALSE(f.h.doc->IsModified());
}

// Seventy enabled numeric variables, one text and one disabled among them.
TEST(CalcularDEADialog, OneItemPerEnabledNumericVariableAndTheTableAroundThem)
{
    DocumentTestHarness h;
    SetNumberFormat(NumberFormat{});
    std::vector<deafix::Variable> variables;
    // Of 72 variables, number 5 is text and number 9 is disabled, which leaves 70 for the dialog.
    for (int i = 0; i < 72; ++i) {
        if (i == 5)
            variables.push_back({L"Bairro", 2, 1});
        else if (i == 9)
            variables.push_back({L"Desligada", 0, 0});
        else
            variables.push_back({L"V" + std::to_wstring(i), 0, 1});
    }
    std::vector<deafix::Row> rows;
    for (int r = 0; r < 80; ++r) {
        deafix::Row row;
        // 71 numbers for 72 variables: the text one has its cell in row.text, while the disabled
        // one is numeric and still needs a value.
        for (int v = 0; v < 71; ++v)
            row.values.push_back(static_cast<double>((r * (v + 3) + v * v) % 97) + r);
        row.text = L"Centro";
        rows.push_back(row);
    }
    deafix::Build(h.doc->m_Modelo, h.doc->m_Dados, variables, 0, rows);
    ASSERT_EQ(h.doc->m_Modelo.m_RL.NvConsid, 70);

    CCalcularDEA dialog(*h.doc);
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Calcular DEA - Envoltória de Dados"));
    ASSERT_EQ(dialog.Items().size(), 70u);
    // One heading row above 70 variables makes 71 rows; the number and name columns beside them
    // make 72 columns.
    EXPECT_EQ(dialog.Table()->rowCount(), 71);
    EXPECT_EQ(dialog.Table()->columnCount(), 72);
    EXPECT_EQ(dialog.Table()->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(dialog.Table()->item(0, 1)->text(), QString::fromUtf8("Variável"));
    for (int p = 0; p < 70; ++p) {
        const PropertyGridItem* item = dialog.Items()[static_cast<std::size_t>(p)];
        ASSERT_NE(item, nullptr);
        EXPECT_NE(item->GetCaption(), QStringLiteral("Bairro"));
        EXPECT_NE(item->GetCaption(), QStringLiteral("Desligada"));
        EXPECT_EQ(dialog.Table()->item(0, p + 2)->text(), item->GetCaption());
        EXPECT_EQ(dialog.Table()->item(p + 1, 1)->text(), item->GetCaption());
        EXPECT_EQ(dialog.Table()->item(p + 1, 0)->text(), QString::number(p + 1));
        // The diagonal sets each variable against itself, which gives 1; two leading columns shift
        // it to p + 2.
        EXPECT_EQ(dialog.Table()->item(p + 1, p + 2)->text(), QStringLiteral("1,0000"));
    }
    // Positions skip the text and the disabled variable.
    EXPECT_EQ(dialog.Items()[5]->GetCaption(), QStringLiteral("V6"));
    // Both gaps lie before this one, so position 8 is variable 8 + 2 = 10.
    EXPECT_EQ(dialog.Items()[8]->GetCaption(), QStringLiteral("V10"));
    EXPECT_EQ(h.doc->m_Modelo.m_DEA.Entrada.size(), 70);

    const PropertyGridItem* first = dialog.Items()[0];
    EXPECT_TRUE(first->GetListOnly());
    ASSERT_EQ(first->Constraints().size(), 7u);
    // The order matters, not just the texts: the index of an entry is the number stored in
    // Entrada, as the choice of 5, "1/x²", shows below.
    const char* texts[] = {"x", "1/x", "ln(x)", "x²", "x½", "1/x²", "1/x½"};
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_EQ(first->Constraints()[i].text, QString::fromUtf8(texts[i]));

    Choose(dialog, 2, 5);
    EXPECT_EQ(h.doc->m_Modelo.m_DEA.Entrada(2), 5);
    EXPECT_EQ(dialog.Items()[2]->GetValue(), QString::fromUtf8("1/x²"));
    // Stored choices run from 0 to 6, so a sum of 5 means that the other 69 are still 0.
    EXPECT_EQ(h.doc->m_Modelo.m_DEA.Entrada.sum(), 5);
    EXPECT_FALSE(h.doc->IsModified());

    // The given widths, grown where a text would be cut ("Variável").
    const double dpi = dialog.screen()->logicalDotsPerInchX();
    const double millimetres[] = {7.0, 10.0, 30.0};
    const QFontMetrics metrics(dialog.Table()->font());
    for (int c = 0; c < 3; ++c) {
        int text = 0;
        for (int r = 0; r < dialog.Table()->rowCount(); ++r)
            text = std::max(text, metrics.horizontalAdvance(dialog.Table()->item(r, c)->text()));
        // Millimetres become pixels through 25.4 per inch: at 96 dots per inch, 7 mm is 26.46 and
        // rounds to 26. This is a lower limit, as a wide text may stretch the column.
        EXPECT_GE(dialog.Table()->columnWidth(c), std::lround(dpi * millimetres[c] / 25.4)) << c;
        // Strictly wider than the longest text of the column, so some room is left around it.
        EXPECT_GT(dialog.Table()->columnWidth(c), text) << c;
    }
}

}  // namespace
