// Model commands chosen while a result page is active run in the model's
// own frame, for that page's model only; and the update-UI entries of the
// three forwarding families.
#include "document/CAmeldoDoc.h"
#include "shell/CmdUi.h"
#include "shell/CommandIds.h"
#include "shell/CommandRouter.h"
#include "support/FakeShell.h"
#include "support/ScriptedPrompt.h"
#include "support/TestApplication.h"
#include "support/document/DocumentTestHarness.h"
#include "support/model/StacklossModel.h"
#include "views/fit/CEquacaoView.h"
#include "views/fit/base/ModelCommandForwarding.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Records which document ran it.
class RecordingCommand : public DocumentCommand
{
public:
    // Commands are made afresh by a factory, so the list of runs lives outside them and is passed
    // by pointer. It has to outlive any command that may still run.
    RecordingCommand(quint16 id, std::vector<const CAmeldoDoc*>* runs) : m_id(id), m_runs(runs) {}
    quint16 id() const override { return m_id; }
    // Only the document's address is kept, which is enough to tell the two models apart.
    void run(CAmeldoDoc& document) override { m_runs->push_back(&document); }

private:
    quint16 m_id;
    std::vector<const CAmeldoDoc*>* m_runs;
};

// A model document whose first view sits in the model's frame, and its
// equation page in a second frame; both frames under the main frame.
struct OpenModel {
    // The document is the only member owned here. The other pointers do not keep their objects
    // alive, and one test deletes modelFrame itself.
    std::unique_ptr<CAmeldoDoc> doc;
    FakeChildFrame* modelFrame = nullptr;
    FakeChildFrame* equationFrame = nullptr;
    CEquacaoView* page = nullptr;
    QMdiSubWindow* equationWindow = nullptr;
};

class Forwarding : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Qt needs the application object before any widget is made, so this comes before the
        // frames.
        EnsureTestApplication();
        router = std::make_unique<CommandRouter>();
        main = std::make_unique<FakeMainFrame>("main", &log);
        router->SetMainFrame(main.get());
        // Two models with the same command are open at once, so a command sent to the wrong one
        // would show up in the list of runs.
        for (int i = 0; i < 2; ++i)
            models[i] = Open("model" + std::to_string(i + 1));
    }
    void TearDown() override
    {
        // The order matters. The frames go first because their views point to the documents, then
        // posted work is delivered while the documents still exist, and the documents go last.
        main.reset();
        DocumentTestHarness::RunPosted();
        for (OpenModel& m : models)
            m.doc.reset();
    }

    OpenModel Open(const std::string& name)
    {
        OpenModel m;
        DocumentServices services;
        // The factory refers to the fixture's list through this, so both models record into the
        // same list and the entries differ only by document.
        services.commands.push_back([this] { return std::make_unique<RecordingCommand>(ID_RL_CALCULAR, &runs); });
        m.doc = std::make_unique<CAmeldoDoc>(std::move(services));
        // The model is filled before the page is made, so that the initial update at the end finds
        // a calculated regression to show.
        FillStacklossModel(m.doc->m_Modelo, m.doc->m_Dados);
        m.modelFrame = new FakeChildFrame(name, &log);
        auto* first = new FakeView(name + ".view", &log, m.doc.get(), m.modelFrame);
        m.modelFrame->SetActiveView(first);
        main->AddChild(m.modelFrame);
        m.equationFrame = new FakeChildFrame(name + ".equacao", &log);
        m.page = new CEquacaoView(m.doc.get(), m.equationFrame);
        m.equationFrame->SetActiveView(m.page);
        m.equationWindow = main->AddChild(m.equationFrame);
        m.page->OnInitialUpdate();
        // Returning moves the unique_ptr but leaves the document at the same address, so the
        // pointers already given to the views stay valid.
        return m;
    }

    // Activates the equation page's window and not the model's frame, so that a command starts
    // from the result page and has to be forwarded.
    void Activate(OpenModel& m) { main->Area()->setActiveSubWindow(m.equationWindow); }

    ScopedPrompt prompt;
    CallLog log;
    std::vector<const CAmeldoDoc*> runs;
    std::unique_ptr<CommandRouter> router;
    std::unique_ptr<FakeMainFrame> main;
    OpenModel models[2];
};

TEST_F(Forwarding, CommandRunsInThePageModelsFrameOnly)
{
    Activate(models[1]);
    ASSERT_EQ(main->GetActiveChildFrame(), models[1].equationFrame);
    // A true result means only that the page accepted the command, not that it has run.
    ASSERT_TRUE(router->Execute(ID_RL_CALCULAR));
    // Posted: nothing ran inside the handler.
    EXPECT_TRUE(runs.empty());
    DocumentTestHarness::RunPosted();
    ASSERT_EQ(runs.size(), 1u);
    // Exactly one run, on the second document, shows that the target is found through the page's
    // model and not through the order in which the frames were opened.
    EXPECT_EQ(runs[0], models[1].doc.get());
}

TEST_F(Forwarding, ClosedModelFrameDropsTheCommand)
{
    Activate(models[1]);
    ASSERT_TRUE(router->Execute(ID_RL_CALCULAR));
    // The frame goes between posting and delivery. The posted command must notice this and do
    // nothing, even though the document itself is still open.
    delete models[1].modelFrame;
    DocumentTestHarness::RunPosted();
    EXPECT_TRUE(runs.empty());
    // Without a document nothing is posted.
    ForwardToModelFrame(nullptr, ID_RL_CALCULAR);
    DocumentTestHarness::RunPosted();
    EXPECT_TRUE(runs.empty());
}

TEST_F(Forwarding, RouterShowsThePageRules)
{
    Activate(models[0]);
    // The equation page disables ID_RESIDUOS without a calculated regression but has no rule for
    // ID_DADOS_EDITAR, which therefore stays enabled.
    models[0].doc->m_Modelo.m_RL.Calculado = 0;
    QAction* residuos = router->Action(ID_RESIDUOS);
    QAction* editar = router->Action(ID_DADOS_EDITAR);
    router->UpdateAll();
    EXPECT_FALSE(residuos->isEnabled());
    EXPECT_TRUE(editar->isEnabled());
    models[0].doc->m_Modelo.m_RL.Calculado = 1;
    // A change in the model does not reach the actions by itself; the states are worked out again
    // only in UpdateAll.
    router->UpdateAll();
    EXPECT_TRUE(residuos->isEnabled());
}

TEST(ForwardedCommands, TablesOfTheThreeFamilies)
{
    const std::vector<quint16>& equacao = ForwardedCommands(ForwardingFamily::Equacao);
    const std::vector<quint16>& dist = ForwardedCommands(ForwardingFamily::DistFrequencia);
    const std::vector<quint16>& validacao = ForwardedCommands(ForwardingFamily::Validacao);
    // The sizes catch an id added to or taken from a table even if it is not among the rows below.
    EXPECT_EQ(equacao.size(), 18u);
    EXPECT_EQ(dist.size(), 20u);
    EXPECT_EQ(validacao.size(), 18u);
    // Rows of the table where the families differ: id, equation, distribution, validation.
    const struct {
        quint16 id;
        bool e, d, v;
    } rows[] = {
        {417, true, false, true},     {32801, false, true, false}, {32816, true, true, false},
        {32822, false, true, true},   {32826, false, true, false}, {32813, true, true, true},
        {32799, true, true, true},    {32849, false, false, false}, {32804, false, false, false},
    };
    // Besides the ids on which the families differ, the rows hold two that all three forward
    // (32813 and 32799) and two that none does (32849 and 32804).
    for (const auto& r : rows) {
        SCOPED_TRACE(r.id);
        EXPECT_EQ(IsForwardedCommand(ForwardingFamily::Equacao, r.id), r.e);
        EXPECT_EQ(IsForwardedCommand(ForwardingFamily::DistFrequencia, r.id), r.d);
        EXPECT_EQ(IsForwardedCommand(ForwardingFamily::Validacao, r.id), r.v);
    }
}

// One letter per case (RL calculated, outliers at NeSelec): (0,0) (0,3)
// (1,0) (1,3). E enabled, D disabled, N an entry that sets nothing,
// - no entry.
TEST(ForwardingRule, UpdateEntriesOfTheThreeFamilies)
{
    using F = ForwardingFamily;
    const struct {
        F family;
        quint16 id;
        const char* expected;
    } rows[] = {
        {F::Equacao, ID_RESIDUOS, "DDEE"},          {F::Equacao, ID_PROJETAR, "DDEE"},
        {F::Equacao, ID_RESULTADOS, "DDEE"},        {F::Equacao, ID_OUTLIERS, "DDDE"},
        {F::Equacao, ID_DADOS_EXIBIR, "----"},      {F::Equacao, ID_EQUACAO, "----"},
        {F::Equacao, ID_MODELOS, "----"},           {F::Equacao, ID_GRAFICO_NUMERAR, "----"},
        {F::Equacao, ID_DADOS_CLASSIFICAR, "----"}, {F::Equacao, ID_DADOS_EDITAR, "----"},
        {F::DistFrequencia, ID_RESIDUOS, "DDEE"},   {F::DistFrequencia, ID_PROJETAR, "DDEE"},
        {F::DistFrequencia, ID_RESULTADOS, "DDEE"}, {F::DistFrequencia, ID_OUTLIERS, "DDDE"},
        {F::DistFrequencia, ID_DADOS_EXIBIR, "DDEE"}, {F::DistFrequencia, ID_EQUACAO, "DDEE"},
        {F::DistFrequencia, ID_MODELOS, "DDEE"},    {F::DistFrequencia, ID_GRAFICO_NUMERAR, "DDEE"},
        {F::DistFrequencia, ID_DADOS_CLASSIFICAR, "DDDD"}, {F::DistFrequencia, ID_DADOS_EDITAR, "----"},
        {F::Validacao, ID_RESIDUOS, "NNNN"},        {F::Validacao, ID_PROJETAR, "NNNN"},
        {F::Validacao, ID_RESULTADOS, "NNNN"},      {F::Validacao, ID_OUTLIERS, "NNNN"},
        {F::Validacao, ID_DADOS_EXIBIR, "----"},    {F::Validacao, ID_EQUACAO, "----"},
        {F::Validacao, ID_MODELOS, "----"},         {F::Validacao, ID_GRAFICO_NUMERAR, "----"},
        {F::Validacao, ID_DADOS_CLASSIFICAR, "----"}, {F::Validacao, ID_DADOS_EDITAR, "----"},
    };
    StacklossModel m;
    for (const auto& r : rows) {
        for (int c = 0; c < 4; ++c) {
            // The case number holds both conditions: c / 2 is the calculated flag and c % 2
            // selects the outliers. Case 3 gives (1, 3), the only one in which "DDDE" expects
            // ID_OUTLIERS enabled.
            m.modelo.m_RL.Calculado = c / 2;
            m.modelo.m_RL.nOutliers(0) = c % 2 == 0 ? 0 : 3;
            const ForwardingUpdate u = ForwardingRule(r.family, r.id, m.modelo);
            // The dash stays when the rule returns neither of the two kinds tested below, so a
            // missing entry is told apart from one that sets nothing.
            char got = '-';
            if (u.kind == ForwardingUpdate::Kind::SetsNothing)
                got = 'N';
            else if (u.kind == ForwardingUpdate::Kind::Decides)
                got = u.enabled ? 'E' : 'D';
            EXPECT_EQ(got, r.expected[c]) << "family " << static_cast<int>(r.family) << " id " << r.id << " case " << c;
        }
    }
    // The point-number toggle of the distribution view carries its check mark.
    m.modelo.m_RL.Calculado = 1;
    // The last argument is the present state of the toggle. It affects the check mark, which is
    // tested here with a calculated regression, where the entry is enabled.
    EXPECT_EQ(ForwardingRule(F::DistFrequencia, ID_GRAFICO_NUMERAR, m.modelo, true).check, 1);
    EXPECT_EQ(ForwardingRule(F::DistFrequencia, ID_GRAFICO_NUMERAR, m.modelo, false).check, 0);
    // An entry that sets nothing leaves the state to the handler rule.
    CmdUi ui(ID_RESIDUOS);
    CAmeldoDoc doc{DocumentServices()};
    // True says that the family has an entry for the id, even though the entry leaves the enabled
    // state untouched.
    EXPECT_TRUE(ApplyForwardingRule(F::Validacao, ID_RESIDUOS, &doc, ui));
    EXPECT_FALSE(ui.EnableChanged());
    // Without a document there is no model to judge by, so the same entry counts as not handled.
    EXPECT_FALSE(ApplyForwardingRule(F::Validacao, ID_RESIDUOS, nullptr, ui));
}

}  // namespace
