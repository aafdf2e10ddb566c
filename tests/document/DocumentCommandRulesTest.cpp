/*
 * Checks at two levels which commands a document offers. First DocumentCommandEnabled is called
 * directly with a model built from a small spec and a lock flag, one table row per decision. Then
 * a document is placed behind a view, a child frame and a main frame, and a CommandRouter is asked
 * what it shows enabled and what it executes. The second level needs more than the rule: the
 * document must also have a handler for the command, so one that the rule permits can still appear
 * disabled.
 */
#include "shell/CommandIds.h"
#include "shell/CommandRouter.h"
#include "document/CAmeldoDoc.h"
#include "document/DocumentCommandRules.h"
#include "core/model/dadoModelo.h"

#include "support/FakeShell.h"
#include "support/document/DocumentTestHarness.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A model with nvNum numeric variables and one text variable.
struct ModelSpec
{
    // The defaults consider all ten rows, so a spec that names neither row count has nothing left
    // out to reconsider.
    int nvNum = 4;
    int nd = 10;
    int ndConsid = 10;
    int ne = 0;
    int rl = 0; // Calculado of the linear regression
    int ndValid = 0;
    int rna = 0; // Calculado of the network
    int neSelec = 0;
    // Build copies these into nOutliers by index; every spec below gives exactly ne entries,
    // matching the number of equations the model is initialised with.
    std::vector<int> outliers; // per equation
};

std::unique_ptr<dadoModelo> Build(const ModelSpec& s)
{
    auto m = std::make_unique<dadoModelo>();
    m->Initialize(s.nvNum + 1, s.nvNum, s.nd, 1, s.ne);
    // The text variable is the last one, at index nvNum, after the numeric ones. With nvNum 0 the
    // model still has this single variable, at index 0.
    m->m_Variaveis.Tipo(s.nvNum) = 2;
    dadoRL& rl = m->m_RL;
    rl.NdConsid = s.ndConsid;
    rl.Calculado = s.rl;
    rl.NdValid = s.ndValid;
    rl.NeSelec = s.neSelec;
    for (std::size_t e = 0; e < s.outliers.size(); ++e)
        rl.nOutliers(static_cast<Eigen::Index>(e)) = s.outliers[e];
    m->m_RNA.Calculado = s.rna;
    return m;
}

const ModelSpec kSemRL{.outliers = {}};
const ModelSpec kUmaEquacao{.ne = 1, .rl = 1, .outliers = {0}};
// Equation 0 is selected by default and has 2 outliers, so the outlier command is on; selecting
// equation 1 in the next spec finds 0 and turns it off.
const ModelSpec kDuasEquacoes{.ne = 2, .rl = 1, .ndValid = 3, .outliers = {2, 0}};
const ModelSpec kSegundaSemOutliers{.ne = 2, .rl = 1, .neSelec = 1, .outliers = {2, 0}};
// Both equations have outliers here and in the next spec, so an index of 2 or -1 that was clamped
// into range would turn the command on and fail the test.
const ModelSpec kNeSelecForaDosLimites{.ne = 2, .rl = 1, .neSelec = 2, .outliers = {2, 2}};
const ModelSpec kNeSelecNegativo{.ne = 2, .rl = 1, .neSelec = -1, .outliers = {2, 2}};
// These counts lie on each side of two thresholds: the frequency distribution starts at one
// numeric variable, the variable chart at three.
const ModelSpec kSemNumericas{.nvNum = 0, .outliers = {}};
const ModelSpec kUmaNumerica{.nvNum = 1, .outliers = {}};
const ModelSpec kDuasNumericas{.nvNum = 2, .outliers = {}};
const ModelSpec kTresNumericas{.nvNum = 3, .outliers = {}};
const ModelSpec kDadosDesconsiderados{.ndConsid = 8, .outliers = {}};
const ModelSpec kRedeTreinada{.rna = 2, .outliers = {}};

// One call of the rule. The spec is pointed to, not copied, which works because the specs are
// namespace constants that outlive the table; the lock is separate since the rule takes it as an
// argument beside the model.
struct RuleCase
{
    const char* model;
    const ModelSpec* spec;
    quint16 id;
    bool locked;
    bool enabled;
};

TEST(DocumentCommandRules, FollowTheModel)
{
    const RuleCase cases[] = {
        // Before any linear regression every RL-dependent command is off...
        {"sem RL", &kSemRL, ID_ADERENCIA, false, false},
        {"sem RL", &kSemRL, ID_RNL_CALCULAR, false, false},
        {"sem RL", &kSemRL, ID_ANALISE_VARIANCIA, false, false},
        {"sem RL", &kSemRL, ID_RESIDUOS, false, false},
        {"sem RL", &kSemRL, ID_PROJETAR, false, false},
        {"sem RL", &kSemRL, ID_OUTLIERS, false, false},
        {"sem RL", &kSemRL, ID_EQUACAO, false, false},
        {"sem RL", &kSemRL, ID_CORRELACOES, false, false},
        {"sem RL", &kSemRL, ID_RESULTADOS, false, false},
        {"sem RL", &kSemRL, ID_PCA, false, false},
        {"sem RL", &kSemRL, ID_DURBIN_WATSON, false, false},
        {"sem RL", &kSemRL, ID_VALIDAR_MODELO, false, false},
        {"sem RL", &kSemRL, ID_MODELOS, false, false},
        // ...and on after it.
        {"duas equações", &kDuasEquacoes, ID_ADERENCIA, false, true},
        {"duas equações", &kDuasEquacoes, ID_RNL_CALCULAR, false, true},
        {"duas equações", &kDuasEquacoes, ID_ANALISE_VARIANCIA, false, true},
        {"duas equações", &kDuasEquacoes, ID_RESIDUOS, false, true},
        {"duas equações", &kDuasEquacoes, ID_PROJETAR, false, true},
        {"duas equações", &kDuasEquacoes, ID_EQUACAO, false, true},
        {"duas equações", &kDuasEquacoes, ID_CORRELACOES, false, true},
        {"duas equações", &kDuasEquacoes, ID_RESULTADOS, false, true},
        {"duas equações", &kDuasEquacoes, ID_PCA, false, true},
        {"duas equações", &kDuasEquacoes, ID_DURBIN_WATSON, false, true},
        // The list of models needs a choice.
        {"uma equação", &kUmaEquacao, ID_MODELOS, false, false},
        {"duas equações", &kDuasEquacoes, ID_MODELOS, false, true},
        // Validation needs reserved data.
        {"uma equação, NdValid 0", &kUmaEquacao, ID_VALIDAR_MODELO, false, false},
        {"duas equações, NdValid 3", &kDuasEquacoes, ID_VALIDAR_MODELO, false, true},
        // Outliers of the selected equation.
        {"selecionada com 2 outliers", &kDuasEquacoes, ID_OUTLIERS, false, true},
        {"selecionada sem outliers", &kSegundaSemOutliers, ID_OUTLIERS, false, false},
        {"uma equação sem outliers", &kUmaEquacao, ID_OUTLIERS, false, false},
        {"NeSelec = Ne", &kNeSelecForaDosLimites, ID_OUTLIERS, false, false},
        {"NeSelec = -1", &kNeSelecNegativo, ID_OUTLIERS, false, false},
        // Numeric variable counts.
        {"NvNum 0", &kSemNumericas, ID_DISTRIBUICAO_FREQUENCIA, false, false},
        {"NvNum 1", &kUmaNumerica, ID_DISTRIBUICAO_FREQUENCIA, false, true},
        {"NvNum 2", &kDuasNumericas, ID_GRAFICO_VARIAVEIS, false, false},
        {"NvNum 3", &kTresNumericas, ID_GRAFICO_VARIAVEIS, false, true},
        // Reconsidering needs rows left out.
        {"NdConsid = Nd", &kSemRL, ID_DADOS_RECONSIDERAR, false, false},
        {"NdConsid < Nd", &kDadosDesconsiderados, ID_DADOS_RECONSIDERAR, false, true},
        // Unlocking needs a lock.
        {"desbloqueado", &kSemRL, ID_MODELO_DESPROTEGER, false, false},
        {"bloqueado", &kSemRL, ID_MODELO_DESPROTEGER, true, true},
        // Pruning and bagging need a trained network (Calculado 2).
        {"RNA 0", &kSemRL, ID_RNA_PODA, false, false},
        {"RNA 0", &kSemRL, ID_RNA_BAGGING, false, false},
        {"RNA 2", &kRedeTreinada, ID_RNA_PODA, false, true},
        {"RNA 2", &kRedeTreinada, ID_RNA_BAGGING, false, true},
        // Always on, even on an empty locked model.
        {"NvNum 0, bloqueado", &kSemNumericas, ID_VARIAVEIS_HABILITAR, true, true},
        {"NvNum 0, bloqueado", &kSemNumericas, ID_RL_CALCULAR, true, true},
        {"NvNum 0, bloqueado", &kSemNumericas, ID_RNA_TREINAMENTO, true, true},
        {"NvNum 0, bloqueado", &kSemNumericas, ID_DADOS_EDITAR, true, true},
        {"NvNum 0, bloqueado", &kSemNumericas, ID_EXPORTAR_TESSARYN, true, true},
        // No mail transport; ids outside the table.
        {"duas equações", &kDuasEquacoes, ID_FILE_SEND_MAIL, false, false},
        {"duas equações", &kDuasEquacoes, ID_FILE_SAVE, false, false},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.model << ", id " << c.id);
        const auto modelo = Build(*c.spec);
        EXPECT_EQ(DocumentCommandEnabled(c.id, *modelo, c.locked), c.enabled);
    }
}

// The document in a model window of a main window, as the router sees it.
class DocumentRoutingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        router = std::make_unique<CommandRouter>();
        main = std::make_unique<FakeMainFrame>("main", &routeLog);
        // Frame and view are kept as bare pointers that this fixture does not delete; the frame is
        // handed to the main frame by AddChild, and the view is made with the frame.
        frame = new FakeChildFrame("frame", &routeLog);
        view = new FakeView("view", &routeLog, h.doc.get(), frame);
        frame->SetActiveView(view);
        router->SetMainFrame(main.get());
        main->resize(640, 480);
        main->show();
        QMdiSubWindow* sub = main->AddChild(frame);
        main->Area()->setActiveSubWindow(sub);
        // Activation can depend on the event loop, so the setup waits for it before any command is
        // routed. A failure here makes the framework skip the test body, while TearDown still
        // runs.
        ASSERT_TRUE(QTest::qWaitFor([&] { return main->Area()->activeSubWindow() == sub; }));

        dadoModelo& m = h.doc->m_Modelo;
        m.Initialize(4, 4, 10, 1, 2);
        m.m_RL.Calculado = 1;
    }

    void TearDown() override
    {
        // The main frame goes first, while the router, the route log and the document its view was
        // given still exist.
        main.reset();
        router.reset();
    }

    bool Shown(quint16 id)
    {
        // The action is fetched before UpdateAll so that it is there to be refreshed, and its
        // state is read afterwards; without the refresh it could still show the state from before
        // a change to the model.
        QAction* action = router->Action(id);
        router->UpdateAll();
        return action->isEnabled();
    }

    DocumentTestHarness h;
    CallLog routeLog;
    std::unique_ptr<CommandRouter> router;
    std::unique_ptr<FakeMainFrame> main;
    FakeChildFrame* frame = nullptr;
    FakeView* view = nullptr;
};

TEST_F(DocumentRoutingTest, OnlyCommandsTheDocumentCanRunShowEnabled)
{
    EXPECT_TRUE(Shown(ID_EQUACAO));             // registered, rule on
    EXPECT_TRUE(Shown(ID_VARIAVEIS_HABILITAR)); // registered, does nothing
    EXPECT_FALSE(Shown(ID_RNA_TREINAMENTO));    // rule "always", but no handler here
    EXPECT_FALSE(Shown(ID_FILE_SEND_MAIL));

    h.doc->m_Modelo.m_RL.Calculado = 0;
    EXPECT_FALSE(Shown(ID_EQUACAO)); // the rule decides for registered commands

    h.doc->m_Modelo.m_RL.Calculado = 1;
    // With Calculado back at 1 the rule is on again, so the disabled state now comes from the
    // window. The same command was enabled earlier in this test, so the document judges
    // availability when asked, not once at registration.
    h.windows->unavailable.insert(WindowKind::Equacao);
    EXPECT_FALSE(Shown(ID_EQUACAO)); // its window cannot be made
    EXPECT_FALSE(h.doc->HasCommandHandler(ID_EQUACAO));
    EXPECT_FALSE(router->Execute(ID_EQUACAO));
    EXPECT_EQ(h.windows->Created(WindowKind::Equacao), 0);
}

TEST_F(DocumentRoutingTest, RoutedCommandsReachTheDocument)
{
    EXPECT_TRUE(router->Execute(ID_EQUACAO));
    EXPECT_EQ(h.windows->Created(WindowKind::Equacao), 1);
    EXPECT_TRUE(h.doc->IsWindowOpen(WindowKind::Equacao));

    h.log.clear();
    // Execute reports true because a handler took the command, even though it did nothing; the
    // training command below has no handler and gets false.
    EXPECT_TRUE(router->Execute(ID_VARIAVEIS_HABILITAR));
    EXPECT_TRUE(h.log.empty());

    EXPECT_FALSE(router->Execute(ID_RNA_TREINAMENTO));
}

} // namespace
