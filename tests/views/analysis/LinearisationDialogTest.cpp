// The linearisation dialog on equation 0 of the analysis fixture (x1, x2,
// ln y; its figures are R's lm on the eight considered rows, see the
// fixture), and the search of a power of x2 from there.
#include "AnalysisDialogsFixture.h"

#include "kit/CMarkupListCtrl.h"
#include "kit/CMarkupListItem.h"
#include "kit/PropertyGrid.h"
#include "kit/PropertyGridItem.h"
#include "views/analysis/CResultados.h"
#include "views/analysis/CResultadosLinear.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace {

// Drives the linearisation dialog through its own buttons, ticks and keys, then checks the figures
// it shows, the stored regression record and the files written. The fixture copies the record
// before any dialog exists, so a test can tell a search that stays inside the dialog from one that
// reached the model. The helpers read the property grid by category and caption and the variable
// list by row. A message or a modal run is announced to the prompt first, since it comes up inside
// the click or call that follows.
class LinearisationDialog : public AnalysisDialogsTest
{
protected:
    void SetUp() override
    {
        AnalysisDialogsTest::SetUp();
        // Taken after the base set-up, which provides the document, and held by value, so later
        // changes to the model do not reach it.
        m_before = h.doc->m_Modelo.m_RL;
    }

    // The item under a category, by captions.
    static QString Item(CResultadosLinear& dialog, const char* category, const char* caption)
    {
        // The caption alone is not enough to find a figure: "Correlação" and "Determinação" each
        // stand under two categories.
        for (PropertyGridItem* item : dialog.m_wndPropertyGrid->Items()) {
            const PropertyGridItem* parent = item->GetParentItem();
            // Climbs past parents that are not categories, so an item nested deeper still counts
            // under its nearest category. An item with no category above it ends at null and
            // matches nothing.
            while (parent && !parent->IsCategory())
                parent = parent->GetParentItem();
            if (parent && parent->GetCaption() == QString::fromUtf8(category)
                && item->GetCaption() == QString::fromUtf8(caption))
                return item->GetValue();
        }
        // Without this failure a missing line would pass wherever an empty value is expected,
        // because the null string returned below equals an empty one.
        ADD_FAILURE() << category << " / " << caption;
        return {};
    }
    // Gives the five cells of a row as shown. A row that does not exist gives an empty list, so a
    // comparison fails instead of reading through a null item.
    static QStringList Row(CResultadosLinear& dialog, int row)
    {
        QStringList cells;
        QTreeWidgetItem* item = dialog.m_listVariaveis->topLevelItem(row);
        for (int c = 0; item && c < 5; ++c)
            cells << item->text(c);
        return cells;
    }
    // Sets the check state on the item itself, which makes the tree widget report the change to
    // the dialog. The row must exist.
    static void Tick(CResultadosLinear& dialog, int row, Qt::CheckState state)
    {
        dialog.m_listVariaveis->topLevelItem(row)->setCheckState(0, state);
    }
    // Rows come out in ascending order, so the result can be compared directly with a written
    // list.
    static std::vector<int> Ticked(CResultadosLinear& dialog)
    {
        std::vector<int> rows;
        for (int r = 0; r < dialog.m_listVariaveis->topLevelItemCount(); ++r)
            if (dialog.m_listVariaveis->topLevelItem(r)->checkState(0) == Qt::Checked)
                rows.push_back(r);
        return rows;
    }
    // Compares exactly, without tolerance, because an untouched record must hold the very same
    // numbers. A NaN in a compared field would count as a change. crescEst is not among the
    // fields; the cancel test compares it separately.
    bool RecordUnchanged() const
    {
        const dadoRL& a = h.doc->m_Modelo.m_RL;
        const dadoRL& b = m_before;
        return a.EQ == b.EQ && a.grau == b.grau && a.b == b.b && a.t == b.t && a.stdt == b.stdt
            && a.DW == b.DW && a.CorrReg == b.CorrReg && a.CorrEst == b.CorrEst && a.FCalc == b.FCalc
            && a.ProbF == b.ProbF && a.DPReg == b.DPReg && a.DPEst == b.DPEst
            && a.Normalidade == b.Normalidade && a.nOutliers == b.nOutliers && a.NeSelec == b.NeSelec;
    }

    dadoRL m_before;
};

TEST_F(LinearisationDialog, OpensOnTheStoredFiguresOfTheEquation)
{
    CResultadosLinear dialog(h.doc.get());
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Linearizar variáveis"));
    EXPECT_EQ(Item(dialog, "Coef. Regressão", "Correlação"), QStringLiteral("0,9865331"));
    // The square of the correlation above: 0.9865331 squared is 0.97325.
    EXPECT_EQ(Item(dialog, "Coef. Regressão", "Determinação"), QStringLiteral("0,9732475"));
    EXPECT_EQ(Item(dialog, "Coef. Estimativa", "Correlação"), QStringLiteral("0,985299"));
    EXPECT_EQ(Item(dialog, "Coef. Estimativa", "Determinação"), QStringLiteral("0,970814"));
    // The figures under "Resultados" are padded on the right to nine characters, so the blanks
    // belong to the expected text. The value agrees with the determination: with two regressors
    // and five degrees of freedom left, (0.9732475 / 2) / (0.0267525 / 5) = 90.95.
    EXPECT_EQ(Item(dialog, "Resultados", "Fisher"), QStringLiteral("90,95    "));
    EXPECT_EQ(Item(dialog, "Resultados", "Sig. Modelo"), QStringLiteral("0,00"));
    EXPECT_EQ(Item(dialog, "Resultados", "DP Regressão"), QStringLiteral("0,072398 "));
    EXPECT_EQ(Item(dialog, "Resultados", "DP Estimativa"), QStringLiteral("1,3514   "));
    EXPECT_EQ(Item(dialog, "Resultados", "Outliers"), QStringLiteral("0   (0,00%)"));
    EXPECT_EQ(Item(dialog, "Resultados", "Dist. Residuos"), QStringLiteral("087 - 100 - 100"));
    EXPECT_EQ(Item(dialog, "Resultados", "d Calculado"), QStringLiteral("1,69     "));
    EXPECT_EQ(Item(dialog, "Resultados", "Durbin Watson"), QString::fromUtf8("Não auto-regressão 90%"));
    for (PropertyGridItem* item : dialog.m_wndPropertyGrid->Items()) {
        // Headings hold no figure, so only the other lines have to be read-only.
        EXPECT_TRUE(item->IsCategory() || item->GetReadOnly()) << item->GetCaption().toStdString();
        if (item->IsCategory()) {
            EXPECT_TRUE(dialog.m_wndPropertyGrid->IsExpanded(item));
        }
    }
    EXPECT_FALSE(dialog.m_wndPropertyGrid->IsHelpVisible());

    QTreeWidget* list = Child<QTreeWidget>(dialog, "1082");
    ASSERT_EQ(list->topLevelItemCount(), 3);
    const char* titles[] = {"Variáveis", "Transf.", "Elasticidade", "t Calculado", "Sig. (%)"};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(list->headerItem()->text(c), QString::fromUtf8(titles[c]));
    // Here the padding is on the left: five characters for the elasticity and the significance,
    // eight for t.
    EXPECT_EQ(Row(dialog, 0), (QStringList{"x1", "x", "13,44", "    9,92", " 0,02"}));
    EXPECT_EQ(Row(dialog, 1), (QStringList{"x2", "x", " 3,80", "    3,29", " 2,17"}));
    // The dependent variable closes the list with its transformation only; it has no coefficient,
    // hence no elasticity, t or significance.
    EXPECT_EQ(Row(dialog, 2), (QStringList{QString::fromUtf8("Preço"), "ln(x)", "", "", ""}));

    EXPECT_EQ(Child<QLineEdit>(dialog, "1052")->text(), QStringLiteral("1,00"));
    EXPECT_EQ(Child<QLineEdit>(dialog, "1053")->text(), QStringLiteral("0,10"));
    EXPECT_EQ(Child<QLineEdit>(dialog, "1054")->text(), QString());
    // A new QProgressBar reports a value below its minimum until one is set, so equality shows
    // that the dialog has set it.
    EXPECT_EQ(Child<QProgressBar>(dialog, "1147")->value(), Child<QProgressBar>(dialog, "1147")->minimum());
    EXPECT_TRUE(Ticked(dialog).empty());
    EXPECT_EQ(dialog.m_nItemMarcado, -1);
    EXPECT_TRUE(Child<QPushButton>(dialog, "1")->isDefault());
    EXPECT_EQ(Child<QPushButton>(dialog, "1")->text(), QStringLiteral("&Aplicar"));
    EXPECT_TRUE(Drawn(dialog));

    // The separators change before a second dialog is made, which has to write its opening entries
    // with a decimal point.
    SetSeparators(L".", L",");
    CResultadosLinear english(h.doc.get());
    EXPECT_EQ(Child<QLineEdit>(english, "1052")->text(), QStringLiteral("1.00"));
    EXPECT_EQ(Child<QLineEdit>(english, "1053")->text(), QStringLiteral("0.10"));
}

TEST_F(LinearisationDialog, EdgeCasesOfTheFiguresAndOfTheTicks)
{
    dadoRL& rl = h.doc->m_Modelo.m_RL;
    // The record is altered before the dialog is made, which reads it on opening. The list shows
    // what is left to 100: 100 - 97.5 = 2,50.
    rl.stdt(0, 0) = 97.5;
    rl.nOutliers(0) = 3;
    // The share of outliers is taken over the considered rows: 3 / 50 = 6,00%.
    rl.NdConsid = 50;
    rl.EQ(1, 0) = 0;
    // With EQ at 0 the transformation is a power and grau holds its exponent, written with two
    // decimals: x^0,20.
    rl.grau(1, 0) = 0.2;
    rl.VarDW = -1;  // with CalculadoDW set: no row to read
    CResultadosLinear dialog(h.doc.get());
    EXPECT_EQ(Row(dialog, 0).value(4), QStringLiteral(" 2,50"));
    EXPECT_EQ(Item(dialog, "Resultados", "Outliers"), QStringLiteral("3   (6,00%)"));
    // Both Durbin-Watson lines must still be in the grid, since Item fails on a caption it cannot
    // find; only their values are empty.
    EXPECT_EQ(Item(dialog, "Resultados", "Durbin Watson"), QString());
    EXPECT_EQ(Item(dialog, "Resultados", "d Calculado"), QString());
    EXPECT_EQ(Row(dialog, 1).value(1), QStringLiteral("x^0,20"));

    QLineEdit* passo = Child<QLineEdit>(dialog, "1053");
    // The opening entry has to go first, or its four characters would use up most of the five the
    // box accepts. Of the six digits typed the last is dropped.
    passo->clear();
    QTest::keyClicks(passo, QStringLiteral("123456"));
    EXPECT_EQ(passo->text(), QStringLiteral("12345"));

    Tick(dialog, 0, Qt::Checked);
    Tick(dialog, 2, Qt::Checked);
    // One variable at a time: ticking row 2 has unticked row 0. The dependent variable can be
    // ticked like the others.
    EXPECT_EQ(Ticked(dialog), (std::vector<int>{2}));
    Tick(dialog, 2, Qt::Unchecked);
    EXPECT_TRUE(Ticked(dialog).empty());
    // The member keeps the last row ticked even after its tick is removed, so on its own it does
    // not tell whether a variable is selected now.
    EXPECT_EQ(dialog.m_nItemMarcado, 2);
}

TEST_F(LinearisationDialog, AjustarNeedsATickedVariable)
{
    CResultadosLinear dialog(h.doc.get());
    h.prompt->ExpectMessage(QString::fromUtf8("Selecione a variável a ser ajustada!"), UserPrompt::Answer::Ok);
    Child<QPushButton>(dialog, "1108")->click();
    EXPECT_TRUE(RecordUnchanged());
    EXPECT_FALSE(h.doc->IsModified());
}

TEST_F(LinearisationDialog, AjustarShowsThePowerOfX2OnItsCopyOnly)
{
    CResultadosLinear dialog(h.doc.get());
    Tick(dialog, 1, Qt::Checked);
    // The search runs to its end inside the click, so the checks below can read the result at
    // once.
    Child<QPushButton>(dialog, "1108")->click();

    // R's lm of ln y on x1 and x2^1.8 (the fixture's equation 1); the
    // elasticity of x2 as in OneVariableRefitTest, 0.028635458021618671.
    EXPECT_EQ(Row(dialog, 1), (QStringList{"x2", "x^1,80", " 2,86", "    3,80", " 1,26"}));
    EXPECT_EQ(Item(dialog, "Resultados", "Fisher"), QStringLiteral("112,35   "));
    // Agrees with the new F: R² = 2 x 112.35 / (2 x 112.35 + 5) = 0.97823, whose square root is
    // 0.98906.
    EXPECT_EQ(Item(dialog, "Coef. Regressão", "Correlação"), QStringLiteral("0,989056"));
    EXPECT_EQ(Child<QLineEdit>(dialog, "1054")->text(), QStringLiteral("9"));
    EXPECT_EQ(Child<QProgressBar>(dialog, "1147")->value(), 9);
    // Ten is the quotient of the two opening entries, 1,00 / 0,10; the box and the bar both stand
    // at nine when the search is over.
    EXPECT_EQ(Child<QProgressBar>(dialog, "1147")->maximum(), 10);
    EXPECT_FALSE(dialog.Searching());
    EXPECT_TRUE(Child<QPushButton>(dialog, "1")->isEnabled());
    // The model is not the dialog's until "&Aplicar".
    EXPECT_TRUE(RecordUnchanged());
    EXPECT_FALSE(h.doc->IsModified());
    EXPECT_TRUE(h.files->writes.empty());
}

TEST_F(LinearisationDialog, CancelarEscAndTheCloseBoxLeaveTheRecordAsItWas)
{
    const std::function<void(QDialog&)> ways[] = {
        [](QDialog& d) { Child<QPushButton>(d, "2")->click(); },
        [](QDialog& d) {
            // Sent straight to the dialog, so the test does not depend on which widget has the
            // focus.
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(&d, &esc);
        },
        [](QDialog& d) { d.close(); },
    };
    for (const auto& way : ways) {
        // A new dialog for each way of leaving, with a finished search in it, so that there is a
        // result to throw away.
        CResultadosLinear dialog(h.doc.get());
        Tick(dialog, 1, Qt::Checked);
        Child<QPushButton>(dialog, "1108")->click();
        ASSERT_EQ(Row(dialog, 1).value(1), QStringLiteral("x^1,80"));
        // The handler runs inside RunDialog below, within the same turn of the loop, so capturing
        // the way out by reference is sound.
        h.prompt->ExpectDialog([&](QDialog& d) {
            way(d);
            return d.result();
        });
        EXPECT_EQ(Prompt().RunDialog(dialog), QDialog::Rejected);
        EXPECT_TRUE(RecordUnchanged());
        // Compared here because RecordUnchanged leaves the elasticities out.
        EXPECT_EQ(h.doc->m_Modelo.m_RL.crescEst, m_before.crescEst);
        EXPECT_FALSE(h.doc->IsModified());
        EXPECT_TRUE(h.files->writes.empty());
    }
}

TEST_F(LinearisationDialog, AplicarMakesThePowerTheModelsAndSavesIt)
{
    // A reference to the live record, not a copy: the checks after the run read what the dialog
    // stored.
    const dadoRL& rl = h.doc->m_Modelo.m_RL;
    CResultadosLinear dialog(h.doc.get());
    Tick(dialog, 1, Qt::Checked);
    Child<QPushButton>(dialog, "1108")->click();
    h.prompt->ExpectDialog([](QDialog& d) {
        Child<QPushButton>(d, "1")->click();
        return d.result();
    });
    EXPECT_EQ(Prompt().RunDialog(dialog), QDialog::Accepted);

    // R's lm of ln y on x1 and x2^1.8, and the elasticities of
    // OneVariableRefitTest.
    EXPECT_EQ(rl.EQ(1, 0), 0);
    EXPECT_NEAR(rl.grau(1, 0), 1.8, 1e-12);
    // The coefficients of x1 and x2 come first and the constant last, at index 2.
    EXPECT_NEAR(rl.b(0, 0), 0.12600910465011134, 1e-10);
    EXPECT_NEAR(rl.b(1, 0), 0.00613407522848613, 1e-10);
    EXPECT_NEAR(rl.b(2, 0), 2.21968054848865393, 1e-10);
    EXPECT_NEAR(rl.FCalc(0, 0), 112.346643636853, 1e-7);
    EXPECT_NEAR(rl.crescEst(0, 0), 0.092213502426890165, 1e-10);
    // The list shows this elasticity times one hundred, as 2,86.
    EXPECT_NEAR(rl.crescEst(1, 0), 0.028635458021618671, 1e-10);
    // The residuals of the rows are renewed as well. Row 0 has x1 1, x2 3 and price 10: ln 10 -
    // (0.126009 + 0.00613408 x 3^1.8 + 2.219681) = 2.302585 - 2.390006 = -0.087421.
    EXPECT_NEAR(h.doc->m_Dados.m_Linhas[0]->m_ValoresEq(0), -0.0874212543045468, 1e-12);
    EXPECT_EQ(rl.NeSelec, m_before.NeSelec);
    // Saved at once, as every change of the model.
    EXPECT_EQ(h.files->writes.size(), 1u);
    EXPECT_FALSE(h.doc->IsModified());
}

TEST_F(LinearisationDialog, StepsThatCannotEndAreRefused)
{
    CResultadosLinear dialog(h.doc.get());
    Tick(dialog, 1, Qt::Checked);
    // Only this entry changes; the step stays at 0,10. An increment of zero leaves no range of
    // powers to go through.
    Child<QLineEdit>(dialog, "1052")->setText(QStringLiteral("0"));
    h.prompt->ExpectMessage(QStringLiteral("Incremento e Passo não permitem o ajuste"), UserPrompt::Answer::Ok);
    Child<QPushButton>(dialog, "1108")->click();
    EXPECT_TRUE(RecordUnchanged());
    EXPECT_FALSE(h.doc->IsModified());
}

TEST_F(LinearisationDialog, ASingularDesignNamesTheVariable)
{
    // x1 held at 5 in every row: its centred column is zero at any power of x2.
    for (auto& row : h.doc->m_Dados.m_Linhas)
        row->m_Valores(0) = 5.0;
    CResultadosLinear dialog(h.doc.get());
    Tick(dialog, 1, Qt::Checked);
    // The message names x1, the variable that is constant, and not x2, the one ticked for the
    // search.
    h.prompt->ExpectMessage(QString::fromUtf8("A variável x1 é constante nesta combinação de transformações."),
                            UserPrompt::Answer::Ok);
    Child<QPushButton>(dialog, "1108")->click();
    EXPECT_TRUE(RecordUnchanged());
    EXPECT_FALSE(h.doc->IsModified());
}

TEST_F(LinearisationDialog, EscDuringTheSearchStoresNothing)
{
    CResultadosLinear dialog(h.doc.get());
    Tick(dialog, 1, Qt::Checked);
    QProgressBar* progress = Child<QProgressBar>(dialog, "1147");
    int escapes = 0;
    // The bar emits this signal from within the search, so the lambda runs in the middle of the
    // click below and sees the dialog while it is busy.
    QObject::connect(progress, &QProgressBar::valueChanged, &dialog, [&](int value) {
        // The counter keeps the key from being sent again should the bar come back to 3.
        if (value != 3 || escapes > 0)
            return;
        ++escapes;
        EXPECT_TRUE(dialog.Searching());
        EXPECT_FALSE(Child<QPushButton>(dialog, "1108")->isEnabled());
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // sendEvent delivers the key before it returns, so the request to stop is in place when
        // the search goes on.
        QCoreApplication::sendEvent(&dialog, &esc);
    });
    Child<QPushButton>(dialog, "1108")->click();
    EXPECT_EQ(escapes, 1);
    EXPECT_EQ(progress->value(), 3);
    EXPECT_TRUE(RecordUnchanged());
    EXPECT_FALSE(h.doc->IsModified());
    // The dialog's own copy is back at the untransformed x2 too, so powers tried before the stop
    // leave no trace in the list.
    EXPECT_EQ(Row(dialog, 1).value(1), QStringLiteral("x"));
    // The dialog is still open: the key stopped the search only.
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_FALSE(dialog.Searching());
}

TEST_F(LinearisationDialog, LinearizarFromTheResultsDialog)
{
    // The results dialog gets the linearisation dialog through this service, so it must be set
    // before OnLinearizar runs. It is cleared again below.
    h.doc->Services().linearisationFactory = &CResultadosLinear::Create;
    CResultados results(h.doc.get(), nullptr);
    h.prompt->ExpectDialog([](QDialog& d) {
        auto* dialog = dynamic_cast<CResultadosLinear*>(&d);
        // An EXPECT followed by a return, because the ASSERT macros return void and cannot be used
        // in a lambda that returns a value.
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return int(QDialog::Rejected);
        Tick(*dialog, 1, Qt::Checked);
        Child<QPushButton>(d, "1108")->click();
        Child<QPushButton>(d, "1")->click();
        return d.result();
    });
    results.OnLinearizar();
    h.doc->Services().linearisationFactory = nullptr;
    EXPECT_TRUE(Child<QPushButton>(results, "453")->isEnabled());
    EXPECT_EQ(results.HighlightedEquation(), 0);
    // The results dialog has read the model again: the correlation 0.989056 found by the search
    // appears with four decimals.
    const QString markup = results.m_wndCorrelacao->ItemAt(0)->GetMarkup();
    EXPECT_TRUE(markup.contains(QStringLiteral(">0,9891</TextBlock>"))) << markup.toStdString();
}

}  // namespace
