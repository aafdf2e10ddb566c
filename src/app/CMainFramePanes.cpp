// The contents of the data and results panes and their refresh commands.
#include "app/CMainFrame.h"

void CMainFrame::InstallPaneHandlers() {}
