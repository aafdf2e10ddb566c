#pragma once

#include "document/WorkbookModelFileStore.h"
#include "support/FakeShell.h"

class DocumentTestHarness;

// The program's model file store on real files, each write logged as the
// in-memory store logs it ("write(<path>, newFile = ...)"), so that a flow
// through the model workbook reads as the same sequence.
class LoggingWorkbookStore : public WorkbookModelFileStore
{
public:
    explicit LoggingWorkbookStore(CallLog* log) : m_log(log) {}

    bool WriteModelFile(const QString& path, bool newFile, CDados_Ameldo& data) override;

private:
    CallLog* m_log;
};

// Replaces the harness's document by a fresh one on the model workbook
// store, wired to the harness's other doubles and view. Commands registered
// on the previous document are gone.
void UseWorkbookFiles(DocumentTestHarness& harness);
