#include "app/MainFrameShellHooks.h"

#include "app/CMainFrame.h"
#include "app/RecentFileList.h"
#include "app/ShellContext.h"
#include "shell/CommandIds.h"
#include "shell/CommandRouter.h"

MainFrameShellHooks::MainFrameShellHooks(ShellContext& shell) : m_shell(shell) {}

void MainFrameShellHooks::sendCommand(quint16 id)
{
    m_shell.Router().Execute(id, m_shell.MainFrame());
}

void MainFrameShellHooks::postCommand(quint16 id)
{
    m_shell.Router().Post(id, m_shell.MainFrame());
}

void MainFrameShellHooks::resetPanes()
{
    if (CMainFrame* frame = m_shell.MainFrame()) {
        frame->ApplyPaneLayout(PaneLayout::Normal);
        frame->SelectPane(IDR_PANE_RESULTADOS_RL);
    }
}

// The model document asks for the results after a fit: the same as opening
// a model, the normal layout with the linear-regression results in front.
void MainFrameShellHooks::showResultsPane()
{
    resetPanes();
}

void MainFrameShellHooks::savedUnderName(const QString& path)
{
    m_shell.RecentFiles().Add(path);
}
