/*
 * Posts a command through the current router to the nearest FrameBase above the document's first
 * view.
 */
#include "projection/ModelFrameForwarding.h"

#include "shell/CommandRouter.h"
#include "shell/DocumentBase.h"
#include "shell/FrameBase.h"
#include "shell/ViewBase.h"

#include <QWidget>

void PostToModelFrame(DocumentBase* document, quint16 id)
{
    CommandRouter* router = CommandRouter::Current();
    if (!document || !router || document->Views().empty())
        return;
    const auto* view = dynamic_cast<const QWidget*>(document->Views().front());
    // A first view that is no QWidget gives null here, so the loop ends and nothing is posted.
    for (QWidget* w = view ? view->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto* frame = dynamic_cast<FrameBase*>(w)) {
            router->Post(id, frame);
            return;
        }
    }
}
