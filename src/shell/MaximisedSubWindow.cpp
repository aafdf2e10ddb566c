#include "shell/MaximisedSubWindow.h"

#include "shell/DocumentFrames.h"

#include <QCloseEvent>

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
}

void MaximisedSubWindow::SetFrameDocument(DocumentBase* document)
{
    m_document = document;
    DocumentFrames::Remove(this);
    DocumentFrames::Add(document, this);
}

void MaximisedSubWindow::closeEvent(QCloseEvent* event)
{
    // As with any document: only closing its last window asks to save.
    DocumentBase* document = m_document.data();
    if (document && DocumentFrames::Count(document) == 1 && !document->SaveModified()) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}

void MaximisedSubWindow::changeEvent(QEvent* event)
{
    QMdiSubWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isVisible())
        KeepMaximised();
}

void MaximisedSubWindow::showEvent(QShowEvent* event)
{
    QMdiSubWindow::showEvent(event);
    KeepMaximised();
}

void MaximisedSubWindow::KeepMaximised()
{
    // showMaximized() sends its own state change; the flag stops the echo.
    if (m_maximising || isMaximized())
        return;
    m_maximising = true;
    showMaximized();
    m_maximising = false;
}
