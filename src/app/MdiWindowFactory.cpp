/*
 * Keeps one creator per window kind and wraps the view it makes in a frame inside the MDI area.
 * create() looks up the creator and leaves the frame hidden, while OpenFrame() can also be called
 * with an unregistered creator and shows the frame by default.
 */
#include "app/MdiWindowFactory.h"

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "document/CAmeldoDoc.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <memory>

MdiWindowFactory::MdiWindowFactory(CMainFrame& mainFrame) : m_mainFrame(mainFrame) {}

void MdiWindowFactory::Register(WindowKind kind, Creator creator)
{
    // An empty creator removes the kind, so canCreate() can go by presence in the map alone.
    if (creator)
        m_creators[kind] = std::move(creator);
    else
        m_creators.erase(kind);
}

bool MdiWindowFactory::canCreate(WindowKind kind) const
{
    return m_creators.count(kind) != 0;
}

QWidget* MdiWindowFactory::create(WindowKind kind, CAmeldoDoc& document)
{
    const auto found = m_creators.find(kind);
    if (found == m_creators.end())
        return nullptr;
    return OpenFrame(document, found->second, false);
}

void MdiWindowFactory::raise(QWidget* window)
{
    auto* frame = qobject_cast<QMdiSubWindow*>(window);
    if (!frame)
        return;
    // Frames from create() are still hidden when they first get here.
    if (!frame->isVisible())
        frame->show();
    m_mainFrame.MdiArea()->setActiveSubWindow(frame);
}

CChildFrame* MdiWindowFactory::OpenFrame(CAmeldoDoc& document, const Creator& creator, bool show)
{
    if (!creator)
        return nullptr;
    // The frame takes the document only once the view exists, so that a
    // failed view leaves neither a frame nor a closed document behind.
    auto frame = std::make_unique<CChildFrame>(m_mainFrame.Shell(), nullptr);
    QWidget* view = creator(document, frame.get());
    if (!view)
        return nullptr;
    // Up to here an early return deletes the frame; afterwards the raw pointer is handed on, so no
    // failure exit may follow.
    CChildFrame* result = frame.release();
    result->SetDocument(&document);
    if (view->parentWidget() != result)
        view->setParent(result);
    result->SetView(view);
    m_mainFrame.MdiArea()->addSubWindow(result);
    if (show)
        result->show();
    return result;
}
