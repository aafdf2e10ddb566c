#pragma once

#include <QObject>
#include <QTimer>
#include <QtGlobal>

#include <deque>
#include <map>
#include <memory>
#include <vector>

class CmdUi;
class CommandTarget;
class FrameBase;
class QAction;
class QMenu;
class QWidget;

// Sends every command identifier to the first target that handles it: the
// start frame's active view, that view's document, the start frame, the main
// frame, the application. Also keeps one QAction per identifier and updates
// their state (enabled, checked, text) from the same chain.
//
// Enable rule: the first target with an update handler for the id decides;
// without one, a command is enabled exactly when some target of the chain
// handles it. A disabled command never runs, however it was requested.
class CommandRouter : public QObject
{
    Q_OBJECT

public:
    explicit CommandRouter(QObject* parent = nullptr);
    ~CommandRouter() override;

    // The router of the running application (the last one constructed and
    // still alive), or null.
    static CommandRouter* Current();

    void SetApplication(CommandTarget* application);
    void SetMainFrame(FrameBase* mainFrame);

    // One action per id, created on first request; triggering it executes
    // the command.
    QAction* Action(quint16 id);

    // The targets asked for a command started from `start`. Without one, or
    // from the main frame, the chain starts at the main frame's active child
    // frame (its active view, that view's document, the child frame), then
    // the main frame and the application; the main frame alone when it has
    // no child.
    std::vector<CommandTarget*> Chain(FrameBase* start = nullptr) const;

    // True when a target before `target` in the chain from `start` has a
    // command handler for the id (false when target is not in the chain:
    // then every target counts).
    bool HasCommandHandlerBefore(quint16 id, const CommandTarget* target,
                                 FrameBase* start = nullptr) const;

    // Runs the command now; false when nothing ran (no handler, or disabled).
    bool Execute(quint16 id, FrameBase* start = nullptr);

    // Queues the command; the queue is drained from the event loop, one
    // command per turn, in post order. A posted command is routed when it
    // runs, not when it is posted. A start frame destroyed meanwhile drops it.
    void Post(quint16 id, FrameBase* start = nullptr);
    // Queued like Post, delivered to that target only (still subject to its
    // own update handler), and dropped when the target is gone by then.
    void PostTo(CommandTarget* target, quint16 id);

    // Refreshes every action now.
    void UpdateAll();
    // Asks for one UpdateAll from the event loop; many requests, one update.
    void RequestUpdate();
    // A menu brings its actions up to date each time it opens.
    void AttachMenu(QMenu* menu);

private:
    struct Posted
    {
        quint16 id;
        bool hasStart;
        FrameBase* start;
        CommandTarget* target;
        std::weak_ptr<const void> alive;
    };

    // Enabled state of id for the chain, applying update handlers to ui.
    bool ResolveEnabled(quint16 id, const std::vector<CommandTarget*>& chain, CmdUi& ui);
    void RunGuarded(CommandTarget* target, quint16 id);
    void ScheduleDrain();
    void DrainOne();
    void OnFocusChanged(QWidget* old, QWidget* now);

    CommandTarget* m_application = nullptr;
    std::weak_ptr<const void> m_applicationAlive;
    FrameBase* m_mainFrame = nullptr;
    std::weak_ptr<const void> m_mainFrameAlive;

    std::map<quint16, QAction*> m_actions;
    std::deque<Posted> m_queue;
    bool m_drainScheduled = false;
    QTimer m_updateTimer;
};
