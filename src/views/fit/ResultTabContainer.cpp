/*
 * Hosts result views as tab pages and keeps the frame's active view in step with the selected tab.
 * CreateTabs builds the control and has the derived class fill it; RunInitialUpdates then updates
 * the pages and opens the way for activation. From there a tab change leads through ActivatePage
 * to the frame.
 */
#include "views/fit/ResultTabContainer.h"

#include "kit/grid/ResultTabWidget.h"
#include "shell/FrameBase.h"
#include "shell/TraceLog.h"
#include "shell/ViewBase.h"
#include "views/fit/base/ResultViewFrame.h"

#include <QVBoxLayout>

ResultTabContainer::ResultTabContainer(CAmeldoDoc* document, QWidget* parent)
    : QWidget(parent), m_pDocument(document)
{
}

// Blocking the signals keeps a selection change during the deletion of the tabs from reaching
// ActivatePage.
ResultTabContainer::~ResultTabContainer()
{
    // The pages go with the tab control; a page's own destruction leaves
    // its document, so nothing refers to them afterwards.
    if (m_pTab)
        m_pTab->blockSignals(true);
}

ResultTabContainer::PageCreationHook& ResultTabContainer::PageHook()
{
    // One hook shared by all containers, constructed on first use.
    static PageCreationHook hook;
    return hook;
}

void ResultTabContainer::SetPageCreationHookForTesting(PageCreationHook hook)
{
    PageHook() = std::move(hook);
}

void ResultTabContainer::CreateTabs()
{
    setUpdatesEnabled(false);
    try {
        m_pTab = new ResultTabWidget(this);
    } catch (...) {
        Trace("ResultTabContainer: o controle de abas não pôde ser criado");
        m_pTab = nullptr;
    }
    if (m_pTab) {
        m_pTab->setObjectName(QStringLiteral("1122"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_pTab);
        CreatePages();
        // Until OnInitialUpdate sets m_bInitialised, selection changes are ignored, including one
        // from SetCurSel(0) below; otherwise a page could become active before its first update.
        connect(m_pTab, &ResultTabWidget::selectionChanged, this, [this] {
            if (m_bInitialised)
                ActivatePage();
        });
        m_pTab->SetCurSel(0);
        m_pTab->raise();
    }
    setUpdatesEnabled(true);
    update();
}

void ResultTabContainer::AddTab(int position, const QString& caption, QWidget* page)
{
    if (!m_pTab || !page)
        return;
    // With one tab present, position -1 becomes count() = 1, so the new page lands second.
    m_pTab->InsertItem(position < 0 ? m_pTab->count() : position, caption, page);
}

void ResultTabContainer::PageFailed(const char* pageName, const std::string& reason)
{
    m_bPageFailed = true;
    Trace(std::string("ResultTabContainer: a página ") + pageName + " não pôde ser criada: " + reason);
}

void ResultTabContainer::RunInitialUpdates()
{
    InitialUpdatePages();
    OnInitialUpdate();
}

void ResultTabContainer::OnInitialUpdate()
{
    m_bInitialised = true;
    if (!m_pTab || m_pTab->count() == 0)
        return;
    // Tab 0 was already selected in CreateTabs, so activation is called directly instead of
    // relying on a change signal.
    m_pTab->SetCurSel(0);
    ActivatePage();
}

void ResultTabContainer::ActivatePage()
{
    if (!m_pTab)
        return;
    const int sel = m_pTab->GetCurSel();
    if (sel < 0)
        return;
    QWidget* page = m_pTab->GetItemWindow(sel);
    // Pages are plain widgets to the tab control; one that is not also a ViewBase gets neither
    // activation nor focus.
    auto* view = dynamic_cast<ViewBase*>(page);
    if (!view)
        return;
    if (FrameBase* frame = ParentFrame(this))
        frame->SetActiveView(view);
    page->setFocus(Qt::OtherFocusReason);
}
