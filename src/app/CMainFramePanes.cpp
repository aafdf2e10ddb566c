// The contents of the data and results panes and their refresh commands.
#include "app/CMainFrame.h"

#include "app/MainFramePanes.h"
#include "shell/CommandIds.h"
#include "kit/PropertyGrid.h"

void CMainFrame::InstallPaneHandlers()
{
    if (findChild<MainFramePanes*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    auto* panes = new MainFramePanes(*this);
    AddCommandHandler(ID_PAINEL_RESULTADOS_ATUALIZAR, [panes] { panes->OnPainelResultadosAtualizar(); });
    AddCommandHandler(ID_PAINEL_DADOS_ATUALIZAR, [panes] { panes->OnPainelDadosAtualizar(); });
    AddCommandHandler(ID_PAINEL_PLANILHA_ATUALIZAR, [panes] { panes->OnPainelPlanilhaAtualizar(); });
}
