#pragma once

#include "shell/PaneLayout.h"

class QMdiArea;
class QMdiSubWindow;

// What a document's windows need of the main window, so that the libraries
// below the program never include it: the MDI area their frames go into and
// the pane arrangement they ask for.
class MainWindowAccess
{
public:
    virtual ~MainWindowAccess() = default;

    virtual QMdiArea* MdiArea() const = 0;
    virtual void ApplyPaneLayout(PaneLayout layout) = 0;
    // The frame (a window of the MDI area, about to become active) needs
    // the room of the data and results panes: they fold into the bar while
    // it is the active window and come back when a window that does not
    // need the room becomes active or the last window closes, unless the
    // user folded them.
    virtual void FoldPanesWhileActive(QMdiSubWindow* frame) = 0;
};
