/*
 * Routes grid signals to the document, the data pane or the command router, according to which
 * item was edited. Connect reduces both signals to a code and an item, and OnPropertyGridNotify
 * compares that item with the pointers held by the two pane controllers.
 */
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
    // The router is looked up when a command is posted, not here, so the handler may be built
    // before a router exists; without one the command is dropped.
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
    // Connecting the same grid twice would handle each edit twice.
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
        // The item is non-null here, so a pane not yet built, whose pointers are null, cannot
        // match.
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
        // The number is stored unbounded, and text without a number stores 0.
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
    // The refill's own write to the check item must not come back as a user's edit of the row.
    if (m_data.m_bAtualizandoHabilitado)
        return 0;
    PropertyGridCheckItem* check = m_data.EnabledItem();
    // Shown rows count from 1, document rows from 0: row 1 becomes 0, and a stored 0 becomes -1
    // and is refused.
    const int row = m_data.m_nDadoAtual - 1;
    if (check == nullptr || row < 0)
        return 0;
    // The document refills the panes.
    if (!doc.SetRowsConsidered({row}, check->GetChecked()))
        return 0;
    return 1;
}
