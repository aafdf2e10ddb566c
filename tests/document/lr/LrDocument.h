#pragma once

#include "document/CAmeldoDoc.h"
#include "document/ModelFileStore.h"
#include "support/FakeShell.h"
#include "support/ScriptedPrompt.h"
#include "support/document/RecordingShellHooks.h"
#include "support/document/RecordingView.h"
#include "support/document/ScriptedDocumentDialogs.h"
#include "support/document/TestWindowFactory.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace lrtest {

// Folders of the libraries the command may load.
QString RealLibraryFolder();     // the built search library
QString NoExportLibraryFolder(); // a library of that name without Calcula
QString FakeLibraryFolder();     // Calcula scribbles over the model, returns false

// A model store that logs "write" for each successful write and hands the
// work to another store.
class LoggingStore : public ModelFileStore
{
public:
    LoggingStore(std::shared_ptr<ModelFileStore> inner, CallLog* log) : m_inner(std::move(inner)), m_log(log) {}
    bool ReadModelFile(const QString& path, CDados_Ameldo& data) override;
    bool WriteModelFile(const QString& path, bool newFile, CDados_Ameldo& data) override;

private:
    std::shared_ptr<ModelFileStore> m_inner;
    CallLog* m_log;
};

// A model document on the program's model file store (real workbooks in a
// temporary folder), with recording shell, windows and view, a scripted
// prompt, the trace written into the temporary folder, and the search
// library taken from `libraryFolder`.
class LrDocument
{
public:
    explicit LrDocument(const QString& libraryFolder);
    ~LrDocument();
    LrDocument(const LrDocument&) = delete;
    LrDocument& operator=(const LrDocument&) = delete;

    // Writes the houses (changed by `adjust` first, when given) as a model
    // file and opens it; the log is cleared afterwards.
    bool OpenHouses(void (*adjust)(dadoModelo&, CDados_Ameldo&) = nullptr);
    // The trace lines written since the document was made, the check
    // point names only ("#RL01", ...).
    std::vector<std::string> CheckPoints() const;
    QString ModelPath() const { return dir.filePath(QStringLiteral("casas.ald")); }
    static void RunPosted();

    QTemporaryDir dir;
    CallLog log;
    ScopedPrompt prompt;
    std::shared_ptr<RecordingShellHooks> shell;
    std::shared_ptr<TestWindowFactory> windows;
    std::unique_ptr<CAmeldoDoc> doc;
    std::unique_ptr<RecordingView> view;
};

}  // namespace lrtest
