#include "shell/MaximisedSubWindow.h"

#include "shell/DocumentFrames.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QTimer>

MaximisedSubWindow::MaximisedSubWindow(DocumentBase* document, QWidget* parent)
    : QMdiSubWindow(parent), m_document(document)
{
    setAttribute(Qt::WA_DeleteOnClose);
    DocumentFrames::Add(document, this);
}

MaximisedSubWindow::~MaximisedSubWindow()
{
    DocumentFrames::Remove(this);
    DocumentBase* document = m_document.data();
    if (document && DocumentFrames::Count(document) == 0)
        DocumentFrames::CloseDocumentLater(document);
    else
        DocumentFrames::Retitle(document);
}

void MaximisedSubWindow::SetFrameDocument(DocumentBase* document)
{
    DocumentBase* before = m_document.data();
    m_document = document;
    DocumentFrames::Remove(this);
    DocumentFrames::Add(document, this);
    DocumentFrames::Retitle(before);
    DocumentFrames::Retitle(document);
}

void MaximisedSubWindow::closeEvent(QCloseEvent* event)
{
    // As with any document: only closing its last window asks to save.
    DocumentBase* document = m_document.data();
    if (document && DocumentFrames::Count(document) == 1 && !document->SaveModified()) {
        event->ignore();
        return;
    }
    AcceptClose(event);
}

void MaximisedSubWindow::AcceptClose(QCloseEvent* event)
{
    // Before the area picks the window it activated before this one.
    QMdiArea* area = mdiArea();
    const DocumentBase* document = m_document.data();
    if (area && document && area->currentSubWindow() == this) {
        // Most recently activated last.
        const QList<QMdiSubWindow*> history = area->subWindowList(QMdiArea::ActivationHistoryOrder);
        for (auto it = history.crbegin(); it != history.crend(); ++it)
            if (*it != this && !(*it)->isHidden() && DocumentFrames::DocumentOf(*it) == document) {
                area->setActiveSubWindow(*it);
                break;
            }
    }
    QMdiSubWindow::closeEvent(event);
}

void MaximisedSubWindow::changeEvent(QEvent* event)
{
    QMdiSubWindow::changeEvent(event);
    // At once, and again once the area has finished: it restores windows
    // itself while it activates, closes or rearranges others.
    if (event->type() == QEvent::WindowStateChange && isVisible()) {
        KeepMaximised();
        QTimer::singleShot(0, this, &MaximisedSubWindow::KeepMaximised);
    }
}

void MaximisedSubWindow::resizeEvent(QResizeEvent* event)
{
    QMdiSubWindow::resizeEvent(event);
    if (isVisible() && !m_maximising)
        QTimer::singleShot(0, this, &MaximisedSubWindow::KeepMaximised);
}

void MaximisedSubWindow::showEvent(QShowEvent* event)
{
    QMdiSubWindow::showEvent(event);
    DocumentFrames::Retitle(m_document.data());
    KeepMaximised();
}

bool MaximisedSubWindow::FillsArea() const
{
    const QMdiArea* area = mdiArea();
    // The size tells: the area can shrink a window and leave the flag set.
    return isMaximized() && (!area || size() == area->viewport()->size());
}

void MaximisedSubWindow::KeepMaximised()
{
    // A minimised window stays an icon until the user restores it. The
    // maximised flag alone is not enough: the area can leave it set on a
    // window it has shrunk, and then the maximise button does nothing.
    if (m_maximising || !isVisible() || isMinimized() || FillsArea())
        return;
    m_maximising = true;
    if (isMaximized())
        setWindowState(windowState() & ~Qt::WindowMaximized);
    showMaximized();
    m_maximising = false;
}
