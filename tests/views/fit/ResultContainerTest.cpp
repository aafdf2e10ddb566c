// The tabbed result windows opened through the document's window commands,
// in a real main window with the program's window factory.

#include "../../core/fit/ResidualPageModels.h"
#include "NetworkModel.h"

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/MdiWindowFactory.h"
#include "app/ShellContext.h"
#include "document/CAmeldoDoc.h"
#include "kit/PdfTools.h"
#include "kit/grid/ResultGrid.h"
#include "core/model/NewmatEigen.h"
#include "core/model/NumberText.h"
#include "shell/CommandIds.h"
#include "shell/CommandRouter.h"
#include "shell/TraceLog.h"
#include "support/ScriptedPrompt.h"
#include "support/TempEnvironmentGuard.h"
#include "support/document/InMemoryModelFileStore.h"
#include "support/document/RecordingShellHooks.h"
#include "support/model/StacklossModel.h"
#include "views/fit/CDCookView.h"
#include "views/fit/CEquacaoViewRNA.h"
#include "views/fit/CEquacaoViewRNABag.h"
#include "views/fit/CEquacaoView.h"
#include "views/fit/CResiduosView.h"
#include "views/fit/CResiduosViewDEA.h"
#include "views/fit/FitResultWindows.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QTabBar>
#include <QTableView>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

using Answer = UserPrompt::Answer;

// Accented captions are compared whole and in order, so a missing, extra or misplaced tab fails
// the comparison.
QStringList Utf8List(std::initializer_list<const char*> texts)
{
    QStringList out;
    for (const char* t : texts)
        out << QString::fromUtf8(t);
    return out;
}

// The fixture's stored networks, evaluated in the test instead of the
// network library.
NetworkEvaluator ReferenceEvaluator()
{
    using namespace network_reference;
    // Both functions fill Y and return true for success. Cases lie in the columns of X, as the
    // result's x.cols() shows.
    NetworkEvaluator e;
    e.evaluate = [](const dadoModelo&, const NEWMAT::Matrix& X, NEWMAT::Matrix& Y) {
        Y = ToNewmat(Evaluate(W1(), W2(), ToEigen(X)));
        return true;
    };
    e.evaluateBagged = [](const dadoModelo&, const NEWMAT::Matrix&, const NEWMAT::Matrix& X, NEWMAT::Matrix& Y) {
        const Eigen::MatrixXd x = ToEigen(X);
        // One row per bagged network and one column per case; the second network has weights of
        // its own, so the rows can differ.
        Eigen::MatrixXd y(2, x.cols());
        y.row(0) = Evaluate(W1(), W2(), x);
        y.row(1) = Evaluate(W1b(), W2b(), x);
        Y = ToNewmat(y);
        return true;
    };
    return e;
}

// Registers with the program's factory and counts each creator's runs.
struct CountingRegistry
{
    // Offers the same Register call as the factory, so RegisterFitResultWindows can be handed this
    // object instead. The creator is wrapped and runs unchanged after the count. The wrapper keeps
    // a pointer to this object, which therefore must not move or go away while the factory can
    // still open windows.
    void Register(WindowKind kind, MdiWindowFactory::Creator creator)
    {
        factory->Register(kind, [this, kind, creator](CAmeldoDoc& doc, QWidget* parent) {
            // Counted before the creator runs, so an attempt that fails counts as well.
            ++runs[kind];
            return creator(doc, parent);
        });
    }
    // Not owned; must be set before the first Register call.
    MdiWindowFactory* factory = nullptr;
    // Reading a kind that was never opened through the brackets gives 0.
    std::map<WindowKind, int> runs;
};

// Runs the real shell, main window, window factory and command router, while files, shell hooks,
// prompts and network evaluation are test doubles. Tests fill the model, open the model window,
// open result windows by command and drain the event queue before looking at what was closed.
class ResultContainers : public ::testing::Test
{
protected:
    // The order follows the dependencies: trace folder before the shell, shell before the main
    // window, main window before the factory, and the registry's pointer before the windows are
    // registered. The document comes last, as it takes over the services.
    void SetUp() override
    {
        m_savedFormat = CurrentNumberFormat();
        NumberFormat format;
        format.decimal = L",";
        format.thousands = L".";
        SetNumberFormat(format);
        SetTraceFolderForTesting(m_env.TempPath().toStdString());
        m_shell = std::make_unique<ShellContext>();
        m_main = std::make_unique<CMainFrame>(*m_shell);
        m_main->resize(1000, 700);
        ASSERT_TRUE(m_main->Create());
        m_main->show();
        m_factory = std::make_shared<MdiWindowFactory>(*m_main);
        m_registry.factory = m_factory.get();
        RegisterFitResultWindows(m_registry);
        m_files = std::make_shared<InMemoryModelFileStore>(&m_log);
        m_hooks = std::make_shared<RecordingShellHooks>(&m_log);
        DocumentServices services;
        services.files = m_files;
        services.shell = m_hooks;
        services.windows = m_factory;
        services.networkEvaluator = ReferenceEvaluator();
        // Held by a guarded pointer, not a smart pointer that owns it, because the document may go
        // away together with its last window.
        m_doc = new CAmeldoDoc(std::move(services));
        m_doc->SetTitle(QStringLiteral("stackloss.ald"));
        m_doc->SetPathName(QDir(m_env.TempPath()).filePath(QStringLiteral("stackloss.ald")));
    }

    // Deletes the frames instead of closing them, so that no save question can come up. Then go
    // the document, the main window and finally the shell the main window was built on, with
    // pending deletions run in between.
    void TearDown() override
    {
        m_prompt->VerifyAllConsumed();
        for (QMdiSubWindow* frame : m_main->MdiArea()->subWindowList())
            delete frame;
        Drain();
        // Null if the document has already gone, and deleting null does nothing.
        delete m_doc.data();
        m_main.reset();
        Drain();
        // A window still visible after the main window's end belongs to nobody and would disturb
        // the next test.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                ADD_FAILURE() << "stray window: " << w->metaObject()->className();
        m_shell.reset();
        SetTraceFolderForTesting({});
        SetNumberFormat(m_savedFormat);
    }

    // Without a running event loop, processEvents alone does not carry out deleteLater, so those
    // events are sent explicitly. The rounds repeat because handling one event can post another: a
    // close that posts a deletion, for instance.
    static void Drain()
    {
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
        }
    }

    // The model's own window, which keeps the document open while result
    // windows come and go.
    void OpenModelWindow()
    {
        // A plain label is enough: the window has to exist, not to show the model.
        ASSERT_NE(m_factory->OpenFrame(*m_doc, [](CAmeldoDoc&, QWidget* parent) {
            return new QLabel(QStringLiteral("modelo"), parent);
        }),
                  nullptr);
    }

    // Opens the window through the document's command.
    CChildFrame* Open(quint16 command)
    {
        // Takes the same path as a menu command. The frame is read back from the document's own
        // pointer, so the result is null when no window was opened.
        m_doc->OnCommand(command);
        QApplication::processEvents();
        return qobject_cast<CChildFrame*>(Member(command).data());
    }
    // Returns the document's pointer itself, not a copy. A command other than the first two falls
    // through to the goodness-of-fit window.
    QPointer<QWidget>& Member(quint16 command)
    {
        if (command == ID_EQUACAO)
            return m_doc->m_pFrameEquacao;
        if (command == ID_RESIDUOS)
            return m_doc->m_pFrameResiduos;
        return m_doc->m_pFrameAderencia;
    }
    // Accepts null and gives null for a frame that holds something other than tabs.
    static ResultTabContainer* Container(CChildFrame* frame)
    {
        return frame ? qobject_cast<ResultTabContainer*>(frame->widget()) : nullptr;
    }
    // A missing window or tab control gives an empty list, so a comparison fails with a message
    // and does not crash.
    static QStringList Tabs(CChildFrame* frame)
    {
        QStringList out;
        ResultTabContainer* container = Container(frame);
        if (!container || !container->TabControl())
            return out;
        QTabBar* bar = container->TabControl()->tabBar();
        for (int i = 0; i < bar->count(); ++i)
            out << bar->tabText(i);
        return out;
    }
    // Searches every trace file in the test's own temporary folder, so the exact file name does
    // not matter. A file that cannot be opened is skipped.
    QStringList TraceLines(const QString& containing) const
    {
        QStringList lines;
        const QDir dir(m_env.TempPath());
        for (const QString& name : dir.entryList({QStringLiteral("ameldo_*.txt")}, QDir::Files)) {
            QFile file(dir.filePath(name));
            if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
                continue;
            for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
                if (line.contains(containing))
                    lines << line;
        }
        return lines;
    }
    // Adds to the selection already there. Rows are found by the caption in the first shown
    // column, so sorting does not matter.
    static void SelectDataRows(ResultGrid& grid, const QStringList& numbers)
    {
        QTableView* table = grid.View();
        QAbstractItemModel* shown = table->model();
        for (int r = 0; r < shown->rowCount(); ++r)
            if (numbers.contains(shown->index(r, 0).data().toString()))
                table->selectionModel()->select(shown->index(r, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    NumberFormat m_savedFormat;
    // Declared ahead of the shell, files and document, and members are destroyed in reverse order,
    // so the temporary folder outlives them.
    TempEnvironmentGuard m_env;
    ScopedPrompt m_prompt;
    CallLog m_log;
    std::unique_ptr<ShellContext> m_shell;
    std::unique_ptr<CMainFrame> m_main;
    std::shared_ptr<MdiWindowFactory> m_factory;
    CountingRegistry m_registry;
    std::shared_ptr<InMemoryModelFileStore> m_files;
    std::shared_ptr<RecordingShellHooks> m_hooks;
    QPointer<CAmeldoDoc> m_doc;
};

// The network fixture (linear regression flagged, network stored, two
// bagged networks) with DEA efficiencies for its six rows and a non-linear
// fit on its three columns: every kind of result present.
void FillEveryKind(dadoModelo& modelo, CDados_Ameldo& dados)
{
    FillNetworkModel(modelo, dados);
    modelo.m_DEA.Calculado = 1;
    dados.m_EficienciaDEA.ReSize(1, 6);
    dados.m_EficienciaDEA2.ReSize(1, 6);
    // These matrices count from 1, unlike the Eigen ones below.
    for (int c = 1; c <= 6; ++c) {
        dados.m_EficienciaDEA(1, c) = 1.0;
        dados.m_EficienciaDEA2(1, c) = 1.0;
    }
    dadoRNL& rnl = modelo.m_RNL;
    rnl.Calculado = 1;
    // The size must be set first: Eigen's comma initializer fills an existing matrix and does not
    // grow it. The three rows match the model's three columns.
    rnl.b.resize(3, 1);
    rnl.b << 60.0, 7.0, 20.0;
    rnl.EQ.resize(3, 1);
    rnl.EQ << 1, 1, 1;
    rnl.Grau = Eigen::MatrixXd::Zero(3, 1);
    rnl.DP = 10.0;
}

// Fills one document with a different set of results per case and compares the tabs of the three
// windows. Non-linear and DEA results add residual pages but no equation or goodness-of-fit page,
// and bagging adds an equation page alone.
TEST_F(ResultContainers, TabCaptionsFollowTheCalculatedKinds)
{
    struct Case {
        const char* name;
        std::function<void(dadoModelo&, CDados_Ameldo&)> fill;
        QStringList equations, residuals, fit;
    };
    // The cases share the document, so a fill must also clear what the one before it set: the
    // third case expects no RNL or DEA tab right after a case that had both.
    const Case cases[] = {
        {"linear regression only", FillStacklossModel,
         Utf8List({"Função Estimativa", "Equação Regressão"}), Utf8List({"Resíduos Regressão", "Distância de Cook"}),
         Utf8List({"Regressão Linear"})},
        {"every kind, bagged networks", FillEveryKind,
         Utf8List({"Função Estimativa", "Equação Regressão", "Equação RNA", "Equação RNA - Bagging"}),
         Utf8List({"Resíduos Regressão", "Distância de Cook", "Resíduos RNL", "Resíduos DEA", "Resíduos RNA"}),
         Utf8List({"Regressão Linear", "Redes Neurais Artificiais"})},
        // The record's flag decides, 2 (read from a file) as well as 1.
        {"network without bagging, Calculado 2",
         [](dadoModelo& m, CDados_Ameldo& d) {
             FillNetworkModel(m, d);
             m.m_RNA.bagging = 0;
         },
         Utf8List({"Função Estimativa", "Equação Regressão", "Equação RNA"}),
         Utf8List({"Resíduos Regressão", "Distância de Cook", "Resíduos RNA"}),
         Utf8List({"Regressão Linear", "Redes Neurais Artificiais"})},
        {"network without bagging, Calculado 1",
         [](dadoModelo& m, CDados_Ameldo& d) {
             FillNetworkModel(m, d);
             m.m_RNA.bagging = 0;
             m.m_RNA.Calculado = 1;
         },
         Utf8List({"Função Estimativa", "Equação Regressão", "Equação RNA"}),
         Utf8List({"Resíduos Regressão", "Distância de Cook", "Resíduos RNA"}),
         Utf8List({"Regressão Linear", "Redes Neurais Artificiais"})},
        {"linear regression and DEA", FillDeaModel,
         Utf8List({"Função Estimativa", "Equação Regressão"}),
         Utf8List({"Resíduos Regressão", "Distância de Cook", "Resíduos DEA"}), Utf8List({"Regressão Linear"})},
    };
    OpenModelWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.fill(m_doc->m_Modelo, m_doc->m_Dados);
        // The three windows are open at once, so their tab sets come from the same state of the
        // model.
        CChildFrame* equations = Open(ID_EQUACAO);
        CChildFrame* residuals = Open(ID_RESIDUOS);
        CChildFrame* fit = Open(ID_ADERENCIA);
        EXPECT_EQ(Tabs(equations), c.equations);
        EXPECT_EQ(Tabs(residuals), c.residuals);
        EXPECT_EQ(Tabs(fit), c.fit);
        ASSERT_TRUE(Container(residuals));
        EXPECT_EQ(Container(residuals)->TabControl()->tabPosition(), QTabWidget::South);
        // Closed so that the next case creates its windows anew; an open one would merely be
        // raised, with its old tabs.
        for (CChildFrame* frame : {equations, residuals, fit})
            if (frame)
                frame->close();
        Drain();
    }
}

// Row 1 of the DEA fixture: observed 100 with efficiencies E1 0.5 and
// E2 0.8, columns only the DEA page has.
TEST_F(ResultContainers, ShownPageIsTheActiveViewForCommands)
{
    FillDeaModel(m_doc->m_Modelo, m_doc->m_Dados);
    OpenModelWindow();
    CChildFrame* residuals = Open(ID_RESIDUOS);
    ASSERT_TRUE(residuals);
    auto* container = qobject_cast<CResiduosViewTab*>(Container(residuals));
    ASSERT_TRUE(container);
    // The first page is active as soon as the window opens, before any tab is chosen.
    EXPECT_EQ(residuals->GetActiveView(), static_cast<ViewBase*>(container->m_pPagina1.data()));

    ASSERT_TRUE(container->m_pPagina4);
    // Tab positions and page numbers differ: without a non-linear fit there is no third page, so
    // the fourth page sits at index 2.
    container->TabControl()->setCurrentIndex(2);
    EXPECT_EQ(residuals->GetActiveView(), static_cast<ViewBase*>(container->m_pPagina4.data()));
    // A different row is selected on each page, so the copied text tells which page answered: "2"
    // would mean the hidden one.
    SelectDataRows(*container->m_pPagina1->GetGridCtrl(), {"2"});
    SelectDataRows(*container->m_pPagina4->GetGridCtrl(), {"1"});
    QApplication::clipboard()->clear();
    ASSERT_TRUE(m_shell->Router().Execute(ID_EDIT_COPY, residuals));
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("1\t100,00\t0,50\t0,80\t")))
        << QApplication::clipboard()->text().toStdString();

    // Printing through the router prints the page shown, chart page last.
    ASSERT_TRUE(container->m_pPagina2);
    container->TabControl()->setCurrentIndex(1);
    EXPECT_EQ(residuals->GetActiveView(), static_cast<ViewBase*>(container->m_pPagina2.data()));
    const QString pdf = QDir(m_env.TempPath()).filePath(QStringLiteral("cook.pdf"));
    // Replaces the printer the page would make with one that writes a PDF into the temporary
    // folder. The path is captured by value, so the function holds its own copy.
    container->m_pPagina2->SetPrinterFactory([pdf] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        printer->setResolution(300);
        printer->setPageSize(QPageSize(QPageSize::A4));
        return printer;
    });
    // The router gets the frame, not the page; the command has to reach the page through the
    // frame's active view.
    ASSERT_TRUE(m_shell->Router().Execute(ID_FILE_PRINT_DIRECT, residuals));
    const int pages = PdfPageCount(pdf);
    ASSERT_GE(pages, 2);
    EXPECT_TRUE(PdfPageText(pdf, pages).contains(QString::fromUtf8("Gráfico - Distância de Cook")));
}

TEST_F(ResultContainers, CommandsOpenOneWindowEachAndRaiseIt)
{
    FillStacklossModel(m_doc->m_Modelo, m_doc->m_Dados);
    OpenModelWindow();
    CChildFrame* equations = Open(ID_EQUACAO);
    ASSERT_TRUE(equations);
    EXPECT_TRUE(equations->isMaximized());
    // A second command returns the same frame, and the creator's count stays at 1: the window is
    // raised, not made again.
    EXPECT_EQ(Open(ID_EQUACAO), equations);
    EXPECT_EQ(m_registry.runs[WindowKind::Equacao], 1);

    CChildFrame* residuals = Open(ID_RESIDUOS);
    CChildFrame* fit = Open(ID_ADERENCIA);
    ASSERT_TRUE(residuals && fit);
    EXPECT_EQ(equations->windowTitle(), QString::fromUtf8("stackloss.ald - Equação"));
    EXPECT_EQ(residuals->windowTitle(), QString::fromUtf8("stackloss.ald - Resíduos"));
    EXPECT_EQ(fit->windowTitle(), QString::fromUtf8("stackloss.ald - Aderência"));
    // Raising the equation window again.
    EXPECT_EQ(Open(ID_EQUACAO), equations);
    // Two other windows were opened in between, so the equation window is active here only because
    // the command raised it.
    EXPECT_EQ(m_main->MdiArea()->activeSubWindow(), equations);

    // The plain pointer dangles once the frame is deleted; this one turns null and can be tested.
    const QPointer<CChildFrame> residualGuard(residuals);
    residuals->close();
    Drain();
    EXPECT_FALSE(residualGuard);
    EXPECT_FALSE(m_doc->m_pFrameResiduos);
    EXPECT_EQ(m_doc->m_pFrameEquacao.data(), equations);
    // With the old window gone the command creates a new one, which brings this kind's count to 2
    // and leaves the equation window's at 1.
    EXPECT_TRUE(Open(ID_RESIDUOS));
    EXPECT_EQ(m_registry.runs[WindowKind::Residuos], 2);
    EXPECT_EQ(m_registry.runs[WindowKind::Equacao], 1);
}

// The tabs are chosen when the window is created. A network result that appears later gets no page
// from an update, only from closing the window and opening it again: two tabs, still two, then
// three.
TEST_F(ResultContainers, TabSetIsFixedUntilTheWindowOpensAgain)
{
    FillNetworkModel(m_doc->m_Modelo, m_doc->m_Dados);
    // Keeps the bagged page out, so the reopened window gains exactly one tab.
    m_doc->m_Modelo.m_RNA.bagging = 0;
    m_doc->m_Modelo.m_RNA.Calculado = 0;
    OpenModelWindow();
    CChildFrame* equations = Open(ID_EQUACAO);
    EXPECT_EQ(Tabs(equations).size(), 2);
    m_doc->m_Modelo.m_RNA.Calculado = 2;
    m_doc->UpdateAllViews(nullptr, 2);
    Drain();
    // Without this, a window closed and replaced by the update could pass for one that stayed.
    ASSERT_EQ(m_doc->m_pFrameEquacao.data(), equations);
    EXPECT_EQ(Tabs(equations).size(), 2);
    equations->close();
    Drain();
    EXPECT_EQ(Tabs(Open(ID_EQUACAO)), Utf8List({"Função Estimativa", "Equação Regressão", "Equação RNA"}));
}

// Each page keeps its own closing rule, and closes the whole window.
TEST_F(ResultContainers, PagesCloseTheirWindowByTheirOwnFlags)
{
    FillNetworkModel(m_doc->m_Modelo, m_doc->m_Dados);
    // An unsaved document would bring up the save question if closing a result window counted as
    // closing the document.
    m_doc->SetModifiedFlag(true);
    OpenModelWindow();
    Open(ID_EQUACAO);
    Open(ID_RESIDUOS);
    Open(ID_ADERENCIA);
    // The network cleared: its equation and goodness-of-fit pages close their
    // windows; the network residual page waits for the linear regression.
    m_doc->m_Modelo.m_RNA.Calculado = 0;
    m_doc->UpdateAllViews(nullptr, 2);
    Drain();
    EXPECT_FALSE(m_doc->m_pFrameEquacao);
    EXPECT_FALSE(m_doc->m_pFrameAderencia);
    EXPECT_TRUE(m_doc->m_pFrameResiduos);
    // Clearing the linear regression is what finally closes the residual window, although the
    // network result went earlier.
    m_doc->m_Modelo.m_RL.Calculado = 0;
    m_doc->UpdateAllViews(nullptr, 2);
    Drain();
    EXPECT_FALSE(m_doc->m_pFrameResiduos);
    // No save question on the way (the scripted prompt expects none), and
    // the model's own window and document stay.
    EXPECT_TRUE(m_doc);
    // The one window left is the model's own.
    EXPECT_EQ(m_main->MdiArea()->subWindowList().size(), 1);
}

TEST_F(ResultContainers, ClosingAResultWindowByHandAsksNothing)
{
    FillStacklossModel(m_doc->m_Modelo, m_doc->m_Dados);
    // Makes a save question possible, so that its absence means something.
    m_doc->SetModifiedFlag(true);
    OpenModelWindow();
    CChildFrame* fit = Open(ID_ADERENCIA);
    ASSERT_TRUE(fit);
    EXPECT_TRUE(fit->close());
    Drain();
    EXPECT_FALSE(m_doc->m_pFrameAderencia);
    // The document survives and is still modified: closing the window neither saved nor discarded
    // anything.
    EXPECT_TRUE(m_doc && m_doc->IsModified());
}

// A page whose creation throws ends the building of the tabs. The pages made before it stay
// usable, those after it are not tried, and the window opens all the same.
TEST_F(ResultContainers, PageThatCannotBeMadeEndsTheTabs)
{
    FillNetworkModel(m_doc->m_Modelo, m_doc->m_Dados);
    OpenModelWindow();
    // Throws for one page id and lets the others through; the checks below show that it is the
    // network equation page, the third.
    ResultTabContainer::SetPageCreationHookForTesting([](int pageId) {
        if (pageId == 398)
            throw std::runtime_error("página de teste recusada");
    });
    CChildFrame* equations = Open(ID_EQUACAO);
    // The hook is static and would otherwise stay in force for later tests in the same process.
    ResultTabContainer::SetPageCreationHookForTesting({});
    EXPECT_EQ(Tabs(equations), Utf8List({"Função Estimativa", "Equação Regressão"}));
    auto* container = qobject_cast<CEquacaoViewTab*>(Container(equations));
    ASSERT_TRUE(container);
    EXPECT_FALSE(container->m_pPagina3);
    // The bagged page after it is not made either.
    EXPECT_FALSE(container->m_pPagina4);
    // The exception's text must reach the trace, and just once, as it is the lasting record of why
    // a tab is absent.
    EXPECT_EQ(TraceLines(QStringLiteral("página de teste recusada")).size(), 1);
}

// Leaving a row out from the residual page saves once and closes every
// result window of the model.
TEST_F(ResultContainers, DisablingARowClosesEveryResultWindow)
{
    FillStacklossModel(m_doc->m_Modelo, m_doc->m_Dados);
    OpenModelWindow();
    Open(ID_EQUACAO);
    // The window is kept in a variable because the command is sent to it below; the other two need
    // only be open.
    CChildFrame* residuals = Open(ID_RESIDUOS);
    Open(ID_ADERENCIA);
    auto* container = qobject_cast<CResiduosViewTab*>(Container(residuals));
    ASSERT_TRUE(container && container->m_pPagina1);
    SelectDataRows(*container->m_pPagina1->GetGridCtrl(), {"4"});
    m_prompt->ExpectMessage(QString::fromUtf8("Deseja desabilitar os dados selecionados?"), Answer::Yes);
    // Goes through the router as a user's command would, so it also shows that the page inside the
    // tabs receives it.
    ASSERT_TRUE(m_shell->Router().Execute(ID_DADOS_DESABILITAR, residuals));
    EXPECT_EQ(m_files->writes.size(), 1u);
    // The windows close from the event loop, so the pointers are checked only after the queue has
    // run.
    Drain();
    EXPECT_FALSE(m_doc->m_pFrameEquacao);
    EXPECT_FALSE(m_doc->m_pFrameResiduos);
    EXPECT_FALSE(m_doc->m_pFrameAderencia);
    // The model's own window is not a result window and must stay open, which keeps the document
    // alive.
    EXPECT_EQ(m_main->MdiArea()->subWindowList().size(), 1);
}

}  // namespace
