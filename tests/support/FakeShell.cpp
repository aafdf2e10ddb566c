/*
 * Implements the handler table behind the fake command targets, and the fake view and main frame.
 * A target passes a command or update to its table, which looks up the id and runs what the test
 * registered. The log is borrowed from the test and may be null, in which case nothing is written.
 */
#include "support/FakeShell.h"

#include "shell/CommandRouter.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <string>

void HandlerTable::Handle(quint16 id, std::function<void()> body)
{
    m_commands[id] = std::move(body);
}

void HandlerTable::HandleUpdate(quint16 id, std::function<void(CmdUi&)> update)
{
    m_updates[id] = std::move(update);
}

void HandlerTable::Run(quint16 id)
{
    const auto it = m_commands.find(id);
    if (it == m_commands.end())
        return;
    // Logged before the body runs, so commands the body triggers appear after this one. A handler
    // without a body is logged too.
    if (m_log)
        m_log->push_back(m_name + ":" + std::to_string(id));
    // Copied: the body may replace this very handler.
    const std::function<void()> body = it->second;
    if (body)
        body();
}

bool HandlerTable::Update(quint16 id, CmdUi& ui)
{
    const auto it = m_updates.find(id);
    if (it == m_updates.end())
        return false;
    it->second(ui);
    return true;
}

FakeView::FakeView(std::string name, CallLog* log, DocumentBase* document, QWidget* parent)
    : QWidget(parent), ViewBase(document), handlers(std::move(name), log), m_log(log)
{
    setFocusPolicy(Qt::StrongFocus);
}

void FakeView::OnUpdate(ViewBase* sender, int hint)
{
    // The dash stays for a null sender and for one that is not a FakeView.
    std::string from = "-";
    if (auto* view = dynamic_cast<FakeView*>(sender))
        from = view->handlers.Name();
    if (m_log)
        m_log->push_back(handlers.Name() + ".update(" + from + "," + std::to_string(hint) + ")");
}

FakeMainFrame::FakeMainFrame(std::string name, CallLog* log)
    : handlers(std::move(name), log), m_area(new QMdiArea(this))
{
    setCentralWidget(m_area);
    QObject::connect(m_area, &QMdiArea::subWindowActivated, this, [] {
        // Looked up at each activation, because a test may have no current router.
        if (CommandRouter* router = CommandRouter::Current())
            router->RequestUpdate();
    });
}

FrameBase* FakeMainFrame::GetActiveChildFrame() const
{
    return FrameOfSubWindow(m_area->activeSubWindow());
}

QMdiSubWindow* FakeMainFrame::AddChild(FakeChildFrame* frame)
{
    QMdiSubWindow* sub = m_area->addSubWindow(frame);
    sub->show();
    return sub;
}
