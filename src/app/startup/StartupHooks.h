#pragma once

#include <QString>

#include <memory>

class CMainFrame;
class ShellContext;

// The steps of the start that show something or build windows; tests put
// recording fakes in their place.
class StartupHooks
{
public:
    virtual ~StartupHooks() = default;

    // The main window, built and created; null when it could not be.
    virtual std::unique_ptr<CMainFrame> CreateMainFrame(ShellContext& shell) = 0;
    // Opens the file named on the command line; false when it did not open.
    virtual bool OpenFile(const QString& path) = 0;
    virtual void ShowMessage(const QString& text) = 0;
    virtual void ShowTip() = 0;
    virtual void RunStartDialog() = 0;
    virtual void ShowSplash() = 0;
};
