/*
 * Builds the equation window as a set of tabs chosen by what the model record says was calculated.
 * Create makes the container, sets the window title and only then runs the pages' first updates,
 * so the pages already exist when those start.
 */
#include "views/fit/CEquacaoViewTab.h"

#include "document/CAmeldoDoc.h"
#include "shell/CommandIds.h"
#include "views/fit/CEquacaoView.h"
#include "views/fit/CEquacaoViewRNA.h"
#include "views/fit/CEquacaoViewRNABag.h"
#include "views/fit/CEquacaoViewT.h"
#include "views/fit/ResultWindowTitle.h"

CEquacaoViewTab::CEquacaoViewTab(CAmeldoDoc* document, QWidget* parent) : ResultTabContainer(document, parent)
{
    SetDocument(document);
    CreateTabs();
}

QWidget* CEquacaoViewTab::Create(CAmeldoDoc& document, QWidget* parent)
{
    auto* container = new CEquacaoViewTab(&document, parent);
    SetResultWindowTitle(parent, document, ID_EQUACAO);
    container->RunInitialUpdates();
    return container;
}

void CEquacaoViewTab::CreatePages()
{
    const dadoModelo& record = GetDocument()->m_Modelo;
    // These two pages are made whether or not a linear regression exists; only their tabs depend
    // on it.
    m_pPagina1 = MakePage<CEquacaoView>(396, "CEquacaoView");
    m_pPagina2 = MakePage<CEquacaoViewT>(397, "CEquacaoViewT");
    // The record's flag, not m_bRNACalculado: a network read from a file
    // (Calculado 2) has its pages too.
    if (record.m_RNA.Calculado != 0)
        m_pPagina3 = MakePage<CEquacaoViewRNA>(398, "CEquacaoViewRNA");
    // The bagging page needs both flags, since the bagging setting alone does not mean a network
    // was calculated.
    if (record.m_RNA.Calculado != 0 && record.m_RNA.bagging != 0)
        m_pPagina4 = MakePage<CEquacaoViewRNABag>(399, "CEquacaoViewRNABag");

    if (record.m_RL.Calculado != 0) {
        AddTab(-1, QStringLiteral("Função Estimativa"), m_pPagina1);
        AddTab(-1, QStringLiteral("Equação Regressão"), m_pPagina2);
    }
    AddTab(-1, QStringLiteral("Equação RNA"), m_pPagina3);
    AddTab(-1, QStringLiteral("Equação RNA - Bagging"), m_pPagina4);
}

void CEquacaoViewTab::InitialUpdatePages()
{
    // A page may close the window from its update; the guarded members
    // skip a page already gone.
    if (m_pPagina1)
        m_pPagina1->OnInitialUpdate();
    // Each pointer is tested just before its own call, because an earlier page's update may have
    // closed the window.
    if (m_pPagina2)
        m_pPagina2->OnInitialUpdate();
    if (m_pPagina3)
        m_pPagina3->OnInitialUpdate();
    if (m_pPagina4)
        m_pPagina4->OnInitialUpdate();
}
