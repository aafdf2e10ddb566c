#pragma once

#include "shell/CommandTarget.h"

class DocumentBase;

// The view side of the document/view classes, mixed into QWidget views:
// registers with its document on construction and leaves on destruction.
class ViewBase : public CommandTarget
{
public:
    explicit ViewBase(DocumentBase* document);
    ~ViewBase() override;

    DocumentBase* GetDocument() const { return m_document; }

    // Called by DocumentBase::UpdateAllViews; sender is the view that caused
    // the change (or null), hint says what changed.
    virtual void OnUpdate(ViewBase* sender, int hint);

    // Called once each time the frame holding the view has moved.
    virtual void OnFrameMoved() {}

private:
    friend class DocumentBase;
    void DetachDocument() { m_document = nullptr; }

    DocumentBase* m_document;
};
