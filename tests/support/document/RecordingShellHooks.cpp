/*
 * Logs what the document asks of its shell: a send reaches its callback at once, while a post
 * waits in a queue for a later event-loop turn.
 */
#include "support/document/RecordingShellHooks.h"

#include <string>

void RecordingShellHooks::sendCommand(quint16 id)
{
    m_log->push_back("send " + std::to_string(id));
    if (onSend)
        onSend(id);
}

void RecordingShellHooks::postCommand(quint16 id)
{
    m_queue.push_back(id);
    QMetaObject::invokeMethod(this, [this] { RunOne(); }, Qt::QueuedConnection);
}

void RecordingShellHooks::RunOne()
{
    if (m_queue.empty())
        return;
    const quint16 id = m_queue.front();
    // The id leaves the queue before onPost runs, so the callback can post again.
    m_queue.pop_front();
    m_log->push_back("post " + std::to_string(id));
    if (onPost)
        onPost(id);
}

void RecordingShellHooks::resetPanes()
{
    m_log->push_back("reset panes");
}

void RecordingShellHooks::showResultsPane()
{
    m_log->push_back("show results pane");
}
