#pragma once

#include "document/ShellHooks.h"
#include "support/FakeShell.h"

#include <QObject>

#include <deque>
#include <functional>

// The main window as the document sees it, writing into one log: "send <id>"
// when a command is sent, "post <id>" when a posted command runs (from the
// event loop, in posting order), "reset panes" and "show results pane".
class RecordingShellHooks : public QObject, public ShellHooks
{
public:
    explicit RecordingShellHooks(CallLog* log) : m_log(log) {}

    // Runs each posted command after it is logged (e.g. hands it back to
    // the document, as the main frame does).
    std::function<void(quint16)> onPost;
    // Runs each sent command after it is logged (e.g. refills the panes, as
    // the main frame does).
    std::function<void(quint16)> onSend;

    void sendCommand(quint16 id) override;
    void postCommand(quint16 id) override;
    void resetPanes() override;
    void showResultsPane() override;

    // Posted commands that have not run yet.
    std::size_t Pending() const { return m_queue.size(); }

private:
    void RunOne();

    CallLog* m_log;
    std::deque<quint16> m_queue;
};
