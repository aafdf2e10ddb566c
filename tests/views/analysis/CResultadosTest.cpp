// The models results dialog driven as a user would, offscreen, on a model
// document of test doubles holding the analysis fixture. Every dialog runs
// through the scripted prompt; the harness fails a test on a prompt left
// unused or a top-level dialog left alive.
#include "ResultsDialogFixture.h"

#include "kit/CMarkupListCtrl.h"
#include "kit/CMarkupListItem.h"
#include "modelfile/ModelFile.h"
#include "modelfile/ModelFileError.h"
#include "support/document/DocumentTestHarness.h"
#include "views/analysis/CResultados.h"

#include <QAbstractItemView>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <memory>

namespace {

// Child widgets are found by object name, which in this dialog is a control number written as
// text. Tests script the prompt first and then run the dialog through it, so the lambdas given to
// ExpectDialog run while the dialog is open.
class CResultadosTest : public ResultsDialogTest
{
protected:
    void SetUp() override
    {
        ResultsDialogTest::SetUp();
        FillAnalysisFixture(h.doc->m_Modelo, h.doc->m_Dados);
        // The sort criterion is a global that the dialog sets; without saving and restoring it,
        // one test's choice would leak into the next.
        m_savedCriterion = g_nCriterio;
    }
    void TearDown() override
    {
        g_nCriterio = m_savedCriterion;
        h.prompt->VerifyAllConsumed();
        ResultsDialogTest::TearDown();
    }

    template <class W>
    static W* Child(QWidget& dialog, const char* id)
    {
        W* w = dialog.findChild<W*>(QLatin1String(id));
        // EXPECT rather than ASSERT, because ASSERT needs a function returning void. The failure
        // names the missing id before the null reaches the caller.
        EXPECT_NE(w, nullptr) << id;
        return w;
    }
    // The text starts with the equation's number counted from 1, so "2 - ..." means equation 1.
    static QString Determination(QWidget& dialog) { return Child<QLineEdit>(dialog, "1132")->text(); }
    static QString Cell(QWidget& dialog, const char* table, int row, int column)
    {
        QTreeWidgetItem* item = Child<QTreeWidget>(dialog, table)->topLevelItem(row);
        // The marker tells a missing row apart from an empty cell.
        return item ? item->text(column) : QStringLiteral("<no row>");
    }

    // The record's figures the dialog could touch, compared whole.
    static bool SameResults(const dadoRL& a, const dadoRL& b)
    {
        // Exact equality without a tolerance: values the dialog left alone must come back
        // unchanged.
        return a.NeSelec == b.NeSelec && a.Ne == b.Ne && a.Calculado == b.Calculado && a.EQ == b.EQ
            && a.grau == b.grau && a.b == b.b && a.t == b.t && a.stdt == b.stdt && a.DW == b.DW
            && a.CorrReg == b.CorrReg && a.CorrEst == b.CorrEst && a.FCalc == b.FCalc && a.DPReg == b.DPReg
            && a.DPEst == b.DPEst && a.Normalidade == b.Normalidade && a.nOutliers == b.nOutliers
            && a.VarDW == b.VarDW && a.CalculadoDW == b.CalculadoDW;
    }

    DocumentTestHarness h;
    int m_savedCriterion = 0;
};

// Draws one entry through the list's own delegate, which needs no open popup. The white ground
// ensures that coloured pixels come from the entry.
QImage PaintEntry(CMarkupListCtrl& list, int row)
{
    const QSize size(list.width(), list.view()->sizeHintForRow(row));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = QRect(QPoint(0, 0), size);
    option.palette = list.palette();
    // Enabled but not selected, so no selection colour enters the pixel counts.
    option.state = QStyle::State_Enabled;
    list.view()->itemDelegate()->paint(&painter, option, list.model()->index(row, 0));
    return image;
}

// The mask drops the alpha byte. The match is exact, so blended pixels at the edge of a shape are
// not counted.
int CountColour(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

} // namespace

TEST_F(CResultadosTest, OpensOnTheSelectedEquationInEquationOrder)
{
    dadoModelo& m = h.doc->m_Modelo;
    m.m_RL.NeSelec = 1;
    // SeleMod true opens the list in equation order with radio button 1063 checked and criterion
    // 1; with false, the next test finds 1062 checked.
    m.m_Opcoes.SeleMod = true;
    // From a view without a parent window and from a dialog's own parent.
    QWidget owner;
    for (QWidget* parent : {static_cast<QWidget*>(nullptr), &owner}) {
        SCOPED_TRACE(parent ? "with a parent" : "without a parent");
        CResultados dialog(h.doc.get(), parent);
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Opções - Equações de regressão"));
        EXPECT_FALSE(dialog.Refused());
        // An 80 % two-sided interval leaves 10 % in each tail, hence the 0.9 quantile; eight rows
        // less three coefficients give 5 degrees of freedom.
        EXPECT_NEAR(dialog.m_dTCritico, 1.47588404882448, 1e-12);  // qt(0.9, 5)

        auto* list = Child<CMarkupListCtrl>(dialog, "1098");
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->currentIndex(), 1);
        ASSERT_EQ(dialog.m_equacoes.size(), 2u);
        EXPECT_EQ(dialog.m_equacoes[0].eq, 0);
        EXPECT_EQ(dialog.m_equacoes[1].eq, 1);
        EXPECT_TRUE(Child<QRadioButton>(dialog, "1063")->isChecked());
        EXPECT_EQ(g_nCriterio, 1);

        // Equation 1 in the fields and the tables.
        EXPECT_EQ(Determination(dialog), QStringLiteral("2 -  0,9782318  /  0,9777098"));
        EXPECT_EQ(Child<QPlainTextEdit>(dialog, "1096")->toPlainText(), QStringLiteral("112,35   \n99,99"));
        EXPECT_EQ(Child<QPlainTextEdit>(dialog, "1097")->toPlainText(),
                  QString::fromUtf8("1,33     \nNão auto-regressão 98%"));
        EXPECT_EQ(Cell(dialog, "1082", 1, 0), QStringLiteral("x2"));
        EXPECT_EQ(Cell(dialog, "1082", 1, 1), QStringLiteral("x^1,80"));
        EXPECT_EQ(Cell(dialog, "1082", 2, 0), QString::fromUtf8("Preço"));
        EXPECT_EQ(Cell(dialog, "1084", 2, 0), QStringLiteral("3"));

        const QString markup = list->ItemAt(0)->GetMarkup();
        EXPECT_TRUE(markup.contains(QStringLiteral(">1</TextBlock>"))) << markup.toStdString();
        // The entry shows square roots of the determination figures: the root of 0.9732475 is
        // 0.9865, and that of the adjusted 0.970814 is 0.9853.
        EXPECT_TRUE(markup.contains(QStringLiteral(">0,9865</TextBlock>"))) << markup.toStdString();
        EXPECT_TRUE(markup.contains(QStringLiteral(">0,9853</TextBlock>"))) << markup.toStdString();
        const QImage entry = PaintEntry(*list, 0);
        // A low threshold instead of an exact count, so that size and font rendering may vary
        // between platforms.
        EXPECT_GT(CountColour(entry, qRgb(0x00, 0x80, 0x00)), 20);  // green box
        EXPECT_GT(CountColour(entry, qRgb(0x00, 0x00, 0xFF)), 20);  // blue box
        // The closed list shows the highlighted entry too.
        const QImage face = list->grab().toImage();
        EXPECT_GT(CountColour(face, qRgb(0x00, 0x80, 0x00)), 20);

        auto* linearizar = Child<QPushButton>(dialog, "453");
        EXPECT_EQ(linearizar->text(), QStringLiteral("&Linearizar"));
        EXPECT_FALSE(linearizar->isEnabled());
        EXPECT_TRUE(Child<QPushButton>(dialog, "1")->isEnabled());

        EXPECT_FALSE(dialog.grab().isNull());
    }
}

TEST_F(CResultadosTest, SortingHighlightsTheBestAndApplyStoresItsEquation)
{
    h.doc->m_Modelo.m_Opcoes.SeleMod = false;
    const dadoModelo before = h.doc->m_Modelo;
    CResultados dialog(h.doc.get(), nullptr);
    EXPECT_TRUE(Child<QRadioButton>(dialog, "1062")->isChecked());
    EXPECT_FALSE(Child<QRadioButton>(dialog, "1063")->isChecked());
    auto* list = Child<CMarkupListCtrl>(dialog, "1098");

    // Only scripts the prompt; the body runs inside RunDialog below. Returning dialog.result()
    // hands back what the button click itself decided.
    h.prompt->ExpectDialog([&](QDialog&) {
        Child<QRadioButton>(dialog, "1064")->click();  // "F Calculado": 112.3 before 90.9
        EXPECT_EQ(dialog.m_equacoes[0].eq, 1);
        EXPECT_EQ(dialog.m_equacoes[1].eq, 0);
        // The highlight moves to the top of the new order instead of following equation 0, on
        // which the dialog opened.
        EXPECT_EQ(list->currentIndex(), 0);
        EXPECT_EQ(Determination(dialog), QStringLiteral("2 -  0,9782318  /  0,9777098"));
        EXPECT_TRUE(list->ItemAt(0)->GetMarkup().contains(QStringLiteral(">2</TextBlock>")));

        list->setCurrentIndex(1);  // equation 0, second in the sorted list
        EXPECT_EQ(Determination(dialog), QStringLiteral("1 -  0,9732475  /  0,970814"));
        // The first item's estimate under equation 0: 17.78557 rounded to two decimals.
        EXPECT_EQ(Cell(dialog, "1084", 0, 1), QStringLiteral("17,79"));
        Child<QPushButton>(dialog, "1")->click();
        return dialog.result();
    });
    EXPECT_EQ(Prompt().RunDialog(dialog), QDialog::Accepted);
    // The dialog names the equation; the document makes it the model's.
    EXPECT_EQ(dialog.ChosenEquation(), 0);
    EXPECT_EQ(h.doc->m_Modelo.m_RL.NeSelec, before.m_RL.NeSelec);
    EXPECT_FALSE(h.doc->IsModified());

    // Apply names the equation, not the position: position 1 after the
    // sort by significance would be equation 0 (sigMax 2.17 > 1.26).
    CResultados second(h.doc.get(), nullptr);
    h.prompt->ExpectDialog([&](QDialog&) {
        Child<QRadioButton>(second, "1077")->click();
        EXPECT_EQ(second.m_equacoes[0].eq, 1);
        return QDialog::Accepted;  // the prompt's accept(), as "&Aplicar"
    });
    EXPECT_EQ(Prompt().RunDialog(second), QDialog::Accepted);
    // The reverse case: position 0 holds equation 1.
    EXPECT_EQ(second.ChosenEquation(), 1);
}

TEST_F(CResultadosTest, CancelAfterSortingChangesNothing)
{
    const dadoModelo before = h.doc->m_Modelo;
    CResultados dialog(h.doc.get(), nullptr);
    // Sorts and moves the highlight before cancelling, so that a value written to the record ahead
    // of "&Aplicar" would show up in SameResults.
    h.prompt->ExpectDialog([&](QDialog&) {
        Child<QRadioButton>(dialog, "1064")->click();
        Child<CMarkupListCtrl>(dialog, "1098")->setCurrentIndex(1);
        Child<QPushButton>(dialog, "2")->click();
        return dialog.result();
    });
    EXPECT_EQ(Prompt().RunDialog(dialog), QDialog::Rejected);
    EXPECT_TRUE(SameResults(h.doc->m_Modelo.m_RL, before.m_RL));
    EXPECT_FALSE(h.doc->IsModified());
}

TEST_F(CResultadosTest, LinearizarOpensOnTheHighlightedEquationOnlyWhenItsDialogExists)
{
    CResultados dialog(h.doc.get(), nullptr);
    Child<CMarkupListCtrl>(dialog, "1098")->setCurrentIndex(1);
    dialog.OnLinearizar();  // no linearisation dialog in the program: nothing
    EXPECT_EQ(h.doc->m_Modelo.m_RL.NeSelec, 0);

    int opened = 0;
    h.doc->Services().linearisationFactory = [&](CAmeldoDoc& doc, int equation, QWidget* parent) {
        ++opened;
        EXPECT_EQ(&doc, h.doc.get());
        EXPECT_EQ(equation, 1);
        EXPECT_EQ(parent, &dialog);
        // A bare QDialog is enough, as the test looks at the arguments and at what happens to the
        // selection. The unique_ptr passes ownership to the caller.
        auto d = std::make_unique<QDialog>();
        d->setWindowTitle(QStringLiteral("Linearizar variáveis"));
        return d;
    };
    // Must be scripted before OnLinearizar, which runs the new dialog to its end before it
    // returns.
    h.prompt->ExpectDialog([&](QDialog&) {
        // The record's selection is left to "&Aplicar" of this dialog.
        EXPECT_EQ(h.doc->m_Modelo.m_RL.NeSelec, 0);
        return QDialog::Rejected;
    });
    dialog.OnLinearizar();
    // The factory captures locals of this test by reference while the document belongs to the
    // fixture and lives longer, so it is cleared here.
    h.doc->Services().linearisationFactory = nullptr;
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(h.doc->m_Modelo.m_RL.NeSelec, 0);
    EXPECT_EQ(Child<CMarkupListCtrl>(dialog, "1098")->currentIndex(), 1);
}

TEST_F(CResultadosTest, ModelWithoutEquations)
{
    dadoModelo& m = h.doc->m_Modelo;
    m.m_RL.Calculado = 0;
    m.m_RL.Ne = 0;
    {
        // The inner block destroys this dialog before Calculado changes, so each state of the
        // record gets a dialog of its own.
        CResultados dialog(h.doc.get(), nullptr);
        EXPECT_FALSE(dialog.Refused());
        EXPECT_EQ(Child<CMarkupListCtrl>(dialog, "1098")->count(), 0);
        EXPECT_FALSE(Child<QPushButton>(dialog, "1")->isEnabled());
        // The handlers are called directly because the list is empty and its button disabled. With
        // no current entry they must return without indexing m_equacoes.
        dialog.OnSelchangeCorrelacao();
        dialog.OnLinearizar();
        dialog.OnOK();
        EXPECT_EQ(Determination(dialog), QString());
        h.prompt->ExpectDialog([](QDialog& d) {
            d.accept();  // Enter on the disabled default button: nothing to store
            return d.result();
        });
        // Accepting without an equation has to end as Rejected, so that a caller does not go on to
        // store a choice that was not made.
        EXPECT_EQ(Prompt().RunDialog(dialog), QDialog::Rejected);
        EXPECT_EQ(m.m_RL.NeSelec, 0);
    }

    // Calculated with no equation: the stored results do not fit.
    m.m_RL.Calculado = 1;
    // The constructor itself raises the message, so the answer must be scripted before the dialog
    // is built.
    h.prompt->ExpectMessage(QString::fromUtf8("não correspondem"), UserPrompt::Answer::Ok);
    CResultados refused(h.doc.get(), nullptr);
    EXPECT_TRUE(refused.Refused());
    // Runs without the prompt: a refused dialog must return at once, as nothing here would close
    // it.
    EXPECT_EQ(refused.exec(), QDialog::Rejected);
}

TEST_F(CResultadosTest, SelectedEquationOutsideTheListHighlightsTheFirst)
{
    // Not calculated, so the record is not checked against its tables.
    h.doc->m_Modelo.m_RL.Calculado = 0;
    // Valid indices are 0 and 1. Ne is untouched, so the list is still filled although Calculado
    // is 0.
    h.doc->m_Modelo.m_RL.NeSelec = 5;
    CResultados dialog(h.doc.get(), nullptr);
    EXPECT_EQ(Child<CMarkupListCtrl>(dialog, "1098")->currentIndex(), 0);
    EXPECT_EQ(Determination(dialog), QStringLiteral("1 -  0,9732475  /  0,970814"));
}

TEST_F(CResultadosTest, DamagedTablesStopAtTheMismatchMessage)
{
    dadoModelo& m = h.doc->m_Modelo;
    m.m_RL.NeSelec = 1;
    // Leaves rows 0 and 1 where three variables are considered, so reading the row of the third
    // would run past the table.
    m.m_RL.b.conservativeResize(2, 2);  // fewer rows than NvConsid
    // Copied after the damage, so the comparison below shows whether the dialog altered anything
    // further.
    const dadoModelo before = m;
    h.prompt->ExpectMessage(QString::fromUtf8("não correspondem"), UserPrompt::Answer::Ok);
    CResultados dialog(h.doc.get(), nullptr);
    EXPECT_EQ(Child<CMarkupListCtrl>(dialog, "1098")->count(), 0);
    h.prompt->ExpectDialog([&](QDialog&) {
        Child<QPushButton>(dialog, "1")->click();
        // The prompt accepts on top of the button click; the dialog must still come out Rejected
        // by either way.
        return QDialog::Accepted;
    });
    EXPECT_EQ(Prompt().RunDialog(dialog), QDialog::Rejected);
    EXPECT_TRUE(SameResults(m.m_RL, before.m_RL));
    EXPECT_FALSE(h.doc->IsModified());
}

TEST_F(CResultadosTest, OpensOnAModelReadBackFromItsFile)
{
    // The fixture's "Esquina" is a disabled numeric variable: the reader
    // gives the tables one row per numeric variable, more than NvConsid.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath(QStringLiteral("analise.ald")).toStdString();
    ModelFileError error;
    // Both file functions return non-zero on success.
    ASSERT_NE(WriteModelFile(h.doc->m_Dados, path, true, error), 0);
    ASSERT_NE(ReadModelFile(h.doc->m_Dados, path, error), 0);
    // Guards the premise of the test: four numeric variables (x1, Esquina, x2, Preço) against
    // three considered. More rows than NvConsid must be accepted, while fewer are refused.
    ASSERT_GT(h.doc->m_Modelo.m_RL.b.rows(), h.doc->m_Modelo.m_RL.NvConsid);

    CResultados dialog(h.doc.get(), nullptr);
    EXPECT_FALSE(dialog.Refused());
    EXPECT_EQ(Determination(dialog), QStringLiteral("1 -  0,9732475  /  0,970814"));
    // Row 2 is Preço, the third considered variable; counting the disabled Esquina would shift the
    // rows after x1.
    EXPECT_EQ(Cell(dialog, "1082", 2, 3), QStringLiteral("   36,85"));
    EXPECT_EQ(Cell(dialog, "1084", 1, 1), QStringLiteral("33,33"));
}
