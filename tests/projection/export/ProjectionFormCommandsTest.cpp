// The projection form's commands on the analysis fixture: x1 in 1..8 and x2
// in 1..9 over the considered rows; the rows to project hold (x1, x2) =
// (4.5, 4), (8, 9) and (1, 1), Endereço "Rua X" in the first.
#include "ProjectionPagesFixture.h"

#include "document/Atualizacao.h"
#include "document/extrapolation/CExtrapolacaoDLG.h"
#include "shell/CommandIds.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using CommandAnswer = UserPrompt::Answer;
using R = ProjectionResult;

// Caption colours of a numeric item: red marks a value accepted outside the range of the
// considered rows, black one within it.
const QColor kCommandRed(255, 0, 0);
const QColor kCommandBlack(0, 0, 0);

// Every result item the projection fills, as the frame lists them.
constexpr R kClearedResults[] = {R::TotalMinimo, R::TotalMedio, R::TotalMaximo, R::UnitarioMinimo,
                                 R::UnitarioMedio, R::UnitarioMaximo, R::RnaTotal, R::RnaUnitario,
                                 R::RnaMinimo, R::RnaMaximo, R::ArbitrioMinimo, R::ArbitrioMaximo,
                                 R::PredicaoTotalMinimo, R::PredicaoTotalMaximo, R::PredicaoUnitMinimo,
                                 R::PredicaoUnitMaximo};

// Counts whole entries that equal the text. An entry that merely contains it is not counted, so
// the caller must give the full line as logged.
int CountHints(const CallLog& log, const std::string& text)
{
    return static_cast<int>(std::count(log.begin(), log.end(), text));
}

} // namespace

class ProjectionFormCommands : public ProjectionPages
{
protected:
    // Results as a projection leaves them, with its own captions.
    void FillResults()
    {
        // What the value is does not matter, only that it is not empty, so that a later clearing
        // can be seen in each item.
        for (R key : kClearedResults)
            frame->ResultItem(key)->SetValue(QStringLiteral("1.234,56"));
        // The percentage in a caption comes from a projection too, so it has to go when the
        // results go. One lower and one upper caption are changed to show that.
        frame->ResultItem(R::UnitarioMinimo)->SetCaption(QStringLiteral("Mínimo (80%)"));
        frame->ResultItem(R::PredicaoUnitMaximo)->SetCaption(QStringLiteral("Máximo (80%)"));
    }

    // The user types `text` into the item's editor and presses Enter.
    void Type(PropertyGridItem* item, const QString& text)
    {
        // The item must be put into editing first; the active editor fetched next belongs to it. A
        // failed assertion leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(form->Items().EditItem(item));
        PropertyEditor* editor = form->Items().ActiveEditor();
        ASSERT_NE(editor, nullptr);
        ASSERT_NE(editor->LineEdit(), nullptr);
        editor->LineEdit()->setText(text);
        // Setting the text alone commits nothing; this signal is what Enter amounts to.
        emit editor->CommitRequested();
    }

    // Cleared means two things: no result item keeps a value, and the captions of the estimate and
    // prediction limits are back to plain "Mínimo" and "Máximo", without a percentage.
    bool ResultsCleared() const
    {
        for (R key : kClearedResults)
            if (!frame->ResultItem(key)->GetValue().isEmpty())
                return false;
        for (R key : {R::UnitarioMinimo, R::TotalMinimo, R::PredicaoTotalMinimo, R::PredicaoUnitMinimo})
            if (frame->ResultItem(key)->GetCaption() != QString::fromUtf8("Mínimo"))
                return false;
        for (R key : {R::UnitarioMaximo, R::TotalMaximo, R::PredicaoTotalMaximo, R::PredicaoUnitMaximo})
            if (frame->ResultItem(key)->GetCaption() != QString::fromUtf8("Máximo"))
                return false;
        return true;
    }
};

TEST_F(ProjectionFormCommands, NumericEditsAskBeforeExtrapolating)
{
    // The range of x1 is 1 to 8 with both ends included, so 8 and 1 pass unasked and 9,5 does not.
    // An accepted value moves the selection to the next numeric item, or leaves it on the last
    // one; a refused value keeps the selection where it was.
    const struct
    {
        const char* name;
        int item;          // 0 x1, 1 x2
        const char* typed;
        bool asked;
        CommandAnswer answer;
        const char* shown;
        double inGrid;
        bool red;
        int selectedAfter; // numeric item selected afterwards
        bool modified;
    } cases[] = {
        {"acima do máximo, Sim", 0, "9,5", true, CommandAnswer::Yes, "9,5", 9.5, true, 1, true},
        // Refused: the item shows the grid's value again.
        {"acima do máximo, Não", 0, "9,5", true, CommandAnswer::No, "4,5", 4.5, false, 0, false},
        {"o próprio máximo", 0, "8", false, CommandAnswer::Yes, "8,0", 8.0, false, 1, true},
        {"o próprio mínimo", 0, "1", false, CommandAnswer::Yes, "1,0", 1.0, false, 1, true},
        // The thousands point removed: 1250 with one decimal.
        {"milhar", 0, "1.250,00", true, CommandAnswer::Yes, "1.250,0", 1250.0, true, 1, true},
        {"o último item", 1, "5", false, CommandAnswer::Yes, "5,0", 5.0, false, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each case a fresh document and form. The pair run here fits between the
        // framework's own SetUp before the test and TearDown after it.
        TearDown();
        SetUp();
        CProjetarFormView& f = OpenForm();
        FillResults();
        // Read after the form is open, so that a projection made by the opening is not counted
        // against the edit.
        const int projections = (*projection)->calls;
        PropertyGridItem* item = f.NumericItems().at(static_cast<std::size_t>(c.item));
        f.Items().SetSelectedItem(item);
        // Queued only where a question is due. The cases without one also serve to show that a
        // value inside the range is taken silently.
        if (c.asked)
            Script().ExpectMessage(QStringLiteral("Deseja extrapolar ?"), c.answer);
        Type(item, QString::fromUtf8(c.typed));
        Script().VerifyAllConsumed();
        if (c.asked) {
            ASSERT_FALSE(Script().Records().empty());
            EXPECT_EQ(Script().Records().back().icon, UserPrompt::Icon::Question);
            EXPECT_EQ(Script().Records().back().buttons, UserPrompt::Buttons::YesNo);
        }
        EXPECT_EQ(item->GetValue(), QString::fromUtf8(c.shown));
        EXPECT_EQ(item->GetCaptionColor(), c.red ? kCommandRed : kCommandBlack);
        // The item carries the column of its variable in the data grid, and the edit is looked up
        // there, in the first row.
        const int column = static_cast<int>(item->GetData());
        EXPECT_DOUBLE_EQ(grid->Cell(0, column).toDouble(), c.inGrid);
        // Holds for the refused value as well: the results go even when the number in the grid
        // stays at 4.5.
        EXPECT_TRUE(ResultsCleared());
        EXPECT_EQ(f.Items().GetSelectedItem(), f.NumericItems().at(static_cast<std::size_t>(c.selectedAfter)));
        EXPECT_EQ(h->doc->IsModified(), c.modified);
        EXPECT_EQ((*projection)->calls, projections); // cleared until projected again
    }
}

TEST_F(ProjectionFormCommands, TextEditsReachTheGridAndOtherItemsChangeNothing)
{
    CProjetarFormView& f = OpenForm();
    FillResults();
    Type(f.TextItems().at(0), QStringLiteral("Rua Nova"));
    EXPECT_EQ(grid->Cell(0, 0).toString(), QStringLiteral("Rua Nova"));
    // Unlike a numeric edit, a text edit leaves the results and their captions standing, although
    // it does mark the document as modified.
    EXPECT_EQ(frame->ResultItem(R::UnitarioMedio)->GetValue(), QStringLiteral("1.234,56"));
    EXPECT_EQ(frame->ResultItem(R::UnitarioMinimo)->GetCaption(), QStringLiteral("Mínimo (80%)"));
    EXPECT_TRUE(h->doc->IsModified());

    // Reset after the text edit, so that the flag can tell whether the calls below change
    // anything.
    h->doc->SetModifiedFlag(false);
    const auto rows = grid->rows;
    f.DisabledItems().at(0)->SetValue(QStringLiteral("1"));
    // The signal is raised by hand for a disabled item, and the next line notifies for a category
    // heading. Neither stands for a cell that may be edited, so the grid must stay equal to the
    // copy taken above.
    emit f.Items().ValueChanged(f.DisabledItems().at(0));
    f.OnPropertyGridNotify(3, f.NumericCategory());
    EXPECT_EQ(grid->rows, rows);
    EXPECT_FALSE(h->doc->IsModified());

    // Without the data grid nothing is asked or written.
    f.ConnectPages(ProjectionPageLinks{});
    // With the grid connected 9,5 would bring up the extrapolation question. No answer is queued
    // here, because none should be asked for.
    Type(f.NumericItems().at(0), QStringLiteral("9,5"));
    EXPECT_EQ(grid->rows, rows);
    EXPECT_FALSE(h->doc->IsModified());
    EXPECT_EQ(frame->ResultItem(R::UnitarioMedio)->GetValue(), QStringLiteral("1.234,56"));
}

TEST_F(ProjectionFormCommands, AnotherEquationIsSavedAndProjected)
{
    CProjetarFormView& f = OpenForm();
    PropertyGridItem* correlacao = frame->ResultItem(R::Correlacao);

    h->dialogs->modelListChoice = 0; // the equation already selected
    Script().ExpectDialog([](QDialog&) { return QDialog::Accepted; });
    // Emptied before the command, so that the hints counted below come from it alone.
    h->log.clear();
    int projections = (*projection)->calls;
    f.OnCommand(ID_MODELOS);
    // Choosing the current equation again counts as no change, even with the dialog accepted: no
    // file written, no hint sent and no projection made.
    EXPECT_TRUE(h->files->writes.empty());
    EXPECT_EQ(CountHints(h->log, "hint 2 (sender null)"), 0);
    EXPECT_EQ((*projection)->calls, projections);
    EXPECT_EQ(correlacao->GetCurrentIndex(), 0);

    h->dialogs->modelListChoice = 1;
    Script().ExpectDialog([](QDialog&) { return QDialog::Accepted; });
    projections = (*projection)->calls;
    f.OnCommand(ID_MODELOS);
    // The selection counts from 0 while the text on screen counts from 1, so index 1 appears as "2
    // - ...".
    EXPECT_EQ(Modelo().m_RL.NeSelec, 1);
    EXPECT_EQ(correlacao->GetCurrentIndex(), 1);
    EXPECT_EQ(correlacao->GetValue(), QStringLiteral("2 - 0,9890560 / 0,9887921"));
    EXPECT_EQ(h->files->writes.size(), 1u);
    EXPECT_EQ(CountHints(h->log, "hint 2 (sender null)"), 1);
    // A lower bound on purpose: what matters is that the new equation was projected, not how many
    // times.
    EXPECT_GE((*projection)->calls, projections + 1);
}

TEST_F(ProjectionFormCommands, ExtrapolationCheckGetsTheRowsOnScreen)
{
    CProjetarFormView& f = OpenPages();
    (*projection)->result.regressao.estimativa = Eigen::Vector3d(20.0, 30.0, 10.0);
    const int projections = (*projection)->calls;
    bool shown = false;
    Script().ExpectDialog([&](QDialog& dialog) {
        auto* d = dynamic_cast<CExtrapolacaoDLG*>(&dialog);
        // An expectation followed by a return, because the assertion macros need a function
        // without a result and this one must answer the dialog.
        EXPECT_NE(d, nullptr);
        if (!d)
            return QDialog::Rejected;
        shown = true;
        EXPECT_EQ(d->m_nImoveis, 3);
        EXPECT_EQ(d->m_Maximo, Eigen::Vector3d(8, 9, 28));
        EXPECT_EQ(d->m_Minimo, Eigen::Vector3d(1, 1, 10));
        // One line per row to project, one column per variable. The stream fills it line by line:
        // (4.5, 4), (8, 9), (1, 1).
        Eigen::MatrixXd imoveis(3, 2);
        imoveis << 4.5, 4, 8, 9, 1, 1;
        EXPECT_EQ(d->m_Imoveis, imoveis);
        EXPECT_EQ(d->m_Estimativas, Eigen::Vector3d(20.0, 30.0, 10.0));
        EXPECT_EQ(d->m_nTipoEstimativa, 0);
        EXPECT_EQ(d->m_nImovel, f.CurrentItem());
        return QDialog::Rejected;
    });
    f.OnCommand(ID_EXTRAPOLACAO);
    // The checks live inside the dialog's callback; without this flag the test could pass with
    // none of them run.
    EXPECT_TRUE(shown);
    // The command projects once more by itself, and the estimates handed to the dialog are the
    // ones set on the fake projection above.
    EXPECT_EQ((*projection)->calls, projections + 1);

    // A cell that is not a number: the builder's message, no dialog.
    dados->SetCell(1, 1, QStringLiteral("abc"));
    // Counted beforehand so that exactly one new record, the message naming the variable, proves
    // that the dialog did not follow.
    const std::size_t before = Script().Records().size();
    Script().ExpectMessage(QStringLiteral("x1"), CommandAnswer::Ok);
    f.OnCommand(ID_EXTRAPOLACAO);
    EXPECT_EQ(Script().Records().size(), before + 1);
    EXPECT_EQ(Script().Records().back().kind, ScriptedPrompt::Kind::Message);
}

TEST_F(ProjectionFormCommands, RowCommandsAndSaveGoToTheDataPage)
{
    CProjetarFormView& f = OpenPages();
    f.OnCommand(ID_REGISTRO_ADICIONAR);
    EXPECT_EQ(dados->RowCount(), 3); // posted
    // Adding a row is only posted by the command, so the count stays at 3 until the queue is run.
    DocumentTestHarness::RunPosted();
    EXPECT_EQ(dados->RowCount(), 4);
    // The total grows to 4 while the form stays on the first row.
    EXPECT_EQ(frame->recordText, QStringLiteral("Estimativa: 1 de 4"));

    f.OnCommand(ID_FILE_SAVE);
    EXPECT_EQ(h->files->writes.size(), 1u);
    EXPECT_FALSE(h->doc->IsModified());
}

TEST_F(ProjectionFormCommands, LosingTheRegressionClosesTheWindowOnce)
{
    // Without edits no question is asked, so the answer in the first case goes unused. Yes saves
    // once and closes; Cancel leaves both the window and the unsaved change in place.
    const struct
    {
        const char* name;
        bool edited;
        CommandAnswer answer;
        bool closed;
        std::size_t writes;
    } cases[] = {
        {"sem alterações", false, CommandAnswer::Yes, true, 0},
        {"Sim", true, CommandAnswer::Yes, true, 1},
        {"Cancelar", true, CommandAnswer::Cancel, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        CProjetarFormView& f = OpenPages();
        if (c.edited)
            Type(f.NumericItems().at(0), QStringLiteral("5"));
        // Takes the regression away. The update sent below is what makes the pages notice it.
        Modelo().m_RL.Calculado = 0;
        h->log.clear();
        // Both pages ask to close: one question at most.
        if (c.edited)
            Script().ExpectMessage(QStringLiteral("Salvar"), c.answer);
        h->doc->UpdateAllViews(nullptr, ATUALIZA_MODELO);
        // The closing is completed by posted events, so its outcome can be checked only after the
        // queue has run.
        DocumentTestHarness::RunPosted();
        Script().VerifyAllConsumed();
        EXPECT_EQ(*closes, c.closed ? 1 : 0);
        EXPECT_EQ(h->doc->m_pFrameProjecao.isNull(), c.closed);
        EXPECT_EQ(h->files->writes.size(), c.writes);
        // In these three cases the document is modified exactly when the window stayed open: it
        // was never edited, was saved on the way out, or was kept by Cancel.
        EXPECT_EQ(h->doc->IsModified(), !c.closed);
        if (c.edited && c.closed) {
            EXPECT_GE(CountHints(h->log, "hint 2 (sender null)"), 2);
        }
        if (!c.closed) {
            // Still known, so the next update asks again, once.
            Script().ExpectMessage(QStringLiteral("Salvar"), CommandAnswer::Cancel);
            h->doc->UpdateAllViews(nullptr, ATUALIZA_MODELO);
            DocumentTestHarness::RunPosted();
            Script().VerifyAllConsumed();
            EXPECT_EQ(*closes, 0);
        }
    }
}
