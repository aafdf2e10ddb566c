/*
 * Adds one command button to a property grid's tool bar and hands its clicks to a command target
 * by direct call. Other commands go to the base class.
 */
#include "kit/CXTPPropertyGridNew.h"

#include "shell/CommandIds.h"
#include "shell/CommandTarget.h"
#include "shell/StringTable.h"

#include <QToolBar>

CXTPPropertyGridNew::CXTPPropertyGridNew(QWidget* parent) : PropertyGrid(parent)
{
    ToolBar()->addSeparator();
    AddToolBarCommand(ID_REGRESSAO_ESTIMATIVA, StringTable::Caption(ID_REGRESSAO_ESTIMATIVA),
                      StringTable::Caption(ID_REGRESSAO_ESTIMATIVA));
    ShowToolBar(true);
}

void CXTPPropertyGridNew::SetOwner(CommandTarget* owner)
{
    m_owner = owner;
    m_ownerAlive = owner ? owner->Liveness() : std::weak_ptr<const void>();
}

void CXTPPropertyGridNew::OnToolBarCommand(int id)
{
    if (id != ID_REGRESSAO_ESTIMATIVA) {
        PropertyGrid::OnToolBarCommand(id);
        return;
    }
    // Sent, not posted: the owner acts before the button returns.
    CommandTarget* target = nullptr;
    // The parent is tried only when no owner was ever set or it was cleared. An owner that has
    // since been destroyed leaves the target null, and the click does nothing.
    if (m_owner && !m_ownerAlive.expired())
        target = m_owner;
    else if (!m_owner)
        target = dynamic_cast<CommandTarget*>(parentWidget());
    if (target)
        target->OnCommand(ID_REGRESSAO_ESTIMATIVA);
}
