#pragma once

#include "app/CMainFrame.h"
#include "app/ShellContext.h"
#include "document/CAmeldoDoc.h"
#include "support/TempEnvironmentGuard.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <memory>

class QDockWidget;

// A model document whose save question answers as the test says.
class AnsweringDoc : public CAmeldoDoc
{
public:
    bool SaveModified() override
    {
        ++asked;
        return answer;
    }
    bool answer = true;
    int asked = 0;
};

// A fresh profile and temporary folder, one shell context and a main window
// made in it (not yet created).
class MainFrameTest : public ::testing::Test
{
protected:
    MainFrameTest();
    ~MainFrameTest() override;

    // Creates the frame (Create() must succeed) and shows it.
    CMainFrame& CreatedFrame();
    // The profile's theme value before the frame reads it.
    void StoreTheme(int theme);
    // Lines of today's trace file that contain "Check point mf".
    QStringList FrameTraceLines() const;
    // The title of the front tab of the pane group, empty when none shows.
    QString CurrentGroupTab() const;
    // Runs posted events, deferred deletes included, until nothing is left.
    static void Drain();

    TempEnvironmentGuard m_env;
    std::unique_ptr<ShellContext> m_shell;
    std::unique_ptr<CMainFrame> m_frame;
};
