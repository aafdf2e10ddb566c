/*
 * Holds a document's views as unowned pointers and passes change notices to them, coping with
 * views or the document itself disappearing midway.
 */
#include "shell/DocumentBase.h"

#include "shell/ViewBase.h"

#include <QPointer>

#include <algorithm>

DocumentBase::DocumentBase(QObject* parent) : QObject(parent) {}

DocumentBase::~DocumentBase()
{
    // Views should not outlive their document; if one does, it must not
    // reach back into freed memory.
    for (ViewBase* view : m_views)
        view->DetachDocument();
}

void DocumentBase::AddView(ViewBase* view)
{
    if (view && std::find(m_views.begin(), m_views.end(), view) == m_views.end())
        m_views.push_back(view);
}

void DocumentBase::RemoveView(ViewBase* view)
{
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
}

void DocumentBase::UpdateAllViews(ViewBase* sender, int hint)
{
    // A view's OnUpdate may delete this document; the loop must then stop before reading m_views
    // again.
    const QPointer<DocumentBase> alive(this);
    // Handlers can add or remove views, which would invalidate iterators into m_views; views added
    // meanwhile wait for the next call.
    const std::vector<ViewBase*> snapshot = m_views;
    for (ViewBase* view : snapshot) {
        if (!alive)
            return;
        if (view == sender)
            continue;
        if (std::find(m_views.begin(), m_views.end(), view) == m_views.end())
            continue;
        view->OnUpdate(sender, hint);
    }
}
