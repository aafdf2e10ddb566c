// The panes on the real main window: the three refresh commands reach the
// grids through the router, the data-sheet view follows the current model,
// and the F button's request travels the command chain.

#include "StacklossModel.h"

#include "app/CMainFrame.h"
#include "app/DataSheetViewFactory.h"
#include "app/MainFramePanes.h"
#include "app/ShellContext.h"
#include "shell/CommandIds.h"
#include "shell/CommandRouter.h"
#include "app/panes/ResultsPaneController.h"
#include "kit/PropertyGrid.h"
#include "core/model/NumberText.h"
#include "support/FakeShell.h"
#include "support/TempEnvironmentGuard.h"
#include "support/document/DocumentTestHarness.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Runs the real main frame over a shell context and a stack-loss document, and follows commands
// from the router to the grids and the sheet view. The factory here stands in for the sheet view
// and logs its calls into a list owned by the fixture. A test installs it before creating the
// frame, then sets the current document and executes the refresh commands, which fill the panes
// from that document. The F button works the other way: its request is posted and reaches the
// command chain once the queued events run.
class RecordingSheetFactory : public DataSheetViewFactory
{
public:
    explicit RecordingSheetFactory(CallLog* log) : m_log(log) {}
    QWidget* create(QWidget* parent) override
    {
        m_log->push_back("create");
        return new QWidget(parent);
    }
    void setDocument(CAmeldoDoc* document) override
    {
        m_log->push_back(document ? "setDocument(model)" : "setDocument(none)");
    }
    void update() override { m_log->push_back("update"); }

private:
    CallLog* m_log;
};

class MainFramePanesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_savedFormat = CurrentNumberFormat();
        // The number format is global: it is pinned before the frame exists and restored in
        // TearDown, so other tests keep theirs.
        SetNumberFormat(NumberFormat{});  // "," and "."
        FillStackloss(h.doc->m_Modelo, h.doc->m_Dados);
        frame = std::make_unique<CMainFrame>(shell);
    }
    void TearDown() override
    {
        // The frame goes first, while the log is still alive. The log is declared after the frame,
        // so member destruction alone would take the log away before it.
        frame.reset();
        SetNumberFormat(m_savedFormat);
    }

    PropertyGrid* Grid(const char* name) const
    {
        return frame->findChild<PropertyGrid*>(QString::fromLatin1(name));
    }

    TempEnvironmentGuard env;
    DocumentTestHarness h;
    ShellContext shell;
    std::unique_ptr<CMainFrame> frame;
    CallLog sheet;

private:
    NumberFormat m_savedFormat;
};

TEST_F(MainFramePanesTest, RefreshCommandsFillThePanesFromTheCurrentModel)
{
    frame->SetDataSheetViewFactory(std::make_shared<RecordingSheetFactory>(&sheet));
    ASSERT_TRUE(frame->Create());
    auto* panes = frame->findChild<MainFramePanes*>();
    ASSERT_NE(panes, nullptr);
    PropertyGrid* rl = Grid("gridRL");
    ASSERT_NE(rl, nullptr);
    EXPECT_EQ(rl->ShownCaptions().value(1), QStringLiteral("Dados/Considerados "));
    EXPECT_FALSE(Grid("gridRNA")->Items().empty());
    EXPECT_FALSE(Grid("gridRNL")->Items().empty());

    shell.SetCurrentDoc(h.doc.get());
    // Drops what creation and the change of document logged, so that the list below holds calls of
    // the three commands alone.
    sheet.clear();
    CommandRouter& router = shell.Router();
    EXPECT_TRUE(router.Execute(ID_PAINEL_RESULTADOS_ATUALIZAR));
    EXPECT_TRUE(router.Execute(ID_PAINEL_DADOS_ATUALIZAR));
    EXPECT_TRUE(router.Execute(ID_PAINEL_PLANILHA_ATUALIZAR));
    EXPECT_EQ(panes->Results().Rl().significancia->GetValue(), QStringLiteral(" 0,00%(0,00000)"));
    EXPECT_EQ(panes->Results().GrauFImagem(), 4);
    PropertyGrid* dados = Grid("grid382");
    ASSERT_NE(dados, nullptr);
    EXPECT_EQ(dados->ShownCaptions().value(4), QStringLiteral("Air.Flow"));
    EXPECT_EQ(sheet, CallLog({"setDocument(model)", "setDocument(model)", "update"}));

    shell.SetCurrentDoc(nullptr);
    sheet.clear();
    router.Execute(ID_PAINEL_PLANILHA_ATUALIZAR);
    router.Execute(ID_PAINEL_RESULTADOS_ATUALIZAR);
    router.Execute(ID_PAINEL_DADOS_ATUALIZAR);
    // The sheet command ran last in the first round and runs first here, yet the log has the same
    // shape: the other two commands do not touch the sheet.
    EXPECT_EQ(sheet, CallLog({"setDocument(none)", "setDocument(none)", "update"}));
    EXPECT_TRUE(panes->Results().Rl().dados->GetValue().isEmpty());
    EXPECT_TRUE(dados->Items().empty());
}

TEST_F(MainFramePanesTest, WithoutADataSheetViewTheSheetRefreshDoesNothing)
{
    ASSERT_TRUE(frame->Create());
    shell.SetCurrentDoc(h.doc.get());
    // The command still counts as handled, although no factory was installed and there is no view
    // to refresh.
    EXPECT_TRUE(shell.Router().Execute(ID_PAINEL_PLANILHA_ATUALIZAR));
    EXPECT_EQ(frame->CreatePlanilhaView(), nullptr);
}

TEST_F(MainFramePanesTest, FButtonRequestTravelsTheCommandChain)
{
    ASSERT_TRUE(frame->Create());
    CallLog routed;
    FakeApplication app("app", &routed);
    app.handlers.Handle(ID_ANALISE_VARIANCIA);
    shell.Router().SetApplication(&app);
    shell.SetCurrentDoc(h.doc.get());
    shell.Router().Execute(ID_PAINEL_RESULTADOS_ATUALIZAR);

    PropertyGrid* rl = Grid("gridRL");
    auto* panes = frame->findChild<MainFramePanes*>();
    emit rl->InplaceButtonClicked(panes->Results().Rl().fCalculado, 0);
    // Nothing may run inside the signal itself; the request waits in the queue until RunPosted.
    EXPECT_TRUE(routed.empty());
    DocumentTestHarness::RunPosted();
    EXPECT_EQ(routed, CallLog({"app:32766"}));
    // The router belongs to the fixture and outlives the local application object, so the pointer
    // is taken back here.
    shell.Router().SetApplication(nullptr);
}

}  // namespace
