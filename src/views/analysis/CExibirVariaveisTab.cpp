/*
 * Puts up to three pages of the variables on tabs and keeps the frame's active view in step with
 * the selected tab. The constructor makes the pages, inserts those that exist and only then
 * listens for tab changes. Create titles the frame and calls OnInitialUpdate, which starts each
 * page and activates the selected one. A page that could not be made stays null, and the loops
 * over the pages skip it.
 */
#include "views/analysis/CExibirVariaveisTab.h"

#include "document/CAmeldoDoc.h"
#include "kit/grid/ResultTabWidget.h"
#include "shell/CommandIds.h"
#include "shell/DocumentFrames.h"
#include "shell/FrameBase.h"
#include "shell/StringTable.h"
#include "shell/TraceLog.h"
#include "views/analysis/CExibirVariaveis.h"
#include "views/analysis/CExibirVariaveisN.h"
#include "views/analysis/CExibirVariaveisT.h"
#include "views/fit/base/ResultViewFrame.h"

#include <QVBoxLayout>

#include <exception>
#include <string>

namespace exibir_variaveis_tab {

template <class Page>
Page* MakePage(CAmeldoDoc* document, QWidget* parent, int id)
{
    // A std::exception from a page's constructor is traced and turned into null, so the window
    // still opens with the pages made before it.
    try {
        auto* page = new Page(document, parent);
        page->setObjectName(QString::number(id));
        return page;
    } catch (const std::exception& e) {
        Trace(std::string("CExibirVariaveisTab: a página ") + std::to_string(id) + " não pôde ser criada: " + e.what());
    }
    return nullptr;
}

}  // namespace exibir_variaveis_tab

CExibirVariaveisTab::CExibirVariaveisTab(CAmeldoDoc* document, QWidget* parent)
    : QWidget(parent), m_pDocument(document)
{
    setUpdatesEnabled(false);
    m_pTab = new ResultTabWidget(this);
    m_pTab->setObjectName(QString::number(kTabId));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pTab);
    CriarVistas();
    // Advances only when a page is inserted, so the tabs have no gaps. If "Transformada" fails,
    // CriarVistas stops there and "Direta" is alone at 0.
    int tab = 0;
    for (auto [caption, page] : {std::pair<const char*, QWidget*>{"Direta", m_pVistaDireta},
                                 std::pair<const char*, QWidget*>{"Transformada", m_pVistaTransformada},
                                 std::pair<const char*, QWidget*>{"Normalizada", m_pVistaNormalizada}})
        if (page)
            m_pTab->InsertItem(tab++, QString::fromUtf8(caption), page);
    m_pTab->SetCurSel(0);
    // Connected after SetCurSel, so selecting the first tab here activates nothing;
    // OnInitialUpdate does that once the pages have been started.
    connect(m_pTab, &ResultTabWidget::selectionChanged, this, [this] { AtivarVistaAtual(); });
    m_pTab->raise();
    setUpdatesEnabled(true);
    update();
}

CExibirVariaveisTab::~CExibirVariaveisTab()
{
    // The pages go with the tab control; no tab change may reach a page
    // half destroyed.
    if (m_pTab)
        m_pTab->blockSignals(true);
}

int CExibirVariaveisTab::CriarVistas()
{
    using exibir_variaveis_tab::MakePage;
    m_pVistaDireta = MakePage<CExibirVariaveis>(m_pDocument, m_pTab, CExibirVariaveis::kPageId);
    if (!m_pVistaDireta)
        return -1;
    m_pVistaTransformada = MakePage<CExibirVariaveisT>(m_pDocument, m_pTab, CExibirVariaveisT::kPageId);
    if (!m_pVistaTransformada)
        return -1;
    m_pVistaNormalizada = MakePage<CExibirVariaveisN>(m_pDocument, m_pTab, CExibirVariaveisN::kPageId);
    return m_pVistaNormalizada ? 1 : -1;
}

QWidget* CExibirVariaveisTab::Create(CAmeldoDoc& document, QWidget* parent)
{
    auto* view = new CExibirVariaveisTab(&document, parent);
    if (parent) {
        const QString caption = StringTable::Caption(ID_VARIAVEIS_EXIBIR);
        parent->setProperty(DocumentFrames::kTitleCaption, caption);
        parent->setWindowTitle(document.GetTitle() + QStringLiteral(" - ") + caption);
    }
    view->OnInitialUpdate();
    return view;
}

void CExibirVariaveisTab::OnInitialUpdate()
{
    // The casts give the list one element type, as the three pointers differ in class.
    for (CExibirVariaveis* page : {m_pVistaDireta.data(), static_cast<CExibirVariaveis*>(m_pVistaTransformada.data()),
                                   static_cast<CExibirVariaveis*>(m_pVistaNormalizada.data())})
        if (page)
            page->OnInitialUpdate();
    AtivarVistaAtual();
}

void CExibirVariaveisTab::AtivarVistaAtual()
{
    // A negative selection means that there is no tab to activate, as when no page could be made.
    const int sel = m_pTab ? m_pTab->GetCurSel() : -1;
    if (sel < 0)
        return;
    // The tab control hands back a plain window, so the cast confirms that it is one of the pages.
    auto* view = dynamic_cast<CExibirVariaveis*>(m_pTab->GetItemWindow(sel));
    if (!view)
        return;
    // Without a frame around the window there is no active view to set.
    if (FrameBase* frame = ParentFrame(this))
        frame->SetActiveView(view);
}
