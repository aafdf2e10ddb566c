#pragma once

#include "kit/PropertyGrid.h"

#include <memory>

class CommandTarget;

// A property grid whose tool bar adds "Regressão / Estimativa" after the
// two sort buttons; that command goes straight to the owner (the residual
// view that holds the grid).
class CXTPPropertyGridNew : public PropertyGrid
{
    Q_OBJECT

public:
    explicit CXTPPropertyGridNew(QWidget* parent = nullptr);

    // The command's receiver; without one, the parent widget when it is a
    // command target.
    void SetOwner(CommandTarget* owner);

protected:
    void OnToolBarCommand(int id) override;

private:
    CommandTarget* m_owner = nullptr;
    std::weak_ptr<const void> m_ownerAlive;
};
