#pragma once

#include "kit/grid/ResultTabWidget.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <exception>
#include <functional>
#include <string>

class CAmeldoDoc;


// The family of the tabbed result windows: a tab control filling the window
// with one page per fitted model kind. The pages are the document's views the
// user works with; the container only hands its frame's activation to the
// page shown, so commands, copy and printing are the page's. The tab set is
// fixed when the window is made.
class ResultTabContainer : public QWidget
{
    Q_OBJECT

public:
    ~ResultTabContainer() override;

    CAmeldoDoc* GetDocument() const { return m_pDocument; }
    // Null when the tab control could not be made.
    ResultTabWidget* TabControl() const { return m_pTab; }

    // Runs every created page's initial update in page order, then the
    // container's (OnInitialUpdate).
    void RunInitialUpdates();
    // Selects tab 0 and makes its page the frame's active view.
    virtual void OnInitialUpdate();

    // Called with the page id before each page is constructed; a throw stands
    // for a page that cannot be made. Empty outside tests.
    using PageCreationHook = std::function<void(int pageId)>;
    static void SetPageCreationHookForTesting(PageCreationHook hook);

protected:
    ResultTabContainer(CAmeldoDoc* document, QWidget* parent);

    // Makes the tab control, the pages (CreatePages) and their tabs. Called
    // by the derived constructor, once its page members exist.
    void CreateTabs();
    virtual void CreatePages() = 0;

    // The page, constructed on the tab control and kept hidden until its tab
    // is shown; null when an earlier page failed or this one fails (traced),
    // after which no further page is made.
    template <class Page>
    Page* MakePage(int pageId, const char* pageName)
    {
        if (m_bPageFailed || !m_pTab)
            return nullptr;
        try {
            if (PageHook())
                PageHook()(pageId);
            auto* page = new Page(m_pDocument, m_pTab);
            page->hide();
            return page;
        } catch (const std::exception& e) {
            PageFailed(pageName, e.what());
        } catch (...) {
            PageFailed(pageName, "erro desconhecido");
        }
        return nullptr;
    }
    // Inserts page's tab at position (-1 appends); nothing for a null page.
    void AddTab(int position, const QString& caption, QWidget* page);
    // The selected tab's page becomes its frame's active view and takes the
    // keyboard focus.
    void ActivatePage();

    ResultTabWidget* m_pTab = nullptr;  // owned, object name "1122"

private:
    static PageCreationHook& PageHook();
    void PageFailed(const char* pageName, const std::string& reason);
    // Each created page in creation order, for the initial updates.
    virtual void InitialUpdatePages() = 0;

    CAmeldoDoc* m_pDocument;
    bool m_bPageFailed = false;
    bool m_bInitialised = false;
};
