/*
 * Builds the residual window with one page per calculated fit. The regression and Cook pages are
 * made in any case, the other three when the record marks their fit as calculated. Create
 * constructs the container with its pages first and runs their initial updates afterwards.
 */
#include "views/fit/CResiduosViewTab.h"

#include "document/CAmeldoDoc.h"
#include "shell/CommandIds.h"
#include "views/fit/CDCookView.h"
#include "views/fit/CResiduosView.h"
#include "views/fit/CResiduosViewDEA.h"
#include "views/fit/CResiduosViewRNA.h"
#include "views/fit/CResiduosViewRNL.h"
#include "views/fit/ResultWindowTitle.h"

CResiduosViewTab::CResiduosViewTab(CAmeldoDoc* document, QWidget* parent) : ResultTabContainer(document, parent)
{
    // Virtual calls made from this constructor already reach this class's CreatePages; from the
    // base constructor they would not.
    CreateTabs();
}

QWidget* CResiduosViewTab::Create(CAmeldoDoc& document, QWidget* parent)
{
    auto* container = new CResiduosViewTab(&document, parent);
    SetResultWindowTitle(parent, document, ID_RESIDUOS);
    container->RunInitialUpdates();
    return container;
}

void CResiduosViewTab::CreatePages()
{
    const dadoModelo& record = GetDocument()->m_Modelo;
    m_pPagina1 = MakePage<CResiduosView>(396, "CResiduosView");
    m_pPagina2 = MakePage<CDCookView>(397, "CDCookView");
    if (record.m_RNA.Calculado != 0)
        m_pPagina3 = MakePage<CResiduosViewRNA>(398, "CResiduosViewRNA");
    if (record.m_DEA.Calculado != 0)
        m_pPagina4 = MakePage<CResiduosViewDEA>(399, "CResiduosViewDEA");
    if (record.m_RNL.Calculado != 0)
        m_pPagina5 = MakePage<CResiduosViewRNL>(400, "CResiduosViewRNL");

    AddTab(0, QStringLiteral("Resíduos Regressão"), m_pPagina1);
    AddTab(1, QStringLiteral("Distância de Cook"), m_pPagina2);
    // Position 2 is used three times, so a later tab pushes the earlier ones right: with all fits
    // calculated the order is RNL, DEA, RNA.
    AddTab(2, QStringLiteral("Resíduos RNA"), m_pPagina3);
    AddTab(2, QStringLiteral("Resíduos DEA"), m_pPagina4);
    AddTab(2, QStringLiteral("Resíduos RNL"), m_pPagina5);
}

void CResiduosViewTab::InitialUpdatePages()
{
    if (m_pPagina1)
        m_pPagina1->OnInitialUpdate();
    if (m_pPagina2)
        m_pPagina2->OnInitialUpdate();
    // The pointer is null when the fit was not calculated, and a QPointer also clears itself once
    // its page is destroyed.
    if (m_pPagina3)
        m_pPagina3->OnInitialUpdate();
    if (m_pPagina4)
        m_pPagina4->OnInitialUpdate();
    if (m_pPagina5)
        m_pPagina5->OnInitialUpdate();
}
