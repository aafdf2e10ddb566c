// The ribbon and command bars of the main window.
#include "app/CMainFrame.h"

#include "app/ShellContext.h"

#include <QSettings>

void CMainFrame::LoadCommandIcons() {}

void CMainFrame::CreateGalleryItems() {}

bool CMainFrame::CreateRibbonBar()
{
    return true;
}

void CMainFrame::LoadCommandBars() {}

void CMainFrame::SaveCommandBars()
{
    const std::unique_ptr<QSettings> profile = Shell().Profile();
    profile->setValue(QStringLiteral("CommandBars/State"), saveState());
}

bool CMainFrame::CreateMiniBar()
{
    return true;
}
