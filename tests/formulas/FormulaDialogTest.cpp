// The formula dialog on a model document: its list of aliases, the checks'
// messages, the append with its save and pane refreshes, the data
// operation window closed first, and the formula command that opens it.
#include "../core/model/RecordFields.h"
#include "document/Atualizacao.h"
#include "document/DocumentDialogs.h"
#include "document/commands/DataVariableCommands.h"
#include "formulas/COperarVarDlg.h"
#include "formulas/FormulaStringIds.h"
#include "core/formulas/ComputedVariable.h"
#include "kit/PropertyGrid.h"
#include "kit/PropertyGridItem.h"
#include "shell/CommandIds.h"
#include "shell/CommandRouter.h"
#include "shell/StringTable.h"
#include "support/FakeShell.h"
#include "support/document/DocumentTestHarness.h"
#include "support/model/ModelFixtures.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Drives the formula dialog with text and mouse clicks on a document of five rows, and checks the
// messages, the call log, the file writes and the model. SetUp prepares the document, copies its
// record into before and only then creates the dialog. A test announces the messages it expects
// before it clicks, since the click runs the whole operation. A refused formula leaves the dialog
// unaccepted and the record equal to before; an appended one accepts the dialog even if the save
// fails. The last test leaves the fixture and reaches the dialog through the routed command.
const QString kModelPath = QStringLiteral("/modelos/terrenos-formula.ald");
const QString kNoVariable = QStringLiteral("É necessário definir pelo menos uma variável para esta operação!");

// A saved model of A (x1), B (text), C (x2), D (y1, the dependent) in five
// rows, opened from kModelPath.
class FormulaDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FillFiveRowModel(h.doc->m_Modelo, h.doc->m_Dados);
        // Classification 7 makes D the dependent, listed as y1; A and C become x1 and x2, and B,
        // being text, gets no alias.
        h.doc->m_Modelo.m_Variaveis.Classificacao << 1, 1, 1, 7;
        h.doc->SetPathName(kModelPath);
        // Cleared after the filling, so that a modified document at the end of a test is due to
        // the applied formula.
        h.doc->SetModifiedFlag(false);
        // Copied before the dialog exists, so a change made merely by opening it would be found
        // too.
        before = std::make_unique<dadoModelo>(h.doc->m_Modelo);
        // Keeps the variable names as they are at the moment of each write, which shows whether
        // the new variable was already in the model when it was saved.
        h.files->onWrite = [this](const CDados_Ameldo& d) { written.push_back(d.m_pModelo->m_Variaveis.Nome); };
        dialog = CreateFormulaDialog(*h.doc);
        dlg = dynamic_cast<COperarVarDlg*>(dialog.get());
        // A fatal failure in SetUp keeps the test body from running with a null dlg.
        ASSERT_NE(dlg, nullptr);
    }

    // The dialog works on the document owned by h, so it is destroyed while that document still
    // exists.
    void TearDown() override { dialog.reset(); }

    void Apply(const QString& formula)
    {
        dlg->FormulaEdit()->setText(formula);
        QTest::mouseClick(dlg->ApplyButton(), Qt::LeftButton);
    }

    ::testing::AssertionResult ModelUnchanged()
    {
        // The rows are not part of the record, so their number and the three numeric values of the
        // first one are checked separately before the records are compared.
        if (h.doc->m_Dados.m_Linhas.size() != 5 || h.doc->m_Dados.m_Linhas[0]->m_Valores.size() != 3)
            return ::testing::AssertionFailure() << "the rows changed";
        return recordfields::RecordsEqual(h.doc->m_Modelo, *before);
    }

    DocumentTestHarness h;
    std::unique_ptr<dadoModelo> before;
    std::vector<std::vector<std::wstring>> written;
    std::unique_ptr<QDialog> dialog;
    // Points into dialog, which owns the object.
    COperarVarDlg* dlg = nullptr;
};

TEST_F(FormulaDialog, OpensWithTheNumericVariablesAndThePresetFormula)
{
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Operar Variáveis"));
    const std::vector<PropertyGridItem*> items = dlg->Grid()->Items();
    // The category and the three numeric variables; the text variable B is not listed.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_TRUE(items[0]->IsCategory());
    EXPECT_EQ(items[0]->GetCaption(), QStringLiteral("Variáveis Numéricas"));
    EXPECT_TRUE(dlg->Grid()->IsExpanded(items[0]));
    // The position counts numeric variables only: D is the fourth variable of the model but has
    // position 2.
    const struct {
        const char* name;
        const char* alias;
        int position;
    } rows[] = {{"A", "x1", 0}, {"C", "x2", 1}, {"D", "y1", 2}};
    for (int i = 0; i < 3; ++i) {
        const PropertyGridItem* item = items[static_cast<std::size_t>(i) + 1];
        EXPECT_EQ(item->GetParentItem(), items[0]);
        EXPECT_EQ(item->GetCaption(), QString::fromLatin1(rows[i].name));
        EXPECT_EQ(item->GetValue(), QString::fromLatin1(rows[i].alias));
        EXPECT_EQ(item->GetData(), rows[i].position);
        EXPECT_TRUE(item->GetReadOnly());
    }

    QLineEdit* edit = dlg->FormulaEdit();
    EXPECT_EQ(edit->text(), QStringLiteral("Nova variável = "));
    // Only the name is selected, so typing replaces it and leaves the " = " in place.
    EXPECT_EQ(edit->selectedText(), QStringLiteral("Nova variável"));
    EXPECT_EQ(edit->selectionStart(), 0);
    dlg->show();
    QApplication::setActiveWindow(dlg);
    EXPECT_EQ(dlg->focusWidget(), edit);
    EXPECT_TRUE(dlg->ApplyButton()->isDefault());
    EXPECT_EQ(dlg->ApplyButton()->text(), QStringLiteral("Aplicar"));
    EXPECT_EQ(dlg->CancelButton()->text(), QStringLiteral("Cancelar"));

    edit->clear();
    // Typing and inserting reach the limit in different ways, so both are tried: of 600
    // characters, 512 stay.
    QTest::keyClicks(edit, QString(600, QLatin1Char('a')));
    EXPECT_EQ(edit->text().size(), 512);
    edit->clear();
    edit->insert(QString(600, QLatin1Char('b'))); // a paste
    EXPECT_EQ(edit->text().size(), 512);
    dlg->hide();
}

TEST_F(FormulaDialog, ThePresetFormulaIsRefusedWithTheParsersMessageFirst)
{
    // The prompt is told both messages in advance, in the order they must come: the parser's own
    // text, then the dialog's.
    h.prompt->ExpectMessage(QStringLiteral("Expression is empty."), UserPrompt::Answer::Ok);
    h.prompt->ExpectMessage(kNoVariable, UserPrompt::Answer::Ok);
    // Drops what was logged while the fixture was set up, so the whole log can be compared.
    h.log.clear();
    QTest::mouseClick(dlg->ApplyButton(), Qt::LeftButton);

    const auto& records = h.prompt->Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].text, QStringLiteral("Expression is empty."));
    EXPECT_EQ(records[0].icon, UserPrompt::Icon::Information);
    EXPECT_EQ(records[1].text, kNoVariable);
    EXPECT_EQ(records[1].icon, UserPrompt::Icon::None);
    EXPECT_EQ(records[1].buttons, UserPrompt::Buttons::Ok);
    EXPECT_NE(dlg->result(), QDialog::Accepted);
    EXPECT_TRUE(ModelUnchanged());
    EXPECT_TRUE(h.files->writes.empty());
    EXPECT_TRUE(h.log.empty());
}

TEST_F(FormulaDialog, AnAcceptedFormulaIsAppendedSavedAndShown)
{
    h.log.clear();
    Apply(QStringLiteral("Área2 = x1 * 2"));

    // The order is part of the check: the file is written before the save hint goes out and before
    // the panes are told to refresh.
    const CallLog expected = {
        "write(" + kModelPath.toStdString() + ", newFile = true)",
        "hint " + std::to_string(ATUALIZA_SALVO) + " (sender null)",
        "send 32922", "send 32923", "send 32921", // the document's save
        "send 32922", "send 32923", "send 32921", // the dialog's own
    };
    EXPECT_EQ(h.log, expected);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_TRUE(h.prompt->Records().empty());
    EXPECT_FALSE(h.doc->IsModified());
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0], (std::vector<std::wstring>{L"A", L"B", L"C", L"D", L"Área2"}));

    const dadoModelo& m = h.doc->m_Modelo;
    EXPECT_EQ(m.m_Variaveis.Descricao.back(), L" x1 * 2");
    EXPECT_EQ(m.m_Variaveis.Habilitada(4), 0);
    // The dialog's own count of numeric variables follows the append, from 3 to 4.
    EXPECT_EQ(dlg->m_nNvNum, 4);
    // A: 1.5, 2.25, 3, 4, 5 doubled.
    const double doubled[] = {3.0, 4.5, 6.0, 8.0, 10.0};
    for (std::size_t r = 0; r < 5; ++r)
        EXPECT_EQ(h.doc->m_Dados.m_Linhas[r]->m_Valores(3), doubled[r]) << r;
}

TEST_F(FormulaDialog, AFailedSaveIsReportedByTheStoreAndTheDocumentStaysModified)
{
    h.files->failWrites = true;
    h.prompt->ExpectMessage(InMemoryModelFileStore::WriteFailureText(kModelPath), UserPrompt::Answer::Ok);
    h.log.clear();
    Apply(QStringLiteral("Total = y1 / x2"));

    // Compared with a successful save, the hint is missing and the three sends come only once.
    const CallLog expected = {"write(" + kModelPath.toStdString() + ", newFile = true)", "send 32922",
                              "send 32923", "send 32921"};
    EXPECT_EQ(h.log, expected);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    // The appended variable is not taken back when the write fails: it stays in memory, and the
    // modified flag shows that it is not yet on disk.
    EXPECT_TRUE(h.doc->IsModified());
    EXPECT_EQ(h.doc->m_Modelo.m_RL.Nv, 5);
    // D / C: 100/10 in every row.
    EXPECT_EQ(h.doc->m_Dados.m_Linhas[4]->m_Valores(3), 10.0);
}

TEST_F(FormulaDialog, TheDataOperationWindowIsClosedFirst)
{
    ASSERT_TRUE(h.doc->OpenWindow(WindowKind::OperarDados));
    // Makes the window just opened refuse to close, so the formula must stop before it touches the
    // model.
    h.windows->Frames().back()->refuseClose = true;
    const QString message = StringTable::Get(kIdsFormulaFecheOperacao);
    EXPECT_EQ(message, QStringLiteral("Feche a janela de operação de dados antes de aplicar a fórmula."));
    h.prompt->ExpectMessage(message, UserPrompt::Answer::Ok);
    h.log.clear();
    Apply(QStringLiteral("Área2 = x1 * 2"));
    // The refused close is the only entry: neither a write nor a refresh follows it.
    EXPECT_EQ(h.log, CallLog{"close OperarDados refused"});
    EXPECT_EQ(h.prompt->Records().back().icon, UserPrompt::Icon::Information);
    EXPECT_NE(dlg->result(), QDialog::Accepted);
    EXPECT_TRUE(ModelUnchanged());
    EXPECT_TRUE(h.files->writes.empty());

    // The same dialog must still work after the refusal, once the window agrees to close.
    h.windows->Frames().back()->refuseClose = false;
    h.log.clear();
    Apply(QStringLiteral("Área2 = x1 * 2"));
    // Guards the two indexed reads below.
    ASSERT_GE(h.log.size(), 2u);
    EXPECT_EQ(h.log[0], "close OperarDados accepted");
    EXPECT_EQ(h.log[1], "write(" + kModelPath.toStdString() + ", newFile = true)");
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(h.doc->m_Modelo.m_RL.Nv, 5);
}

TEST_F(FormulaDialog, AModelWhoseRowsDisagreeIsRefusedUntouched)
{
    // Leaves the third row with two values for three numeric variables, the kind of mismatch that
    // the append refuses.
    h.doc->m_Dados.m_Linhas[2]->m_Valores.conservativeResize(2);
    const QString message = StringTable::Get(kIdsFormulaDadosInconsistentes);
    // The wording exists both in the string table and as a constant in the core, and the two must
    // stay the same.
    EXPECT_EQ(message.toStdWString(), kVariavelDadosInconsistentes);
    h.prompt->ExpectMessage(message, UserPrompt::Answer::Ok);
    Apply(QStringLiteral("Área2 = x1 * 2"));
    EXPECT_EQ(h.prompt->Records().back().icon, UserPrompt::Icon::Error);
    EXPECT_NE(dlg->result(), QDialog::Accepted);
    EXPECT_TRUE(recordfields::RecordsEqual(h.doc->m_Modelo, *before));
    EXPECT_TRUE(h.files->writes.empty());
}

TEST_F(FormulaDialog, CancelAfterFailedAppliesChangesNothing)
{
    // One message for each formula: "Total x1 * 2" has no equals sign, and "X1" is not the alias
    // "x1", because case counts.
    h.prompt->ExpectMessage(QStringLiteral("Expressão matemática incorreta!"), UserPrompt::Answer::Ok);
    h.prompt->ExpectMessage(QStringLiteral("Variável X1 não existe!"), UserPrompt::Answer::Ok);
    h.log.clear();
    Apply(QStringLiteral("Total x1 * 2"));
    Apply(QStringLiteral("Total = X1 + 1"));
    QTest::mouseClick(dlg->CancelButton(), Qt::LeftButton);
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
    EXPECT_TRUE(ModelUnchanged());
    EXPECT_TRUE(h.files->writes.empty());
    EXPECT_TRUE(h.log.empty());
}

// The program's answer for the formula dialog, and nothing else.
class FormulaOnlyDialogs : public DocumentDialogs
{
public:
    std::unique_ptr<ModelSheet> createModelSheet(const dadoIdent&) override { return nullptr; }
    std::unique_ptr<QDialog> createPasswordPrompt(CAmeldoDoc&) override { return nullptr; }
    // Must accept the same kind as createModelDialog below, which returns null for the others.
    bool canCreateDialog(ModelDialogKind kind) const override { return kind == ModelDialogKind::FormulaVariables; }
    std::unique_ptr<QDialog> createModelDialog(ModelDialogKind kind, CAmeldoDoc& document) override
    {
        return kind == ModelDialogKind::FormulaVariables ? CreateFormulaDialog(document) : nullptr;
    }
};

TEST(FormulaCommand, RoutedToTheDocumentItRunsTheFormulaDialog)
{
    DocumentTestHarness h;
    FillFiveRowModel(h.doc->m_Modelo, h.doc->m_Dados);
    h.doc->Services().dialogs = std::make_shared<FormulaOnlyDialogs>();
    for (const DocumentServices::CommandFactory& make : DataVariableCommand::Factories())
        h.doc->RegisterCommand(make());

    // Separate from the harness's log, and declared before the frames that hold its address so
    // that it outlives them.
    CallLog routeLog;
    auto router = std::make_unique<CommandRouter>();
    auto main = std::make_unique<FakeMainFrame>("main", &routeLog);
    auto* frame = new FakeChildFrame("frame", &routeLog);
    auto* view = new FakeView("view", &routeLog, h.doc.get(), frame);
    frame->SetActiveView(view);
    router->SetMainFrame(main.get());
    main->resize(640, 480);
    main->show();
    QMdiSubWindow* sub = main->AddChild(frame);
    main->Area()->setActiveSubWindow(sub);
    // The command travels through the active window, so the test waits until the activation has
    // taken effect.
    ASSERT_TRUE(QTest::qWaitFor([&] { return main->Area()->activeSubWindow() == sub; }));

    CAmeldoDoc* const document = h.doc.get();
    bool formulaDialog = false;
    // Runs while Execute is showing the dialog, so the findings are kept in a flag and checked
    // afterwards. Answering Rejected closes the dialog without a formula, and Nv therefore stays
    // 4.
    h.prompt->ExpectDialog([&](QDialog& d) {
        auto* formula = dynamic_cast<COperarVarDlg*>(&d);
        formulaDialog = formula != nullptr && formula->m_pDoc == document && formula->m_nNv == 4;
        return QDialog::Rejected;
    });
    EXPECT_TRUE(router->Execute(ID_VARIAVEIS_OPERAR));
    EXPECT_TRUE(formulaDialog);
    // Counts only the dialog records, to show that one command opens one dialog.
    int dialogs = 0;
    for (const ScriptedPrompt::Record& r : h.prompt->Records())
        dialogs += r.kind == ScriptedPrompt::Kind::Dialog ? 1 : 0;
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(h.doc->m_Modelo.m_RL.Nv, 4);

    // The frames go before the router that was given the main frame, and while the document and
    // the log they use still exist.
    main.reset();
    router.reset();
}

} // namespace
