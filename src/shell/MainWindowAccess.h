#pragma once

#include "shell/PaneLayout.h"

class QMdiArea;

// What a document's windows need of the main window, so that the libraries
// below the program never include it: the MDI area their frames go into and
// the pane arrangement they ask for.
class MainWindowAccess
{
public:
    virtual ~MainWindowAccess() = default;

    virtual QMdiArea* MdiArea() const = 0;
    virtual void ApplyPaneLayout(PaneLayout layout) = 0;
};
