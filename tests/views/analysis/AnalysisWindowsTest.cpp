// The two analysis windows as the document opens, raises and loses them,
// and the model commands they hand to the model's own frame.
#include "AnalysisViewFixture.h"

#include "document/DocumentCommand.h"
#include "shell/CommandRouter.h"

#include <QMdiSubWindow>

#include <memory>

namespace {

// Counts into an int of the test because the document takes ownership of the command. The int must
// outlive any run of it.
class CountingModelCommand : public DocumentCommand {
public:
    CountingModelCommand(quint16 id, int* runs) : m_id(id), m_runs(runs) {}
    quint16 id() const override { return m_id; }
    void run(CAmeldoDoc&) override { ++*m_runs; }

private:
    quint16 m_id;
    int* m_runs;
};

using AnalysisWindowsTest = AnalysisViewTest;

TEST_F(AnalysisWindowsTest, OpenRaiseAndCloseWithTheRegression)
{
    // The opening order fixes the indices used below: frames[0] is the correlations window,
    // frames[1] the PCA one.
    ASSERT_NE(OpenCorrelacoes(), nullptr);
    ASSERT_NE(OpenPCA(), nullptr);
    EXPECT_EQ(h.doc->m_pFrameCorrelacoes.data(), windows->frames[0].data());
    EXPECT_EQ(h.doc->m_pFramePCA.data(), windows->frames[1].data());
    EXPECT_EQ(windows->frames[0]->windowTitle(),
              QString::fromUtf8("modelo.ald - Correlações entre variáveis"));
    EXPECT_EQ(windows->frames[1]->windowTitle(),
              QString::fromUtf8("modelo.ald - PCA - Análise de Componentes Principais"));

    // A second command raises the open window.
    h.doc->OnCommand(ID_CORRELACOES);
    h.doc->OnCommand(ID_PCA);
    EXPECT_EQ(windows->created[WindowKind::Correlacoes], 1);
    EXPECT_EQ(windows->created[WindowKind::PCA], 1);
    EXPECT_EQ(windows->raised, 2);

    h.doc->m_Modelo.m_RL.Calculado = 0;
    h.doc->UpdateAllViews(nullptr, 2);
    // The frames have WA_DeleteOnClose, so closing only schedules their deletion; the pointers
    // turn null once the posted events have run.
    DocumentTestHarness::RunPosted();
    EXPECT_TRUE(h.doc->m_pFrameCorrelacoes.isNull());
    EXPECT_TRUE(h.doc->m_pFramePCA.isNull());
    EXPECT_TRUE(windows->frames[0].isNull());
    EXPECT_TRUE(windows->frames[1].isNull());
}

TEST_F(AnalysisWindowsTest, ForwardedCommandReachesTheDocumentOnce)
{
    int runs = 0;
    h.doc->RegisterCommand(std::make_unique<CountingModelCommand>(ID_RL_CALCULAR, &runs));
    CommandRouter router;
    FakeMainFrame main("main", &h.log);
    router.SetMainFrame(&main);
    // The model's own frame holds the document's first view.
    h.view.reset();
    auto* modelFrame = new FakeChildFrame("modelo", &h.log);
    auto* first = new FakeView("modelo.view", &h.log, h.doc.get(), modelFrame);
    modelFrame->SetActiveView(first);
    main.AddChild(modelFrame);

    CCorrelacoesView* correlacoes = OpenCorrelacoes();
    CPCAView* pca = OpenPCA();
    ASSERT_TRUE(correlacoes && pca);
    // Grows by one for each view, so runs must go from 0 to 1 and then from 1 to 2. A command
    // delivered twice, or run before the posted events, breaks the count.
    int expected = 0;
    for (CommandTarget* view :
         {static_cast<CommandTarget*>(correlacoes), static_cast<CommandTarget*>(pca)}) {
        ASSERT_TRUE(view->HasCommandHandler(ID_RL_CALCULAR));
        view->OnCommand(ID_RL_CALCULAR);
        EXPECT_EQ(runs, expected);  // queued, not run inside the view
        DocumentTestHarness::RunPosted();
        EXPECT_EQ(runs, ++expected);
    }
    // Deletes the windows while router and main still exist, since both are gone by the time
    // TearDown runs. The QPointers are null afterwards, which makes the deletes in TearDown
    // harmless.
    for (const QPointer<FakeChildFrame>& frame : windows->frames)
        delete frame.data();
}

}  // namespace
