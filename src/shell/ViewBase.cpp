/*
 * Pairs AddView with RemoveView over the view's lifetime; a null document, as left by
 * DetachDocument, skips the call.
 */
#include "shell/ViewBase.h"

#include "shell/DocumentBase.h"

ViewBase::ViewBase(DocumentBase* document) : m_document(document)
{
    if (m_document)
        m_document->AddView(this);
}

ViewBase::~ViewBase()
{
    if (m_document)
        m_document->RemoveView(this);
}

void ViewBase::OnUpdate(ViewBase* sender, int hint)
{
    Q_UNUSED(sender);
    Q_UNUSED(hint);
}
