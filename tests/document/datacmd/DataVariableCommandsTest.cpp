/*
 * Runs the data and variable commands on a document whose windows, dialogs, prompt and files are
 * test doubles. A test prepares the model, queues the expected answers, sends a command identifier
 * and compares the call log, in which window, view and file events appear in order. Opening a
 * window is logged too, so the tests clear the log between preparation and command. The later
 * groups start from the old model opened from a file, or take away one window or dialog at a time.
 */
#include "CommandTestSupport.h"

#include "shell/CmdUi.h"
#include "shell/CommandIds.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Answer = UserPrompt::Answer;

const QString kProtegido = QString::fromUtf8("Modelo protegido por senha !");
const QString kInsuficiente = QString::fromUtf8(
    "Total de dados ou variáveis habilitadas insuficiente para esta operação!");
const QString kReconsiderar = QString::fromUtf8("Deseja reconsiderar todos os dados?");

// Opens the window through the document and returns its frame. The cast relies on the harness
// creating TestFrame objects. With refuse set, the frame turns down a later request to close,
// which lets a test see whether a command stops there.
TestFrame* Open(CommandHarness& h, WindowKind kind, bool refuse = false)
{
    h.doc->OpenWindow(kind);
    auto* frame = static_cast<TestFrame*>(h.doc->WindowMember(kind).data());
    frame->refuseClose = refuse;
    return frame;
}

// Writes the password fields directly instead of running a command, so locking leaves nothing in
// the log or the prompt records.
void Lock(CAmeldoDoc& doc)
{
    doc.m_Modelo.m_Senha.m_bProtegido = true;
    doc.m_Modelo.m_Senha.m_Tipo = 1;
    doc.m_Modelo.m_Senha.m_bLiberado = false;
}

// Both parts are needed: OnUpdateCommand returns false for a command without a handler, and a
// handler may still leave the item disabled.
bool Enabled(CAmeldoDoc& doc, quint16 id)
{
    CmdUi ui(id);
    return doc.OnUpdateCommand(id, ui) && ui.IsEnabled();
}

class DataCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FillSmallModel(h.doc->m_Modelo);
        h.doc->SetPathName(QStringLiteral("/modelos/modelo.ald"));
    }
    CommandHarness h;
};

// The refusal is the only log entry, so the command gave up before it created the data window.
TEST_F(DataCommands, EditDataStopsWhenTheProjectionStaysOpen)
{
    Open(h, WindowKind::Projecao, true);
    h.log.clear();
    h.doc->OnCommand(ID_DADOS_EDITAR);
    EXPECT_EQ(h.log, (CallLog{"close Projecao refused"}));
    EXPECT_FALSE(h.doc->IsWindowOpen(WindowKind::Dados));
    EXPECT_TRUE(h.doc->IsWindowOpen(WindowKind::Projecao));
}

// Unlike the projection, a variables window that refuses to close does not hold the command back:
// the refusal is logged and the data window is created all the same.
TEST_F(DataCommands, EditDataOpensWhateverTheVariablesWindowAnswers)
{
    Open(h, WindowKind::OperarDados);
    Open(h, WindowKind::Variaveis, true);
    h.log.clear();
    h.doc->OnCommand(ID_DADOS_EDITAR);
    EXPECT_EQ(h.log, (CallLog{"close OperarDados accepted", "close Variaveis refused", "create Dados"}));
    EXPECT_TRUE(h.doc->IsWindowOpen(WindowKind::Dados));

    // With the window already open, the same command raises it, and the count of created windows
    // stays at 1.
    h.doc->OnCommand(ID_DADOS_EDITAR);
    EXPECT_EQ(h.log.back(), "raise Dados");
    EXPECT_EQ(h.windows->Created(WindowKind::Dados), 1);
}

TEST_F(DataCommands, EditingCommandsOnALockedModelOnlySay147)
{
    for (const quint16 id : {ID_DADOS_EDITAR, ID_DADOS_OPERAR, ID_VARIAVEIS_OPERAR,
                             ID_MICRONUMEROSIDADE, ID_VARIAVEIS_EXCLUIR, ID_DADOS_RECONSIDERAR}) {
        SCOPED_TRACE(id);
        CommandHarness locked;
        FillSmallModel(locked.doc->m_Modelo);
        Lock(*locked.doc);
        // An open data window shows that the lock is checked first: a command that closed windows
        // before checking would leave a log entry and a closed window.
        Open(locked, WindowKind::Dados);
        locked.log.clear();
        locked.prompt->ExpectMessage(kProtegido, Answer::Ok);
        locked.doc->OnCommand(id);
        EXPECT_EQ(locked.prompt.Script().Records().size(), 1u);
        EXPECT_TRUE(locked.log.empty());
        EXPECT_EQ(locked.dialogs->modelDialogsMade + locked.dialogs->propertiesSheetsMade, 0);
        EXPECT_TRUE(locked.doc->IsWindowOpen(WindowKind::Dados));
    }
}

TEST_F(DataCommands, ProjectionNeedsTheRegressionButNoSavedState)
{
    Open(h, WindowKind::Dados);
    Open(h, WindowKind::Variaveis);
    h.log.clear();
    h.doc->OnCommand(ID_PROJETAR);
    // The model has no calculated regression yet, so the data window is closed but no projection
    // opens. The variables window is not touched.
    EXPECT_EQ(h.log, (CallLog{"close Dados accepted"}));
    EXPECT_TRUE(h.doc->IsWindowOpen(WindowKind::Variaveis));
    EXPECT_FALSE(h.doc->IsWindowOpen(WindowKind::Projecao));

    h.doc->m_Modelo.m_RL.Calculado = 1;
    // A modified document would bring up a save question if the command asked one. The empty
    // prompt records below show that it does not.
    h.doc->SetModifiedFlag(true);
    h.doc->OnCommand(ID_PROJETAR);
    EXPECT_TRUE(h.doc->IsWindowOpen(WindowKind::Projecao));
    EXPECT_TRUE(h.prompt.Script().Records().empty());
}

TEST_F(DataCommands, TheVariablesWindowNeedsTwoVariablesAndOneRow)
{
    // Each refused case fails on one count alone: one variable with plenty of rows, then two
    // variables with no row. Two variables and one row is the smallest pair that opens the window.
    const struct {
        int nvConsid;
        int ndConsid;
        bool opens;
    } cases[] = {{1, 10, false}, {2, 0, false}, {2, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.nvConsid) + ", " + std::to_string(c.ndConsid));
        CommandHarness fresh;
        FillSmallModel(fresh.doc->m_Modelo);
        fresh.doc->m_Modelo.m_RL.NvConsid = c.nvConsid;
        fresh.doc->m_Modelo.m_RL.NdConsid = c.ndConsid;
        if (!c.opens)
            fresh.prompt->ExpectMessage(kInsuficiente, Answer::Ok);
        fresh.doc->OnCommand(ID_VARIAVEIS_EXIBIR);
        EXPECT_EQ(fresh.doc->IsWindowOpen(WindowKind::Variaveis), c.opens);
        if (!c.opens) {
            EXPECT_EQ(fresh.prompt.Script().Records().front().icon, UserPrompt::Icon::Error);
        }
    }
}

// The dialog is rejected, yet the document is marked modified and the views get their hint, so
// neither depends on the dialog's answer.
TEST_F(DataCommands, RenamingMarksModifiedEvenWhenCancelled)
{
    h.prompt->ExpectDialog([](QDialog&) { return QDialog::Rejected; });
    h.doc->OnCommand(ID_VARIAVEIS_RENOMEAR);
    EXPECT_TRUE(h.doc->IsModified());
    EXPECT_EQ(h.log, (CallLog{"hint 2 (sender null)"}));
}

// A rejected prompt keeps the lock and sends nothing to the views. An accepted one clears it,
// sends hint 0 and leaves the unlock command disabled, as there is nothing more to unlock.
TEST_F(DataCommands, UnlockingOnlyWithTheAcceptedPrompt)
{
    Lock(*h.doc);
    h.prompt->ExpectDialog([](QDialog&) { return QDialog::Rejected; });
    h.doc->OnCommand(ID_MODELO_DESPROTEGER);
    EXPECT_TRUE(h.doc->IsLocked());
    EXPECT_TRUE(h.log.empty());

    h.prompt->ExpectDialog([](QDialog&) { return QDialog::Accepted; });
    h.doc->OnCommand(ID_MODELO_DESPROTEGER);
    EXPECT_FALSE(h.doc->IsLocked());
    EXPECT_EQ(h.log, (CallLog{"hint 0 (sender null)"}));
    EXPECT_FALSE(Enabled(*h.doc, ID_MODELO_DESPROTEGER));
}

TEST_F(DataCommands, ChoosingAModelSavesTheChoiceThenRefreshesTheResults)
{
    FillCalculatedModel(h.doc->m_Modelo, 3);
    h.doc->m_Modelo.m_RL.NeSelec = 1;
    h.dialogs->modelListChoice = 2;
    // Starts at -1 so that a missing write shows up. The callback reads the selection during the
    // write, so a 2 proves that the choice was in the model before it was saved.
    int savedChoice = -1;
    h.files->onWrite = [&savedChoice](const CDados_Ameldo& data) {
        savedChoice = data.m_pModelo->m_RL.NeSelec;
    };
    h.prompt->ExpectDialog([](QDialog&) { return QDialog::Accepted; });
    h.doc->OnCommand(ID_MODELOS);
    h.RunPosted();

    EXPECT_EQ(h.dialogs->lastModelListSelection, 1);
    EXPECT_EQ(savedChoice, 2);
    ASSERT_FALSE(h.log.empty());
    // rfind with position 0 is a starts-with test: the first entry must be a write, whatever its
    // arguments.
    EXPECT_EQ(h.log.front().rfind("write(", 0), 0u);
    // The save refills the results pane.
    EXPECT_NE(std::find(h.log.begin(), h.log.end(), "send 32921"), h.log.end());
}

TEST_F(DataCommands, ACancelledSavePromptShowsNoModelList)
{
    FillCalculatedModel(h.doc->m_Modelo, 3);
    // The modified flag brings up the save question, and cancelling it must end the command before
    // any dialog is made.
    h.doc->SetModifiedFlag(true);
    h.prompt->ExpectMessage(QString::fromUtf8("Salvar alterações"), Answer::Cancel);
    h.doc->OnCommand(ID_MODELOS);
    EXPECT_EQ(h.dialogs->modelDialogsMade, 0);
}

TEST(ReconsiderData, EveryRowBackAndEveryResultCleared)
{
    CommandHarness h;
    h.OpenOldModel();
    h.prompt->ExpectMessage(kReconsiderar, Answer::Yes);
    h.doc->OnCommand(ID_DADOS_RECONSIDERAR);
    h.RunPosted();

    EXPECT_EQ(h.prompt.Script().Records().back().buttons, UserPrompt::Buttons::YesNo);
    // The three sends appear twice, once from the save and once from the command itself, and the
    // write comes before all of them.
    EXPECT_EQ(h.log, (CallLog{"write(/modelos/apartamentos.ald, newFile = true)",
                              "hint 1 (sender null)", "send 32922", "send 32923", "send 32921",
                              "send 32922", "send 32923", "send 32921"}));
    ASSERT_EQ(h.written.size(), 1u);
    const CommandHarness::Written& w = h.written.front();
    // The old model considers 2 of its 3 rows, so 3 means that the excluded row is back.
    EXPECT_EQ(w.modelo.m_RL.NdConsid, 3);
    for (const dadoLinha& linha : w.linhas)
        EXPECT_FALSE(linha.m_bNaoConsiderado);
    for (int calculado : {w.modelo.m_RL.Calculado, w.modelo.m_RNA.Calculado, w.modelo.m_RNA.bagging,
                          w.modelo.m_DEA.Calculado, w.modelo.m_RNL.Calculado})
        EXPECT_EQ(calculado, 0);
}

// Covers both ways out before anything changes: the answer No, and a data window that refuses to
// close. In the second case the question is not even asked.
TEST(ReconsiderData, NoOrARefusingWindowChangesNothing)
{
    {
        CommandHarness h;
        h.OpenOldModel();
        h.prompt->ExpectMessage(kReconsiderar, Answer::No);
        h.doc->OnCommand(ID_DADOS_RECONSIDERAR);
        EXPECT_TRUE(h.written.empty());
        EXPECT_EQ(h.doc->m_Modelo.m_RL.NdConsid, 2);
        EXPECT_EQ(h.doc->m_Modelo.m_RL.Calculado, 1);
    }
    {
        CommandHarness h;
        h.OpenOldModel();
        Open(h, WindowKind::Dados, true);
        h.doc->OnCommand(ID_DADOS_RECONSIDERAR);
        // The only request is the password at opening: no question.
        ASSERT_EQ(h.prompt.Script().Records().size(), 1u);
        EXPECT_EQ(h.prompt.Script().Records().back().kind, ScriptedPrompt::Kind::Dialog);
        EXPECT_TRUE(h.written.empty());
    }
}

TEST(DataCommandSeams, AMissingWindowOrDialogDisablesItsCommand)
{
    // The flag byWindow tells which of the two kinds applies to a case. The other one is just
    // value-initialised and not read.
    const struct {
        quint16 id;
        WindowKind window;
        ModelDialogKind dialog;
        bool byWindow;
    } cases[] = {
        {ID_DADOS_EDITAR, WindowKind::Dados, {}, true},
        {ID_DADOS_OPERAR, WindowKind::OperarDados, {}, true},
        {ID_PROJETAR, WindowKind::Projecao, {}, true},
        {ID_VARIAVEIS_EXIBIR, WindowKind::Variaveis, {}, true},
        {ID_MODELO_PROPRIEDADES, {}, ModelDialogKind::PropertiesSheet, false},
        {ID_VARIAVEIS_EXCLUIR, {}, ModelDialogKind::PropertiesSheet, false},
        {ID_VARIAVEIS_INCLUIR, {}, ModelDialogKind::PropertiesSheet, false},
        {ID_VARIAVEIS_OPERAR, {}, ModelDialogKind::FormulaVariables, false},
        {ID_MICRONUMEROSIDADE, {}, ModelDialogKind::Micronumerosity, false},
        {ID_OUTLIERS, {}, ModelDialogKind::Outliers, false},
        {ID_VARIAVEIS_RENOMEAR, {}, ModelDialogKind::Rename, false},
        {ID_MODELOS, {}, ModelDialogKind::ModelList, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        CommandHarness h;
        // A calculated model meets what the commands ask of the results, so that the missing
        // window or dialog is what disables them.
        FillCalculatedModel(h.doc->m_Modelo, 3);
        if (c.byWindow)
            h.windows->unavailable.insert(c.window);
        else
            h.dialogs->unavailable.insert(c.dialog);
        EXPECT_FALSE(h.doc->HasCommandHandler(c.id));
        CmdUi ui(c.id);
        EXPECT_FALSE(h.doc->OnUpdateCommand(c.id, ui));
        h.doc->OnCommand(c.id);
        h.RunPosted();
        EXPECT_TRUE(h.log.empty());
        EXPECT_TRUE(h.prompt.Script().Records().empty());
    }
}

} // namespace
