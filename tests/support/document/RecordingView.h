#pragma once

#include "shell/ViewBase.h"
#include "support/FakeShell.h"

// A view of a document that logs every update as "hint <hint> (sender
// null)" or "hint <hint> (sender view)".
class RecordingView : public ViewBase
{
public:
    RecordingView(DocumentBase* document, CallLog* log) : ViewBase(document), m_log(log) {}

    void OnUpdate(ViewBase* sender, int hint) override;

private:
    CallLog* m_log;
};
