#pragma once

// The content of a model frame that decides itself whether the frame may
// close (a data window with unsaved grid edits asks to save). The frame asks
// it before closing: false keeps the frame open.
class FrameCloseRule
{
public:
    virtual ~FrameCloseRule() = default;
    virtual bool CanCloseFrame() = 0;
};
