#pragma once

#include "document/ModelFileStore.h"
#include "support/FakeShell.h"

#include <QString>

#include <functional>
#include <map>
#include <utility>
#include <vector>

// Model files in memory. A "file" is a function that fills the model when it
// is read; writes are recorded and logged as "write(<path>, newFile = ...)".
// Either operation can be told to fail: it then shows its own message, as
// the real reader and writer do, and returns false.
class InMemoryModelFileStore : public ModelFileStore
{
public:
    using Filler = std::function<void(CDados_Ameldo&)>;

    explicit InMemoryModelFileStore(CallLog* log = nullptr) : m_log(log) {}

    void AddFile(const QString& path, Filler fill) { m_files[path] = std::move(fill); }

    bool failReads = false;
    bool failWrites = false;
    // Every write asked for, failed ones included: (path, newFile).
    std::vector<std::pair<QString, bool>> writes;
    std::vector<QString> reads;
    // Runs on each successful write with what was written, e.g. to keep a
    // copy of the model as the file holds it.
    std::function<void(const CDados_Ameldo&)> onWrite;

    bool ReadModelFile(const QString& path, CDados_Ameldo& data) override;
    bool WriteModelFile(const QString& path, bool newFile, CDados_Ameldo& data) override;

    // The messages the store shows on failure.
    static QString ReadFailureText(const QString& path);
    static QString WriteFailureText(const QString& path);

private:
    CallLog* m_log;
    std::map<QString, Filler> m_files;
};
