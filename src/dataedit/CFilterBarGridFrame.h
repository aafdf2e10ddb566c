#pragma once

#include "shell/FrameCloseRule.h"

#include <QMainWindow>

class CAmeldoDoc;
class CFilterBarGridView;
class FrameBase;

// The data operation window: the filter-bar grid of a model's observations.
// It lives inside a model frame of the main window, which stays the frame
// of the command chain; closing that frame asks here first.
class CFilterBarGridFrame : public QMainWindow, public FrameCloseRule
{
    Q_OBJECT

public:
    CFilterBarGridFrame(CAmeldoDoc& document, QWidget* parent);
    ~CFilterBarGridFrame() override;

    // The window's creator for the model frames.
    static QWidget* Create(CAmeldoDoc& document, QWidget* parent);

    CFilterBarGridView* View() const { return m_pView; }

    // No active view, or nothing to write: closes; otherwise the document's
    // save question.
    bool CanCloseFrame() override;

private:
    FrameBase* Frame() const;

    CFilterBarGridView* m_pView;
};
