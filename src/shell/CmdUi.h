#pragma once

#include <QColor>
#include <QString>
#include <QtGlobal>

class QAction;

// The state an update handler gives a command: enabled, check mark, radio
// mark, text. Applied to the command's action when there is one; the router
// also reads it back to decide whether a command may run.
class CmdUi
{
public:
    explicit CmdUi(quint16 id, QAction* action = nullptr);

    quint16 Id() const { return m_id; }

    void Enable(bool enabled = true);
    // 0 clear, 1 checked, 2 indeterminate.
    void SetCheck(int check = 1);
    void SetRadio(bool on = true);
    // Also kept in the action's "ameldoText" property, which the boxes
    // that show a value (the font combos) read.
    void SetText(const QString& text);
    // A colour for the control to show (the colour split buttons), kept in
    // the action's "ameldoColor" property.
    void SetColor(const QColor& color);

    // The action being updated, null for a command being run.
    QAction* Action() const { return m_action; }

    bool EnableChanged() const { return m_enableChanged; }
    bool IsEnabled() const { return m_enabled; }
    int Check() const { return m_check; }

private:
    quint16 m_id;
    QAction* m_action;
    bool m_enableChanged = false;
    bool m_enabled = true;
    int m_check = 0;
};
