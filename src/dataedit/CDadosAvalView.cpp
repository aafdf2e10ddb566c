/*
 * Fills the inherited grid with the rows to evaluate instead of the observations. OnInitialUpdate
 * sets the evaluation flag and a first column of 0 before loading, since the shared editing code
 * relies on both: column v is variable v here.
 */
#include "dataedit/CDadosAvalView.h"

#include "dataedit/TabelaObservacoes.h"
#include "document/CAmeldoDoc.h"
#include "kit/datagrid/CBasicGridCtrl.h"
#include "kit/datagrid/DataTableModel.h"

#include <QHeaderView>

CDadosAvalView::CDadosAvalView(CAmeldoDoc& document, QWidget* parent) : CDadosEditView(document, parent) {}

void CDadosAvalView::OnInitialUpdate()
{
    m_bAvaliacao = true;
    m_pGrid->m_nPrimeiraColuna = 0;
    m_pGrid->verticalHeader()->show();
    m_nNv = m_pModelo->m_RL.Nv;
    m_nLinhas = m_pModelo->m_RL.NdProj;

    DataTableModel& grade = m_pGrid->Modelo();
    grade.SetColunas(TabelaObservacoes::ColunasAvaliacao(Variaveis()));
    TabelaObservacoes::CarregarAvaliacao(grade, Variaveis(), *m_pDados, TabelaObservacoes::Sequencia(m_nLinhas));
    if (grade.LinhaCount() == 0) {
        m_nLinhas = 1;
        AddDataRow();
    }
    m_pGrid->AlargarColunasAoTexto();
    Posicionar(0, 0);
}

bool CDadosAvalView::AddDataRow()
{
    if (NoLimite())
        return false;
    DataTableModel& grade = m_pGrid->Modelo();
    const int n = grade.LinhaCount();
    m_pGrid->InserirLinha(n);
    grade.SetDadoLinha(n, n);
    // A new row to evaluate marks the document modified without reporting its observations as
    // changed.
    MarcarModificado(false);
    return true;
}
