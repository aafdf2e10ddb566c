/*
 * Finds the frame around a result view by walking up its parents, and closes that frame from the
 * event loop instead of inside the caller.
 */
#include "views/fit/base/ResultViewFrame.h"

#include "shell/FrameBase.h"

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

namespace {

constexpr const char* kClosePosted = "ameldoClosePosted";

}  // namespace

FrameBase* ParentFrame(const QWidget* view)
{
    for (QWidget* w = view ? view->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* frame = dynamic_cast<FrameBase*>(w))
            return frame;
    return nullptr;
}

void PostCloseFrame(QWidget* view)
{
    auto* frame = dynamic_cast<QWidget*>(ParentFrame(view));
    // The property marks a close already queued, so a second request before it runs adds nothing.
    if (!frame || frame->property(kClosePosted).toBool())
        return;
    frame->setProperty(kClosePosted, true);
    QPointer<QWidget> target(frame);
    QMetaObject::invokeMethod(
        frame,
        [target] {
            // close() may delete the frame, so the pointer is tested both before and after it.
            if (!target)
                return;
            target->close();
            // A frame that refused stays open for a later request.
            if (target)
                target->setProperty(kClosePosted, false);
        },
        Qt::QueuedConnection);
}
