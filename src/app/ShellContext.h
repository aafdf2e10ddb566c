#pragma once

#include "document/ModelShell.h"
#include "shell/ProfileNames.h"

#include <QPointer>

#include <filesystem>
#include <functional>
#include <memory>

class CAmeldoDoc;
class CMainFrame;
class CommandRouter;
class QSettings;
class QUrl;
class RecentFileList;

// What the program has once: the command router, the main window, the
// current model document, the program's data folder, the user profile and
// the recent-file list. The start-up makes one and hands it to the windows
// that need it.
class ShellContext : public ModelShell
{
public:
    static constexpr const char* kOrganization = kProfileOrganization;
    static constexpr const char* kApplication = kProfileApplication;

    ShellContext();
    ~ShellContext() override;

    // The context of the running program (the last one constructed and
    // still alive), or null.
    static ShellContext* Current();

    CommandRouter& Router() override;

    // Set by the main window when it is constructed and cleared when it goes.
    CMainFrame* MainFrame() const;
    void SetMainFrame(CMainFrame* frame);
    FrameBase* MainFrameTarget() const override;

    // The model the panes show; read as null once that document is gone.
    CAmeldoDoc* CurrentDoc() const override;
    void SetCurrentDoc(CAmeldoDoc* document) override;

    // The executable's folder followed by "data", unless set otherwise.
    std::filesystem::path DataDir() const;
    void SetDataDir(std::filesystem::path dir);

    // The user's guide shipped in the program's folder, beside data/: the
    // guide in docs/ rendered to guia.html, or its text when the page is
    // missing (a folder that was copied by hand).
    std::filesystem::path UserGuidePath() const;

    // Hands a file or address to the desktop (its browser, its viewer)
    // through xdg-open, whose exit status says whether anything took it; the
    // window goes on while it runs, and `failed` runs later, from the event
    // loop, when nothing did (no opener, no browser). A desktop without a
    // browser still starts xdg-open, so starting it says nothing. Tests put
    // a recorder in its place, which answers at once (false: nothing took it).
    using DesktopOpener = std::function<bool(const QUrl&)>;
    void SetDesktopOpener(DesktopOpener opener);
    void OpenOnDesktop(const QUrl& url, std::function<void()> failed) const;

    // The user profile, under the maker's and the program's names.
    std::unique_ptr<QSettings> Profile() const;

    RecentFileList& RecentFiles();

private:
    std::unique_ptr<CommandRouter> m_router;
    QPointer<CMainFrame> m_mainFrame;
    QPointer<CAmeldoDoc> m_currentDoc;
    std::filesystem::path m_dataDir;
    DesktopOpener m_desktopOpener;
    std::unique_ptr<RecentFileList> m_recentFiles;
};
