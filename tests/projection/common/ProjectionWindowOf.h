#pragma once

// Compiled into the projection window's test programs (the child frame is
// the program's, above what the shared test support may link).

class CAmeldoDoc;
class CChildFrame;
class CProjetarFrame;
class CProjetarTabView;

// The projection window of a document as the program made it ("Projetar"):
// its child frame, the frame inside it and the tab view of its pages; null
// while the document has none.
CChildFrame* ProjectionChildFrame(const CAmeldoDoc* doc);
CProjetarFrame* ProjectionFrame(const CAmeldoDoc* doc);
CProjetarTabView* ProjectionTabs(const CAmeldoDoc* doc);

// Posted events and deferred deletions delivered until a projection window's
// opening or closing has settled.
void DrainProjectionEvents();
