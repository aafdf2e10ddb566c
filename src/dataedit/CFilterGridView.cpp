/*
 * Rebuilds the data grid from scratch at each refresh, or puts the work off while the pane is
 * hidden, in which case showEvent does the pending fill.
 */
#include "dataedit/CFilterGridView.h"

#include "dataedit/CFilterGridCtrl.h"
#include "document/CAmeldoDoc.h"

CFilterGridView::CFilterGridView(QWidget* parent) : QWidget(parent), m_pGrid(new CFilterGridCtrl(this))
{
    m_pGrid->setGeometry(rect());
}

CFilterGridView::~CFilterGridView() = default;

void CFilterGridView::OnUpdate(ViewBase*, int)
{
    // The flag is used up by the first refresh, which is dropped only when no document is set yet.
    if (m_bIgnorarUpdate) {
        m_bIgnorarUpdate = false;
        if (!m_pDocAtual)
            return;
    }
    if (window()->isVisible() && !isVisible()) {
        m_pGrid->Limpar();
        m_bPreencherAoMostrar = true;
        return;
    }
    Preencher();
}

void CFilterGridView::Preencher()
{
    m_bPreencherAoMostrar = false;
    m_pGrid->Limpar();
    if (m_pDocAtual) {
        m_pGrid->m_pDoc = m_pDocAtual;
        m_pGrid->Preencher();
    }
}

void CFilterGridView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_bPreencherAoMostrar)
        Preencher();
}

void CFilterGridView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_pGrid->setGeometry(rect());
}
