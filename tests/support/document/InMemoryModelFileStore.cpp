/*
 * Serves reads from registered filler functions and records each request before deciding its
 * outcome, so failed requests appear in the records and the log too.
 */
#include "support/document/InMemoryModelFileStore.h"

#include "shell/UserPrompt.h"

QString InMemoryModelFileStore::ReadFailureText(const QString& path)
{
    return QStringLiteral("O arquivo \"%1\" não pôde ser lido.").arg(path);
}

QString InMemoryModelFileStore::WriteFailureText(const QString& path)
{
    return QStringLiteral("O arquivo \"%1\" não pôde ser gravado.").arg(path);
}

bool InMemoryModelFileStore::ReadModelFile(const QString& path, CDados_Ameldo& data)
{
    reads.push_back(path);
    if (m_log)
        m_log->push_back("read(" + path.toStdString() + ")");
    const auto found = m_files.find(path);
    // A path that was neither added nor written fails exactly as failReads does, message included.
    if (failReads || found == m_files.end()) {
        Prompt().Message(ReadFailureText(path), UserPrompt::Icon::Error, UserPrompt::Buttons::Ok);
        return false;
    }
    // An empty filler marks a file that exists without content: the read succeeds and data stays
    // as it was.
    if (found->second)
        found->second(data);
    return true;
}

bool InMemoryModelFileStore::WriteModelFile(const QString& path, bool newFile, CDados_Ameldo& data)
{
    writes.emplace_back(path, newFile);
    if (m_log)
        m_log->push_back("write(" + path.toStdString() + ", newFile = "
                         + (newFile ? "true" : "false") + ")");
    if (failWrites) {
        Prompt().Message(WriteFailureText(path), UserPrompt::Icon::Error, UserPrompt::Buttons::Ok);
        return false;
    }
    // Only the path's existence is kept, not the data. An existing filler stays, so a later read
    // gives what AddFile supplied, not what was written.
    if (!m_files.count(path))
        m_files[path] = {};
    if (onWrite)
        onWrite(data);
    return true;
}
