#pragma once

#include "shell/DocumentBase.h"

#include <QMdiSubWindow>
#include <QPointer>

// An MDI frame of a document that is always shown maximised. Closing the
// document's last frame asks to save it; once that frame is gone the
// document closes too.
class MaximisedSubWindow : public QMdiSubWindow
{
    Q_OBJECT

public:
    ~MaximisedSubWindow() override;

protected:
    MaximisedSubWindow(DocumentBase* document, QWidget* parent);

    DocumentBase* FrameDocument() const { return m_document.data(); }
    // Moves the frame over to another document.
    void SetFrameDocument(DocumentBase* document);

    void closeEvent(QCloseEvent* event) override;
    // Closes the frame once the close is decided. The active frame hands
    // over to the window of its own document used last, when there is one:
    // the next command must stay with the document the user worked on, not
    // go to whichever window of another came before.
    void AcceptClose(QCloseEvent* event);
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool FillsArea() const;
    void KeepMaximised();

    QPointer<DocumentBase> m_document;
    bool m_maximising = false;
};
