// The command's ways out, the outcomes of the fit and the options dialog,
// on real model files with a scripted fitter.
#include "RnlDocument.h"
#include "RnlFixture.h"

#include "shell/CommandIds.h"
#include "document/CFitRNLDlg.h"
#include "document/CRNLProgressDlg.h"
#include "kit/CProperty_Number.h"
#include "kit/PropertyCell.h"
#include "kit/PropertyGrid.h"
#include "core/model/NumberText.h"
#include "support/ScriptedPrompt.h"

#include <QDialog>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Answer = UserPrompt::Answer;
using lrtest::LrDocument;

// Only the beginning of the message, since the scripted prompt is given a part of the text. Two
// refusals share it: a dependent that is not last and a selected equation past the list.
const char* const kMismatch = "Os resultados da regressão linear não correspondem";

// The fit fields a non-storing outcome must leave alone.
struct FitFields {
    // Copies the values, so the object keeps the state from before the command while the model
    // goes on changing.
    explicit FitFields(const dadoRNL& r)
        : calculado(r.Calculado), b(r.b), info(r.Info), eq(r.EQ), sqr(r.SQR), neRL(r.NeRL)
    {
    }
    // Compares member by member and exactly, so a field added to the struct is included without
    // further work. A NaN in b, info or sqr would make even untouched fields unequal.
    bool operator==(const FitFields&) const = default;
    int calculado;
    Eigen::MatrixXd b;
    Eigen::VectorXd info;
    Eigen::MatrixXi eq;
    double sqr;
    int neRL;
};

TEST(RnlCommand, OutcomesOfTheFit)
{
    struct Case {
        int result;
        double stop;
        bool stored;
        const char* message; // part of the message shown, null for none
    };
    // For result 1 the stop reason decides: with 3 the best fit is stored and a message says so,
    // with 9 nothing is stored and nothing is said. Results 2 to 5 store nothing and show their
    // code.
    const Case cases[] = {
        {0, 1, true, nullptr},
        {1, 3, true, "O ajuste não convergiu em 5000 iterações; foi armazenado o melhor resultado obtido."},
        {1, 9, false, nullptr},
        {2, 0, false, "Não foi possível ajustar a regressão não linear (código 2)."},
        {3, 0, false, "Não foi possível ajustar a regressão não linear (código 3)."},
        {4, 0, false, "Não foi possível ajustar a regressão não linear (código 4)."},
        {5, 0, false, "Não foi possível ajustar a regressão não linear (código 5)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("result " + std::to_string(c.result) + " stop " + std::to_string(c.stop));
        // Each case opens its own document, so a stored fit cannot carry over into the next one.
        LrDocument d(lrtest::RealLibraryFolder());
        ASSERT_TRUE(rnltest::OpenDanWoodSearched(d));
        rnltest::ScriptedFit fit;
        fit.result = c.result;
        fit.stopReason = c.stop;
        // Arbitrary coefficients that have to turn up unchanged in m_RNL.b when the fit is stored.
        fit.b = Eigen::Vector2d(3.5, -0.25);
        d.doc->Services().nonLinearFitter = fit.Fitter();
        // Set away from 0.001, so that finding 0.001 later proves that the options dialog wrote it
        // and that the fitter received it.
        d.doc->m_Modelo.m_RNL.Opcoes(0) = 0.5;
        // The bytes and the fit fields are taken just before the command, as the reference for
        // outcomes that must store nothing.
        const QByteArray before = rnltest::FileBytes(d);
        const FitFields fieldsBefore(d.doc->m_Modelo.m_RNL);

        rnltest::ScriptAcceptOptions(d);
        rnltest::ScriptProgress(d);
        if (c.message)
            d.prompt->ExpectMessage(QString::fromUtf8(c.message), Answer::Ok);
        d.doc->OnCommand(ID_RNL_CALCULAR);
        // Delivers what the command posted; the "post 32921" entry expected below is logged here
        // and not during OnCommand.
        LrDocument::RunPosted();

        EXPECT_EQ(fit.calls, 1);
        EXPECT_EQ(fit.maxIterations, 5000);
        EXPECT_EQ(fit.options(0), 0.001);
        const dadoRNL& r = d.doc->m_Modelo.m_RNL;
        // The options dialog's writes stay whatever the outcome, unmarked.
        EXPECT_EQ(r.Opcoes(0), 0.001);
        EXPECT_EQ(r.Iteracoes, 5000);
        // Holds for both kinds of outcome: a stored fit has been saved, and a fit that is not
        // stored leaves no mark.
        EXPECT_FALSE(d.doc->IsModified());
        if (c.stored) {
            std::vector<std::string> expected = rnltest::kStoredAndShown;
            expected.push_back("post 32921");
            EXPECT_EQ(d.log, expected);
            EXPECT_EQ(r.Calculado, 1);
            EXPECT_EQ(r.b, Eigen::MatrixXd(Eigen::Vector2d(3.5, -0.25)));
            EXPECT_EQ(r.Info.size(), 9);
            // The bytes on disk differ, so the result was written to the file and not just kept in
            // memory.
            EXPECT_NE(rnltest::FileBytes(d), before);
        } else {
            EXPECT_TRUE(d.log.empty());
            EXPECT_EQ(rnltest::FileBytes(d), before);
            EXPECT_TRUE(FitFields(r) == fieldsBefore);
        }
    }
}

TEST(RnlCommand, RefusalsStopBeforeTheDialog)
{
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table must not capture anything.
        void (*change)(CAmeldoDoc&);
        const char* message; // null: silent
    };
    const Case cases[] = {
        // Also too few data: the dependent is checked first, alone.
        {"dependent variable none",
         [](CAmeldoDoc& doc) {
             // Both conditions are broken at once, so the message shows which check comes first.
             doc.m_Modelo.m_RL.VarDep = -1;
             doc.m_Modelo.m_RL.NdConsid = 2;
         },
         "A variável dependente não está habilitada !"},
        {"dependent variable disabled",
         [](CAmeldoDoc& doc) { doc.m_Modelo.m_Variaveis.Habilitada(1) = 0; },
         "A variável dependente não está habilitada !"},
        // The search left y last; naming x the dependent afterwards.
        {"dependent not last", [](CAmeldoDoc& doc) { doc.m_Modelo.m_RL.VarDep = 0; }, kMismatch},
        {"selected equation past the list",
         [](CAmeldoDoc& doc) { doc.m_Modelo.m_RL.NeSelec = doc.m_Modelo.m_RL.Ne; }, kMismatch},
        {"too few data", [](CAmeldoDoc& doc) { doc.m_Modelo.m_RL.NdConsid = 2; },
         "Total de dados ou variáveis habilitadas insuficiente"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LrDocument d(lrtest::RealLibraryFolder());
        ASSERT_TRUE(rnltest::OpenDanWoodSearched(d));
        rnltest::ScriptedFit fit;
        d.doc->Services().nonLinearFitter = fit.Fitter();
        // The change is made before the bytes are read, and no options dialog is scripted: each
        // case has to end with its message alone.
        c.change(*d.doc);
        const QByteArray before = rnltest::FileBytes(d);
        d.prompt->ExpectMessage(QString::fromUtf8(c.message), Answer::Ok);
        d.doc->OnCommand(ID_RNL_CALCULAR);
        EXPECT_EQ(fit.calls, 0);
        EXPECT_TRUE(d.log.empty());
        EXPECT_EQ(rnltest::FileBytes(d), before);
        EXPECT_EQ(d.doc->m_Modelo.m_RNL.Calculado, 0);
    }
}

TEST(RnlCommand, SizeCheckAcceptsTwoVariablesWithThreeRows)
{
    LrDocument d(lrtest::RealLibraryFolder());
    ASSERT_TRUE(rnltest::OpenDanWoodSearched(d));
    rnltest::ScriptedFit fit;
    d.doc->Services().nonLinearFitter = fit.Fitter();
    // Three is the smallest count accepted with two variables; the case with 2 above is refused.
    // Only the count changes, not the rows, which does not matter here because the dialog is
    // rejected before the fit.
    d.doc->m_Modelo.m_RL.NdConsid = 3;
    // Past the size check the run reaches the dialog, closed with "Fechar".
    d.prompt->ExpectDialog([](QDialog&) { return QDialog::Rejected; });
    d.doc->OnCommand(ID_RNL_CALCULAR);
    EXPECT_EQ(fit.calls, 0);
    // The opening still reset the maximum error.
    EXPECT_EQ(d.doc->m_Modelo.m_RNL.Opcoes(0), 0.001);
}

// Counts that disagree with the rows are refused before the fit, never
// read out of bounds.
TEST(RnlCommand, RowsThatDisagreeWithTheCountsAreRefused)
{
    LrDocument d(lrtest::RealLibraryFolder());
    ASSERT_TRUE(rnltest::OpenDanWoodSearched(d));
    rnltest::ScriptedFit fit;
    d.doc->Services().nonLinearFitter = fit.Fitter();
    d.doc->m_Modelo.m_RL.NdConsid = 5; // six rows are considered
    const QByteArray before = rnltest::FileBytes(d);
    // The options are accepted but no progress dialog is scripted, as the refusal comes between
    // the two. The code 2 in the message is therefore the command's own and not a result of the
    // fitter, which is not called.
    rnltest::ScriptAcceptOptions(d);
    d.prompt->ExpectMessage(
        QString::fromUtf8("Não foi possível ajustar a regressão não linear (código 2)."), Answer::Ok);
    d.doc->OnCommand(ID_RNL_CALCULAR);
    EXPECT_EQ(fit.calls, 0);
    EXPECT_TRUE(d.log.empty());
    EXPECT_EQ(rnltest::FileBytes(d), before);
    EXPECT_EQ(d.doc->m_Modelo.m_RNL.Calculado, 0);
}

// Unlike the linear search, the fit leaves the data windows open.
TEST(RnlCommand, DataWindowsStayOpen)
{
    LrDocument d(lrtest::RealLibraryFolder());
    ASSERT_TRUE(rnltest::OpenDanWoodSearched(d));
    rnltest::ScriptedFit fit;
    d.doc->Services().nonLinearFitter = fit.Fitter();
    ASSERT_TRUE(d.doc->OpenWindow(WindowKind::Dados));
    ASSERT_TRUE(d.doc->OpenWindow(WindowKind::Projecao));
    // Drops what opening the windows logged, so the comparison at the end covers the command
    // alone.
    d.log.clear();
    rnltest::ScriptAcceptOptions(d);
    rnltest::ScriptProgress(d);
    d.doc->OnCommand(ID_RNL_CALCULAR);
    EXPECT_EQ(fit.calls, 1);
    EXPECT_TRUE(d.doc->IsWindowOpen(WindowKind::Dados));
    EXPECT_TRUE(d.doc->IsWindowOpen(WindowKind::Projecao));
    // RunPosted is not called here, so the list has no "post" entry, unlike in the test of the
    // outcomes.
    EXPECT_EQ(d.log, rnltest::kStoredAndShown);
}

TEST(RnlCommand, LockedAndUnsavedModelsStop)
{
    {
        SCOPED_TRACE("unsaved changes kept");
        LrDocument d(lrtest::RealLibraryFolder());
        ASSERT_TRUE(rnltest::OpenDanWoodSearched(d));
        rnltest::ScriptedFit fit;
        d.doc->Services().nonLinearFitter = fit.Fitter();
        d.doc->SetModifiedFlag(true);
        // "Cancelar" at the save prompt ends the command: no fit is made and the document stays
        // modified.
        d.prompt->ExpectMessage(QString(), Answer::Cancel);
        d.doc->OnCommand(ID_RNL_CALCULAR);
        EXPECT_EQ(fit.calls, 0);
        EXPECT_TRUE(d.doc->IsModified());
    }
    {
        SCOPED_TRACE("locked");
        LrDocument d(lrtest::RealLibraryFolder());
        ASSERT_TRUE(rnltest::OpenDanWoodSearched(d));
        rnltest::ScriptedFit fit;
        d.doc->Services().nonLinearFitter = fit.Fitter();
        // The lock is in force with protected set and released unset; the message is then the only
        // prompt.
        d.doc->m_Modelo.m_Senha.m_bProtegido = true;
        d.doc->m_Modelo.m_Senha.m_bLiberado = false;
        d.prompt->ExpectMessage(QStringLiteral("Modelo protegido por senha !"), Answer::Ok);
        d.doc->OnCommand(ID_RNL_CALCULAR);
        EXPECT_EQ(fit.calls, 0);
    }
}

TEST(RnlProgress, ShowsTheFirstIterationAndCancelsAtTheNext)
{
    ScopedPrompt prompt;
    CRNLProgressDlg progress;
    EXPECT_EQ(progress.windowTitle(), QStringLiteral("Regressão Não Linear"));
    EXPECT_EQ(progress.CancelButton()->text(), QStringLiteral("Cancelar"));
    // Stays 0 if the hook never asks to stop, which fails the comparison with 3.
    int stoppedAt = 0;
    // Must be set before RunWork, because the whole loop runs inside that call.
    progress.PressCancelAt(3);
    prompt->ExpectDialog([](QDialog& dialog) {
        // The dialog is cast by reference, so a dialog of another type throws instead of being
        // used wrongly. Start() is called here because the scripted prompt stands in for showing
        // the dialog.
        dynamic_cast<CRNLProgressDlg&>(dialog).Start();
        return dialog.result();
    });
    progress.RunWork([&](const CRNLProgressDlg::Hook& hook) {
        // The upper bound lets the test end even if the cancel is never noticed.
        for (int i = 1; i <= 100000; ++i)
            if (!hook(i, 2.5)) {
                stoppedAt = i;
                break;
            }
    });
    // The click is answered at the very iteration it was made in.
    EXPECT_EQ(stoppedAt, 3);
    EXPECT_TRUE(progress.CancelRequested());
    // The button is disabled once pressed, so a cancel cannot be asked for twice.
    EXPECT_FALSE(progress.CancelButton()->isEnabled());
    // The hook was also called for 2 and 3, but the label still shows the first iteration: the
    // text is not refreshed at every call.
    EXPECT_EQ(progress.IterationText(), QStringLiteral("Iteração 1"));
    // The sum is 2.5, and the compared text stops before the decimal separator, so it does not
    // depend on the number format.
    EXPECT_TRUE(progress.SumText().startsWith(QStringLiteral("Soma dos quadrados dos resíduos: 2")));
    EXPECT_FALSE(progress.isVisible());
    prompt->VerifyAllConsumed();
}

// The dialog on its own, offscreen.
struct DialogFixture {
    DialogFixture()
    {
        SetNumberFormat(NumberFormat{});
        // Five variables over four rows, all rows considered. bairro has no values and off is
        // disabled, so three variables are left for the equation: area, idade and valor.
        rnltest::Fill(m,
                      {{L"area", 1, true, {1, 2, 3, 4}},
                       {L"bairro", 2, true, {}},
                       {L"off", 1, false, {1, 2, 3, 4}},
                       {L"idade", 1, true, {1, 2, 3, 4}, 1},
                       {L"valor", 1, true, {1, 2, 3, 4}}},
                      4, std::vector<bool>(4, true), 2);
        dadoRL& rl = m.modelo.m_RL;
        // Selects column 1, so the three columns filled below must use the same index. The <<
        // operator needs exactly as many values as the column has rows, here three.
        rl.NeSelec = 1;
        rl.EQ.col(1) << 0, 5, 3;
        // Only area uses its value, as the power in x^0,500000. The 7s must not show up in the
        // grid, where the other two rows read x½ and ln(x).
        rl.grau.col(1) << 0.5, 7, 7;
        rl.b.col(1) << 12.5, -0.2877549456, 3;
        m.modelo.m_RNL.Iteracoes = 5000;
        // Resizes the vector to five entries and starts from 0.5, so that a later 0.001 can only
        // come from the dialog.
        m.modelo.m_RNL.Opcoes.setConstant(5, 0.5);
    }
    rnltest::Model m;
};

TEST(RnlDialog, ShowsTheSelectedEquationReadOnly)
{
    DialogFixture f;
    NumberFormat format;
    format.decimal = L",";
    format.thousands = L".";
    // Set before the dialog is built, so that its texts use the decimal comma.
    SetNumberFormat(format);
    CFitRNLDlg dialog(nullptr, &f.m.modelo);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Regressão Não Linear"));
    // The constructor alone resets the maximum error, before the dialog is shown or accepted.
    EXPECT_EQ(f.m.modelo.m_RNL.Opcoes(0), 0.001);
    auto* model = qobject_cast<QStandardItemModel*>(dialog.EquationGrid()->model());
    // The cast gives null for any other kind of model, so the test stops before using it.
    ASSERT_NE(model, nullptr);
    const QStringList headers = {"Variável", "Transformação", "Coeficiente", "Restrição", "I", "D"};
    ASSERT_EQ(model->columnCount(), 6);
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(model->headerData(c, Qt::Horizontal).toString(), headers[c]);
    // Three rows for five variables: bairro and off are left out, and the order of the model is
    // kept.
    ASSERT_EQ(model->rowCount(), 3);
    const auto text = [&](int r, int c) { return model->item(r, c)->text(); };
    const auto check = [&](int r, int c) { return model->item(r, c)->data(Qt::CheckStateRole).toInt(); };
    EXPECT_EQ(text(0, 0), "area");
    EXPECT_EQ(text(0, 1), "x^0,500000");
    EXPECT_EQ(text(0, 2), "12,500000");
    // The restriction follows the sign of the coefficient: 12.5 gives ( + ) and -0.2877549456
    // gives ( - ).
    EXPECT_EQ(text(0, 3), "( + )");
    EXPECT_EQ(text(1, 0), "idade");
    EXPECT_EQ(text(1, 1), "x½");
    // -0.2877549456 is rounded, not cut, to six decimals; cutting would give -0,287754.
    EXPECT_EQ(text(1, 2), "-0,287755");
    EXPECT_EQ(text(1, 3), "( - )");
    EXPECT_EQ(text(2, 0), "valor");
    EXPECT_EQ(text(2, 1), "ln(x)");
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(check(r, CFitRNLDlg::I), Qt::Checked);
        EXPECT_EQ(check(r, CFitRNLDlg::D), Qt::Unchecked);
    }
    // The last row, valor, carries the two marks the other way round from the rows above it.
    EXPECT_EQ(check(2, CFitRNLDlg::I), Qt::Unchecked);
    EXPECT_EQ(check(2, CFitRNLDlg::D), Qt::Checked);

    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 6; ++c)
            EXPECT_FALSE(model->item(r, c)->flags() & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable))
                << r << "," << c;
    // The dialog must be shown for the cells to have a place on screen to click.
    dialog.show();
    QTableView* grid = dialog.EquationGrid();
    for (int c : {int(CFitRNLDlg::I), int(CFitRNLDlg::D)}) {
        const QRect cell = grid->visualRect(model->index(0, c));
        // Sends real mouse events to the viewport, so this tests the view's reaction as well as
        // the item flags checked above.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
    EXPECT_EQ(check(0, CFitRNLDlg::I), Qt::Checked);
    EXPECT_EQ(check(0, CFitRNLDlg::D), Qt::Unchecked);
    dialog.reject();
    // The separators are shared by the whole program, so the default is put back for later tests.
    SetNumberFormat(NumberFormat{});
}

TEST(RnlDialog, PowerTextFollowsTheDecimalSeparator)
{
    NumberFormat format;
    format.decimal = L".";
    format.thousands = L",";
    SetNumberFormat(format);
    EXPECT_EQ(CFitRNLDlg::TransformationText(0, 0.5), "x^0.500000");
    // The whole part is not grouped, although a thousands separator is set: 1234.5 gives
    // x^1234.500000. Codes 0 and 12 both lead to the power text.
    EXPECT_EQ(CFitRNLDlg::TransformationText(12, 1234.5), "x^1234.500000");
    EXPECT_EQ(CFitRNLDlg::SixDecimals(-0.2877549456), "-0.287755");
    SetNumberFormat(NumberFormat{});
}

TEST(RnlDialog, RefusedIterationsReturnToTheShownValueAndStayOpen)
{
    DialogFixture f;
    ScopedPrompt prompt;
    CFitRNLDlg dialog(nullptr, &f.m.modelo);
    // Shown first, because the test later tells an open dialog from a closed one by isVisible().
    dialog.show();
    // As the grid reports an edit of the cell.
    dialog.IteracoesProperty()->ActiveCell()->SetInteger(0);
    emit dialog.Properties()->ValueChanged(dialog.IteracoesProperty());
    // The 0 reaches the options without complaint; it is refused only when "Calcular" is pressed.
    EXPECT_EQ(dialog.Options().iteracoes.current, 0);
    prompt->ExpectMessage(QStringLiteral("Número de iterações inadequado !"), Answer::Ok);
    dialog.CalcularButton()->click();
    EXPECT_TRUE(dialog.isVisible());
    // The refusal puts the cell back to 5000, the value shown at the opening, and the model is not
    // touched.
    EXPECT_EQ(dialog.IteracoesProperty()->ActiveCell()->GetValue().toDouble(), 5000);
    EXPECT_EQ(f.m.modelo.m_RNL.Iteracoes, 5000);
    // Unchanged now: "Calcular" writes the shown values and closes.
    dialog.CalcularButton()->click();
    // No message is queued for the second click, which has to pass without a prompt.
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(f.m.modelo.m_RNL.Opcoes(0), 0.001);
    EXPECT_EQ(f.m.modelo.m_RNL.Iteracoes, 5000);
    prompt->VerifyAllConsumed();
}

}  // namespace
