#pragma once

class FrameBase;
class QWidget;

// The frame that holds a result view: the nearest ancestor that is a
// FrameBase (the model's child frame in the program); null without one.
FrameBase* ParentFrame(const QWidget* view);

// Closes the view's frame once control is back in the event loop; a frame
// gone by then is left alone, and several requests close it once.
void PostCloseFrame(QWidget* view);
