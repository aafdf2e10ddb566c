#pragma once

#include "app/CMainFrame.h"
#include "app/ShellContext.h"
#include "shell/DocumentBase.h"
#include "app/startup/CAmeldoApp.h"
#include "app/startup/DocTemplate.h"
#include "app/startup/SiblingImporter.h"
#include "app/startup/StartupHooks.h"
#include "support/TempEnvironmentGuard.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

// A document that opens any file that exists.
class OpenedDocument : public DocumentBase
{
public:
    using DocumentBase::DocumentBase;
    DocTemplate::Kind kind = DocTemplate::Kind::Model;
};

// The start-up's visible steps, recorded: "frame", "open <path>",
// "message <text>", "tip", "start", "splash".
class RecordingHooks : public StartupHooks
{
public:
    explicit RecordingHooks(std::vector<QString>& calls) : m_calls(calls) {}

    std::unique_ptr<CMainFrame> CreateMainFrame(ShellContext& shell) override;
    bool OpenFile(const QString& path) override;
    void ShowMessage(const QString& text) override;
    void ShowTip() override { m_calls.push_back(QStringLiteral("tip")); }
    void RunStartDialog() override { m_calls.push_back(QStringLiteral("start")); }
    void ShowSplash() override { m_calls.push_back(QStringLiteral("splash")); }

    bool frameFails = false;
    bool openSucceeds = true;

private:
    std::vector<QString>& m_calls;
};

class FakeImporter : public SiblingImporter
{
public:
    int ImportSiblingModel(dadoModelo&, CDados_Ameldo&, QString sourcePath, QString& newPath) override
    {
        sources.push_back(sourcePath);
        if (result)
            newPath = converted;
        return result;
    }
    std::vector<QString> sources;
    QString converted;
    int result = 1;
};

// A fresh profile, temporary folder, trace folder and runtime folder; one
// shell and one application with fake model and spreadsheet templates.
class StartupTest : public ::testing::Test
{
protected:
    StartupTest();
    ~StartupTest() override;

    // Runs the start with recording hooks; the exit code, or -1 when the
    // program would go on into its event loop.
    int Start(const QStringList& arguments);
    // Trace lines (the text after the time stamp) of today's file.
    QStringList TraceLines() const;
    // A file of the given name in the test's folder, with some bytes.
    QString MakeFile(const QString& name) const;
    // Frames the main window shows, by title.
    QStringList WindowTitles() const;
    static void Drain();

    TempEnvironmentGuard m_env;
    QTemporaryDir m_runtime;
    QByteArray m_oldRuntime;
    bool m_hadRuntime = false;
    std::unique_ptr<ShellContext> m_shell;
    std::unique_ptr<CAmeldoApp> m_app;
    std::vector<QString> m_calls;
    RecordingHooks* m_hooks = nullptr;
    // Documents made by the fake templates, in order.
    std::vector<OpenedDocument*> m_made;
};
