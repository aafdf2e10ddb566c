#pragma once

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
    void SetText(const QString& text);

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
