#pragma once

#include "document/ShellHooks.h"

class ShellContext;

// The model document's way to the main window: commands go through the
// router with the main window as the start frame; pane requests apply the
// normal pane layout with the linear-regression results pane in front.
class MainFrameShellHooks : public ShellHooks
{
public:
    explicit MainFrameShellHooks(ShellContext& shell);

    void sendCommand(quint16 id) override;
    void postCommand(quint16 id) override;
    void resetPanes() override;
    void showResultsPane() override;
    void savedUnderName(const QString& path) override;

private:
    ShellContext& m_shell;
};
