/*
 * Exercises the checks a document makes before a calculation and the steps that close one. A check
 * test prepares a model in a fresh harness, scripts the message a refusal should bring, calls the
 * check and compares its result with the prompt's records. The closing steps are judged by the
 * order of entries in the harness log, where direct calls appear at once and posted messages wait
 * for RunPosted. The window test uses the same log to see which frames were asked to close and
 * where the sequence stopped.
 */
#include "shell/CommandIds.h"
#include "document/CAmeldoDoc.h"
#include "document/DocumentCommand.h"

#include "support/analysis/AnalysisFixture.h"
#include "support/document/DocumentTestHarness.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Answer = UserPrompt::Answer;
using Icon = UserPrompt::Icon;
using Buttons = UserPrompt::Buttons;

// Compared whole with the recorded text, accents and the space before the exclamation mark
// included, so a change of wording in the document has to be made here too.
const QString kProtegido = QString::fromUtf8("Modelo protegido por senha !");
const QString kInsuficiente = QString::fromUtf8(
    "Total de dados ou variáveis habilitadas insuficiente para esta operação!");
const QString kIncompativel = QString::fromUtf8(
    "Os resultados da regressão linear não correspondem às variáveis do modelo. "
    "Calcule a regressão linear novamente.");

// Checks that exactly one prompt was shown and that it was this one. The size is asserted before
// front() is read, since front() on an empty list is undefined; the ASSERT leaves just this
// helper, so the calling test goes on.
void ExpectOnlyMessage(const ScriptedPrompt& prompt, const QString& text, Icon icon,
                       Buttons buttons)
{
    ASSERT_EQ(prompt.Records().size(), 1u);
    const ScriptedPrompt::Record& r = prompt.Records().front();
    EXPECT_EQ(r.kind, ScriptedPrompt::Kind::Message);
    EXPECT_EQ(r.text, text);
    EXPECT_EQ(r.icon, icon);
    EXPECT_EQ(r.buttons, buttons);
}

TEST(CalculationFrame, ProtectionCheckRefusesOnlyALockedModel)
{
    // Refusal takes both halves of the state: protegido true with liberado false. The last row
    // also has liberado false and still passes, because without protection the flag has no
    // bearing.
    const struct
    {
        const char* name;
        bool protegido;
        bool liberado;
        bool passes;
    } cases[] = {
        {"bloqueado", true, false, false},
        {"desbloqueado", true, true, true},
        {"sem senha", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentTestHarness h;
        FillSmallModel(h.doc->m_Modelo);
        h.doc->m_Modelo.m_Senha.m_bProtegido = c.protegido;
        h.doc->m_Modelo.m_Senha.m_Tipo = 1;
        h.doc->m_Modelo.m_Senha.m_bLiberado = c.liberado;
        if (!c.passes)
            h.prompt->ExpectMessage(kProtegido, Answer::Ok);
        EXPECT_EQ(h.doc->CheckProtection(), c.passes);
        if (c.passes)
            EXPECT_TRUE(h.prompt->Records().empty());
        else
            ExpectOnlyMessage(h.prompt.Script(), kProtegido, Icon::Warning, Buttons::Ok);
    }
}

TEST(CalculationFrame, SizeCheckNeedsTwoVariablesAndMoreRowsThanVariables)
{
    // There must be at least two variables, and more rows than variables. With NvConsid 1, five
    // rows do not help; with 2, two rows are refused because equality is not enough, and three are
    // the smallest number accepted.
    const struct
    {
        int nvConsid;
        int ndConsid;
        bool passes;
    } cases[] = {
        {1, 5, false},
        {2, 0, false},
        {2, 2, false},
        {2, 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "NvConsid " << c.nvConsid << ", NdConsid " << c.ndConsid);
        DocumentTestHarness h;
        FillSmallModel(h.doc->m_Modelo);
        h.doc->m_Modelo.m_RL.NvConsid = c.nvConsid;
        h.doc->m_Modelo.m_RL.NdConsid = c.ndConsid;
        if (!c.passes)
            h.prompt->ExpectMessage(kInsuficiente, Answer::Ok);
        EXPECT_EQ(h.doc->CheckSize(), c.passes);
        if (c.passes)
            EXPECT_TRUE(h.prompt->Records().empty());
        else
            ExpectOnlyMessage(h.prompt.Script(), kInsuficiente, Icon::Error, Buttons::Ok);
    }
}

TEST(CalculationFrame, SavedStateGuardGoesOnOnlyFromASavedModel)
{
    enum class Writer { Works, Fails };
    const struct
    {
        const char* name;
        bool modified;
        Answer answer; // to the save prompt, when one is shown
        Writer writer;
        // False for No as well as for Cancel: what lets the caller go on is a saved model, so
        // declining to save is not permission to continue with unsaved changes.
        bool goesOn;
        bool stillModified;
        // Counts attempts, not successes: the failing write is recorded too, so its row expects 1.
        int writes;
    } cases[] = {
        {"não modificado", false, Answer::Ok, Writer::Works, true, false, 0},
        {"Sim, gravado", true, Answer::Yes, Writer::Works, true, false, 1},
        {"Sim, gravação falha", true, Answer::Yes, Writer::Fails, false, true, 1},
        {"Não", true, Answer::No, Writer::Works, false, true, 0},
        {"Cancelar", true, Answer::Cancel, Writer::Works, false, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("modelo.ald"));
        {
            // The target has to exist before the save looks at it, and the inner scope closes the
            // handle first. An empty file is enough, because the model itself goes to the
            // harness's file store.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        DocumentTestHarness h;
        FillSmallModel(h.doc->m_Modelo);
        h.doc->SetPathName(path);
        h.doc->SetTitle(QStringLiteral("modelo.ald"));
        h.doc->SetModifiedFlag(c.modified);
        h.files->failWrites = c.writer == Writer::Fails;
        if (c.modified)
            h.prompt->ExpectMessage(QString::fromUtf8("Salvar alterações em modelo.ald?"), c.answer);
        if (c.writer == Writer::Fails)
            h.prompt->ExpectMessage(InMemoryModelFileStore::WriteFailureText(path), Answer::Ok);

        EXPECT_EQ(h.doc->GuardSavedState(), c.goesOn);
        EXPECT_EQ(h.doc->IsModified(), c.stillModified);
        EXPECT_EQ(static_cast<int>(h.files->writes.size()), c.writes);
        if (c.modified) {
            const ScriptedPrompt::Record& ask = h.prompt->Records().front();
            EXPECT_EQ(ask.text, QString::fromUtf8("Salvar alterações em modelo.ald?"));
            EXPECT_EQ(ask.icon, Icon::Question);
            EXPECT_EQ(ask.buttons, Buttons::YesNoCancel);
        }
        // Declining to save asks nothing more.
        EXPECT_EQ(h.prompt->Records().size(),
                  static_cast<std::size_t>((c.modified ? 1 : 0) + (c.writer == Writer::Fails ? 1 : 0)));
    }
}

TEST(CalculationFrame, LinearResultsMustMatchTheModel)
{
    // A row alters a model that was filled coherently with two equations. NeSelec counts from
    // zero, so 1 is the last valid choice and 2, equal to Ne, is refused. Rows and columns are
    // tested apart: b at 3 by 2 lacks a row, EQ at 4 by 1 lacks a column.
    const struct
    {
        const char* name;
        std::function<void(dadoModelo&)> damage;
        bool passes;
    } cases[] = {
        {"tabelas coerentes", [](dadoModelo&) {}, true},
        {"última equação selecionada", [](dadoModelo& m) { m.m_RL.NeSelec = 1; }, true},
        {"NeSelec = Ne", [](dadoModelo& m) { m.m_RL.NeSelec = m.m_RL.Ne; }, false},
        {"NeSelec negativo", [](dadoModelo& m) { m.m_RL.NeSelec = -1; }, false},
        {"Ne = 0", [](dadoModelo& m) { m.m_RL.Ne = 0; m.m_RL.NeSelec = 0; }, false},
        {"b com linhas a menos", [](dadoModelo& m) { m.m_RL.b.setZero(3, 2); }, false},
        // As the model reader leaves them: NvNum rows, one per numeric variable.
        {"tabelas com linhas além de NvConsid",
         [](dadoModelo& m) {
             // conservativeResize keeps the coefficients already there, which resize would not
             // promise. The added fifth row is left uninitialised, so the outcome must not depend
             // on what it holds.
             m.m_RL.EQ.conservativeResize(5, 2);
             m.m_RL.grau.conservativeResize(5, 2);
             m.m_RL.b.conservativeResize(5, 2);
         },
         true},
        {"EQ com colunas a menos", [](dadoModelo& m) { m.m_RL.EQ.setZero(4, 1); }, false},
        {"DW com linhas a menos", [](dadoModelo& m) { m.m_RL.DW.setZero(3, 2); }, false},
        {"SQRes mais curto que Ne", [](dadoModelo& m) { m.m_RL.SQRes.setZero(1, 1); }, false},
        {"nOutliers mais curto que Ne", [](dadoModelo& m) { m.m_RL.nOutliers.setZero(1); }, false},
        {"NvConsid diferente das habilitadas",
         [](dadoModelo& m) { m.m_Variaveis.Habilitada(2) = 0; }, false},
        {"tabela de variáveis curta", [](dadoModelo& m) { m.m_Variaveis.Tipo.setZero(2); }, false},
        // Nothing to check before the regression, however odd the tables.
        {"sem RL",
         [](dadoModelo& m) {
             m.m_RL.Calculado = 0;
             m.m_RL.b.resize(0, 0);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentTestHarness h;
        FillCalculatedModel(h.doc->m_Modelo, 2);
        c.damage(h.doc->m_Modelo);
        if (!c.passes)
            h.prompt->ExpectMessage(kIncompativel, Answer::Ok);
        EXPECT_EQ(h.doc->CheckLinearResults(), c.passes);
        if (c.passes)
            EXPECT_TRUE(h.prompt->Records().empty());
        else
            ExpectOnlyMessage(h.prompt.Script(), kIncompativel, Icon::Error, Buttons::Ok);
    }
}

// The analysis fixture, as the analysis window tests fill a document with it.
TEST(CalculationFrame, AnalysisFixtureFitsTheLinearResultsCheck)
{
    DocumentTestHarness h;
    FillAnalysisFixture(h.doc->m_Modelo, h.doc->m_Dados);
    EXPECT_TRUE(h.doc->CheckLinearResults());
    EXPECT_TRUE(h.prompt->Records().empty());
}

// A calculation's closing steps, as the linear regression takes them.
class StoreResultsCommand : public DocumentCommand
{
public:
    quint16 id() const override { return ID_RL_CALCULAR; }
    void run(CAmeldoDoc& doc) override
    {
        // The chain runs left to right and stops at the first step that returns false, so when the
        // save step fails the later notices, posts and pane reset do not happen. The value of the
        // whole expression is not used.
        doc.MarkAndSave() && doc.NotifyModelChanged() && doc.PostRefreshResultPanes()
            && doc.PostShowModels() && doc.ResetPanes();
    }
};

TEST(CalculationFrame, ClosingStepsRunInOrderAndPostsComeAfterTheHandler)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("modelo.ald"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    DocumentTestHarness h;
    FillCalculatedModel(h.doc->m_Modelo, 2);
    h.doc->SetPathName(path);
    h.doc->RegisterCommand(std::make_unique<StoreResultsCommand>());

    h.doc->OnCommand(ID_RL_CALCULAR);
    const std::string write = "write(" + path.toStdString() + ", newFile = false)";
    // Hint 1 and the three sends belong to the save, as a bare OnSaveDocument logs them too; hint
    // 2 is the change notice after it. The posting steps leave no entry before the pane reset,
    // which shows that they queue their work.
    EXPECT_EQ(h.log, (CallLog{write, "hint 1 (sender null)", "send 32922", "send 32923",
                              "send 32921", "hint 2 (sender null)", "reset panes"}));
    EXPECT_FALSE(h.doc->IsModified());

    // Cleared so that the next comparison holds just what the event loop delivers, in the order
    // the chain queued it.
    h.log.clear();
    DocumentTestHarness::RunPosted();
    EXPECT_EQ(h.log, (CallLog{"post 32921", "post 32849"}));
}

TEST(CalculationFrame, CloseDataWindowsStopsWhileAnEditorStaysOpen)
{
    // Windows are asked in the order Dados, Projecao, Variaveis, and a refusal by either of the
    // first two ends the sequence with false. A refusal by Variaveis does not count: that row
    // still expects true with the window left open.
    const struct
    {
        const char* name;
        bool dados, dadosRefuses;
        bool projecao, projecaoRefuses;
        bool variaveis, variaveisRefuses;
        bool result;
        CallLog closes;
        // Needs a column of its own because Variaveis stays open in two ways, by refusing or by
        // not being asked after an earlier refusal.
        bool variaveisStillOpen;
    } cases[] = {
        {"só variáveis", false, false, false, false, true, false, true,
         {"close Variaveis accepted"}, false},
        {"edição recusa", true, true, false, false, true, false, false,
         {"close Dados refused"}, true},
        {"projeção recusa", true, false, true, true, true, false, false,
         {"close Dados accepted", "close Projecao refused"}, true},
        {"variáveis recusa", true, false, true, false, true, true, true,
         {"close Dados accepted", "close Projecao accepted", "close Variaveis refused"}, true},
        {"nada aberto", false, false, false, false, false, false, true, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentTestHarness h;
        const auto open = [&](bool wanted, WindowKind kind, bool refuses) {
            if (!wanted)
                return;
            ASSERT_TRUE(h.doc->OpenWindow(kind));
            static_cast<TestFrame*>(h.doc->WindowMember(kind).data())->refuseClose = refuses;
        };
        open(c.dados, WindowKind::Dados, c.dadosRefuses);
        open(c.projecao, WindowKind::Projecao, c.projecaoRefuses);
        open(c.variaveis, WindowKind::Variaveis, c.variaveisRefuses);
        h.log.clear();

        EXPECT_EQ(h.doc->CloseDataWindows(), c.result);
        EXPECT_EQ(h.log, c.closes);
        EXPECT_EQ(h.doc->IsWindowOpen(WindowKind::Variaveis), c.variaveisStillOpen);
        // For Dados and Projecao the refusal flag doubles as the expected state, because the table
        // has no row where either is open but not asked. A row with Dados refusing while Projecao
        // is open would need its own column, as Variaveis has.
        EXPECT_EQ(h.doc->IsWindowOpen(WindowKind::Dados), c.dadosRefuses);
        EXPECT_EQ(h.doc->IsWindowOpen(WindowKind::Projecao), c.projecaoRefuses);

        // Closed windows are deleted once the event loop runs; the others
        // are still the document's.
        DocumentTestHarness::RunPosted();
        // A QPointer turns null when its frame is deleted, so the loop body acts on the survivors;
        // for those the document must still hold the same pointer.
        for (const QPointer<TestFrame>& frame : h.windows->Frames()) {
            if (frame) {
                EXPECT_EQ(h.doc->WindowMember(frame->Kind()), frame.data())
                    << WindowKindName(frame->Kind());
            }
        }
    }
}

} // namespace
