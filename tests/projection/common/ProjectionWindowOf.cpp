/*
 * Finds the projection window of a document step by step, from child frame to projection frame to
 * tabs. Each step gives null when the one before it is missing, so callers need only check the
 * last.
 */
#include "projection/common/ProjectionWindowOf.h"

#include "document/CAmeldoDoc.h"
#include "projection/CProjetarFrame.h"
#include "projection/CProjetarTabView.h"
#include "app/CChildFrame.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>

CChildFrame* ProjectionChildFrame(const CAmeldoDoc* doc)
{
    return doc ? qobject_cast<CChildFrame*>(doc->m_pFrameProjecao.data()) : nullptr;
}

CProjetarFrame* ProjectionFrame(const CAmeldoDoc* doc)
{
    CChildFrame* moldura = ProjectionChildFrame(doc);
    return moldura ? qobject_cast<CProjetarFrame*>(moldura->widget()) : nullptr;
}

CProjetarTabView* ProjectionTabs(const CAmeldoDoc* doc)
{
    CProjetarFrame* frame = ProjectionFrame(doc);
    return frame ? frame->TabView() : nullptr;
}

void DrainProjectionEvents()
{
    // One event can post others, hence several rounds. Deferred deletions are sent explicitly, as
    // processEvents may leave them waiting.
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}
