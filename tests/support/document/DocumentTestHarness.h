#pragma once

#include "document/CAmeldoDoc.h"
#include "support/FakeShell.h"
#include "support/ScriptedPrompt.h"
#include "support/document/InMemoryModelFileStore.h"
#include "support/document/RecordingShellHooks.h"
#include "support/document/RecordingView.h"
#include "support/document/ScriptedDocumentDialogs.h"
#include "support/document/TestWindowFactory.h"

#include <memory>

// A model document wired to test doubles that all write into one log, with
// a recording view registered on it and a scripted prompt installed for the
// harness's lifetime. Posted commands run when the event loop does
// (RunPosted). The destructor fails the test for any scripted answer left
// unused and for any top-level dialog still alive: a real modal dialog can
// make a flow test fail, never pass.
class DocumentTestHarness
{
public:
    DocumentTestHarness();
    ~DocumentTestHarness();
    DocumentTestHarness(const DocumentTestHarness&) = delete;
    DocumentTestHarness& operator=(const DocumentTestHarness&) = delete;

    // Lets the event loop run posted commands and deferred deletions.
    static void RunPosted();

    CallLog log;
    std::shared_ptr<InMemoryModelFileStore> files;
    std::shared_ptr<RecordingShellHooks> shell;
    std::shared_ptr<TestWindowFactory> windows;
    std::shared_ptr<ScriptedDocumentDialogs> dialogs;
    ScopedPrompt prompt;
    std::unique_ptr<CAmeldoDoc> doc;
    std::unique_ptr<RecordingView> view;
};

// A small model for the calculation steps: four numeric variables, the first
// one the dependent, all enabled, ten rows, not calculated.
void FillSmallModel(dadoModelo& modelo);
// The same model after a linear regression with `ne` equations whose tables
// agree with it.
void FillCalculatedModel(dadoModelo& modelo, int ne);
