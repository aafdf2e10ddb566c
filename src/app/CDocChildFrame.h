#pragma once

#include "shell/MaximisedSubWindow.h"
#include "shell/FrameBase.h"

// The frame of a report window: always shown maximised, its view kept below
// anything else in the frame, and every move of the frame passed on to the
// active view once.
class CDocChildFrame : public MaximisedSubWindow, public FrameBase
{
    Q_OBJECT

public:
    explicit CDocChildFrame(DocumentBase* document, QWidget* parent = nullptr);
    ~CDocChildFrame() override;

    DocumentBase* GetDocument() const { return FrameDocument(); }
    void SetView(QWidget* view);

    QObject* TargetObject() override { return this; }

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
};
