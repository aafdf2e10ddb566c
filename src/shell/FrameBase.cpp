/*
 * Remembers a frame's active view without owning it, and finds the frame behind an MDI sub-window.
 */
#include "shell/FrameBase.h"

#include "shell/ViewBase.h"

#include <QMdiSubWindow>

ViewBase* FrameBase::GetActiveView() const
{
    return m_activeViewAlive.expired() ? nullptr : m_activeView;
}

void FrameBase::SetActiveView(ViewBase* view)
{
    m_activeView = view;
    m_activeViewAlive = view ? view->Liveness() : std::weak_ptr<const void>();
}

FrameBase* FrameBase::FrameOfSubWindow(QMdiSubWindow* subWindow)
{
    if (!subWindow)
        return nullptr;
    // The sub-window may itself be the frame; otherwise its widget is tried, null giving null.
    if (auto* frame = dynamic_cast<FrameBase*>(subWindow))
        return frame;
    return dynamic_cast<FrameBase*>(subWindow->widget());
}
