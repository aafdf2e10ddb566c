// Renaming the model's variables: names are edited in the dialog's list and
// reach the model only when it is closed with "&Fechar"; nothing else of the
// model changes, whatever way the dialog ends.

#include "app/program/ProgramDialogs.h"
#include "dataedit/CAlterarNome.h"
#include "document/commands/DataVariableCommands.h"
#include "core/model/RecordFields.h"
#include "shell/CommandIds.h"
#include "support/document/DocumentTestHarness.h"
#include "support/model/ModelFixtures.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Every row and row to evaluate of the data, as text, to compare whole.
std::string RowsText(const CDados_Ameldo& dados)
{
    // The result is one string for all rows, so a single equality covers values, texts, flags and
    // row order at once, and a failure prints both tables.
    std::ostringstream out;
    for (const auto& linha : dados.m_Linhas) {
        // Eigen prints a column vector with one coefficient per line; transposing it keeps a data
        // row on one line of text.
        out << linha->m_Valores.transpose() << " | " << linha->m_ValoresEq.transpose() << " |";
        for (const auto& texto : linha->m_Textos)
            out << ' ' << QString::fromStdWString(texto).toStdString();
        // The four flags print as adjacent digits, so a row with only m_bMarcado set ends in
        // "0100".
        out << " | " << linha->m_bNaoConsiderado << linha->m_bMarcado << linha->m_bReservaA << linha->m_bReservaB
            << '\n';
    }
    for (const auto& linha : dados.m_LinhasProj) {
        // The "proj" prefix keeps a row of this second list from reading like a row of the first.
        out << "proj " << linha->m_Valores.transpose() << " |";
        for (const auto& texto : linha->m_Textos)
            out << ' ' << QString::fromStdWString(texto).toStdString();
        out << '\n';
    }
    return out.str();
}

// Texts come in row order, so comparing the result checks names, count and order together.
QStringList ListTexts(const QListWidget& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text();
    return texts;
}

// Returned by value, so a caller holds the names as they stood at the call.
std::vector<std::wstring> Names(const CAmeldoDoc& doc)
{
    return doc.m_Modelo.m_Variaveis.Nome;
}

// Replaces the text of the edit by key events, so what arrives is what the edit accepts from a
// keyboard. Nothing is applied: the caller still has to click the apply button.
void TypeName(CAlterarNome& dialog, const QString& text)
{
    dialog.NameEdit()->clear();
    QTest::keyClicks(dialog.NameEdit(), text);
}

class RenameDialog : public ::testing::Test
{
protected:
    // The state to compare with is taken last, once the model is filled and found consistent; a
    // snapshot taken earlier would make every later comparison fail.
    void SetUp() override
    {
        FillFiveRowModel(h.doc->m_Modelo, h.doc->m_Dados);
        // With the program's own dialog factory in the services, the rename command opens the real
        // CAlterarNome instead of a substitute.
        h.doc->Services().dialogs = std::make_shared<ProgramDialogs>();
        for (const DocumentServices::CommandFactory& make : DataVariableCommand::Factories())
            h.doc->RegisterCommand(make());
        // A fatal failure in SetUp keeps the test body from running, so no test blames the dialog
        // for a model that was inconsistent from the start.
        ASSERT_TRUE(CheckModelInvariants(h.doc->m_Modelo, h.doc->m_Dados).empty());
        before = std::make_unique<dadoModelo>(h.doc->m_Modelo);
        rowsBefore = RowsText(h.doc->m_Dados);
    }

    // The model equals its state before the dialog, names apart from `names`.
    void ExpectModelKept(const std::vector<std::wstring>& names)
    {
        EXPECT_EQ(Names(*h.doc), names);
        // Only the names are replaced in a copy of the earlier state. A dialog that altered a type
        // or a width as well would still fail here, even with the right names.
        dadoModelo expected(*before);
        expected.m_Variaveis.Nome = names;
        EXPECT_TRUE(recordfields::RecordsEqual(expected, h.doc->m_Modelo));
        // The rows live in m_Dados, outside the model record, and need their own comparison.
        EXPECT_EQ(RowsText(h.doc->m_Dados), rowsBefore);
        const auto broken = CheckModelInvariants(h.doc->m_Modelo, h.doc->m_Dados);
        EXPECT_TRUE(broken.empty()) << (broken.empty() ? std::string() : broken.front());
    }

    // The edits of the first case: "Custo" on entry 2, "X" then "Y" on entry
    // 0, and entry 3 selected over a typed name.
    static void EditAsAPerson(CAlterarNome& dialog, const CAmeldoDoc& doc)
    {
        // The dialog is left open at the end, so each caller chooses how it ends and then checks
        // what reached the model.
        QListWidget& list = *dialog.VariableList();
        EXPECT_EQ(ListTexts(list), (QStringList{"A", "B", "C", "D"}));
        EXPECT_EQ(list.currentRow(), 0);
        EXPECT_EQ(dialog.NameEdit()->text(), QStringLiteral("A"));

        // Changing the current entry loads its name into the edit, which is what the apply button
        // then acts on.
        list.setCurrentRow(2);
        EXPECT_EQ(dialog.NameEdit()->text(), QStringLiteral("C"));
        TypeName(dialog, QStringLiteral("Custo"));
        QTest::mouseClick(dialog.ApplyButton(), Qt::LeftButton);
        EXPECT_EQ(ListTexts(list), (QStringList{"A", "B", "Custo", "D"}));
        EXPECT_EQ(list.currentRow(), 2);
        EXPECT_TRUE(dialog.m_bAlterado);
        // Applying changes the list and raises m_bAlterado, but the document keeps its four old
        // names while the dialog is open.
        EXPECT_EQ(Names(doc), (std::vector<std::wstring>{L"A", L"B", L"C", L"D"}));

        list.setCurrentRow(0);
        TypeName(dialog, QStringLiteral("X"));
        QTest::mouseClick(dialog.ApplyButton(), Qt::LeftButton);
        // The second apply on the same entry replaces the first: A becomes X, then Y, and X leaves
        // no trace in the list.
        TypeName(dialog, QStringLiteral("Y"));
        QTest::mouseClick(dialog.ApplyButton(), Qt::LeftButton);
        EXPECT_EQ(ListTexts(list), (QStringList{"Y", "B", "Custo", "D"}));
        EXPECT_EQ(list.currentRow(), 0);

        TypeName(dialog, QStringLiteral("nunca aplicado"));
        // Moving to another entry drops the unapplied text: entry 0 stays "Y" and the edit shows
        // "D".
        list.setCurrentRow(3);
        EXPECT_EQ(dialog.NameEdit()->text(), QStringLiteral("D"));
        EXPECT_EQ(Names(doc), (std::vector<std::wstring>{L"A", L"B", L"C", L"D"}));
    }

    DocumentTestHarness h;
    std::unique_ptr<dadoModelo> before;
    std::string rowsBefore;
};

TEST_F(RenameDialog, TheProgramOffersTheDialogForTheRenameCommand)
{
    ProgramDialogs dialogs;
    EXPECT_TRUE(dialogs.canCreateDialog(ModelDialogKind::Rename));
    EXPECT_TRUE(dialogs.canCreateDialog(ModelDialogKind::FormulaVariables));
    std::unique_ptr<QDialog> dialog = dialogs.createModelDialog(ModelDialogKind::Rename, *h.doc);
    // The checked cast comes first and stops the test on null or on another class; the static_cast
    // below relies on it.
    ASSERT_NE(dynamic_cast<CAlterarNome*>(dialog.get()), nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Alterar Nome das Variáveis"));
    const auto& rename = static_cast<CAlterarNome&>(*dialog);
    EXPECT_EQ(rename.ApplyButton()->text(), QStringLiteral("&Aplicar"));
    EXPECT_EQ(rename.CloseButton()->text(), QStringLiteral("&Fechar"));
    // In a QDialog the default button answers the Return key, which is what lets Enter close this
    // one.
    EXPECT_TRUE(rename.CloseButton()->isDefault());
}

TEST_F(RenameDialog, ClosingWritesTheAppliedNamesAndNothingElse)
{
    // The handler plays the person at the dialog that the command opens, so it has to be queued
    // before OnCommand.
    h.prompt->ExpectDialog([this](QDialog& dialog) {
        auto& rename = static_cast<CAlterarNome&>(dialog);
        EditAsAPerson(rename, *h.doc);
        EXPECT_TRUE(h.log.empty());
        QTest::mouseClick(rename.CloseButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        // This entry appears within the click itself, before the command regains control, so the
        // refresh belongs to the dialog.
        EXPECT_EQ(h.log, (CallLog{"hint 0 (sender null)"}));
        return int(QDialog::Accepted);
    });
    h.doc->OnCommand(ID_VARIAVEIS_RENOMEAR);

    ExpectModelKept({L"Y", L"B", L"Custo", L"D"});
    EXPECT_TRUE(h.doc->IsModified());
    // The dialog's general refresh, then the command's "model changed".
    EXPECT_EQ(h.log, (CallLog{"hint 0 (sender null)", "hint 2 (sender null)"}));
}

TEST_F(RenameDialog, EscapeAfterApplyingWritesNothingButTheCommandStillMarksTheModel)
{
    h.prompt->ExpectDialog([this](QDialog& dialog) {
        auto& rename = static_cast<CAlterarNome&>(dialog);
        EditAsAPerson(rename, *h.doc);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        return dialog.result();
    });
    h.doc->OnCommand(ID_VARIAVEIS_RENOMEAR);

    ExpectModelKept({L"A", L"B", L"C", L"D"});
    // The command marks the document after a rejected dialog too; the log below lacks "hint 0",
    // which the close button adds after an apply.
    EXPECT_TRUE(h.doc->IsModified());
    EXPECT_EQ(h.log, (CallLog{"hint 2 (sender null)"}));
}

TEST_F(RenameDialog, TheCloseBoxWritesNothing)
{
    // Built directly, without the command, so the modified flag and the log show the dialog's own
    // effects alone.
    CAlterarNome dialog(h.doc.get());
    dialog.VariableList()->setCurrentRow(1);
    TypeName(dialog, QStringLiteral("Bairro"));
    QTest::mouseClick(dialog.ApplyButton(), Qt::LeftButton);
    // QDialog turns a close into reject() only while it is visible, so it must be shown first.
    dialog.show();
    dialog.close();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    ExpectModelKept({L"A", L"B", L"C", L"D"});
    EXPECT_FALSE(h.doc->IsModified());
    EXPECT_TRUE(h.log.empty());
}

TEST_F(RenameDialog, ClosingWithoutApplyingWritesNothing)
{
    CAlterarNome dialog(h.doc.get());
    // Typed but never applied.
    TypeName(dialog, QStringLiteral("Outro"));
    // The result is Accepted here too, but with nothing applied the document is neither marked nor
    // notified.
    QTest::mouseClick(dialog.CloseButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ExpectModelKept({L"A", L"B", L"C", L"D"});
    EXPECT_FALSE(h.doc->IsModified());
    EXPECT_TRUE(h.log.empty());
}

TEST_F(RenameDialog, EnterClosesAsFecharDoes)
{
    CAlterarNome dialog(h.doc.get());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.VariableList()->setCurrentRow(3);
    TypeName(dialog, QStringLiteral("Valor"));
    QTest::mouseClick(dialog.ApplyButton(), Qt::LeftButton);
    dialog.NameEdit()->setFocus();
    // QLineEdit passes Return on to the dialog, which clicks its default button; the focus stays
    // in the edit as it would for a user.
    QTest::keyClick(dialog.NameEdit(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    ExpectModelKept({L"A", L"B", L"C", L"Valor"});
    EXPECT_TRUE(h.doc->IsModified());
    EXPECT_EQ(h.log, (CallLog{"hint 0 (sender null)"}));
}

TEST_F(RenameDialog, NamesAreTakenAsTypedUpToTwentyFiveCharacters)
{
    CAlterarNome dialog(h.doc.get());
    // Thirty characters are typed, 26 letters and 4 digits; the edit keeps the first 25, so the
    // name stops at "y".
    TypeName(dialog, QStringLiteral("abcdefghijklmnopqrstuvwxyz0123"));
    EXPECT_EQ(dialog.NameEdit()->text(), QStringLiteral("abcdefghijklmnopqrstuvwxy"));
    QTest::mouseClick(dialog.ApplyButton(), Qt::LeftButton);
    // Empty and repeated names are accepted: formulas use aliases, not names.
    dialog.VariableList()->setCurrentRow(1);
    TypeName(dialog, QString());
    QTest::mouseClick(dialog.ApplyButton(), Qt::LeftButton);
    dialog.VariableList()->setCurrentRow(2);
    // The spaces stay, so this is a different name from the "D" of entry 3.
    TypeName(dialog, QStringLiteral(" D "));
    QTest::mouseClick(dialog.ApplyButton(), Qt::LeftButton);
    dialog.VariableList()->setCurrentRow(3);
    // Entry 3 gets exactly the name entry 0 already has, which makes the duplicate.
    TypeName(dialog, QStringLiteral("abcdefghijklmnopqrstuvwxy"));
    QTest::mouseClick(dialog.ApplyButton(), Qt::LeftButton);
    QTest::mouseClick(dialog.CloseButton(), Qt::LeftButton);
    ExpectModelKept({L"abcdefghijklmnopqrstuvwxy", L"", L" D ", L"abcdefghijklmnopqrstuvwxy"});
}

TEST_F(RenameDialog, AModelWithoutVariablesShowsAnEmptyListAndApplyDoesNothing)
{
    // A second harness, left unfilled, since the fixture's own document already has four
    // variables.
    DocumentTestHarness empty;
    CAlterarNome dialog(empty.doc.get());
    EXPECT_EQ(dialog.VariableList()->count(), 0);
    EXPECT_TRUE(dialog.NameEdit()->text().isEmpty());
    // The edit still takes text, but the list has no entry to receive it, so applying must leave
    // both the list and m_bAlterado alone.
    TypeName(dialog, QStringLiteral("Nada"));
    QTest::mouseClick(dialog.ApplyButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.VariableList()->count(), 0);
    EXPECT_FALSE(dialog.m_bAlterado);
    QTest::mouseClick(dialog.CloseButton(), Qt::LeftButton);
    EXPECT_FALSE(empty.doc->IsModified());
    EXPECT_TRUE(empty.log.empty());
}

} // namespace
