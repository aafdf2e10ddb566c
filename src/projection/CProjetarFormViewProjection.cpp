// The projection run of the form: the networks, the regression with its
// intervals, the estimates shown in the grid and the panes, the range
// points of the current item, and the report command. The computations
// are the engine's; these members only move its results into the form,
// the rows and the window's items.

#include "projection/CProjetarFormView.h"

#include "document/CAmeldoDoc.h"
#include "projection/CProjetarDadosView.h"
#include "projection/CProjetarGrafView.h"
#include "projection/NetworkEvaluatorAdapter.h"
#include "projection/ProjectionFrameAccess.h"
#include "projection/ProjectionGridAccess.h"
#include "projection/ProjectionReportSink.h"
#include "core/projection/NetworkProjection.h"
#include "core/projection/PaneTexts.h"
#include "core/projection/RangePoints.h"
#include "core/projection/RegressionProjection.h"
#include "shell/StringTable.h"
#include "shell/UserPrompt.h"

#include <algorithm>
#include <optional>
#include <string>

namespace form_projection {

constexpr quint16 kIdsRelatorioFalhou = 415;

void Escrever(PropertyGridItem* item, const std::optional<std::wstring>& valor)
{
    if (item && valor)
        item->SetValue(QString::fromStdWString(*valor));
}

void Escrever(PropertyGridItem* item, const PaneItemText& texto)
{
    if (!item)
        return;
    if (texto.value)
        item->SetValue(QString::fromStdWString(*texto.value));
    if (texto.caption)
        item->SetCaption(QString::fromStdWString(*texto.caption));
}

PropertyGridItem* Categoria(PropertyGridItem* item)
{
    return item ? item->GetParentItem() : nullptr;
}

void Expandir(PropertyGridItem* categoria, bool expandir)
{
    if (!categoria || !categoria->Grid())
        return;
    if (expandir)
        categoria->Grid()->Expand(categoria);
    else
        categoria->Grid()->Collapse(categoria);
}

// "Nível de Confiança" and "Estimativa pela" as the pane shows them.
ProjectionChoices Escolhas(const ProjectionFrameAccess* frame)
{
    ProjectionChoices escolhas;
    if (!frame)
        return escolhas;
    if (PropertyGridItem* nivel = frame->ResultItem(ProjectionResult::NivelConfianca))
        escolhas.nivelConfianca = nivel->GetCurrentIndex();
    if (PropertyGridItem* pela = frame->ResultItem(ProjectionResult::EstimativaPela))
        escolhas.estimativaPela = pela->GetCurrentIndex();
    return escolhas;
}

} // namespace form_projection

bool CProjetarFormView::ProjetarRNA()
{
    using namespace form_projection;
    auto* doc = dynamic_cast<CAmeldoDoc*>(GetDocument());
    if (!doc || !m_pDadosView || !m_pModelo)
        return false;
    if (!m_pDadosView->BuildProjectionInputs(false))
        return false;
    // The data object scales column j with the range of enabled position j:
    // the regressors go back to their positions, the dependent's column
    // (never evaluated) holds 0.
    const Eigen::MatrixXd& x = m_pDadosView->m_Valores;
    const Eigen::Index dep = m_nVarDepPos;
    if (dep < 0 || dep > x.cols())
        return false;
    m_mEntradaRNA = Eigen::MatrixXd::Zero(x.rows(), x.cols() + 1);
    for (Eigen::Index t = 0; t < x.cols(); ++t)
        m_mEntradaRNA.col(t < dep ? t : t + 1) = x.col(t);

    NetworkEvaluatorAdapter avaliador(*doc, static_cast<int>(dep));
    const bool bagging = doc->m_Modelo.m_RNA.bagging != 0;
    const NetworkProjection r = ProjectNetworks(doc->m_Dados, m_mEntradaRNA, avaliador, bagging);
    if (r.redeOk || r.bagOk)
        m_vValorRNA = r.valores;

    const NetworkPaneTexts t = NetworkTexts(r, m_nLinhaAtual, m_bUnitario, m_dValorBase);
    auto item = [this](ProjectionResult chave) { return m_pFrame ? m_pFrame->ResultItem(chave) : nullptr; };
    Expandir(Categoria(item(ProjectionResult::RnaUnitario)), true);
    Escrever(item(ProjectionResult::RnaUnitario), t.rnaUnitario);
    Escrever(item(ProjectionResult::RnaTotal), t.rnaTotal);
    Escrever(item(ProjectionResult::RnaMinimo), t.rnaMin);
    Escrever(item(ProjectionResult::RnaMaximo), t.rnaMax);
    Expandir(Categoria(item(ProjectionResult::RnaBagUnitario)), t.bagExpandido);
    if (t.bagExpandido) {
        Escrever(item(ProjectionResult::RnaBagUnitario), t.bagUnitario);
        Escrever(item(ProjectionResult::RnaBagTotal), t.bagTotal);
        Escrever(item(ProjectionResult::RnaBagMinimo), t.bagMin);
        Escrever(item(ProjectionResult::RnaBagMaximo), t.bagMax);
    }
    return r.redeOk || r.bagOk;
}

bool CProjetarFormView::ProjetarRL()
{
    if (!m_pDadosView || !m_pGridDados)
        return false;
    if (m_nLinhaAtual < 0 || m_nLinhaAtual >= m_pGridDados->RowCount())
        m_nLinhaAtual = 0;
    if (!m_pDadosView->BuildProjectionInputs(true) || !m_bSnapshotOk)
        return false;
    const ProjectionChoices escolhas = form_projection::Escolhas(m_pFrame);
    const RegressionProjection r = ProjectRegression(m_Snapshot, m_pDadosView->m_ValoresTransf, escolhas);
    if (!r.ok)
        return false;
    m_vFatorIC = r.fatorIC;
    m_vFatorIP = r.fatorIP;
    m_vEstimativaTransf = r.estimativaTransf;
    m_vEstimativa = r.estimativa;
    m_vMinIC = r.minIC;
    m_vMaxIC = r.maxIC;
    m_vMinIP = r.minIP;
    m_vMaxIP = r.maxIP;
    return true;
}

void CProjetarFormView::MostrarEstimativas(int row, bool allRows)
{
    using namespace form_projection;
    if (!m_pModelo)
        return;
    // The grid's last column holds the estimate.
    const int coluna = m_nNv - 1;
    if (m_pGridDados && coluna >= 0) {
        const int linhas = m_pGridDados->RowCount();
        const int primeira = allRows ? 0 : row;
        const int ultima = allRows ? linhas - 1 : row;
        // A row without an estimate keeps its cell.
        for (int i = std::max(primeira, 0); i <= ultima && i < linhas && i < m_vEstimativa.size(); ++i)
            m_pGridDados->SetCell(i, coluna, m_vEstimativa(i));
    }

    RegressionProjection r;
    r.ok = true;
    r.estimativa = m_vEstimativa;
    r.minIC = m_vMinIC;
    r.maxIC = m_vMaxIC;
    r.minIP = m_vMinIP;
    r.maxIP = m_vMaxIP;
    const dadoVariaveis& variaveis = m_pModelo->m_Variaveis;
    const int decimais = m_nVarDep >= 0 && m_nVarDep < variaveis.Decimais.size() ? variaveis.Decimais(m_nVarDep) : 2;
    const RegressionPaneTexts t =
        RegressionTexts(r, row, decimais, m_bUnitario, m_nVarBase, m_dValorBase, m_bTransfDecrescente);
    if (row == m_nLinhaAtual)
        m_ValoresPainel = RegressionValues(r, row, m_bUnitario, m_nVarBase, m_dValorBase, m_bTransfDecrescente);
    if (!t.preenchido || !m_pFrame)
        return;
    using R = ProjectionResult;
    const std::pair<R, const PaneItemText*> itens[] = {
        {R::UnitarioMinimo, &t.unitMin},       {R::UnitarioMedio, &t.unitMedio},
        {R::UnitarioMaximo, &t.unitMax},       {R::TotalMinimo, &t.totalMin},
        {R::TotalMedio, &t.totalMedio},        {R::TotalMaximo, &t.totalMax},
        {R::PredicaoUnitMinimo, &t.ipUnitMin}, {R::PredicaoUnitMaximo, &t.ipUnitMax},
        {R::PredicaoTotalMinimo, &t.ipTotalMin}, {R::PredicaoTotalMaximo, &t.ipTotalMax},
        {R::ArbitrioMinimo, &t.rlMin},         {R::ArbitrioMaximo, &t.rlMax},
    };
    for (const auto& [chave, texto] : itens)
        Escrever(m_pFrame->ResultItem(chave), *texto);
}

bool CProjetarFormView::CalcularPontosMaxMin()
{
    if (!m_pModelo || !m_pDadosView || !m_bSnapshotOk)
        return false;
    const ProjectionChoices escolhas = form_projection::Escolhas(m_pFrame);
    const RangePoints r = ComputeRangePoints(m_Snapshot, m_pDadosView->m_ValoresTransf, m_nLinhaAtual,
                                             LinkedRegressorPosition(*m_pModelo), escolhas);
    switch (r.status) {
    case RangePointsStatus::Calculado:
        m_Resultados = r.pontos;
        return true;
    case RangePointsStatus::EntradaInvalida:
        // The item shown has no curve: the page must not keep showing the
        // previous item's curves under this one.
        m_Resultados = r.pontos;
        if (auto* graf = qobject_cast<CProjetarGrafView*>(m_pGrafView.data()))
            graf->Limpar();
        return false;
    case RangePointsStatus::SemVinculada:
    case RangePointsStatus::SemLinhas:
        break;
    }
    return false;
}

void CProjetarFormView::AtualizarGrafico()
{
    if (auto* graf = qobject_cast<CProjetarGrafView*>(m_pGrafView.data()))
        graf->AtualizarPontos(1);
    else if (m_pGrafView)
        m_pGrafView->update();
}

void CProjetarFormView::OnRelatorio()
{
    using namespace form_projection;
    auto* doc = dynamic_cast<CAmeldoDoc*>(GetDocument());
    if (!doc)
        return;
    using R = ProjectionResult;
    auto item = [this](R chave) { return m_pFrame ? m_pFrame->ResultItem(chave) : nullptr; };
    m_vItensRelatorio = {
        Categoria(item(R::UnitarioMinimo)), item(R::UnitarioMinimo),      item(R::UnitarioMedio),
        item(R::UnitarioMaximo),            Categoria(item(R::TotalMinimo)), item(R::TotalMinimo),
        item(R::TotalMedio),                item(R::TotalMaximo),          Categoria(item(R::PredicaoTotalMinimo)),
        item(R::PredicaoTotalMinimo),       item(R::PredicaoTotalMaximo),  item(R::PredicaoUnitMinimo),
        item(R::PredicaoUnitMaximo),        Categoria(item(R::ArbitrioMinimo)), item(R::ArbitrioMinimo),
        item(R::ArbitrioMaximo),            Categoria(item(R::NivelConfianca)), item(R::NivelConfianca),
        item(R::EstimativaPela),
    };
    ProjectionReportSink* sink = ProjectionReportSink::Installed();
    if (!sink
        || !sink->WriteProjectionReport(*doc, m_itensNumericos, m_itensTexto, m_itensDesabilitados, m_vItensRelatorio))
        Prompt().Message(StringTable::Get(kIdsRelatorioFalhou), UserPrompt::Icon::Warning, UserPrompt::Buttons::Ok);
}
