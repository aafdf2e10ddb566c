#pragma once

#include <QtGlobal>

#include <memory>

class CmdUi;
class QObject;

// Something that can handle command identifiers: the active view, its
// document, a frame, the main frame, the application. The router asks each
// target of the chain in turn; the first that answers decides.
class CommandTarget
{
public:
    CommandTarget() = default;
    CommandTarget(const CommandTarget&) = delete;
    CommandTarget& operator=(const CommandTarget&) = delete;
    virtual ~CommandTarget() = default;

    // True when OnCommand would handle the id.
    virtual bool HasCommandHandler(quint16 id) const
    {
        Q_UNUSED(id);
        return false;
    }
    virtual void OnCommand(quint16 id) { Q_UNUSED(id); }
    // True when this target has an update handler for the id (it then sets
    // the state through ui, and the search stops here).
    virtual bool OnUpdateCommand(quint16 id, CmdUi& ui)
    {
        Q_UNUSED(id);
        Q_UNUSED(ui);
        return false;
    }
    // The object behind the target, when it has one.
    virtual QObject* TargetObject() { return nullptr; }

    // Expires when the target is destroyed; queued deliveries and remembered
    // targets check it instead of trusting a raw pointer.
    std::weak_ptr<const void> Liveness() const { return m_alive; }

private:
    std::shared_ptr<const void> m_alive = std::make_shared<char>(0);
};
