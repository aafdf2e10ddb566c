// The document's operations that change the model (see the block "Changes
// to the model" of CAmeldoDoc.h): every window hands its change here.

#include "document/CAmeldoDoc.h"

#include "document/DocumentDialogs.h"
#include "shell/CommandIds.h"
#include "shell/TraceLog.h"
#include "shell/UserPrompt.h"

void CAmeldoDoc::SaveChange()
{
    // The change is the model's whether or not the file takes it: the flag
    // is set first, so a failed save (its message shown by the writer)
    // leaves the model modified for the user to save again.
    SetModifiedFlag(true);
    ++m_changesSaved;
    const bool saved = OnSaveDocument(GetPathName());
    // A save tells the views that the file holds the model; they still
    // learn that the model changed, which some of them recompute on.
    UpdateAllViews(nullptr, ATUALIZA_MODELO);
    if (saved)
        return; // the save has refilled the panes
    m_services.shell->sendCommand(ID_PAINEL_DADOS_ATUALIZAR);
    m_services.shell->sendCommand(ID_PAINEL_PLANILHA_ATUALIZAR);
    m_services.shell->sendCommand(ID_PAINEL_RESULTADOS_ATUALIZAR);
}

bool CAmeldoDoc::SelectEquation(int eq)
{
    if (eq < 0 || eq >= m_Modelo.m_RL.Ne)
        return false;
    m_Modelo.m_RL.NeSelec = eq;
    SaveChange();
    return true;
}

bool CAmeldoDoc::ChooseEquation()
{
    const int before = m_Modelo.m_RL.NeSelec;
    const unsigned changesBefore = m_changesSaved;
    std::unique_ptr<ModelListDialog> list;
    if (m_services.dialogs)
        list = m_services.dialogs->createModelList(*this, before);
    if (!list) {
        Trace("CAmeldoDoc: a lista de modelos não pôde ser criada");
        return false;
    }
    const bool accepted = Prompt().RunDialog(*list) == QDialog::Accepted;
    const int chosen = list->ChosenEquation();
    list.reset();
    if (accepted && chosen != before)
        return SelectEquation(chosen);
    // A power the list's linearisation applied, even when the list itself
    // was then closed with Cancelar, was saved by ApplyExponent.
    return m_changesSaved != changesBefore;
}

bool CAmeldoDoc::SetRowsConsidered(const std::vector<int>& rows, bool considered)
{
    int changed = 0;
    for (const int row : rows) {
        if (row < 0 || static_cast<std::size_t>(row) >= m_Dados.m_Linhas.size())
            continue;
        const auto index = static_cast<unsigned>(row);
        if (m_Dados.IsRowEnabled(index) == considered)
            continue;
        if (considered)
            m_Dados.EnableRow(index);
        else
            m_Dados.DisableRow(index);
        ++changed;
    }
    if (changed == 0)
        return false;
    m_Modelo.m_RL.Calculado = 0;
    m_Modelo.m_DEA.Calculado = 0;
    m_Modelo.m_RNA.Calculado = 0;
    m_Modelo.m_RNA.bagging = 0;
    m_Modelo.m_RNL.Calculado = 0;
    SaveChange();
    return true;
}

RefitStatus CAmeldoDoc::ApplyExponent(int eq, std::span<const PowerChange> powers)
{
    const EquationRefit refit = RefitEquation(m_Modelo, m_Dados, eq, powers);
    if (refit.status != RefitStatus::Stored)
        return refit.status;
    StoreEquationRefit(m_Modelo, eq, refit);
    StoreEquationResiduals(m_Dados, eq, refit);
    SaveChange();
    return RefitStatus::Stored;
}
