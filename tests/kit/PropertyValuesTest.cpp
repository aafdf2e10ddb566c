/*
 * Exercises property grid rows for numbers, texts, passwords and combo lists, some as standalone
 * objects and some inside a live PropertyGrid. Rows in the grid are mostly driven through
 * TypeAndEnter, which sends key events to the open editor and commits with Enter. The tests then
 * compare what the commit left behind: the active cell, the default cell, column 1 of the tree and
 * the ValueChanged notifications. An accepted password is reported by a posted command, so the
 * password tests have to run the event loop before they look at the receiving target.
 */
#include "KitTestSupport.h"

#include "shell/CommandIds.h"
#include "shell/CommandRouter.h"
#include "shell/CommandTarget.h"
#include "kit/CProperty_ComboBox.h"
#include "kit/CProperty_ComboFitLR.h"
#include "kit/CProperty_ComboVarVinc.h"
#include "kit/CProperty_Number.h"
#include "kit/CProperty_Password.h"
#include "kit/CProperty_String.h"
#include "kit/PropertyGrid.h"
#include "core/model/dadoOpcoes.h"
#include "core/model/dadoVariaveis.h"
#include "support/ScriptedPrompt.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>

namespace {

// The expected texts are written with a period between thousands and a comma before the decimals,
// so these tests hold only while the base fixture keeps those separators in force.
class PropertyValues : public PinnedSeparators
{
protected:
    // Types text into the row's editor and presses Enter, as a user would.
    void TypeAndEnter(PropertyGridItem* item, const QString& text)
    {
        // A failed ASSERT leaves this helper but not the calling test, whose later expectations
        // then run against a row that was not edited.
        ASSERT_TRUE(grid.EditItem(item));
        QLineEdit* edit = grid.ActiveEditor()->LineEdit();
        ASSERT_NE(edit, nullptr);
        edit->clear();
        // Simulated key clicks are meant for plain ASCII. One accented character, as in "Jardim
        // América", sends the whole text through insert(), which QLineEdit also validates.
        bool ascii = true;
        for (QChar c : text)
            ascii = ascii && c.unicode() < 128;
        if (ascii)
            QTest::keyClicks(edit, text); // key by key, through the validator
        else
            edit->insert(text);
        QTest::keyClick(edit, Qt::Key_Return);
        // Enter has to close the editor whatever the outcome, a refused password included.
        EXPECT_EQ(grid.ActiveEditor(), nullptr);
    }

    // GoogleTest builds a new fixture for each test, so no row carries over. As a member, the grid
    // outlives the prompts, routers and targets that a test declares as locals.
    PropertyGrid grid;
};

struct NumberCase
{
    // With 0 digits the cell stores an int; with more it stores the double.
    int digits;
    double value;
    const char* shown;
};

// The constructor alone must fill both cells, with no edit and no copy from the default.
TEST_F(PropertyValues, NumberShowsTheValueInTheUsersFormatAtOnce)
{
    const NumberCase cases[] = {
        {0, 2.9, "2"},        // truncated, not rounded
        {0, -2.9, "-2"},
        {0, 1e12, "2.147.483.647"}, // beyond 32 bits: the nearest end
        {3, 2.5, "2,500"},    // trailing zeros kept
        {2, 1234.5, "1.234,50"},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.shown);
        CProperty_Number number("Valor", "", c.value, c.digits);
        EXPECT_EQ(number.ActiveCell()->GetText(), QString::fromUtf8(c.shown));
        EXPECT_EQ(number.DefaultCell()->GetText(), QString::fromUtf8(c.shown));
        if (c.digits == 0) {
            EXPECT_EQ(number.ActiveCell()->GetValue().typeId(), QMetaType::Int);
            // The clamp comes before the cast because converting 1e12 straight to int is
            // undefined. The cast drops the fraction toward zero, so -2.9 becomes -2.
            EXPECT_EQ(number.ActiveCell()->GetValue().toInt(),
                      static_cast<int>(std::clamp(c.value, -2147483648.0, 2147483647.0)));
        } else {
            EXPECT_EQ(number.ActiveCell()->GetValue().toDouble(), c.value);
        }
    }
}

TEST_F(PropertyValues, NumberEditIsReadWithTheSeparatorsAndShownAgain)
{
    auto* number = grid.AddChild(nullptr, std::make_unique<CProperty_Number>("Área", "m²", 12.0, 2));
    int changes = 0;
    // The checks inside the handler fix the order: the row's text is already reformatted when the
    // signal arrives.
    QObject::connect(&grid, &PropertyGrid::ValueChanged, [&](PropertyGridItem* item) {
        EXPECT_EQ(item, number);
        EXPECT_EQ(number->Text(), "1.234,50"); // already applied
        ++changes;
    });
    TypeAndEnter(number, "1.234,5");

    EXPECT_EQ(changes, 1);
    EXPECT_EQ(number->ActiveCell()->GetText(), "1.234,50");
    EXPECT_DOUBLE_EQ(number->ActiveCell()->GetValue().toDouble(), 1234.5);
    EXPECT_EQ(number->Text(), "1.234,50");
    // An edit leaves the starting value as it was, so 12.0 can still be read after 1234.5 was
    // applied.
    EXPECT_EQ(number->InitialValue(), 12.0);
    EXPECT_EQ(grid.Tree()->topLevelItem(0)->text(1), "1.234,50");
}

TEST_F(PropertyValues, NumberEditorRefusesLettersAndAnEmptyTextReadsZero)
{
    auto* number = grid.AddChild(nullptr, std::make_unique<CProperty_Number>("n", "", 5.0, 1));
    // Without "a" and "b" the editor holds "-12", shown with one decimal as "-12,0". In the next
    // text the minus comes after the 3 and is dropped, which leaves "34".
    TypeAndEnter(number, "a-1b2"); // letters do not get in
    EXPECT_EQ(number->Text(), "-12,0");
    TypeAndEnter(number, "3-4"); // a minus only in front
    EXPECT_EQ(number->Text(), "34,0");
    TypeAndEnter(number, "");
    EXPECT_EQ(number->Text(), "0,0");
}

TEST_F(PropertyValues, FitTransformsFollowTheSearchOptions)
{
    dadoOpcoes opcoes;
    // Item k of the list takes its check mark from transf[k + 2]: index 3 marks item 1, "Ln(x)",
    // and index 6 marks item 4, "1/x²".
    opcoes.transf[3] = true; // Ln(x)
    opcoes.transf[6] = true; // 1/x²
    opcoes.transf[0] = opcoes.transf[1] = true; // not shown
    CProperty_ComboFitLR fit(&opcoes, "Transformações", "");

    const auto& items = fit.ActiveCell()->Items();
    const QStringList names{"1/x", "Ln(x)", "x²", "x½", "1/x²", "1/x½"};
    ASSERT_EQ(items.size(), 6u);
    QStringList checked;
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(items[k].text, names[k]);
        // The data number starts at 1, so it matches neither the item's position nor its index in
        // transf.
        EXPECT_EQ(items[k].data, k + 1);
        if (items[k].checked)
            checked << items[k].text;
    }
    EXPECT_EQ(checked, (QStringList{"Ln(x)", "1/x²"}));

    const auto& defaults = fit.DefaultCell()->Items();
    ASSERT_EQ(defaults.size(), items.size());
    for (std::size_t k = 0; k < items.size(); ++k)
        EXPECT_EQ(defaults[k].checked, items[k].checked);
}

TEST_F(PropertyValues, LinkedVariablesListOnlyNumericOnesNumberedByPosition)
{
    dadoVariaveis vars;
    vars.Nome = {L"A", L"B", L"C", L"D"};
    vars.Tipo.resize(4);
    // The comma list fills a vector that already has its size, so resize(4) has to come first. B,
    // with type 2, is the one the list leaves out.
    vars.Tipo << 1, 2, 0, 3;
    CProperty_ComboVarVinc vinc(&vars, "Vinculadas", "");

    const auto& items = vinc.ActiveCell()->Items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].text, "A");
    EXPECT_EQ(items[0].data, 0);
    EXPECT_EQ(items[1].text, "C");
    // C is the third variable but the second one listed, so its data is 1: the number counts
    // listed items, not variables.
    EXPECT_EQ(items[1].data, 1);
    EXPECT_EQ(items[2].text, "D");
    EXPECT_EQ(items[2].data, 2);
    EXPECT_EQ(vinc.DefaultCell()->Items().size(), 3u);
}

TEST_F(PropertyValues, ComboSelectionIsMinusOneUntilTheFirstApply)
{
    auto* combo = grid.AddChild(nullptr, std::make_unique<CProperty_ComboBox>("Método", ""));
    for (const char* text : {"Todas", "Simplificado", "Reajuste"})
        combo->ActiveCell()->AddItem(text);
    // Filling the list selects nothing, so callers must be ready for -1.
    EXPECT_EQ(combo->GetSelection(), -1);

    int changes = 0;
    QObject::connect(&grid, &PropertyGrid::ValueChanged, [&] { ++changes; });
    ASSERT_TRUE(grid.EditItem(combo));
    QComboBox* box = grid.ActiveEditor()->ComboBox();
    ASSERT_NE(box, nullptr);
    box->setCurrentIndex(2);
    // Qt emits activated for a user's choice but not for setCurrentIndex, so the test has to emit
    // it for the commit to happen.
    emit box->activated(2); // the user's choice from the list commits it
    EXPECT_EQ(combo->GetSelection(), 2);
    EXPECT_EQ(combo->GetValue(), "Reajuste");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(grid.ActiveEditor(), nullptr);
}

// Claims the acceptance command alone and records each id delivered to it, so an empty list means
// that nothing arrived.
class AcceptanceTarget : public CommandTarget
{
public:
    bool HasCommandHandler(quint16 id) const override { return id == ID_SENHA_ACEITA; }
    void OnCommand(quint16 id) override { received.push_back(id); }
    std::vector<quint16> received;
};

TEST_F(PropertyValues, EmptyPasswordMatchesAnEmptyTextAndAcceptanceIsPosted)
{
    CommandRouter router;
    ScopedPrompt prompt;
    AcceptanceTarget target;
    auto* password = grid.AddChild(nullptr, std::make_unique<CProperty_Password>("Senha", "", &target));
    TypeAndEnter(password, "");
    EXPECT_TRUE(target.received.empty()); // posted, not sent
    // The posted command waits for the event loop; the second pass picks up anything still queued
    // after the first.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(target.received, std::vector<quint16>{ID_SENHA_ACEITA});
    EXPECT_TRUE(prompt->Records().empty());
}

TEST_F(PropertyValues, WrongPasswordWarnsAndDeliversNothing)
{
    CommandRouter router;
    ScopedPrompt prompt;
    // The answer is scripted before typing starts, so that it is ready when the refused password
    // brings up the warning.
    prompt->ExpectMessage("A senha não é valida! Tente novamente.", UserPrompt::Answer::Ok);
    AcceptanceTarget target;
    auto* password = grid.AddChild(nullptr, std::make_unique<CProperty_Password>("Senha", "Abc123", &target));
    TypeAndEnter(password, "abc123"); // case matters
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(target.received.empty());
    ASSERT_EQ(prompt->Records().size(), 1u);
    EXPECT_EQ(prompt->Records()[0].text, "A senha não é valida! Tente novamente.");
    EXPECT_EQ(prompt->Records()[0].icon, UserPrompt::Icon::Warning);
    EXPECT_EQ(prompt->Records()[0].buttons, UserPrompt::Buttons::Ok);
}

TEST_F(PropertyValues, AcceptanceForATargetDeletedFirstGoesNowhere)
{
    CommandRouter router;
    ScopedPrompt prompt;
    auto target = std::make_unique<AcceptanceTarget>();
    auto* password = grid.AddChild(nullptr, std::make_unique<CProperty_Password>("Senha", "Abc123", target.get()));
    // The row was given a raw pointer and its target is now gone. The right password is typed
    // afterwards, so an acceptance is due but has no receiver, and no warning may appear either.
    target.reset();
    TypeAndEnter(password, "Abc123");
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(prompt->Records().empty());
}

TEST_F(PropertyValues, ExpectedPasswordIsNeverShown)
{
    CommandRouter router;
    ScopedPrompt prompt;
    prompt->ExpectMessage("A senha não é valida", UserPrompt::Answer::Ok);
    AcceptanceTarget target;
    const QString secret = "Segredo42";
    auto* password = grid.AddChild(nullptr, std::make_unique<CProperty_Password>("Senha", secret, &target));
    EXPECT_TRUE(password->ActiveCell()->GetText().isEmpty());
    EXPECT_TRUE(password->DefaultCell()->GetText().isEmpty());
    EXPECT_EQ(password->GetDescription(), "Senha para acesso.\nDigite a senha para acesso ao modelo.");
    ASSERT_TRUE(grid.EditItem(password));
    EXPECT_EQ(grid.ActiveEditor()->LineEdit()->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(grid.ActiveEditor()->LineEdit()->text().isEmpty());
    // If Esc ran the check, it would use up the one scripted answer before "Segredo4" needs it.
    QTest::keyClick(grid.ActiveEditor()->LineEdit(), Qt::Key_Escape); // no check on Esc
    // One character short of the expected password, so it is refused although it is a prefix of
    // it.
    TypeAndEnter(password, "Segredo4");
    // Selecting the row brings its caption into the help area, which is searched for the password
    // below.
    grid.SetSelectedItem(password);

    EXPECT_EQ(grid.HelpCaption(), "Senha");
    for (QTreeWidgetItemIterator it(grid.Tree()); *it; ++it) {
        for (int column = 0; column < 2; ++column) {
            EXPECT_FALSE((*it)->text(column).contains(secret));
            EXPECT_FALSE((*it)->toolTip(column).contains(secret));
        }
    }
    EXPECT_FALSE(grid.HelpCaption().contains(secret));
    EXPECT_FALSE(grid.HelpDescription().contains(secret));
    // The typed text is shown masked.
    EXPECT_FALSE(grid.Tree()->topLevelItem(0)->text(1).contains("Segredo"));
    // Eight characters for the eight typed, not nine, so the masked text follows what was typed
    // and not the expected password.
    EXPECT_EQ(grid.Tree()->topLevelItem(0)->text(1).size(), 8);
}

TEST_F(PropertyValues, StringShowsItsTextOnlyAfterCopyFromDefault)
{
    auto* text = grid.AddChild(nullptr, std::make_unique<CProperty_String>("Bairro", "", "Centro"));
    // The constructor's text goes to the default cell; the active cell and the tree stay empty
    // until ValueActiveFromDefault copies it.
    EXPECT_TRUE(text->ActiveCell()->GetText().isEmpty());
    EXPECT_TRUE(grid.Tree()->topLevelItem(0)->text(1).isEmpty());
    text->ValueActiveFromDefault();
    EXPECT_EQ(text->ActiveCell()->GetText(), "Centro");
    EXPECT_EQ(grid.Tree()->topLevelItem(0)->text(1), "Centro");

    TypeAndEnter(text, "Jardim América");
    EXPECT_EQ(text->Text(), "Jardim América");
    // Editing writes the active cell alone, so the default can still be copied back later.
    EXPECT_EQ(text->DefaultCell()->GetText(), "Centro");
    text->SetData(7);
    EXPECT_EQ(text->GetData(), 7);
}

} // namespace
