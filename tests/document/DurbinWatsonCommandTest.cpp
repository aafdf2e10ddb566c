/*
 * Tests the Durbin-Watson command from the document down to its dialog, with a scripted prompt
 * standing in for the user. Expected dialogs and messages are queued before the command runs;
 * afterwards the prompt's records, the call log, the file writes and the model's regression fields
 * show what happened. The first group covers refusal, cancelling, saving and enabling, partly
 * together with the variance analysis command. The second group builds the dialog on its own small
 * model and checks its list, its buttons and its behaviour when no variable is chosen.
 */
#include "shell/CmdUi.h"
#include "shell/CommandIds.h"
#include "document/CAmeldoDoc.h"
#include "document/CDurbinWatsonDlg.h"

#include "support/document/DocumentTestHarness.h"

#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

using Answer = UserPrompt::Answer;
using Kind = ScriptedPrompt::Kind;

const QString kProtegido = QString::fromUtf8("Modelo protegido por senha !");
const QString kIncompativel = QString::fromUtf8(
    "Os resultados da regressão linear não correspondem às variáveis do modelo.");
const QString kCaption = QString::fromUtf8("Estatística Durbin Watson");
const QString kFinalizados = QString::fromUtf8("Cálculos finalizados!");
const QString kSelecione = QString::fromUtf8("Selecione a variável para o cálculo!");

// A calculated model of four enabled variables and ten rows, saved at a
// file that exists, with row values that give non-zero residuals.
struct CommandFixture {
    DocumentTestHarness h;
    QTemporaryDir dir;
    QString path;

    CommandFixture()
    {
        dadoModelo& m = h.doc->m_Modelo;
        FillCalculatedModel(m, 2);
        // Binds the data rows to the model, so it has to follow the call that fills the model and
        // precede the writes into m_Linhas.
        h.doc->m_Dados.SetModelo(&m, true, true);
        // Row 4 of variable 1 gets 5 * 2 + 4 % 3 = 11. The remainder term keeps the columns from
        // being exact multiples of each other.
        for (int r = 0; r < 10; ++r)
            for (int v = 0; v < 4; ++v)
                h.doc->m_Dados.m_Linhas[r]->m_Valores[v] = (r + 1) * (v + 1) + (r % 3);
        // One code for each of the four variables in both equations; code 1 means no
        // transformation.
        m.m_RL.EQ.setConstant(4, 2, 1);
        path = dir.filePath(QStringLiteral("modelo.ald"));
        QFile file(path);
        // EXPECT rather than ASSERT, since ASSERT returns from the function and cannot be used in
        // a constructor.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        h.doc->SetPathName(path);
        // Discards whatever the preparation logged, so the tests can compare the log as a whole.
        h.log.clear();
    }
};

// Picks list row `row` and presses "Calcular".
auto Choose(int row)
{
    // The row counts list entries, not model variables. The cast to a reference throws if the
    // command opens some other dialog. Returning Accepted still passes through the dialog's own
    // check for a choice, as the ThroughThePrompt test shows.
    return [row](QDialog& d) {
        auto& dialog = dynamic_cast<CDurbinWatsonDlg&>(d);
        dialog.m_lstVariaveis->setCurrentRow(row);
        return static_cast<int>(QDialog::Accepted);
    };
}

TEST(DurbinWatsonCommand, LockedModelGetsOnlyTheProtectionMessage)
{
    CommandFixture f;
    dadoSenha& s = f.h.doc->m_Modelo.m_Senha;
    s.m_bProtegido = true;
    s.m_Tipo = 1;
    s.m_bLiberado = false;
    f.h.prompt->ExpectMessage(kProtegido, Answer::Ok);
    f.h.doc->OnCommand(ID_DURBIN_WATSON);
    EXPECT_EQ(f.h.prompt->Records().size(), 1u);
    EXPECT_TRUE(f.h.log.empty());
    // FillCalculatedModel leaves VarDW at -1, meaning no variable has been used yet, so this shows
    // that the calculation never stored a result.
    EXPECT_EQ(f.h.doc->m_Modelo.m_RL.VarDW, -1);
}

TEST(DurbinWatsonCommand, MismatchedResultsStopBothCommands)
{
    for (const quint16 id : {ID_DURBIN_WATSON, ID_ANALISE_VARIANCIA}) {
        SCOPED_TRACE(id);
        // Each id gets a fresh fixture, because the resize below spoils the model for further use.
        CommandFixture f;
        f.h.doc->m_Modelo.m_RL.DW.resize(1, 1);  // smaller than NvConsid x Ne
        f.h.prompt->ExpectMessage(kIncompativel, Answer::Ok);
        f.h.doc->OnCommand(id);
        EXPECT_EQ(f.h.prompt->Records().size(), 1u);
        EXPECT_TRUE(f.h.log.empty());
        EXPECT_TRUE(f.h.files->writes.empty());
    }
}

TEST(DurbinWatsonCommand, CancelChangesNothing)
{
    CommandFixture f;
    // A copy, not a reference; otherwise the comparison at the end would set the matrix against
    // itself.
    const Eigen::MatrixXd before = f.h.doc->m_Modelo.m_RL.DW;
    f.h.prompt->ExpectDialog([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
    f.h.doc->OnCommand(ID_DURBIN_WATSON);
    // Lets posted work run before the log is checked, so a refresh that was merely delayed would
    // be noticed too.
    DocumentTestHarness::RunPosted();
    EXPECT_EQ(f.h.prompt->Records().size(), 1u);
    EXPECT_EQ(f.h.prompt->Records().front().text, kCaption);
    EXPECT_TRUE(f.h.log.empty());
    EXPECT_TRUE(f.h.files->writes.empty());
    EXPECT_EQ(f.h.doc->m_Modelo.m_RL.DW, before);
    EXPECT_EQ(f.h.doc->m_Modelo.m_RL.VarDW, -1);
    EXPECT_FALSE(f.h.doc->m_Modelo.m_RL.CalculadoDW);
}

TEST(DurbinWatsonCommand, CalcularStoresSavesAndRefreshes)
{
    CommandFixture f;
    // An unrelated unsaved change goes out with the same save.
    f.h.doc->m_Modelo.m_Ident.m_Nome = L"alterado";
    f.h.doc->SetModifiedFlag(true);
    // The answers are queued in the order they are needed: first the dialog, then the closing
    // message.
    f.h.prompt->ExpectDialog(Choose(1));
    f.h.prompt->ExpectMessage(kFinalizados, Answer::Ok);
    f.h.doc->OnCommand(ID_DURBIN_WATSON);

    const std::string write = "write(" + f.path.toStdString() + ", newFile = false)";
    // The order matters: the file is written before the views are told to refresh, and the panes
    // are reset last.
    EXPECT_EQ(f.h.log, (CallLog{write, "hint 1 (sender null)", "send 32922", "send 32923",
                                "send 32921", "hint 2 (sender null)", "reset panes"}));
    ASSERT_EQ(f.h.prompt->Records().size(), 2u);
    EXPECT_EQ(f.h.prompt->Records()[0].kind, Kind::Dialog);
    EXPECT_EQ(f.h.prompt->Records()[1].text, kFinalizados);
    EXPECT_EQ(f.h.files->writes.size(), 1u);
    EXPECT_FALSE(f.h.doc->IsModified());

    const dadoRL& rl = f.h.doc->m_Modelo.m_RL;
    // All four variables are enabled, so list row 1 is also position 1 in the model.
    EXPECT_EQ(rl.VarDW, 1);
    EXPECT_TRUE(rl.CalculadoDW);
    EXPECT_GT(rl.DW(1, 0), 0.0);

    // With the log emptied, the two entries below can only come from messages that were posted and
    // not sent directly.
    f.h.log.clear();
    DocumentTestHarness::RunPosted();
    EXPECT_EQ(f.h.log, (CallLog{"post 32921", "post 32849"}));
}

TEST(DurbinWatsonCommand, SavesAnUnmodifiedDocument)
{
    CommandFixture f;
    // Guards the premise: were the document already modified, the single write below would prove
    // nothing about unmodified ones.
    ASSERT_FALSE(f.h.doc->IsModified());
    f.h.prompt->ExpectDialog(Choose(0));
    f.h.prompt->ExpectMessage(kFinalizados, Answer::Ok);
    f.h.doc->OnCommand(ID_DURBIN_WATSON);
    EXPECT_EQ(f.h.files->writes.size(), 1u);
    DocumentTestHarness::RunPosted();
}

TEST(DurbinWatsonCommand, EnabledExactlyWhenTheRegressionIsCalculated)
{
    for (const int calculado : {0, 1}) {
        for (const quint16 id : {ID_DURBIN_WATSON, ID_ANALISE_VARIANCIA}) {
            SCOPED_TRACE(testing::Message() << "Calculado " << calculado << " id " << id);
            CommandFixture f;
            f.h.doc->m_Modelo.m_RL.Calculado = calculado;
            CmdUi ui(id);
            // Without a handler the state of ui would say nothing about the command, so the test
            // stops here.
            ASSERT_TRUE(f.h.doc->OnUpdateCommand(id, ui));
            EXPECT_EQ(ui.IsEnabled(), calculado != 0);
        }
    }
}

// ---- the dialog ----------------------------------------------------------------

// a (numeric), t (text), b (numeric, disabled), c, d.
struct DialogModel {
    dadoModelo modelo;
    DialogModel()
    {
        modelo.Initialize(5, 4, 3, 0, 0);
        dadoVariaveis& v = modelo.m_Variaveis;
        v.Nome = {L"área", L"bairro", L"idade", L"preço", L"frente"};
        v.Tipo[1] = 2;
        v.Habilitada[2] = 0;
    }
};

QStringList Items(const QListWidget& list)
{
    QStringList items;
    for (int i = 0; i < list.count(); ++i)
        items << list.item(i)->text();
    return items;
}

TEST(CDurbinWatsonDlg, ListsEnabledNumericVariablesWithoutSelection)
{
    DialogModel m;
    CDurbinWatsonDlg dialog(nullptr, &m.modelo);
    EXPECT_EQ(dialog.windowTitle(), kCaption);
    // Positions 1 (text) and 2 (disabled) are left out, so list rows 0, 1 and 2 stand for
    // positions 0, 3 and 4.
    EXPECT_EQ(Items(*dialog.m_lstVariaveis),
              (QStringList{QString::fromUtf8("área"), QString::fromUtf8("preço"),
                           QStringLiteral("frente")}));
    EXPECT_TRUE(dialog.m_lstVariaveis->selectedItems().isEmpty());
    auto* calcular = dialog.findChild<QPushButton*>(QStringLiteral("calcular"));
    auto* cancelar = dialog.findChild<QPushButton*>(QStringLiteral("cancelar"));
    ASSERT_TRUE(calcular && cancelar);
    EXPECT_EQ(calcular->text(), QStringLiteral("Calcular"));
    EXPECT_TRUE(calcular->isDefault());
    EXPECT_EQ(cancelar->text(), QStringLiteral("Cancelar"));
}

TEST(CDurbinWatsonDlg, CalcularNeedsAChoice)
{
    ScopedPrompt prompt;
    DialogModel m;
    CDurbinWatsonDlg dialog(nullptr, &m.modelo);
    // The dialog must be visible first, or the later check that it has closed would pass without
    // any click.
    dialog.show();
    auto* calcular = dialog.findChild<QPushButton*>(QStringLiteral("calcular"));
    ASSERT_TRUE(calcular);

    // Queued before the click, because the message is answered while click() is still running.
    prompt->ExpectMessage(kSelecione, Answer::Ok);
    calcular->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(prompt->Records().size(), 1u);

    dialog.m_lstVariaveis->setCurrentRow(1);
    calcular->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Row 1 is "preço", at position 3 of the model, yet the stored value is 1: it counts the
    // listed variables, not the table positions.
    EXPECT_EQ(dialog.m_nVariavel, 1);
}

TEST(CDurbinWatsonDlg, ThroughThePrompt)
{
    ScopedPrompt prompt;
    DialogModel m;
    {
        CDurbinWatsonDlg dialog(nullptr, &m.modelo);
        // Accepting without a choice brings up the message, and RunDialog then reports Rejected,
        // so a caller does not go on with no variable.
        prompt->ExpectDialog([](QDialog&) { return static_cast<int>(QDialog::Accepted); });
        prompt->ExpectMessage(kSelecione, Answer::Ok);
        EXPECT_EQ(Prompt().RunDialog(dialog), QDialog::Rejected);
    }
    {
        CDurbinWatsonDlg dialog(nullptr, &m.modelo);
        prompt->ExpectDialog(Choose(1));
        EXPECT_EQ(Prompt().RunDialog(dialog), QDialog::Accepted);
        EXPECT_EQ(dialog.m_nVariavel, 1);
    }
    {
        CDurbinWatsonDlg dialog(nullptr, &m.modelo);
        prompt->ExpectDialog([](QDialog& d) {
            d.findChild<QPushButton*>(QStringLiteral("cancelar"))->click();
            return d.result();
        });
        EXPECT_EQ(Prompt().RunDialog(dialog), QDialog::Rejected);
    }
}

}  // namespace
