#pragma once

#include "StacklossModel.h"

#include "app/panes/DataPaneController.h"
#include "app/panes/PaneNotifyHandler.h"
#include "app/panes/ResultsPaneController.h"
#include "core/stats/DurbinWatson.h"
#include "kit/PropertyGrid.h"
#include "kit/PropertyGridCheckItem.h"
#include "shell/CommandIds.h"
#include "core/model/NumberText.h"
#include "support/document/DocumentTestHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The value texts of a run of grid items, in order.
inline QStringList Values(const std::vector<PropertyGridItem*>& items)
{
    QStringList values;
    for (PropertyGridItem* item : items)
        values << item->GetValue();
    return values;
}

// The four pane grids of the main window with their controllers and edit
// handler, over a document harness holding the stack-loss model. The
// separators are pinned to "," and "."; "current" is the current model
// document (null for none). The frame's refills log into "calls".
class PaneFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_savedFormat = CurrentNumberFormat();
        NumberFormat format;
        format.decimal = L",";
        format.thousands = L".";
        SetNumberFormat(format);
        SetDurbinWatsonTablePath(DURBWAT_FILE);

        FillStackloss(h.doc->m_Modelo, h.doc->m_Dados);
        h.doc->SetPathName(QStringLiteral("/nonexistent/stackloss.ald"));
        current = h.doc.get();

        auto source = [this] { return current; };
        data = std::make_unique<DataPaneController>(&gridDados, source);
        results = std::make_unique<ResultsPaneController>(source);
        results->BuildRl(&gridRl);
        results->BuildRna(&gridRna);
        results->BuildRnl(&gridRnl);
        PaneNotifyHandler::Hooks hooks;
        hooks.currentDocument = source;
        hooks.refillData = [this] {
            calls.push_back("data");
            data->Refill();
        };
        hooks.refreshSheet = [this] { calls.push_back("sheet"); };
        hooks.refillResults = [this] {
            calls.push_back("results");
            results->Refill();
        };
        handler = std::make_unique<PaneNotifyHandler>(*data, *results, hooks);
        // The main frame refills the panes when the document sends it the
        // command.
        h.shell->onSend = [hooks](quint16 id) {
            if (id == ID_PAINEL_DADOS_ATUALIZAR)
                hooks.refillData();
            else if (id == ID_PAINEL_PLANILHA_ATUALIZAR)
                hooks.refreshSheet();
            else if (id == ID_PAINEL_RESULTADOS_ATUALIZAR)
                hooks.refillResults();
        };
        for (PropertyGrid* grid : {&gridDados, &gridRl, &gridRna, &gridRnl})
            handler->Connect(grid);
    }

    void TearDown() override { SetNumberFormat(m_savedFormat); }

    // A value typed into an item and committed, as the grid reports it.
    static void Type(PropertyGrid& grid, PropertyGridItem* item, const QString& text)
    {
        item->SetValue(text);
        emit grid.ValueChanged(item);
    }

    int HintCount(int hint) const
    {
        int count = 0;
        const std::string wanted = "hint " + std::to_string(hint) + " (sender null)";
        for (const std::string& line : h.log)
            count += line == wanted;
        return count;
    }

    DocumentTestHarness h;
    CAmeldoDoc* current = nullptr;
    PropertyGrid gridDados, gridRl, gridRna, gridRnl;
    std::unique_ptr<DataPaneController> data;
    std::unique_ptr<ResultsPaneController> results;
    std::unique_ptr<PaneNotifyHandler> handler;
    std::vector<std::string> calls;

private:
    NumberFormat m_savedFormat;
};
