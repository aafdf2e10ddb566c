/*
 * Routes numbered commands from actions and queued posts to the first target that handles them.
 * Chain lists the candidates from the active view outwards to the application, ResolveEnabled asks
 * them whether the command may run, and RunGuarded calls the handler. The same resolution
 * refreshes the actions, so what a control shows and what Execute allows follow one rule. Posted
 * commands wait in a queue that is drained one per event-loop turn, and weak liveness tokens tell
 * whether a target was destroyed in the meantime.
 */
#include "shell/CommandRouter.h"

#include "shell/CmdUi.h"
#include "shell/CommandTarget.h"
#include "shell/DocumentBase.h"
#include "shell/FrameBase.h"
#include "shell/StringTable.h"
#include "shell/TraceLog.h"
#include "shell/UserPrompt.h"
#include "shell/ViewBase.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QWidget>

#include <algorithm>
#include <exception>
#include <string>

namespace {

CommandRouter* g_current = nullptr;

bool Alive(const std::weak_ptr<const void>& token)
{
    return !token.expired();
}

} // namespace

CommandRouter::CommandRouter(QObject* parent) : QObject(parent)
{
    g_current = this;
    m_updateTimer.setSingleShot(true);
    // Zero delay and a single shot fold the requests made during one event-loop turn into one
    // UpdateAll.
    m_updateTimer.setInterval(0);
    connect(&m_updateTimer, &QTimer::timeout, this, &CommandRouter::UpdateAll);
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        connect(app, &QApplication::focusChanged, this, &CommandRouter::OnFocusChanged);
}

CommandRouter::~CommandRouter()
{
    // A newer router may have replaced this one as the current router; it has to stay registered.
    if (g_current == this)
        g_current = nullptr;
}

CommandRouter* CommandRouter::Current()
{
    return g_current;
}

void CommandRouter::SetApplication(CommandTarget* application)
{
    m_application = application;
    // Kept beside the raw pointer, which alone cannot show that the object is gone.
    m_applicationAlive = application ? application->Liveness() : std::weak_ptr<const void>();
}

void CommandRouter::SetMainFrame(FrameBase* mainFrame)
{
    m_mainFrame = mainFrame;
    m_mainFrameAlive = mainFrame ? mainFrame->Liveness() : std::weak_ptr<const void>();
}

QAction* CommandRouter::Action(quint16 id)
{
    const auto found = m_actions.find(id);
    if (found != m_actions.end())
        return found->second;

    // The router owns the action as its parent. Later calls for the id return this same object, so
    // its state is shared wherever it is used.
    auto* action = new QAction(this);
    const QString caption = StringTable::Caption(id);
    const QString description = StringTable::Description(id);
    action->setText(caption);
    if (!caption.isEmpty())
        action->setToolTip(description.isEmpty() ? caption : caption + QLatin1Char('\n') + description);
    action->setStatusTip(description);
    action->setData(id);
    connect(action, &QAction::triggered, this, [this, id] { Execute(id); });
    m_actions.emplace(id, action);
    return action;
}

std::vector<CommandTarget*> CommandRouter::Chain(FrameBase* start) const
{
    FrameBase* mainFrame = Alive(m_mainFrameAlive) ? m_mainFrame : nullptr;
    // The main frame hands a command to its active child frame first, as an
    // MDI frame does: a command a document sends or posts to the main frame
    // reaches that document's view and the document itself, not only the
    // main frame's own handlers.
    if (mainFrame && (!start || start == mainFrame))
        start = mainFrame->GetActiveChildFrame();
    if (!start)
        start = mainFrame;

    ViewBase* view = start ? start->GetActiveView() : nullptr;
    DocumentBase* document = view ? view->GetDocument() : nullptr;
    CommandTarget* application = Alive(m_applicationAlive) ? m_application : nullptr;

    std::vector<CommandTarget*> chain;
    for (CommandTarget* target : {static_cast<CommandTarget*>(view),
                                  static_cast<CommandTarget*>(document),
                                  static_cast<CommandTarget*>(start),
                                  static_cast<CommandTarget*>(mainFrame), application}) {
        // With no active child frame, start and mainFrame are the same object; the search keeps it
        // from being asked twice.
        if (target && std::find(chain.begin(), chain.end(), target) == chain.end())
            chain.push_back(target);
    }
    return chain;
}

// The search ends at target, so a handler in target itself does not count. If target is not in the
// chain, the whole chain is searched.
bool CommandRouter::HasCommandHandlerBefore(quint16 id, const CommandTarget* target,
                                            FrameBase* start) const
{
    for (CommandTarget* t : Chain(start)) {
        if (t == target)
            return false;
        if (t->HasCommandHandler(id))
            return true;
    }
    return false;
}

bool CommandRouter::ResolveEnabled(quint16 id, const std::vector<CommandTarget*>& chain,
                                   CmdUi& ui)
{
    for (CommandTarget* target : chain) {
        if (target->OnUpdateCommand(id, ui)) {
            if (ui.EnableChanged())
                return ui.IsEnabled();
            // The first target with an update handler ends the search, even if it set just a check
            // mark or text; whether a handler exists then decides the enabled state.
            break;
        }
    }
    // No update handler, or one that left the enabled state alone.
    const bool handled = std::any_of(chain.begin(), chain.end(),
                                     [id](CommandTarget* t) { return t->HasCommandHandler(id); });
    ui.Enable(handled);
    return handled;
}

bool CommandRouter::Execute(quint16 id, FrameBase* start)
{
    const std::vector<CommandTarget*> chain = Chain(start);
    // Built without an action, so asking for permission changes no control.
    CmdUi ui(id);
    if (!ResolveEnabled(id, chain, ui))
        return false;
    for (CommandTarget* target : chain) {
        if (target->HasCommandHandler(id)) {
            RunGuarded(target, id);
            RequestUpdate();
            return true;
        }
    }
    return false;
}

void CommandRouter::RunGuarded(CommandTarget* target, quint16 id)
{
    // An exception leaving a handler would end the program and lose the
    // user's work; report it and carry on.
    std::string what;
    try {
        target->OnCommand(id);
        return;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
        what = "erro desconhecido";
    }
    if (g_bTraceLog)
        TraceLog("Erro no comando " + std::to_string(id) + ": " + what);
    Prompt().Message(QStringLiteral("Ocorreu um erro inesperado ao executar o comando: ")
                         + QString::fromStdString(what),
                     UserPrompt::Icon::Error, UserPrompt::Buttons::Ok);
}

void CommandRouter::Post(quint16 id, FrameBase* start)
{
    // The hasStart flag separates a post without a frame, which always goes ahead, from one whose
    // frame has since died, which DrainOne drops.
    m_queue.push_back(Posted{id, start != nullptr, start, nullptr,
                             start ? start->Liveness() : std::weak_ptr<const void>()});
    ScheduleDrain();
}

void CommandRouter::PostTo(CommandTarget* target, quint16 id)
{
    if (!target)
        return;
    m_queue.push_back(Posted{id, false, nullptr, target, target->Liveness()});
    ScheduleDrain();
}

void CommandRouter::ScheduleDrain()
{
    if (m_drainScheduled || m_queue.empty())
        return;
    m_drainScheduled = true;
    QMetaObject::invokeMethod(this, &CommandRouter::DrainOne, Qt::QueuedConnection);
}

// One command per turn of the event loop, like posted messages: a handler
// that opens a modal dialog still lets later commands through, in order.
void CommandRouter::DrainOne()
{
    // Cleared before the handler runs, so a Post made inside it, or inside a modal dialog it
    // opens, can schedule its own drain.
    m_drainScheduled = false;
    if (m_queue.empty())
        return;
    const Posted posted = m_queue.front();
    m_queue.pop_front();

    if (posted.target) {
        if (Alive(posted.alive)) {
            CmdUi ui(posted.id);
            // A chain of one: if this target lacks or refuses the command, no other target is
            // tried.
            const std::vector<CommandTarget*> only{posted.target};
            if (ResolveEnabled(posted.id, only, ui)) {
                RunGuarded(posted.target, posted.id);
                RequestUpdate();
            }
        }
    } else if (!posted.hasStart || Alive(posted.alive)) {
        Execute(posted.id, posted.start);
    }
    ScheduleDrain();
}

void CommandRouter::UpdateAll()
{
    const std::vector<CommandTarget*> chain = Chain();
    for (const auto& [id, action] : m_actions) {
        CmdUi ui(id, action);
        ResolveEnabled(id, chain, ui);
    }
}

void CommandRouter::RequestUpdate()
{
    if (!m_updateTimer.isActive())
        m_updateTimer.start();
}

void CommandRouter::AttachMenu(QMenu* menu)
{
    if (menu)
        connect(menu, &QMenu::aboutToShow, this, &CommandRouter::UpdateAll);
}

void CommandRouter::OnFocusChanged(QWidget* /*old*/, QWidget* now)
{
    // The view holding the focus becomes the active view of its frame.
    ViewBase* view = nullptr;
    // Climbs from the focused widget to the nearest view, then on to the nearest frame above it.
    // When now is null the loop does not run and the active view stays as it was.
    for (QWidget* w = now; w; w = w->parentWidget()) {
        if (!view) {
            view = dynamic_cast<ViewBase*>(w);
            continue;
        }
        if (auto* frame = dynamic_cast<FrameBase*>(w)) {
            frame->SetActiveView(view);
            break;
        }
    }
    RequestUpdate();
}
