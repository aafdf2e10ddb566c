/*
 * Puts a report's view into the sub-window, makes it the active view if it is a ViewBase, and
 * tells that view whenever the frame moves.
 */
#include "app/CDocChildFrame.h"

#include "shell/CommandRouter.h"
#include "shell/DocumentBase.h"
#include "shell/ViewBase.h"
#include "kit/DocumentIcons.h"

#include <QMoveEvent>

CDocChildFrame::CDocChildFrame(DocumentBase* document, QWidget* parent)
    : MaximisedSubWindow(document, parent)
{
    setWindowIcon(DocumentIcons::Report());
}

CDocChildFrame::~CDocChildFrame() = default;

void CDocChildFrame::SetView(QWidget* view)
{
    setWidget(view);
    if (view)
        view->lower();
    // A plain widget is shown too, but it does not become the active view, so moveEvent does not
    // notify it.
    if (auto* v = dynamic_cast<ViewBase*>(view))
        SetActiveView(v);
}

void CDocChildFrame::showEvent(QShowEvent* event)
{
    MaximisedSubWindow::showEvent(event);
    // The report's commands take their state at once, not at the next idle.
    if (CommandRouter* router = CommandRouter::Current())
        router->UpdateAll();
}

void CDocChildFrame::moveEvent(QMoveEvent* event)
{
    QMdiSubWindow::moveEvent(event);
    if (ViewBase* view = GetActiveView())
        view->OnFrameMoved();
}
