#pragma once

#include "document/WindowFactory.h"

#include <functional>
#include <map>

class CChildFrame;
class CMainFrame;
class QWidget;

// The program's window factory: each kind of model window has a creator
// that makes its view; the factory puts the view into a model frame in the
// main window's MDI area.
class MdiWindowFactory : public WindowFactory
{
public:
    // Makes the view as a child of parent (the frame); null on failure.
    using Creator = std::function<QWidget*(CAmeldoDoc& document, QWidget* parent)>;

    explicit MdiWindowFactory(CMainFrame& mainFrame);

    void Register(WindowKind kind, Creator creator);

    bool canCreate(WindowKind kind) const override;
    // The frame (a CChildFrame in the MDI area, not yet shown), or null
    // when the kind has no creator or its creator gave no view.
    QWidget* create(WindowKind kind, CAmeldoDoc& document) override;
    void raise(QWidget* window) override;

    // A model frame around the creator's view, added to the MDI area and,
    // when show is true, shown (maximised). Null when no view was made.
    CChildFrame* OpenFrame(CAmeldoDoc& document, const Creator& creator, bool show = true);

private:
    CMainFrame& m_mainFrame;
    std::map<WindowKind, Creator> m_creators;
};
