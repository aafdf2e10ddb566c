#include "app/panes/PaneNotifyHandler.h"

#include "shell/CommandIds.h"
#include "shell/CommandRouter.h"
#include "app/panes/DataPaneController.h"
#include "app/panes/ResultsPaneController.h"
#include "document/Atualizacao.h"
#include "document/CAmeldoDoc.h"
#include "kit/PropertyGrid.h"
#include "kit/PropertyGridCheckItem.h"

PaneNotifyHandler::PaneNotifyHandler(DataPaneController& data, ResultsPaneController& results,
                                     Hooks hooks, QObject* parent)
    : QObject(parent), m_data(data), m_results(results), m_hooks(std::move(hooks))
{
    if (!m_hooks.post)
        m_hooks.post = [](quint16 id) {
            if (CommandRouter* router = CommandRouter::Current())
                router->Post(id);
        };
}

void PaneNotifyHandler::Connect(PropertyGrid* grid)
{
    if (!grid)
        return;
    connect(grid, &PropertyGrid::ValueChanged, this,
            [this](PropertyGridItem* item) { OnPropertyGridNotify(kValueChanged, item); });
    connect(grid, &PropertyGrid::InplaceButtonClicked, this,
            [this](PropertyGridItem* item, int) { OnPropertyGridNotify(kInplaceButton, item); });
}

int PaneNotifyHandler::OnPropertyGridNotify(int code, PropertyGridItem* item)
{
    CAmeldoDoc* doc = m_hooks.currentDocument ? m_hooks.currentDocument() : nullptr;
    if (doc == nullptr || item == nullptr)
        return 0;

    if (code == kInplaceButton) {
        if (item == m_results.Rl().fCalculado) {
            m_hooks.post(ID_ANALISE_VARIANCIA);
            return 1;
        }
        return 0;
    }
    if (code != kValueChanged)
        return 0;

    if (item == m_results.Rl().correlacao)
        return OnCorrelacao(*doc, *item);
    if (item == m_data.RowItem()) {
        m_data.m_nDadoAtual = DataPaneController::ParseRowNumber(item->GetValue());
        if (m_hooks.refillData)
            m_hooks.refillData();
        return 0;
    }
    if (item == m_data.EnabledItem())
        return OnHabilitado(*doc);
    return 0;
}

int PaneNotifyHandler::OnCorrelacao(CAmeldoDoc& doc, PropertyGridItem& item)
{
    // The document refills this pane with the equation chosen.
    doc.SelectEquation(item.GetCurrentIndex());
    return 0;
}

int PaneNotifyHandler::OnHabilitado(CAmeldoDoc& doc)
{
    if (m_data.m_bAtualizandoHabilitado)
        return 0;
    PropertyGridCheckItem* check = m_data.EnabledItem();
    const int row = m_data.m_nDadoAtual - 1;
    CDados_Ameldo& dados = doc.m_Dados;
    if (check == nullptr || row < 0 || static_cast<std::size_t>(row) >= dados.m_Linhas.size())
        return 0;
    const unsigned index = static_cast<unsigned>(row);
    const bool checked = check->GetChecked();
    if (checked == dados.IsRowEnabled(index))
        return 0;
    if (checked)
        dados.EnableRow(index);
    else
        dados.DisableRow(index);

    dadoModelo& m = doc.m_Modelo;
    m.m_RL.Calculado = 0;
    m.m_RNA.Calculado = 0;
    m.m_DEA.Calculado = 0;
    m.m_RNL.Calculado = 0;
    doc.SetModifiedFlag(true);
    doc.UpdateAllViews(nullptr, ATUALIZA_MODELO);

    if (m_hooks.refillData)
        m_hooks.refillData();
    if (m_hooks.refreshSheet)
        m_hooks.refreshSheet();
    if (m_hooks.refillResults)
        m_hooks.refillResults();
    return 1;
}
