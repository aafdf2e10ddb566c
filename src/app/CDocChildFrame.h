#pragma once

#include "app/core/DocumentBase.h"
#include "app/core/FrameBase.h"

#include <QMdiSubWindow>
#include <QPointer>


// The frame of a report window: always shown maximised, its view kept below
// anything else in the frame, and every move of the frame passed on to the
// active view once.
class CDocChildFrame : public QMdiSubWindow, public FrameBase
{
    Q_OBJECT

public:
    explicit CDocChildFrame(DocumentBase* document, QWidget* parent = nullptr);
    ~CDocChildFrame() override;

    DocumentBase* GetDocument() const { return m_document.data(); }
    void SetView(QWidget* view);

    QObject* TargetObject() override { return this; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    QPointer<DocumentBase> m_document;
    bool m_maximising = false;
};
