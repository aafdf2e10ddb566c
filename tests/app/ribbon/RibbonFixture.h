#pragma once

#include "support/FakeShell.h"
#include "support/TempEnvironmentGuard.h"
#include "app/CMainFrame.h"
#include "app/ShellContext.h"

#include <gtest/gtest.h>

#include <QString>

#include <memory>

class QWidget;
class RibbonBar;

// A main window with its ribbon over a fake application, in a throwaway
// profile. The application handles 57600, 57601 and 57664.
class RibbonFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Closes (saving the command bars) and builds a new window.
    void Recreate();
    RibbonBar& Ribbon() const;
    // The first control of the ribbon (or the window) named cmd<id>.
    template <class T = QWidget>
    T* Control(int id) const
    {
        return frame->findChild<T*>(QStringLiteral("cmd%1").arg(id));
    }
    // Log lines of the fake targets.
    std::vector<std::string> Taken() { return std::exchange(log, {}); }

    TempEnvironmentGuard env;
    CallLog log;
    std::unique_ptr<ShellContext> shell;
    std::unique_ptr<FakeApplication> app;
    std::unique_ptr<CMainFrame> frame;
};
