/*
 * Builds the tabbed goodness-of-fit window from a regression view and, if the model's network has
 * been calculated, a network view. Create sets the order: the constructor makes pages and tabs,
 * the frame gets its title, and the initial updates run last.
 */
#include "views/fit/CValoresAjustadosTab.h"

#include "document/CAmeldoDoc.h"
#include "shell/CommandIds.h"
#include "views/fit/CAderenciaView.h"
#include "views/fit/CAderenciaViewRNA.h"
#include "views/fit/ResultWindowTitle.h"

CValoresAjustadosTab::CValoresAjustadosTab(CAmeldoDoc* document, QWidget* parent)
    : ResultTabContainer(document, parent)
{
    CreateTabs();
}

QWidget* CValoresAjustadosTab::Create(CAmeldoDoc& document, QWidget* parent)
{
    auto* container = new CValoresAjustadosTab(&document, parent);
    SetResultWindowTitle(parent, document, ID_ADERENCIA);
    container->RunInitialUpdates();
    return container;
}

void CValoresAjustadosTab::CreatePages()
{
    m_pPagina1 = MakePage<CAderenciaView>(396, "CAderenciaView");
    if (GetDocument()->m_Modelo.m_RNA.Calculado != 0)
        m_pPagina2 = MakePage<CAderenciaViewRNA>(397, "CAderenciaViewRNA");
    // Without a calculated network m_pPagina2 is null and AddTab skips it, leaving a single tab.
    AddTab(-1, QStringLiteral("Regressão Linear"), m_pPagina1);
    AddTab(-1, QStringLiteral("Redes Neurais Artificiais"), m_pPagina2);
}

void CValoresAjustadosTab::InitialUpdatePages()
{
    if (m_pPagina1)
        m_pPagina1->OnInitialUpdate();
    if (m_pPagina2)
        m_pPagina2->OnInitialUpdate();
}
