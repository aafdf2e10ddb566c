#include "projection/ProjecaoValores.h"

#include "document/CAmeldoDoc.h"
#include "projection/CProjetarFormView.h"

void ProjecaoValores::Project(CProjetarFormView& form)
{
    auto* doc = dynamic_cast<CAmeldoDoc*>(form.GetDocument());
    if (!doc || !form.m_pModelo)
        return;
    if (form.m_nVarDepPos == -1)
        form.m_nVarDepPos = form.m_pModelo->GetEnabledVarPos(form.m_nVarDep);
    // The form has read the dependent's unit flag, its linked variable and
    // the linked value of the current row just before.
    bool projetou = false;
    if (doc->m_Modelo.m_RNA.Calculado != 0)
        projetou = form.ProjetarRNA();
    if (doc->m_Modelo.m_RL.Calculado != 0)
        projetou = form.ProjetarRL() || projetou;
    if (projetou)
        form.MostrarEstimativas(form.m_nLinhaAtual, true);
    form.CalcularPontosMaxMin();
}
