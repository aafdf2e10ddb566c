#pragma once

#include "shell/CommandTarget.h"

#include <memory>

class QMdiSubWindow;
class ViewBase;

// The frame side, mixed into child frames and the main window: which of its
// views is active, and for the main window which child frame is.
class FrameBase : public CommandTarget
{
public:
    // Null when no view was activated or the active view is gone.
    ViewBase* GetActiveView() const;
    // Set when a view of the frame gets the focus (the router does it).
    void SetActiveView(ViewBase* view);

    // The main window answers with the frame of the active sub-window.
    virtual FrameBase* GetActiveChildFrame() const { return nullptr; }

    // The frame a sub-window shows: its widget when that is a frame.
    static FrameBase* FrameOfSubWindow(QMdiSubWindow* subWindow);

private:
    ViewBase* m_activeView = nullptr;
    std::weak_ptr<const void> m_activeViewAlive;
};
