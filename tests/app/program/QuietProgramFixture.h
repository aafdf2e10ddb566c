#pragma once

// The program started as the user starts it — its own templates and
// services — but without its splash, tip and start dialog, with the shipped
// catalogue and every prompt answered by the test's script.

#include "app/ShellContext.h"
#include "app/startup/CAmeldoApp.h"
#include "support/ScriptedPrompt.h"
#include "support/TempEnvironmentGuard.h"

#include <gtest/gtest.h>

#include <memory>

// Delivers posted events and deferred deletions until the program is quiet.
void DrainProgramEvents();

class QuietProgramFixture : public ::testing::Test {
protected:
    QuietProgramFixture();
    ~QuietProgramFixture() override;

    TempEnvironmentGuard m_env;
    ScopedPrompt m_prompt;
    std::unique_ptr<ShellContext> m_shell;
    std::unique_ptr<CAmeldoApp> m_app;
    // Also checked once the program is gone: no dialog was left open.
    bool m_expectNoDialogsLeft = false;
};
