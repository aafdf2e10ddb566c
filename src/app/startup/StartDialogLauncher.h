#pragma once

// Shows the start dialog (recent model, new model, import) modally; its
// buttons post commands to the main window.
class StartDialogLauncher
{
public:
    virtual ~StartDialogLauncher() = default;
    virtual void Run() = 0;
};
