// The projection form against the frame and grid doubles, on the analysis
// fixture: x1 = 1..8 and x2 = 3 1 4 1 5 9 2 6 over the eight considered
// rows, so x1 has mean 4.5 in 1..8 and x2 mean 31/8 = 3.875 in 1..9.
#include "ProjectionPagesFixture.h"

#include "document/Atualizacao.h"
#include "shell/CommandIds.h"

#include <QApplication>
#include <QImage>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The children's captions in their order, so that one comparison checks names, order and number
// together.
QStringList Captions(const PropertyGridItem* category)
{
    QStringList captions;
    for (const PropertyGridItem* item : category->Children())
        captions << item->GetCaption();
    return captions;
}

// The choices an item offers, as shown and in their order.
QStringList ConstraintTexts(const PropertyGridItem* item)
{
    QStringList texts;
    for (const PropertyGridItem::Constraint& c : item->Constraints())
        texts << c.text;
    return texts;
}

const QColor kVermelho(255, 0, 0);
const QColor kPreto(0, 0, 0);

} // namespace

// What the form shows right after opening, before any command. Each item's data is its grid
// column, which differs from its place in the item lists: the columns are Endereço 0, x1 1,
// Esquina 2 and x2 3, so the second numeric item carries 3.
TEST_F(ProjectionPages, SetUpShowsTheVariablesOfTheCurrentRow)
{
    CProjetarFormView& f = OpenForm();

    ASSERT_NE(f.NumericCategory(), nullptr);
    EXPECT_EQ(f.NumericCategory()->GetCaption(), QString::fromUtf8("Variável numérica"));
    EXPECT_EQ(f.TextCategory()->GetCaption(), QString::fromUtf8("Variável texto"));
    EXPECT_EQ(f.DisabledCategory()->GetCaption(), QString::fromUtf8("Variáveis desabilitadas"));
    EXPECT_EQ(Captions(f.NumericCategory()), (QStringList{"x1", "x2"}));
    EXPECT_EQ(Captions(f.TextCategory()), (QStringList{QString::fromUtf8("Endereço")}));
    EXPECT_EQ(Captions(f.DisabledCategory()), (QStringList{"Esquina"}));
    EXPECT_TRUE(f.Items().IsExpanded(f.NumericCategory()));
    EXPECT_TRUE(f.Items().IsExpanded(f.TextCategory()));
    EXPECT_FALSE(f.Items().IsExpanded(f.DisabledCategory()));
    // The dependent variable is what gets estimated, so it has no item to type into.
    EXPECT_EQ(Item(QString::fromUtf8("Preço")), nullptr);
    ASSERT_EQ(f.NumericItems().size(), 2u);
    EXPECT_EQ(f.NumericItems()[0]->GetData(), 1);
    EXPECT_EQ(f.NumericItems()[1]->GetData(), 3);
    EXPECT_EQ(f.TextItems().at(0)->GetData(), 0);
    EXPECT_EQ(f.DisabledItems().at(0)->GetData(), 2);

    EXPECT_EQ(f.NumericItems()[0]->GetDescription(), QString::fromUtf8("Valor Médio: 4,5, Mínimo: 1,0, Máximo: 8,0"));
    // The mean 3.875 is rounded to the one decimal of the description, 3,9.
    EXPECT_EQ(f.NumericItems()[1]->GetDescription(), QString::fromUtf8("Valor Médio: 3,9, Mínimo: 1,0, Máximo: 9,0"));

    EXPECT_EQ(f.NumericItems()[0]->GetValue(), "4,5");
    EXPECT_EQ(f.NumericItems()[1]->GetValue(), "4,0");
    EXPECT_EQ(f.TextItems()[0]->GetValue(), "Rua X");
    EXPECT_EQ(f.DisabledItems()[0]->GetValue(), "0");
    EXPECT_EQ(frame->recordText, "Estimativa: 1 de 3");

    // corrReg and corrEst of the fixture's equations at seven decimals.
    PropertyGridItem* correlacao = frame->ResultItem(ProjectionResult::Correlacao);
    EXPECT_EQ(ConstraintTexts(correlacao), (QStringList{"1 - 0,9865331 / 0,9852990", "2 - 0,9890560 / 0,9887921"}));
    // The list numbers the equations from one and the index counts from zero: index 0 is the
    // choice that begins with "1 - ".
    EXPECT_EQ(correlacao->GetCurrentIndex(), 0);
    // Open to change because the dependent variable is under ln in this equation; the test of the
    // model updates shows the other case.
    EXPECT_FALSE(frame->ResultItem(ProjectionResult::EstimativaPela)->GetReadOnly());

    EXPECT_EQ(f.RangeTable(), Eigen::MatrixXd::Zero(21, 6));
    // R 4.2: solve(crossprod(cbind(1, x1, x2))) over the considered rows.
    Eigen::Matrix3d r;
    // Filled row by row in the order constant, x1, x2; the matrix is symmetric.
    r << 0.6596675415573057, -0.0879265091863518, -0.0358705161854768, -0.0879265091863518, 0.0308398950131234,
        -0.0131233595800525, -0.0358705161854768, -0.0131233595800525, 0.0244969378827647;
    ASSERT_EQ(f.Statistics().m_XtXInv.rows(), 3);
    ASSERT_EQ(f.Statistics().m_XtXInv.cols(), 3);
    // The tolerance is relative to each entry, so small entries are held as tightly as large ones:
    // about 6.6e-11 for 0.66 and 1.3e-12 for 0.013.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(f.Statistics().m_XtXInv(i, j), r(i, j), 1e-10 * std::fabs(r(i, j)));
    EXPECT_FALSE(f.Statistics().m_bTransfDecrescente);
    // Opening runs the projection once and the statistics once; the other tests count from here.
    EXPECT_EQ((*projection)->calls, 1);
    EXPECT_EQ(f.StatisticsRuns(), 1);

    // The window's focus widget, whether or not the window manager has
    // activated the window yet.
    f.OnActivateView(true);
    const QWidget* editor = f.Items().ActiveEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(f.Items().GetSelectedItem(), f.NumericItems()[0]);
    // The focus may lie on the editor itself or on a widget inside it.
    EXPECT_TRUE(editor == frame->focusWidget() || editor->isAncestorOf(frame->focusWidget()));
}

// With three rows the valid indices are 0 to 2. A stored 5 or -1 opens the first row and is also
// corrected in the model, while 2 is kept.
TEST_F(ProjectionPages, StartRowComesFromTheModelAndOutsideRowsBecomeZero)
{
    const struct
    {
        int stored, shown, storedAfter;
        const char* endereco;
        const char* legenda;
    } cases[] = {{5, 0, 0, "Rua X", "Estimativa: 1 de 3"},
                 {-1, 0, 0, "Rua X", "Estimativa: 1 de 3"},
                 {2, 2, 2, "Rua Z", "Estimativa: 3 de 3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        TearDown();
        SetUp();
        // Set before the form opens, because that is when the stored row is read.
        Modelo().m_RL.ProjAtual = c.stored;
        CProjetarFormView& f = OpenForm();
        EXPECT_EQ(f.CurrentItem(), c.shown);
        EXPECT_EQ(Modelo().m_RL.ProjAtual, c.storedAfter);
        EXPECT_EQ(f.TextItems()[0]->GetValue(), c.endereco);
        EXPECT_EQ(frame->recordText, c.legenda);
    }
}

TEST_F(ProjectionPages, CaptionsAreRedOnlyStrictlyOutsideTheSample)
{
    CProjetarFormView& f = OpenForm();
    const struct
    {
        double x1, x2;
        QColor c1, c2;
    } cases[] = {{8.5, 4, kVermelho, kPreto}, {8, 4, kPreto, kPreto},    {1, 4, kPreto, kPreto},
                 {0.9, 4, kVermelho, kPreto}, {4.5, 9.5, kPreto, kVermelho}, {4.5, 1, kPreto, kPreto}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x1);
        // Writing a cell changes only the grid double; the form sees it when AtualizarLinha reads
        // the row again.
        grid->SetCell(0, 1, c.x1);
        grid->SetCell(0, 3, c.x2);
        f.AtualizarLinha();
        EXPECT_EQ(f.NumericItems()[0]->GetCaptionColor(), c.c1);
        EXPECT_EQ(f.NumericItems()[1]->GetCaptionColor(), c.c2);
    }
    // The grid draws the colour.
    QTreeWidgetItem* node = f.Items().Tree()->topLevelItem(0)->child(1);
    // Still x2 = 1 from the last case, which is inside its range; 10 is above the maximum of 9 and
    // turns the drawn caption red.
    EXPECT_EQ(node->foreground(0).color(), kPreto);
    grid->SetCell(0, 3, 10.0);
    f.AtualizarLinha();
    EXPECT_EQ(node->foreground(0).color(), kVermelho);
}

// At either end the command leaves the row and the caption as they are and does not project again.
// Calls are compared with a count taken just before, since opening the form has already projected.
TEST_F(ProjectionPages, NavigationMovesWithinTheRowsAndProjectsOnlyOnAMove)
{
    CProjetarFormView& f = OpenForm();
    const int calls = (*projection)->calls;
    f.OnCommand(ID_REGISTRO_AVANCAR);
    EXPECT_EQ(f.CurrentItem(), 1);
    EXPECT_EQ(frame->recordText, "Estimativa: 2 de 3");
    EXPECT_EQ(f.NumericItems()[0]->GetValue(), "8,0");
    EXPECT_EQ((*projection)->calls, calls + 1);

    f.OnCommand(ID_REGISTRO_AVANCAR);
    EXPECT_EQ(f.CurrentItem(), 2);
    const int atEnd = (*projection)->calls;
    f.OnCommand(ID_REGISTRO_AVANCAR);
    EXPECT_EQ(f.CurrentItem(), 2);
    EXPECT_EQ(frame->recordText, "Estimativa: 3 de 3");
    EXPECT_EQ((*projection)->calls, atEnd);

    f.OnCommand(ID_REGISTRO_VOLTAR);
    f.OnCommand(ID_REGISTRO_VOLTAR);
    EXPECT_EQ(f.CurrentItem(), 0);
    const int atStart = (*projection)->calls;
    f.OnCommand(ID_REGISTRO_VOLTAR);
    EXPECT_EQ(f.CurrentItem(), 0);
    EXPECT_EQ(frame->recordText, "Estimativa: 1 de 3");
    EXPECT_EQ((*projection)->calls, atStart);
    // Moving never writes the row into the model.
    EXPECT_EQ(Modelo().m_RL.ProjAtual, 0);
    EXPECT_FALSE(h->doc->IsModified());
}

// ATUALIZA_MODELO computes the statistics again, ATUALIZA_SALVO does not. StatisticsRuns tells
// them apart: 1 after opening, 2 after the first update here, and unchanged by the last one.
TEST_F(ProjectionPages, ModelUpdatesRecomputeOnlyOnHintTwo)
{
    CProjetarFormView& f = OpenForm();
    PropertyGridItem* pela = frame->ResultItem(ProjectionResult::EstimativaPela);

    // The dependent variable no longer under ln: "Estimativa pela" read-only.
    Modelo().m_RL.EQ(2, 0) = 1;
    h->doc->UpdateAllViews(nullptr, ATUALIZA_MODELO);
    EXPECT_TRUE(pela->GetReadOnly());
    EXPECT_EQ(f.StatisticsRuns(), 2);
    // Put back before the other equation is selected, so that the next update differs by the
    // equation alone.
    Modelo().m_RL.EQ(2, 0) = 3;

    // Equation 1 (x2^1.8): another (D'D)^-1, the same sample statistics.
    const Eigen::MatrixXd inversa = f.Statistics().m_XtXInv;
    // Mean, minimum and maximum are taken from the variables before any transformation, so the
    // power on x2 must not move them.
    const Eigen::VectorXd media = f.Statistics().m_Media, minimo = f.Statistics().m_Minimo, maximo = f.Statistics().m_Maximo;
    Modelo().m_RL.NeSelec = 1;
    h->doc->UpdateAllViews(nullptr, ATUALIZA_MODELO);
    EXPECT_FALSE(pela->GetReadOnly());
    // Far above rounding for entries of at most about 0.66, so the inverse has really been
    // computed anew.
    EXPECT_GT((f.Statistics().m_XtXInv - inversa).cwiseAbs().maxCoeff(), 1e-6);
    EXPECT_EQ(f.Statistics().m_Media, media);
    EXPECT_EQ(f.Statistics().m_Minimo, minimo);
    EXPECT_EQ(f.Statistics().m_Maximo, maximo);

    // Hint 1: no statistics, but the row is read again and projected.
    const int runs = f.StatisticsRuns();
    const int calls = (*projection)->calls;
    grid->SetCell(0, 1, 6.0);
    h->doc->UpdateAllViews(nullptr, ATUALIZA_SALVO);
    EXPECT_EQ(f.StatisticsRuns(), runs);
    EXPECT_EQ(f.NumericItems()[0]->GetValue(), "6,0");
    EXPECT_EQ((*projection)->calls, calls + 1);
}

// Text that reads as a number with a decimal comma keeps its value; the empty cell becomes zero.
// Zero lies below the minimum 1 of x2, so its caption turns red.
TEST_F(ProjectionPages, ANonNumericCellReadsAsZeroInTheForm)
{
    CProjetarFormView& f = OpenForm();
    grid->SetCell(0, 1, QString("1,5"));
    grid->SetCell(0, 3, QVariant());
    f.AtualizarLinha();
    EXPECT_EQ(f.NumericItems()[0]->GetValue(), "1,5");
    EXPECT_EQ(f.NumericItems()[1]->GetValue(), "0,0");
    EXPECT_EQ(f.NumericItems()[1]->GetCaptionColor(), kVermelho);
}

// With no numeric item there is nothing to select or edit, yet activating, moving and updating
// must all get through. The disabled variables are listed in column order, with Esquina between
// the two regressors.
TEST_F(ProjectionPages, AModelWithoutExplanatoryVariablesOpensWithoutSelection)
{
    // Damaged: both regressors disabled, the regression still "calculated".
    Modelo().m_Variaveis.Habilitada(1) = 0;
    Modelo().m_Variaveis.Habilitada(3) = 0;
    CProjetarFormView& f = OpenForm();
    EXPECT_TRUE(f.NumericItems().empty());
    EXPECT_EQ(Captions(f.DisabledCategory()), (QStringList{"x1", "Esquina", "x2"}));
    EXPECT_EQ(f.Items().GetSelectedItem(), nullptr);
    f.OnActivateView(true);
    f.OnCommand(ID_REGISTRO_AVANCAR);
    h->doc->UpdateAllViews(nullptr, ATUALIZA_MODELO);
    EXPECT_EQ(f.Items().ActiveEditor(), nullptr);
    EXPECT_EQ(f.CurrentItem(), 1);
}

// Two equal columns leave D'D without an inverse. The matrix keeps its size of 3 x 3 with NaN in
// every entry, and the form still shows the row and calls the projection.
TEST_F(ProjectionPages, ASingularDesignOpensWithErrorStatistics)
{
    // x2 := x1 in every observation (x2 is numeric position 2).
    for (auto& linha : h->doc->m_Dados.m_Linhas)
        linha->m_Valores(2) = linha->m_Valores(0);
    CProjetarFormView& f = OpenForm();
    ASSERT_EQ(f.Statistics().m_XtXInv.rows(), 3);
    EXPECT_TRUE(f.Statistics().m_XtXInv.array().isNaN().all());
    EXPECT_EQ(f.NumericItems()[1]->GetValue(), "4,0");
    EXPECT_EQ((*projection)->calls, 1);
}

TEST_F(ProjectionPages, TheFormRendersAndForwardsWithoutAModelWindow)
{
    CProjetarFormView& f = OpenForm();
    const QImage image = f.grab().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 0);
    // Some pixel differs from the first one: something was drawn.
    bool drawn = false;
    // Every fourth pixel in both directions is enough, and the scan stops at the first difference.
    for (int y = 0; y < image.height() && !drawn; y += 4)
        for (int x = 0; x < image.width() && !drawn; x += 4)
            drawn = image.pixel(x, y) != image.pixel(0, 0);
    EXPECT_TRUE(drawn);
    // The captions, added after the grid was shown, are not cut short.
    EXPECT_GE(f.Items().Tree()->columnWidth(0), f.Items().LabelColumnNeed());
    // No command router, no model frame: the forwarded command goes nowhere.
    EXPECT_TRUE(f.HasCommandHandler(ID_RESIDUOS));
    f.OnCommand(ID_RESIDUOS);
    // Runs whatever the command may have posted while the form and the document still exist.
    DocumentTestHarness::RunPosted();
}
