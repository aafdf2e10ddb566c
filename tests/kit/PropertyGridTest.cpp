/*
 * Drives the property grid as a user would, through its inline editors, mouse and keys, and checks
 * the stored values against the number of signals sent. A test adds rows, opens one with EditItem,
 * works on the widgets of ActiveEditor and then reads the item back. The grid owns its items, so
 * pointers to rows end with ResetContent, and an editor pointer is good only for the edit it was
 * taken from. The last test covers the derived grid with a toolbar, which sends its command to a
 * replaceable owner.
 */
#include "KitTestSupport.h"

#include "shell/CommandIds.h"
#include "shell/CommandTarget.h"
#include "kit/CXTPPropertyGridNew.h"
#include "kit/PropertyGrid.h"
#include "kit/PropertyGridCheckItem.h"
#include "kit/PropertyGridDoubleItem.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {

using PropertyGridBehaviour = PinnedSeparators;

// Adds a plain text row and returns a pointer the grid owns. A null parent puts the row at the top
// level.
PropertyGridItem* Row(PropertyGrid& grid, PropertyGridItem* parent, const QString& caption,
                      const QString& value = {})
{
    return grid.AddChild(parent, std::make_unique<PropertyGridItem>(caption, value));
}

TEST_F(PropertyGridBehaviour, ModelStaysConsistentThroughAddSortAndReset)
{
    {
        // Declared before the grid and the tester, so it is destroyed after them and also collects
        // complaints raised while they are torn down.
        const ModelTesterComplaints complaints;
        PropertyGrid grid;
        QAbstractItemModelTester tester(grid.Tree()->model(),
                                        QAbstractItemModelTester::FailureReportingMode::Warning);
        PropertyGridItem* geral = grid.AddCategory("Geral");
        Row(grid, geral, "Zeta", "1");
        Row(grid, geral, "Alfa", "2");
        PropertyGridItem* outros = grid.AddCategory("Outros");
        Row(grid, outros, "Meio", "3");
        grid.Collapse(outros);

        const QAbstractItemModel* model = grid.Tree()->model();
        const QModelIndex top = model->index(0, 0);
        // Checks directly that the two columns of a row have different indexes, the very point on
        // which the collector sets one complaint aside.
        EXPECT_NE(model->index(0, 0, top), model->index(0, 1, top));
        EXPECT_TRUE(model->index(0, 1, top).isValid());

        grid.SetSortMode(PropertyGrid::SortMode::Alphabetical);
        grid.SetSortMode(PropertyGrid::SortMode::Categorized);
        // The collapsed state has to survive the trip through the alphabetical view and back.
        EXPECT_FALSE(grid.IsExpanded(outros));
        grid.ResetContent();
        EXPECT_EQ(grid.Tree()->topLevelItemCount(), 0);
        EXPECT_TRUE(grid.Items().empty());
    }
    // The list is static, so it can still be read here, after the collector has put the previous
    // message handler back.
    EXPECT_TRUE(ModelTesterComplaints::List().isEmpty())
        << ModelTesterComplaints::List().join('\n').toStdString();
}

TEST_F(PropertyGridBehaviour, SpinAndSliderStepsSetTheNumberAndNotifyEachTime)
{
    PropertyGrid grid;
    PropertyGridItem* dado = Row(grid, nullptr, "Dado no.", "1");
    dado->AddSpinButton(1, 10);
    dado->AddSlider(1, 10);
    QSignalSpy changed(&grid, &PropertyGrid::ValueChanged);

    ASSERT_TRUE(grid.EditItem(dado));
    PropertyEditor* editor = grid.ActiveEditor();
    ASSERT_NE(editor->SpinBox(), nullptr);
    ASSERT_NE(editor->Slider(), nullptr);
    // One step from 1 to 2 must give exactly one signal, although the slider and the text field
    // are brought into line as well. An echo from either would raise the count to 2.
    editor->SpinBox()->stepUp();
    EXPECT_EQ(dado->GetValue(), "2");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(editor->Slider()->value(), 2);
    EXPECT_EQ(editor->LineEdit()->text(), "2");

    editor->Slider()->setValue(5);
    EXPECT_EQ(dado->GetValue(), "5");
    EXPECT_EQ(changed.count(), 2);

    // Enter on an unchanged text adds nothing.
    QTest::keyClick(editor->LineEdit(), Qt::Key_Return);
    EXPECT_EQ(changed.count(), 2);

    ASSERT_TRUE(grid.EditItem(dado));
    // The editor is fetched anew, since the earlier pointer belongs to the first edit. The row's
    // range of 1 to 10 limits the spin box and slider, not the typed text, so "abc" is stored as
    // it stands.
    grid.ActiveEditor()->LineEdit()->setText("abc");
    QTest::keyClick(grid.ActiveEditor()->LineEdit(), Qt::Key_Return);
    ASSERT_EQ(changed.count(), 3);
    EXPECT_EQ(dado->GetValue(), "abc"); // the owner converts
}

TEST_F(PropertyGridBehaviour, EscapeRestoresTheValueBeforeEditingSilently)
{
    PropertyGrid grid;
    PropertyGridItem* dado = Row(grid, nullptr, "Dado no.", "3");
    dado->AddSpinButton(1, 10);
    ASSERT_TRUE(grid.EditItem(dado));
    // The spy starts after the editor is open, so it counts only what the typing and Esc cause.
    // The typed "9" is never committed, hence no signal.
    QSignalSpy changed(&grid, &PropertyGrid::ValueChanged);
    grid.ActiveEditor()->LineEdit()->setText("9");
    QTest::keyClick(grid.ActiveEditor()->LineEdit(), Qt::Key_Escape);
    EXPECT_EQ(dado->GetValue(), "3");
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(grid.ActiveEditor(), nullptr);

    // A spin step announced itself; Esc takes it back without a word.
    ASSERT_TRUE(grid.EditItem(dado));
    grid.ActiveEditor()->SpinBox()->stepUp();
    ASSERT_EQ(changed.count(), 1);
    // The step has already stored 4, so Esc must write the old 3 back to the item and to the
    // tree's value column, with the count staying at 1. The key goes to the spin box here and to
    // the text field above; both have to be handled.
    QTest::keyClick(grid.ActiveEditor()->SpinBox(), Qt::Key_Escape);
    EXPECT_EQ(dado->GetValue(), "3");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(grid.Tree()->topLevelItem(0)->text(1), "3");
}

TEST_F(PropertyGridBehaviour, CheckItemAnnouncesEveryChangeByUserOrProgram)
{
    PropertyGrid grid;
    grid.resize(400, 300);
    // The tree must be laid out before visualItemRect can give a usable rectangle for the click.
    grid.show();
    auto* check = grid.AddChild(nullptr, std::make_unique<PropertyGridCheckItem>("Habilitado", false));
    QList<bool> states;
    QObject::connect(&grid, &PropertyGrid::ValueChanged, [&](PropertyGridItem* item) {
        // The cast holds because the grid's only row is a check item.
        states << static_cast<PropertyGridCheckItem*>(item)->GetChecked();
    });

    QTreeWidget* tree = grid.Tree();
    // Cutting the first column's width off the left of the row leaves the value cell, whose centre
    // is then clicked.
    const QRect value = tree->visualItemRect(tree->topLevelItem(0)).adjusted(tree->columnWidth(0), 0, 0, 0);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, value.center());
    EXPECT_EQ(states, (QList<bool>{true}));
    check->SetChecked(false);
    EXPECT_EQ(states, (QList<bool>{true, false}));
    grid.SetSelectedItem(check);
    QTest::keyClick(tree, Qt::Key_Space);
    EXPECT_EQ(states, (QList<bool>{true, false, true}));
    EXPECT_EQ(tree->topLevelItem(0)->data(1, Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_FALSE(grid.EditItem(check)); // no editor of its own
}

TEST_F(PropertyGridBehaviour, ListOnlyChoiceButtonsReadOnlyAndLookup)
{
    PropertyGrid grid;
    PropertyGridItem* lista = Row(grid, nullptr, "Critério", "Média");
    for (const char* text : {"Média", "Mediana", "Moda"})
        lista->AddConstraint(text);
    lista->SetListOnly(true);
    lista->SetID(42);
    PropertyGridItem* arquivo = Row(grid, nullptr, "Arquivo", "a.ald");
    arquivo->AddInplaceButton("...");
    PropertyGridItem* fixo = Row(grid, nullptr, "Modelo", "RL");
    fixo->SetReadOnly(true);

    QSignalSpy changed(&grid, &PropertyGrid::ValueChanged);
    QSignalSpy buttons(&grid, &PropertyGrid::InplaceButtonClicked);
    ASSERT_TRUE(grid.EditItem(lista));
    QComboBox* box = grid.ActiveEditor()->ComboBox();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isEditable());
    // In Qt, setCurrentIndex called from code does not emit activated, which stands for a choice
    // by the user. The signal is therefore emitted by hand, and the two lines together must count
    // as one change.
    box->setCurrentIndex(1);
    emit box->activated(1);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(lista->GetCurrentIndex(), 1);
    EXPECT_EQ(lista->GetValue(), "Mediana");

    ASSERT_TRUE(grid.EditItem(arquivo));
    auto* button = grid.ActiveEditor()->findChild<QToolButton*>();
    ASSERT_NE(button, nullptr);
    button->click();
    ASSERT_EQ(buttons.count(), 1);
    // The signal carries the item and the button's index within the row; the first button is 0.
    EXPECT_EQ(buttons[0][0].value<PropertyGridItem*>(), arquivo);
    EXPECT_EQ(buttons[0][1].toInt(), 0);

    EXPECT_FALSE(grid.EditItem(fixo));
    EXPECT_EQ(grid.FindItem(42), lista);
    EXPECT_EQ(grid.FindItem(7), nullptr);
    grid.ResetContent();
    // Emptying the grid must also drop the ID lookup, or FindItem would return a pointer to a
    // deleted item.
    EXPECT_EQ(grid.FindItem(42), nullptr);
}

// The data pane refills its grid from the model on every change; the grid
// must survive being emptied from inside its own notification.
TEST_F(PropertyGridBehaviour, OwnerMayRefillTheGridFromValueChanged)
{
    PropertyGrid grid;
    PropertyGridItem* row = Row(grid, nullptr, "Dado no.", "1");
    row->AddSpinButton(1, 10);
    int refills = 0;
    QObject::connect(&grid, &PropertyGrid::ValueChanged, [&](PropertyGridItem* item) {
        // The value is copied first because ResetContent destroys the item that sent the signal.
        // From then on the outer row pointer is dead too, so later code goes through Items().
        const QString value = item->GetValue();
        grid.ResetContent();
        Row(grid, nullptr, "Dado no.", value)->AddSpinButton(1, 10);
        ++refills;
    });
    ASSERT_TRUE(grid.EditItem(row));
    grid.ActiveEditor()->LineEdit()->setText("4");
    QTest::keyClick(grid.ActiveEditor()->LineEdit(), Qt::Key_Return);
    EXPECT_EQ(refills, 1);
    // The edited row is gone, so its editor must be closed and not carried over to the new row.
    EXPECT_EQ(grid.ActiveEditor(), nullptr);
    ASSERT_EQ(grid.Items().size(), 1u);
    EXPECT_EQ(grid.Items()[0]->GetValue(), "4");

    ASSERT_TRUE(grid.EditItem(grid.Items()[0]));
    grid.ActiveEditor()->SpinBox()->stepUp(); // refill from a spin step
    EXPECT_EQ(refills, 2);
    EXPECT_EQ(grid.Items()[0]->GetValue(), "5");
    // Runs events still queued by the refill while the grid is alive, so that trouble in them
    // shows up in this test.
    QCoreApplication::processEvents();
}

TEST_F(PropertyGridBehaviour, TabMovesToTheNextEditableRow)
{
    PropertyGrid grid;
    PropertyGridItem* a = Row(grid, nullptr, "A", "1");
    Row(grid, nullptr, "B", "2")->SetReadOnly(true);
    PropertyGridItem* c = Row(grid, nullptr, "C", "3");
    QSignalSpy changed(&grid, &PropertyGrid::ValueChanged);
    ASSERT_TRUE(grid.EditItem(a));
    grid.ActiveEditor()->LineEdit()->setText("10");
    // Tab does three things at once: it commits "10" with a single signal, skips the read-only B
    // and opens the editor on C, selecting it.
    QTest::keyClick(grid.ActiveEditor()->LineEdit(), Qt::Key_Tab);
    EXPECT_EQ(a->GetValue(), "10");
    EXPECT_EQ(changed.count(), 1);
    ASSERT_NE(grid.ActiveEditor(), nullptr);
    EXPECT_EQ(grid.GetSelectedItem(), c);
    EXPECT_EQ(grid.ActiveEditor()->LineEdit()->text(), "3");
}

TEST_F(PropertyGridBehaviour, DoubleItemShowsTheUsersSeparatorAndStoresTheEdit)
{
    PropertyGrid grid;
    double bound = 0.0;
    auto* taxa = grid.AddChild(nullptr, std::make_unique<PropertyGridDoubleItem>("Taxa", 0.125, "%.3f", &bound));
    EXPECT_EQ(taxa->GetValue(), "0,125");
    ASSERT_TRUE(grid.EditItem(taxa));
    grid.ActiveEditor()->LineEdit()->setText("1.234,5");
    QTest::keyClick(grid.ActiveEditor()->LineEdit(), Qt::Key_Return);
    // With the pinned separators "1.234,5" reads as 1234.5: the dot groups thousands and the comma
    // marks decimals. The number goes to the bound variable, and the text is rebuilt with "%.3f"
    // as "1234,500", without grouping. Both 0.125 and 1234.5 are exact in binary, so comparing for
    // equality is sound.
    EXPECT_EQ(bound, 1234.5);
    EXPECT_EQ(taxa->GetValue(), "1234,500");
    // A format that is not one number falls back instead of reading garbage.
    PropertyGridDoubleItem odd("x", 2.0, "%s");
    EXPECT_EQ(odd.GetValue(), "2,00");
}

TEST_F(PropertyGridBehaviour, HelpPanelFollowsTheSelection)
{
    PropertyGrid grid;
    PropertyGridItem* item = grid.AddChild(
        nullptr, std::make_unique<PropertyGridItem>("Amostra", "30", "Número de dados usados."));
    QSignalSpy selection(&grid, &PropertyGrid::SelectionChanged);
    grid.SetSelectedItem(item);
    EXPECT_EQ(selection.count(), 1);
    EXPECT_TRUE(grid.IsHelpVisible());
    EXPECT_EQ(grid.HelpCaption(), "Amostra");
    EXPECT_EQ(grid.HelpDescription(), "Número de dados usados.");
    // findChild returns the first label found, which must be the bold caption.
    EXPECT_TRUE(grid.findChild<QLabel*>()->font().bold());
    grid.ShowHelp(false);
    EXPECT_FALSE(grid.IsHelpVisible());
    // The row is still selected, yet a hidden panel reports an empty caption.
    EXPECT_TRUE(grid.HelpCaption().isEmpty());
}

// Stands in for the window around the grid: it accepts a single command and records the ids it
// receives, in order.
class RecordingOwner : public QWidget, public CommandTarget
{
public:
    bool HasCommandHandler(quint16 id) const override { return id == ID_REGRESSAO_ESTIMATIVA; }
    void OnCommand(quint16 id) override { received.push_back(id); }
    std::vector<quint16> received;
};

TEST_F(PropertyGridBehaviour, ResidualGridToolBarSortsAndSendsTheFitCommandToItsOwner)
{
    RecordingOwner owner;
    auto* grid = new CXTPPropertyGridNew(&owner);
    const QList<QAction*> actions = grid->ToolBar()->actions();
    // The separator counts as an action, so three buttons make four entries. The assertion stops
    // the test before the indexes below could run past the end.
    ASSERT_EQ(actions.size(), 4);
    EXPECT_EQ(actions[0]->data().toInt(), 9534);
    EXPECT_EQ(actions[1]->data().toInt(), 9535);
    EXPECT_TRUE(actions[2]->isSeparator());
    EXPECT_EQ(actions[3]->data().toInt(), 40001);
    EXPECT_EQ(actions[3]->text(), "Regressão / Estimativa");
    EXPECT_EQ(actions[3]->toolTip(), "Regressão / Estimativa");

    actions[3]->trigger(); // sent: handled before trigger returns
    EXPECT_EQ(owner.received, std::vector<quint16>{40001});

    RecordingOwner other;
    grid->SetOwner(&other);
    // After SetOwner the command goes to the new owner alone: it gets one entry and the first
    // owner stays at one.
    actions[3]->trigger();
    EXPECT_EQ(other.received, std::vector<quint16>{40001});
    EXPECT_EQ(owner.received.size(), 1u);

    // B comes before A and Zeta before Beta, so insertion order and alphabetical order differ and
    // each button's effect can be told apart.
    PropertyGridItem* b = grid->AddCategory("B");
    Row(*grid, b, "Zeta");
    Row(*grid, b, "Beta");
    PropertyGridItem* a = grid->AddCategory("A");
    Row(*grid, a, "Alfa");
    const QStringList categorized{"B", "Zeta", "Beta", "A", "Alfa"};
    EXPECT_EQ(grid->ShownCaptions(), categorized);
    actions[1]->trigger();
    // Alphabetical order drops the category rows and merges their children into one flat list.
    // Going back must restore the insertion order, not a sorted one.
    EXPECT_EQ(grid->ShownCaptions(), (QStringList{"Alfa", "Beta", "Zeta"}));
    actions[0]->trigger();
    EXPECT_EQ(grid->ShownCaptions(), categorized);
}

} // namespace
