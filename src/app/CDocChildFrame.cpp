#include "app/CDocChildFrame.h"

#include "app/DocumentFrames.h"
#include "app/core/CommandRouter.h"
#include "app/core/DocumentBase.h"
#include "app/core/ViewBase.h"

#include <QCloseEvent>
#include <QMoveEvent>

CDocChildFrame::CDocChildFrame(DocumentBase* document, QWidget* parent)
    : QMdiSubWindow(parent), m_document(document)
{
    setAttribute(Qt::WA_DeleteOnClose);
    DocumentFrames::Add(document, this);
}

CDocChildFrame::~CDocChildFrame()
{
    DocumentFrames::Remove(this);
    DocumentBase* document = m_document.data();
    if (document && DocumentFrames::Count(document) == 0)
        DocumentFrames::CloseDocumentLater(document);
}

void CDocChildFrame::SetView(QWidget* view)
{
    setWidget(view);
    if (view)
        view->lower();
    if (auto* v = dynamic_cast<ViewBase*>(view))
        SetActiveView(v);
}

void CDocChildFrame::closeEvent(QCloseEvent* event)
{
    DocumentBase* document = m_document.data();
    if (document && DocumentFrames::Count(document) == 1 && !document->SaveModified()) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}

void CDocChildFrame::changeEvent(QEvent* event)
{
    QMdiSubWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && !m_maximising && isVisible()
        && !isMaximized()) {
        m_maximising = true;
        showMaximized();
        m_maximising = false;
    }
}

void CDocChildFrame::showEvent(QShowEvent* event)
{
    QMdiSubWindow::showEvent(event);
    // The report's commands take their state at once, not at the next idle.
    if (CommandRouter* router = CommandRouter::Current())
        router->UpdateAll();
    if (!m_maximising && !isMaximized()) {
        m_maximising = true;
        showMaximized();
        m_maximising = false;
    }
}

void CDocChildFrame::moveEvent(QMoveEvent* event)
{
    QMdiSubWindow::moveEvent(event);
    if (ViewBase* view = GetActiveView())
        view->OnFrameMoved();
}
