/*
 * Adds a log line to the real workbook store's writes and swaps that store into an existing
 * harness.
 */
#include "support/document/LoggingWorkbookStore.h"

#include "support/document/DocumentTestHarness.h"

bool LoggingWorkbookStore::WriteModelFile(const QString& path, bool newFile, CDados_Ameldo& data)
{
    // Logged before the write, so a failed one is in the log too.
    if (m_log)
        m_log->push_back("write(" + path.toStdString() + ", newFile = "
                         + (newFile ? "true" : "false") + ")");
    return WorkbookModelFileStore::WriteModelFile(path, newFile, data);
}

void UseWorkbookFiles(DocumentTestHarness& h)
{
    DocumentServices services = h.doc->Services();
    services.files = std::make_shared<LoggingWorkbookStore>(&h.log);
    // The view points to the old document, which the next assignment destroys, so it must go
    // first.
    h.view.reset();
    h.doc = std::make_unique<CAmeldoDoc>(std::move(services));
    h.view = std::make_unique<RecordingView>(h.doc.get(), &h.log);
}
