#pragma once

#include "app/startup/StartDialogLauncher.h"

// The program's start dialog, run modally through the installed prompt; its
// result is not looked at.
class StartDialog : public StartDialogLauncher
{
public:
    void Run() override;
};
