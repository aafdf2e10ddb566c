// The real data page with the form wired to it as the tab view does: row
// commands, the locked model, saving, the current row, the input matrices
// and the one close path.
#include "ProjectionPagesFixture.h"

#include "document/Atualizacao.h"
#include "kit/datagrid/CBasicGridCtrl.h"
#include "kit/datagrid/DataTableModel.h"
#include "shell/CommandIds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using Answer = UserPrompt::Answer;

// Part of the prompt shown when a change of rows is refused because the model is locked.
const QString kProtegido = QString::fromUtf8("Modelo protegido por senha !");
const QString kUmDado = QString::fromUtf8("O Modelo necessita de pelo menos um dado !");

} // namespace

// The fixture's model gives three rows; 3 + 996 = 999 leaves room for exactly one more, so the
// limit is tested on both sides without a thousand calls of AddRow.
TEST_F(ProjectionPages, AddRowStopsAtOneThousandRows)
{
    OpenPages();
    DataTableModel& grade = dados->m_pGrid->Modelo();
    grade.AdicionarLinhas(996);
    ASSERT_EQ(dados->RowCount(), 999);
    EXPECT_TRUE(dados->AddRow());
    EXPECT_EQ(dados->RowCount(), 1000);
    EXPECT_TRUE(dados->m_bLinhasAlteradas);
    EXPECT_TRUE(dados->m_bDadosAlterados);
    EXPECT_TRUE(h->doc->IsModified());
    // The new row goes to the end and the form stays on the first one, so only the count in the
    // caption changes.
    EXPECT_EQ(frame->recordText, "Estimativa: 1 de 1000");

    // The answer is scripted before the call, because the prompt comes up while AddRow runs.
    Script().ExpectMessage(QString::fromUtf8("Número máximo de dados = 1000 !"), Answer::Ok);
    EXPECT_FALSE(dados->AddRow());
    EXPECT_EQ(dados->RowCount(), 1000);
    // One record in all: the thousandth row was accepted without a prompt, and only the refused
    // one asked.
    ASSERT_EQ(Script().Records().size(), 1u);
    EXPECT_EQ(Script().Records().back().icon, UserPrompt::Icon::Error);
    // The command of the page goes the same way.
    Script().ExpectMessage(QString::fromUtf8("Número máximo de dados = 1000 !"), Answer::Ok);
    dados->OnCommand(ID_REGISTRO_ADICIONAR);
    EXPECT_EQ(dados->RowCount(), 1000);
}

// The two rows are removed through the table model, past the page's own command, so the flags are
// still false when the refused deletion is tried. The higher index goes first: removing row 1
// first would leave no row 2.
TEST_F(ProjectionPages, TheLastRowIsNeverDeleted)
{
    OpenPages();
    DataTableModel& grade = dados->m_pGrid->Modelo();
    grade.RemoverLinha(2);
    grade.RemoverLinha(1);
    Script().ExpectMessage(kUmDado, Answer::Ok);
    dados->OnCommand(ID_REGISTRO_EXCLUIR);
    EXPECT_EQ(dados->RowCount(), 1);
    EXPECT_FALSE(dados->m_bLinhasAlteradas);
    EXPECT_FALSE(h->doc->IsModified());
}

// The page looks at the lock at the moment of the call, while the grid takes it over only at the
// next update of the views. Between the two the cells are still editable although rows are already
// refused.
TEST_F(ProjectionPages, ALockedModelRefusesRowsAndShowsTheGridReadOnly)
{
    OpenPages();
    dadoSenha& senha = Modelo().m_Senha;
    // Both flags count: a protected model is locked only while it is not released, so setting
    // m_bLiberado further down lifts the lock with m_bProtegido still true.
    senha.m_bProtegido = true;
    senha.m_bLiberado = false;
    Script().ExpectMessage(kProtegido, Answer::Ok);
    EXPECT_FALSE(dados->AddRow());
    Script().ExpectMessage(kProtegido, Answer::Ok);
    dados->DeleteRows();
    EXPECT_EQ(dados->RowCount(), 3);
    EXPECT_FALSE(dados->m_bDadosAlterados);
    EXPECT_FALSE(h->doc->IsModified());
    EXPECT_FALSE(dados->m_pGrid->Modelo().ReadOnly());

    h->doc->UpdateAllViews(nullptr, ATUALIZA_GERAL);
    EXPECT_TRUE(dados->m_pGrid->Modelo().ReadOnly());
    EXPECT_FALSE(dados->m_pGrid->Modelo().ColunaEditavel(1));
    senha.m_bLiberado = true;
    h->doc->UpdateAllViews(nullptr, ATUALIZA_GERAL);
    EXPECT_FALSE(dados->m_pGrid->Modelo().ReadOnly());
}

// Saving from the data page sets the rows' flag although no row was edited, and leaves the
// document unmodified. The path is the one SetUp gave the document; the write is recorded by the
// harness.
TEST_F(ProjectionPages, SaveMarksTheRowsChangedAndWritesTheModelOnce)
{
    OpenPages();
    ASSERT_FALSE(dados->m_bLinhasAlteradas);
    dados->OnCommand(ID_FILE_SAVE);
    EXPECT_TRUE(dados->m_bLinhasAlteradas);
    ASSERT_EQ(h->files->writes.size(), 1u);
    EXPECT_EQ(h->files->writes[0].first, QStringLiteral("/sem/pasta/modelo.ald"));
    EXPECT_FALSE(h->doc->IsModified());
}

// The form's current row reaches ProjAtual only when m_bLinhasAlteradas is set. Here the form
// stands on index 2, the first update leaves the model at 0, and after AddRow has set the flag the
// same update stores 2.
TEST_F(ProjectionPages, TheCurrentRowIsStoredOnlyAfterRowsChanged)
{
    CProjetarFormView& f = OpenPages();
    f.OnCommand(ID_REGISTRO_AVANCAR);
    f.OnCommand(ID_REGISTRO_AVANCAR);
    h->doc->UpdateAllViews(nullptr, ATUALIZA_DADOS);
    EXPECT_EQ(Modelo().m_RL.ProjAtual, 0);
    EXPECT_FALSE(dados->SaveCurrentRow());

    EXPECT_TRUE(dados->AddRow());
    EXPECT_EQ(f.CurrentItem(), 2);
    EXPECT_EQ(frame->recordText, "Estimativa: 3 de 4");
    h->doc->UpdateAllViews(nullptr, ATUALIZA_DADOS);
    EXPECT_EQ(Modelo().m_RL.ProjAtual, 2);
}

// One matrix row per grid row and one column per explanatory variable: x1 from grid column 1, x2
// from grid column 3. The text column, the disabled variable and the dependent one take no part.
TEST_F(ProjectionPages, InputMatricesComeFromTheGridRows)
{
    OpenPages();
    // Zeroed so that the 3 checked below can only come from the build itself.
    dados->m_nLinhas = 0;
    ASSERT_TRUE(dados->BuildProjectionInputs(true));
    Eigen::MatrixXd esperado(3, 2);
    esperado << 4.5, 4, 8, 9, 1, 1;
    EXPECT_EQ(dados->m_Valores, esperado);
    // The first equation uses both variables as they are, so the transformed values equal the
    // plain ones.
    EXPECT_EQ(dados->m_ValoresTransf, esperado);
    EXPECT_EQ(dados->m_nLinhas, 3);

    // Equation 1 takes x2 to the power 1.8000000000000007.
    Modelo().m_RL.NeSelec = 1;
    ASSERT_TRUE(dados->BuildProjectionInputs(true));
    // 4 to the power 1.8 is about 12.13. The comparison is exact, hence the exponent with all its
    // digits.
    EXPECT_EQ(dados->m_ValoresTransf(0, 1), std::pow(4.0, 1.8000000000000007));
    EXPECT_EQ(dados->m_ValoresTransf(0, 0), 4.5);

    // A text in a numeric cell of the third row: named, nothing changed.
    const Eigen::MatrixXd valores = dados->m_Valores, transf = dados->m_ValoresTransf;
    // Indices count from zero, the message from one: row 2 is "linha 3", and column 3 is x2.
    dados->SetCell(2, 3, QStringLiteral("abc"));
    EXPECT_EQ(dados->Cell(2, 3), QVariant(QStringLiteral("abc")));
    Script().ExpectMessage(QString::fromUtf8("O valor da linha 3, variável \"x2\", não é um número."), Answer::Ok);
    EXPECT_FALSE(dados->BuildProjectionInputs(true));
    EXPECT_EQ(dados->m_Valores, valores);
    EXPECT_EQ(dados->m_ValoresTransf, transf);

    // A number typed as text is a number.
    dados->SetCell(2, 3, QStringLiteral("2,5"));
    EXPECT_EQ(dados->Cell(2, 3), QVariant(2.5));
    // With false only the plain values are rebuilt. Had the transformed ones followed, x2 in the
    // third row would have gone from 1 to 2.5 to the power 1.8, about 5.20.
    ASSERT_TRUE(dados->BuildProjectionInputs(false));
    EXPECT_EQ(dados->m_Valores(2, 1), 2.5);
    EXPECT_EQ(dados->m_ValoresTransf, transf);
}

// The build is refused before it touches the matrices, so those of the last good build stay in
// place.
TEST_F(ProjectionPages, ADependentVariableThatCannotBeProjectedIsRefused)
{
    OpenPages();
    ASSERT_TRUE(dados->BuildProjectionInputs(true));
    const Eigen::MatrixXd valores = dados->m_Valores;
    Modelo().m_RL.VarDep = 0; // the text variable
    Script().ExpectMessage(QString::fromUtf8("Os resultados da regressão linear não correspondem"), Answer::Ok);
    EXPECT_FALSE(dados->BuildProjectionInputs(true));
    EXPECT_EQ(dados->m_Valores, valores);
}

TEST_F(ProjectionPages, DeletingTheCurrentRowShowsTheLastOne)
{
    CProjetarFormView& f = OpenPages();
    f.OnCommand(ID_REGISTRO_AVANCAR);
    f.OnCommand(ID_REGISTRO_AVANCAR);
    ASSERT_EQ(f.CurrentItem(), 2);
    // Cleared before and after the current cell is set, since setting it can select as well. With
    // nothing selected, the row to delete has to come from the current row, index 2 in the grid
    // and in the form.
    dados->m_pGrid->selectionModel()->clearSelection();
    dados->m_pGrid->setCurrentIndex(dados->m_pGrid->Modelo().index(2, 0));
    dados->m_pGrid->selectionModel()->clearSelection();
    Script().ExpectMessage(QStringLiteral("Deseja excluir"), Answer::Yes);
    dados->OnCommand(ID_REGISTRO_EXCLUIR);
    ASSERT_EQ(dados->RowCount(), 2);
    // Index 2 no longer exists with two rows left, so the form falls back to index 1 and reads
    // that row.
    EXPECT_EQ(f.CurrentItem(), 1);
    EXPECT_EQ(f.TextItems()[0]->GetValue(), "Rua Y");
    EXPECT_EQ(frame->recordText, "Estimativa: 2 de 2");
    EXPECT_TRUE(dados->m_bLinhasAlteradas);
    EXPECT_TRUE(h->doc->IsModified());

    // "Não" deletes nothing and changes no flag.
    dados->m_bLinhasAlteradas = false;
    h->doc->SetModifiedFlag(false);
    Script().ExpectMessage(QStringLiteral("Deseja excluir"), Answer::No);
    dados->DeleteRows();
    EXPECT_EQ(dados->RowCount(), 2);
    EXPECT_FALSE(dados->m_bLinhasAlteradas);
    EXPECT_FALSE(h->doc->IsModified());
}

// The recording projection counts two calls for one command from the grid; a change in how the
// pages refresh each other shows up here.
TEST_F(ProjectionPages, ProjectingFromTheGridRefreshesTheFormAndMarksTheRows)
{
    CProjetarFormView& f = OpenPages();
    const int calls = (*projection)->calls;
    dados->OnCommand(ID_PROJETAR_VALORES);
    EXPECT_EQ((*projection)->calls, calls + 2);
    EXPECT_TRUE(dados->m_bDadosAlterados);
    EXPECT_TRUE(dados->m_bLinhasAlteradas);
    // A value typed into the grid reaches the form's row.
    dados->m_pGrid->Modelo().setData(dados->m_pGrid->Modelo().index(0, 1), QStringLiteral("7,5"), Qt::EditRole);
    // Grid column 1 is x1, the form's first numeric item. The edit role takes the same way as a
    // cell editor.
    EXPECT_EQ(f.NumericItems()[0]->GetValue(), "7,5");
}

// The update only posts the close, so the views are not destroyed while the document is still
// going through them. Once the events have run, the guarded pointers of the test and of the
// document are both null.
TEST_F(ProjectionPages, ARegressionClearedClosesTheWindowOnce)
{
    OpenPages();
    Modelo().m_RL.Calculado = 0;
    h->doc->UpdateAllViews(nullptr, ATUALIZA_MODELO);
    EXPECT_EQ(*closes, 0); // from the event loop only
    DocumentTestHarness::RunPosted();
    EXPECT_EQ(*closes, 1);
    EXPECT_TRUE(frame.isNull());
    EXPECT_TRUE(h->doc->m_pFrameProjecao.isNull());
}

// "Não" takes back the modified mark only if the added row was its sole cause: a document modified
// earlier, or updated by another view since, stays modified. "Cancelar" keeps the window open and
// the mark set.
TEST_F(ProjectionPages, ClosingWithChangedRowsOffersToSave)
{
    const struct
    {
        const char* name;
        Answer answer;
        bool modifiedBefore;
        bool closed;
        bool modifiedAfter;
        int writes;
    } cases[] = {
        {"Sim", Answer::Yes, false, true, false, 1},
        {"Não", Answer::No, false, true, false, 0},
        {"Não, já modificado", Answer::No, true, true, true, 0},
        {"Não, após outra atualização", Answer::No, false, true, true, 0},
        {"Cancelar", Answer::Cancel, false, false, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new document and window. The first TearDown undoes the SetUp already
        // run by gtest, and the last SetUp is undone by gtest's own TearDown, so the pairs stay
        // balanced.
        TearDown();
        SetUp();
        h->doc->SetModifiedFlag(c.modifiedBefore);
        OpenPages();
        ASSERT_TRUE(dados->AddRow());
        // The case is picked by its name, so this text must stay equal to the one in the table.
        if (std::string(c.name) == "Não, após outra atualização")
            h->doc->UpdateAllViews(h->view.get(), ATUALIZA_GERAL);
        Script().ExpectMessage(QStringLiteral("Salvar"), c.answer);
        dados->CloseView();
        DocumentTestHarness::RunPosted();
        EXPECT_EQ(*closes, c.closed ? 1 : 0);
        EXPECT_EQ(frame.isNull(), c.closed);
        EXPECT_EQ(h->doc->m_pFrameProjecao.isNull(), c.closed);
        EXPECT_EQ(h->doc->IsModified(), c.modifiedAfter);
        EXPECT_EQ(h->files->writes.size(), static_cast<std::size_t>(c.writes));
    }
}
