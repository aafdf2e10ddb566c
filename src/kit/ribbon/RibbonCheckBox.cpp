/*
 * Mirrors an action both ways: a click triggers the action, and each change of the action is
 * copied back by Sync.
 */
#include "kit/ribbon/RibbonCheckBox.h"

#include <QAction>

RibbonCheckBox::RibbonCheckBox(QAction* action, QWidget* parent) : QCheckBox(parent), m_action(action)
{
    if (m_action) {
        connect(m_action, &QAction::changed, this, &RibbonCheckBox::Sync);
        connect(this, &QCheckBox::clicked, this, [this] {
            if (m_action)
                m_action->trigger();
            // Also needed when the action sent no change, so the box still ends up matching it.
            Sync();
        });
    }
    Sync();
}

void RibbonCheckBox::nextCheckState()
{
    // The mark follows the command's state only.
}

void RibbonCheckBox::Sync()
{
    if (!m_action)
        return;
    setText(m_action->text());
    setToolTip(m_action->toolTip());
    setStatusTip(m_action->statusTip());
    setEnabled(m_action->isEnabled());
    setChecked(m_action->isChecked());
}
