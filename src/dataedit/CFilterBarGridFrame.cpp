/*
 * Hosts the filter grid view and ties it to the model frame found among its parents. Construction
 * fills the view and makes it the frame's active view; on closing, a modified view is asked to
 * save first.
 */
#include "dataedit/CFilterBarGridFrame.h"

#include "dataedit/CFilterBarGridView.h"
#include "shell/FrameBase.h"

CFilterBarGridFrame::CFilterBarGridFrame(CAmeldoDoc& document, QWidget* parent)
    : QMainWindow(parent), m_pView(new CFilterBarGridView(document, this))
{
    // QMainWindow is a top-level window by default; this flag lets it sit inside its parent.
    setWindowFlags(Qt::Widget);
    setCentralWidget(m_pView);
    m_pView->OnInitialUpdate();
    if (FrameBase* frame = Frame())
        frame->SetActiveView(m_pView);
}

CFilterBarGridFrame::~CFilterBarGridFrame() = default;

QWidget* CFilterBarGridFrame::Create(CAmeldoDoc& document, QWidget* parent)
{
    return new CFilterBarGridFrame(document, parent);
}

FrameBase* CFilterBarGridFrame::Frame() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* frame = dynamic_cast<FrameBase*>(w))
            return frame;
    return nullptr;
}

bool CFilterBarGridFrame::CanCloseFrame()
{
    const FrameBase* frame = Frame();
    if (!frame || !frame->GetActiveView() || !m_pView->m_bModificado)
        return true;
    return m_pView->SalvarAoFechar();
}
