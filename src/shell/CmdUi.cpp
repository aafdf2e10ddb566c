/*
 * Keeps the state an update handler reports and mirrors it onto the action when there is one; with
 * a null action the enabled and check states can still be read back, while text and colour are
 * dropped.
 */
#include "shell/CmdUi.h"

#include <QAction>

CmdUi::CmdUi(quint16 id, QAction* action) : m_id(id), m_action(action) {}

void CmdUi::Enable(bool enabled)
{
    // Set even when the value stays the same, so CommandRouter::ResolveEnabled can tell an
    // explicit answer from the default of true.
    m_enableChanged = true;
    m_enabled = enabled;
    if (m_action)
        m_action->setEnabled(enabled);
}

void CmdUi::SetCheck(int check)
{
    m_check = check;
    if (m_action) {
        m_action->setCheckable(true);
        // QAction has no third state; controls that can draw it read the
        // property.
        m_action->setChecked(check == 1);
        m_action->setProperty("ameldoCheckState", check);
    }
}

void CmdUi::SetRadio(bool on)
{
    m_check = on ? 1 : 0;
    if (m_action) {
        m_action->setCheckable(true);
        m_action->setChecked(on);
        m_action->setProperty("ameldoCheckState", m_check);
    }
}

void CmdUi::SetText(const QString& text)
{
    if (m_action) {
        m_action->setText(text);
        m_action->setProperty("ameldoText", text);
    }
}

void CmdUi::SetColor(const QColor& color)
{
    if (m_action)
        m_action->setProperty("ameldoColor", color);
}
