#pragma once

#include <QString>
#include <QtGlobal>

// What the document asks of the main window.
class ShellHooks
{
public:
    virtual ~ShellHooks() = default;

    // Runs the command on the main window now, before returning.
    virtual void sendCommand(quint16 id) = 0;
    // Queues the command: it runs after the current handler has returned,
    // in posting order (the router's queue in the program, so that model
    // commands come back to the active document).
    virtual void postCommand(quint16 id) = 0;
    // Restores the dock layout saved at start-up and selects the linear
    // regression results pane (IDR_PANE_RESULTADOS_RL).
    virtual void resetPanes() = 0;
    // Shows and activates the linear regression results pane.
    virtual void showResultsPane() = 0;
    // The model now has the file path the user named in a save dialog: it
    // enters the recent files. Nothing to do without a program around it.
    virtual void savedUnderName(const QString& path) { Q_UNUSED(path); }
};
