#pragma once

#include <vector>

class DocumentBase;
class QMdiSubWindow;

// Which MDI frames show which document, so that closing the last frame of a
// document can offer to save it and then close the document itself.
class DocumentFrames
{
public:
    static void Add(DocumentBase* document, QMdiSubWindow* frame);
    static void Remove(QMdiSubWindow* frame);
    // Frames of the document still alive, in the order they were added.
    static std::vector<QMdiSubWindow*> Of(const DocumentBase* document);
    static int Count(const DocumentBase* document);
    // The document a frame shows, or null for a frame of none.
    static const DocumentBase* DocumentOf(const QMdiSubWindow* frame);
    // Titles the document's frames: its title alone for one frame, or
    // ":1", ":2", ... after it when there are several. A frame with the
    // property kTitleCaption (a result window) is "<title> - <caption>" and
    // is not numbered.
    static void Retitle(const DocumentBase* document);
    static constexpr const char* kTitleCaption = "ameldoTitleCaption";
    // The document's last frame has gone: the document closes and is
    // deleted from the event loop.
    static void CloseDocumentLater(DocumentBase* document);
};
