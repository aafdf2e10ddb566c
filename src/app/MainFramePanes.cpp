/*
 * Ties the frame's four grids to one data controller, one results controller and one edit handler,
 * and passes pane refreshes on to them. The current document is handed over as a callback that
 * asks the shell, not as a pointer, so a change of model needs no rewiring. The handler's refresh
 * hooks call the same public refresh methods that are open to other callers.
 */
#include "app/MainFramePanes.h"

#include "app/CMainFrame.h"
#include "app/DataSheetViewFactory.h"
#include "app/ShellContext.h"
#include "shell/CommandRouter.h"
#include "app/panes/DataPaneController.h"
#include "app/panes/PaneNotifyHandler.h"
#include "app/panes/ResultsPaneController.h"
#include "kit/PropertyGrid.h"

MainFramePanes::MainFramePanes(CMainFrame& frame) : QObject(&frame), m_frame(frame)
{
    auto current = [this] { return m_frame.Shell().CurrentDoc(); };
    // The data pane keeps its tool bar and drops the help panel; the
    // results panes hide their tool bars.
    if (PropertyGrid* grid = frame.CreateDadosGrid()) {
        grid->ShowToolBar(true);
        grid->ShowHelp(false);
    }
    for (PropertyGrid* grid : {frame.CreateGridRL(), frame.CreateGridRNA(), frame.CreateGridRNL()})
        if (grid)
            grid->ShowToolBar(false);
    m_data = std::make_unique<DataPaneController>(frame.CreateDadosGrid(), current);
    m_results = std::make_unique<ResultsPaneController>(current);
    m_results->BuildRl(frame.CreateGridRL());
    m_results->BuildRna(frame.CreateGridRNA());
    m_results->BuildRnl(frame.CreateGridRNL());

    PaneNotifyHandler::Hooks hooks;
    hooks.currentDocument = current;
    // Through the router from the active window, so that the model
    // document of the active view takes it.
    hooks.post = [this](quint16 id) { m_frame.Shell().Router().Post(id); };
    hooks.refillData = [this] { OnPainelDadosAtualizar(); };
    hooks.refreshSheet = [this] { OnPainelPlanilhaAtualizar(); };
    hooks.refillResults = [this] { OnPainelResultadosAtualizar(); };
    // Made last because it is given both controllers by reference. It is also declared last, so it
    // is destroyed before them.
    m_handler = std::make_unique<PaneNotifyHandler>(*m_data, *m_results, std::move(hooks));
    m_handler->Connect(frame.CreateDadosGrid());
    m_handler->Connect(frame.CreateGridRL());
    m_handler->Connect(frame.CreateGridRNA());
    m_handler->Connect(frame.CreateGridRNL());
}

// Defaulted here because the header only forward-declares the types that the unique_ptr members
// must delete.
MainFramePanes::~MainFramePanes() = default;

void MainFramePanes::OnPainelResultadosAtualizar() { m_results->Refill(); }

void MainFramePanes::OnPainelDadosAtualizar() { m_data->Refill(); }

void MainFramePanes::OnPainelPlanilhaAtualizar()
{
    DataSheetViewFactory* factory = m_frame.GetDataSheetViewFactory();
    if (!factory)
        return;
    // The factory learns the document before the view is asked for, and is told to update only
    // when there is a view.
    factory->setDocument(m_frame.Shell().CurrentDoc());
    if (m_frame.CreatePlanilhaView())
        factory->update();
}
