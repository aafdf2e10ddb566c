// The "Dados" pane: one row at a time, its number, its enabled state and
// its values; taking a row out of the model and back.

#include "PaneFixture.h"

#include "core/model/CDados_Ameldo.h"

#include <QAbstractItemModelTester>
#include <QTreeWidget>

namespace {

using DataPane = PaneFixture;

// Keeps the order of the items, so comparing the result also checks their sequence.
QStringList Captions(const std::vector<PropertyGridItem*>& items)
{
    QStringList captions;
    for (PropertyGridItem* item : items)
        captions << item->GetCaption();
    return captions;
}

TEST_F(DataPane, ShowsTheFirstRowOfTheModel)
{
    data->Refill();
    // The list includes the category headings "Variável numérica" and "Variável texto" beside the
    // items under them, in display order.
    EXPECT_EQ(gridDados.ShownCaptions(),
              QStringList({"Dado", "Dado no.", "Habilitado", "Variável numérica", "Air.Flow",
                           "Water.Temp", "Acid.Conc.", "stack.loss", "Variável texto", "Obs"}));
    EXPECT_EQ(data->RowItem()->GetValue(), QStringLiteral("1"));
    EXPECT_TRUE(data->EnabledItem()->GetChecked());
    EXPECT_EQ(data->EnabledItem()->GetValue(), QStringLiteral("Sim"));
    // Numbers appear with a decimal comma and two places here, so 80 is shown as "80,00".
    EXPECT_EQ(Values(data->NumericItems()), QStringList({"80,00", "27,00", "89,00", "42,00"}));
    EXPECT_EQ(Values(data->TextItems()), QStringList({"dia 1"}));
    EXPECT_TRUE(data->RowItem()->HasSlider());
    EXPECT_TRUE(data->RowItem()->HasSpinButton());
    EXPECT_EQ(data->RowItem()->RangeMin(), 1);
    // Row numbers start at 1 for the user, so the upper bound equals the number of rows, 21.
    EXPECT_EQ(data->RowItem()->RangeMax(), 21);
    EXPECT_EQ(data->m_nNd, 21);
    EXPECT_EQ(data->m_nNvTexto, 1);
    // Values are shown, never edited.
    for (PropertyGridItem* item : data->NumericItems())
        EXPECT_FALSE(gridDados.EditItem(item));
    for (PropertyGridItem* item : data->TextItems())
        EXPECT_FALSE(item->IsEditable());
}

TEST_F(DataPane, TypedRowNumbersAreReadAsPlainDecimalsAndBounded)
{
    data->Refill();
    // Reading skips leading blanks and stops at the first character that is not a digit, so "5x"
    // gives 5, while "abc" and an empty text end at row 1. Results are held between 1 and 21. The
    // two very long numbers do not fit a 32-bit int and must land on the nearest bound instead of
    // wrapping round.
    const std::pair<const char*, const char*> cases[] = {
        {"0", "1"}, {"-3", "1"}, {"abc", "1"}, {"99", "21"}, {"5x", "5"}, {" 7", "7"},
        {"21", "21"}, {"99999999999999", "21"}, {"-99999999999999", "1"}, {"", "1"}};
    for (const auto& [typed, shown] : cases) {
        Type(gridDados, data->RowItem(), QString::fromUtf8(typed));
        EXPECT_EQ(data->RowItem()->GetValue(), QString::fromUtf8(shown)) << typed;
    }
    Type(gridDados, data->RowItem(), QStringLiteral("5"));
    EXPECT_EQ(Values(data->NumericItems()), QStringList({"62,00", "22,00", "87,00", "18,00"}));
    EXPECT_EQ(Values(data->TextItems()), QStringList({"dia 5"}));

    // The row survives refills and follows a smaller row count.
    data->Refill();
    EXPECT_EQ(data->RowItem()->GetValue(), QStringLiteral("5"));
    // The row list and the model's count shrink together. Row 5 no longer exists, so the next
    // refill moves to row 3, the new last one.
    h.doc->m_Dados.m_Linhas.resize(3);
    h.doc->m_Modelo.m_RL.Nd = 3;
    data->Refill();
    EXPECT_EQ(data->RowItem()->GetValue(), QStringLiteral("3"));
    EXPECT_EQ(data->RowItem()->RangeMax(), 3);
    EXPECT_EQ(Values(data->TextItems()), QStringList({"dia 3"}));
}

TEST_F(DataPane, FollowsTheCurrentModel)
{
    data->Refill();
    Type(gridDados, data->RowItem(), QStringLiteral("4"));

    // Same counts, other names: the captions follow the new model.
    DocumentTestHarness other;
    // The new model also has four numeric variables and one text variable, so a pane that compared
    // only counts would keep the old captions.
    FillPlainModel(other.doc->m_Modelo, other.doc->m_Dados, 5, 4, 6, L"w");
    current = other.doc.get();
    data->Refill();
    EXPECT_EQ(Captions(data->NumericItems()), QStringList({"w1", "w2", "w3", "w4"}));
    EXPECT_EQ(Captions(data->TextItems()), QStringList({"w5"}));
    EXPECT_EQ(data->RowItem()->GetValue(), QStringLiteral("1"));  // rebuilt: row 1
    EXPECT_EQ(Values(data->NumericItems()), QStringList({"10", "11", "12", "13"}));

    // No text variables: an empty text category.
    DocumentTestHarness numeric;
    FillPlainModel(numeric.doc->m_Modelo, numeric.doc->m_Dados, 2, 2, 4, L"n");
    current = numeric.doc.get();
    data->Refill();
    EXPECT_TRUE(data->TextItems().empty());
    // The heading stays even when it has nothing under it, so it is looked up separately from the
    // text items.
    ASSERT_NE(data->TextCategory(), nullptr);
    EXPECT_TRUE(data->TextCategory()->Children().empty());
    EXPECT_EQ(gridDados.ShownCaptions().last(), QStringLiteral("Variável texto"));

    // No current model, or one without rows: the pane is emptied.
    current = nullptr;
    data->Refill();
    EXPECT_TRUE(gridDados.Items().empty());
    EXPECT_EQ(data->RowItem(), nullptr);
    // Emptying the pane also resets the current row, so the 1 here does not depend on a model
    // being present.
    EXPECT_EQ(data->m_nDadoAtual, 1);
}

TEST_F(DataPane, UncheckingHabilitadoTakesTheRowOutOfEveryFit)
{
    dadoModelo& m = h.doc->m_Modelo;
    // Marks the other three fits as calculated. Without this their flags could read 0 afterwards
    // even if the click had not reset them.
    m.m_RNA.Calculado = 2;
    m.m_DEA.Calculado = 1;
    m.m_RNL.Calculado = 1;
    data->Refill();
    results->Refill();
    Type(gridDados, data->RowItem(), QStringLiteral("3"));
    // Refilling and typing may leave entries behind, so both records are emptied and hold only
    // what the click causes.
    h.log.clear();
    calls.clear();

    data->EnabledItem()->SetChecked(false);  // the user's click

    // The pane counts rows from 1 and the data from 0, so row 3 on screen is index 2 here.
    EXPECT_FALSE(h.doc->m_Dados.IsRowEnabled(2));
    // One of the 21 rows leaves the fit. Results computed with that row no longer hold, which is
    // why all four calculated flags must drop to 0.
    EXPECT_EQ(m.m_RL.NdConsid, 20);
    EXPECT_EQ(m.m_RL.Calculado, 0);
    EXPECT_EQ(m.m_RNA.Calculado, 0);
    EXPECT_EQ(m.m_DEA.Calculado, 0);
    EXPECT_EQ(m.m_RNL.Calculado, 0);
    // Saved at once, as every change of the model the document makes.
    EXPECT_EQ(h.files->writes.size(), 1u);
    // The save has already happened, so the document does not count as modified despite the
    // change.
    EXPECT_FALSE(h.doc->IsModified());
    EXPECT_EQ(HintCount(2), 1);
    // One click refreshes each of the three views once, and in this order.
    EXPECT_EQ(calls, std::vector<std::string>({"data", "sheet", "results"}));
    EXPECT_EQ(data->EnabledItem()->GetValue(), QStringLiteral("Não"));
    // The first number is all rows, the second those that take part in the fit.
    EXPECT_EQ(results->Rl().dados->GetValue(), QStringLiteral("21 / 20"));
    // With the fit no longer calculated, its correlation must not stay on display.
    EXPECT_TRUE(results->Rl().correlacao->GetValue().isEmpty());

    // And back in.
    data->EnabledItem()->SetChecked(true);
    EXPECT_TRUE(h.doc->m_Dados.IsRowEnabled(2));
    EXPECT_EQ(m.m_RL.NdConsid, 21);
    EXPECT_EQ(data->EnabledItem()->GetValue(), QStringLiteral("Sim"));
}

TEST_F(DataPane, HabilitadoActsOnlyOnARealChange)
{
    data->Refill();
    h.log.clear();
    calls.clear();

    // A notification whose state is the row's: nothing changes.
    EXPECT_EQ(handler->OnPropertyGridNotify(PaneNotifyHandler::kValueChanged, data->EnabledItem()), 0);
    EXPECT_EQ(h.doc->m_Modelo.m_RL.Calculado, 1);
    EXPECT_FALSE(h.doc->IsModified());

    // The refill's own write of a disabled row raises no action.
    h.doc->m_Dados.DisableRow(0);
    data->Refill();
    EXPECT_FALSE(data->EnabledItem()->GetChecked());
    EXPECT_EQ(data->EnabledItem()->GetValue(), QStringLiteral("Não"));
    EXPECT_EQ(h.doc->m_Modelo.m_RL.Calculado, 1);
    EXPECT_FALSE(h.doc->IsModified());
    EXPECT_TRUE(h.log.empty());
    EXPECT_TRUE(calls.empty());

    // Without a current model a click does nothing.
    current = nullptr;
    // No refill has run since the model was taken away, so the item still exists and can be
    // clicked.
    EXPECT_EQ(handler->OnPropertyGridNotify(PaneNotifyHandler::kValueChanged, data->EnabledItem()), 0);
    data->EnabledItem()->SetChecked(true);
    // The box is now checked but the row stays disabled: the click found no model to change.
    EXPECT_FALSE(h.doc->m_Dados.IsRowEnabled(0));
    EXPECT_TRUE(calls.empty());
}

TEST_F(DataPane, DamagedModelIsReadOnlyWithinItsRows)
{
    // Nd says 21 but only two rows exist, the second one short.
    h.doc->m_Dados.m_Linhas.resize(2);
    // Keeps the first two values and cuts off the rest, so row 2 shows "80,00" and "27,00"
    // followed by two blanks.
    h.doc->m_Dados.m_Linhas[1]->m_Valores.conservativeResize(2);
    h.doc->m_Dados.m_Linhas[1]->m_Textos.clear();
    data->Refill();
    Type(gridDados, data->RowItem(), QStringLiteral("2"));
    EXPECT_EQ(Values(data->NumericItems()), QStringList({"80,00", "27,00", "", ""}));
    EXPECT_EQ(Values(data->TextItems()), QStringList({""}));
    // Row 9 is within the count of 21 but has no data behind it, so each value is blank and
    // nothing past the end of the list is read.
    Type(gridDados, data->RowItem(), QStringLiteral("9"));
    EXPECT_EQ(Values(data->NumericItems()), QStringList({"", "", "", ""}));
    // The check box has no row to act on, so the notification ends without touching the fit.
    EXPECT_EQ(handler->OnPropertyGridNotify(PaneNotifyHandler::kValueChanged, data->EnabledItem()), 0);
    EXPECT_EQ(h.doc->m_Modelo.m_RL.Calculado, 1);
}

// The model tester of Qt 6.4 reports "childIndex != childIndex1" for every
// tree model with a child row, QTreeWidget's own included; that one line is
// set aside, any other complaint fails.
QStringList g_complaints;

// Qt takes a plain function pointer as message handler, so the complaints go to a global list. The
// category can be null and is replaced by an empty text before the comparison.
void CollectComplaints(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    if (QByteArray(context.category ? context.category : "") == "qt.modeltest"
        && !message.contains("childIndex != childIndex1"))
        g_complaints << message;
}

TEST_F(DataPane, GridModelsStayConsistentThroughRefillsRebuildsAndResets)
{
    // The list is global, so leftovers of an earlier run must not count against this one.
    g_complaints.clear();
    const QtMessageHandler previous = qInstallMessageHandler(CollectComplaints);
    {
        // The testers live in an inner block and are destroyed before the old message handler
        // returns, so whatever they report until then is still collected.
        std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
        // In Warning mode a tester logs a broken rule instead of stopping the program, which lets
        // the handler gather the messages.
        for (PropertyGrid* grid : {&gridDados, &gridRl, &gridRna, &gridRnl})
            testers.push_back(std::make_unique<QAbstractItemModelTester>(
                grid->Tree()->model(), QAbstractItemModelTester::FailureReportingMode::Warning));
        DocumentTestHarness other;
        FillPlainModel(other.doc->m_Modelo, other.doc->m_Dados, 3, 2, 5, L"z");
        // The order matters: a first fill, a change of model, an emptied pane, a rebuild from
        // empty, and a refill with the same model.
        for (CAmeldoDoc* doc : {h.doc.get(), other.doc.get(), static_cast<CAmeldoDoc*>(nullptr),
                                h.doc.get(), h.doc.get()}) {
            current = doc;
            data->Refill();
            results->Refill();
        }
        // Edits follow on the filled grids, then a last emptying, so the testers also watch
        // changes made between refills.
        Type(gridDados, data->RowItem(), QStringLiteral("4"));
        data->EnabledItem()->SetChecked(false);
        Type(gridRl, results->Rl().correlacao, QStringLiteral("1 - 0,9578 / 0,9557"));
        current = nullptr;
        data->Refill();
        results->Refill();
    }
    // Put back before the final check, so that later messages take their usual way again.
    qInstallMessageHandler(previous);
    EXPECT_TRUE(g_complaints.isEmpty()) << g_complaints.join('\n').toStdString();
}

}  // namespace
