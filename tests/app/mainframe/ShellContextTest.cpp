/*
 * Checks the shell context without a main window: the current context and router, the current
 * document, the data folder and the profile. Each test first redirects the environment, then
 * builds its own context.
 */
#include "app/ShellContext.h"
#include "shell/CommandRouter.h"
#include "document/CAmeldoDoc.h"
#include "support/TempEnvironmentGuard.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSettings>

TEST(MainFrameShellContext, CurrentModelReadsNullOnceTheDocumentIsGone)
{
    TempEnvironmentGuard env;
    ShellContext shell;
    EXPECT_EQ(ShellContext::Current(), &shell);
    EXPECT_EQ(CommandRouter::Current(), &shell.Router());
    auto doc = std::make_unique<CAmeldoDoc>();
    shell.SetCurrentDoc(doc.get());
    EXPECT_EQ(shell.CurrentDoc(), doc.get());
    // The document is destroyed without telling the context, which must notice by itself and not
    // keep a dangling pointer.
    doc.reset();
    EXPECT_EQ(shell.CurrentDoc(), nullptr);
}

TEST(MainFrameShellContext, DataFolderAndProfileNames)
{
    TempEnvironmentGuard env;
    ShellContext shell;
    // Until a folder is set, the data folder is "data" beside the executable.
    EXPECT_EQ(shell.DataDir(),
              std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / "data");
    shell.SetDataDir("/opt/ameldo/data");
    EXPECT_EQ(shell.DataDir(), std::filesystem::path("/opt/ameldo/data"));

    const std::unique_ptr<QSettings> profile = shell.Profile();
    // QSettings derives its storage place from these two names, so changing either would lose
    // sight of the stored settings.
    EXPECT_EQ(profile->organizationName(), QStringLiteral("Korlan Duzivode Vizavurere"));
    EXPECT_EQ(profile->applicationName(), QStringLiteral("Ameldo - Modelagem de Dados"));
    // Written under the test's own folder, never the user's.
    EXPECT_TRUE(profile->fileName().startsWith(env.SettingsPath())) << profile->fileName().toStdString();
}
