// The projection run of the form: the inputs of the current item read from
// the rows, the run computed, and the panes, the estimate column and the
// chart's table written from it; the report command sends the run. The
// computations are the engine's; these members only move the run's figures
// into the window's items.

#include "projection/CProjetarFormView.h"

#include "document/CAmeldoDoc.h"
#include "projection/CProjetarDadosView.h"
#include "projection/CProjetarGrafView.h"
#include "projection/NetworkEvaluatorAdapter.h"
#include "projection/ProjectionCells.h"
#include "projection/ProjectionComputation.h"
#include "projection/ProjectionFrameAccess.h"
#include "projection/ProjectionGridAccess.h"
#include "projection/ProjectionReportSink.h"
#include "core/model/NumberText.h"
#include "core/projection/RangePoints.h"
#include "shell/StringTable.h"
#include "shell/UserPrompt.h"

#include <algorithm>
#include <optional>
#include <string>

namespace form_projection {

// StringTable id of the warning OnRelatorio shows when the report could not be written.
constexpr quint16 kIdsRelatorioFalhou = 415;

// An empty optional leaves the item's text as it is, so a figure the run did not produce never
// blanks what is on screen.
void Escrever(PropertyGridItem* item, const std::optional<std::wstring>& valor)
{
    if (item && valor)
        item->SetValue(QString::fromStdWString(*valor));
}

// Value and caption are independent: each is written only when the run supplies it. A caption
// changed here stays until another run or LimparResultados writes it again.
void Escrever(PropertyGridItem* item, const PaneItemText& texto)
{
    if (!item)
        return;
    if (texto.value)
        item->SetValue(QString::fromStdWString(*texto.value));
    if (texto.caption)
        item->SetCaption(QString::fromStdWString(*texto.caption));
}

// The frame hands out result items by key, not categories, so a category is reached as the parent
// of one of its items.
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

} // namespace form_projection

// Without a frame the run uses default-constructed choices.
ProjectionChoices CProjetarFormView::Escolhas() const
{
    return m_pFrame ? m_pFrame->Choices() : ProjectionChoices{};
}

// Values come from the rows, not from the text the property items display, so an edit must be in
// the grid before this is called. The three outputs are emptied first and stay empty without a
// model; OnPropertyGridNotify passes m_run.textos directly, so its old entries are replaced, not
// extended.
void CProjetarFormView::LerVariaveis(std::vector<ProjectionRunVariable>& numericas,
                                     std::vector<ProjectionRunVariable>& textos,
                                     std::vector<ProjectionRunVariable>& desabilitadas) const
{
    using namespace form_projection;
    numericas.clear();
    textos.clear();
    desabilitadas.clear();
    if (!m_pModelo)
        return;
    // A current row outside the grid still yields one entry per variable, each built from an empty
    // cell, so the lists keep their length.
    const bool temLinha = m_pGridDados && m_nLinhaAtual >= 0 && m_nLinhaAtual < m_pGridDados->RowCount();
    const dadoVariaveis& variaveis = m_pModelo->m_Variaveis;
    // The same variables, in the same order, as the form's three lists.
    for (const auto* lista : {&m_itensNumericos, &m_itensTexto, &m_itensDesabilitados}) {
        auto& destino = lista == &m_itensNumericos ? numericas : lista == &m_itensTexto ? textos : desabilitadas;
        for (const PropertyGridItem* item : *lista) {
            ProjectionRunVariable v;
            v.variavel = static_cast<int>(item->GetData());
            // An index outside the model's tables leaves the name empty and falls back to 2
            // decimals instead of reading past the end.
            if (v.variavel >= 0 && static_cast<std::size_t>(v.variavel) < variaveis.Nome.size())
                v.nome = variaveis.Nome[static_cast<std::size_t>(v.variavel)];
            v.decimais = v.variavel >= 0 && v.variavel < variaveis.Decimais.size() ? variaveis.Decimais(v.variavel) : 2;
            const QVariant celula = temLinha ? m_pGridDados->Cell(m_nLinhaAtual, v.variavel) : QVariant();
            if (lista == &m_itensNumericos) {
                // The text is formatted from the parsed number, not copied from the cell, so value
                // and text of an entry agree.
                v.valor = projection_cells::ValueOf(celula);
                v.texto = projection_cells::NumberText(v.valor, v.decimais);
            } else {
                v.texto = projection_cells::CellText(celula, v.decimais);
            }
            destino.push_back(std::move(v));
        }
    }
}

// Fills m_mEntradaRNA with one line per row of the data page. False means the network must not
// run: the rows could not be read, or the dependent has no valid position. Projetar then leaves
// the network inputs unset.
bool CProjetarFormView::PrepararRede()
{
    if (!m_pDadosView || !m_pDadosView->BuildProjectionInputs(false))
        return false;
    // The data object scales column j with the range of enabled position j:
    // the regressors go back to their positions, the dependent's column
    // (never evaluated) holds 0.
    const Eigen::MatrixXd& x = m_pDadosView->m_Valores;
    // Needs m_nVarDepPos already resolved, which Projetar does first. A position equal to x.cols()
    // is valid, because the matrix built below has one column more than x.
    const Eigen::Index dep = m_nVarDepPos;
    if (dep < 0 || dep > x.cols())
        return false;
    // With 3 regressors and the dependent at position 1, columns 0, 1 and 2 of x go to columns 0,
    // 2 and 3, and column 1 keeps its zeros.
    m_mEntradaRNA = Eigen::MatrixXd::Zero(x.rows(), x.cols() + 1);
    for (Eigen::Index t = 0; t < x.cols(); ++t)
        m_mEntradaRNA.col(t < dep ? t : t + 1) = x.col(t);
    return true;
}

// Gathers the inputs, runs the computation, keeps the result in m_run and shows it. Network,
// regression and snapshot inputs are filled independently, so a model with only one of them
// calculated still gets a run. Nothing changes on screen when the document or the model is absent.
void CProjetarFormView::Projetar(ProjectionComputation& computation)
{
    using namespace form_projection;
    CAmeldoDoc* doc = Documento();
    if (!doc || !m_pModelo)
        return;
    // -1 marks a position not looked up yet. PrepararRede and the adapter below both depend on it,
    // so this comes before them.
    if (m_nVarDepPos == -1)
        m_nVarDepPos = m_pModelo->GetEnabledVarPos(m_nVarDep);

    ProjectionRunInputs in;
    // Declared outside the block because in.avaliador points into it: the adapter has to live
    // until Project returns.
    std::optional<NetworkEvaluatorAdapter> avaliador;
    // Calculado is tested first, so the rows are not built for a network that was never
    // calculated. The matrix is a copy, so the second build below cannot alter what the network
    // receives.
    if (doc->m_Modelo.m_RNA.Calculado != 0 && PrepararRede()) {
        avaliador.emplace(*doc, m_nVarDepPos);
        in.dados = &doc->m_Dados;
        in.entradaRede = &m_mEntradaRNA;
        in.avaliador = &*avaliador;
        in.bagging = doc->m_Modelo.m_RNA.bagging != 0;
    }
    if (doc->m_Modelo.m_RL.Calculado != 0 && m_pDadosView && m_pGridDados) {
        // A row that no longer exists falls back to the first one. This has to precede in.linha
        // and LerVariaveis, which must describe the same row.
        if (m_nLinhaAtual < 0 || m_nLinhaAtual >= m_pGridDados->RowCount())
            m_nLinhaAtual = 0;
        // A failed read does not stop the run: the outcome is passed on in the inputs.
        in.regressaoLida = m_pDadosView->BuildProjectionInputs(true);
    }
    // These are addresses of members, not copies; the rows must not be rebuilt between here and
    // the end of Project.
    if (m_Estatisticas.snapshotOk && m_pDadosView) {
        in.snapshot = &m_Estatisticas.snapshot;
        in.entradaTransf = &m_pDadosView->m_ValoresTransf;
        in.posVinculada = LinkedRegressorPosition(*m_pModelo);
    }
    in.linha = m_nLinhaAtual;

    // The dependent's basis and the item's value of the variable it refers to.
    const dadoVariaveis& variaveis = m_pModelo->m_Variaveis;
    const int dep = m_pModelo->m_RL.VarDep;
    in.unitario = dep >= 0 && dep < variaveis.Unitario.size() && variaveis.Unitario(dep) != 0;
    // -1 stands for no linked variable. Its value is read only when that variable is enabled and
    // the current row lies below the row count; otherwise valorVinculada keeps its default.
    in.varVinculada = dep >= 0 && dep < variaveis.VarVinculada.size() ? variaveis.VarVinculada(dep) : -1;
    if (m_pGridDados && in.varVinculada >= 0 && in.varVinculada < variaveis.Habilitada.size() &&
        variaveis.Habilitada(in.varVinculada) != 0 && m_nLinhaAtual < m_pGridDados->RowCount())
        in.valorVinculada = projection_cells::ValueOf(m_pGridDados->Cell(m_nLinhaAtual, in.varVinculada));
    in.decimais = m_nVarDep >= 0 && m_nVarDep < variaveis.Decimais.size() ? variaveis.Decimais(m_nVarDep) : 2;
    in.limitesInvertidos = m_Estatisticas.m_bTransfDecrescente;
    LerVariaveis(in.numericas, in.textos, in.desabilitadas);

    // Stored before it is shown: MostrarRun, the report, the export and the extrapolation check
    // read m_run, not the inputs.
    m_run = computation.Project(in, Escolhas());
    MostrarRun();
}

// Writes only the parts the run has. Items of a part that did not run keep their previous text,
// which is why an edit clears them separately through LimparResultados.
void CProjetarFormView::MostrarRun()
{
    using namespace form_projection;
    using R = ProjectionResult;
    // Gives null without a frame; Escrever, Categoria and Expandir accept that, so the calls below
    // need no test of their own.
    auto item = [this](R chave) { return m_pFrame ? m_pFrame->ResultItem(chave) : nullptr; };

    if (m_run.redeExecutada) {
        const NetworkPaneTexts& t = m_run.textosRede;
        Expandir(Categoria(item(R::RnaUnitario)), true);
        Escrever(item(R::RnaUnitario), t.rnaUnitario);
        Escrever(item(R::RnaTotal), t.rnaTotal);
        Escrever(item(R::RnaMinimo), t.rnaMin);
        Escrever(item(R::RnaMaximo), t.rnaMax);
        // One flag both opens the category and allows the writing: a run without bagging collapses
        // it and leaves its items untouched.
        Expandir(Categoria(item(R::RnaBagUnitario)), t.bagExpandido);
        if (t.bagExpandido) {
            Escrever(item(R::RnaBagUnitario), t.bagUnitario);
            Escrever(item(R::RnaBagTotal), t.bagTotal);
            Escrever(item(R::RnaBagMinimo), t.bagMin);
            Escrever(item(R::RnaBagMaximo), t.bagMax);
        }
    }

    if (m_run.Projetou()) {
        // The grid's last column holds the estimate; a row without one keeps
        // its cell.
        const Eigen::VectorXd& estimativa = m_run.regressao.estimativa;
        // With no variables the index is -1 and the column is skipped.
        const int coluna = m_nNv - 1;
        if (m_pGridDados && coluna >= 0) {
            const int linhas = m_pGridDados->RowCount();
            // Stops at the shorter of the two: 5 rows with 3 estimates write rows 0 to 2 and leave
            // rows 3 and 4 alone.
            for (int i = 0; i < linhas && i < estimativa.size(); ++i)
                m_pGridDados->SetCell(i, coluna, estimativa(i));
        }
        const RegressionPaneTexts& t = m_run.textosRegressao;
        if (t.preenchido && m_pFrame) {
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
    }

    switch (m_run.pontos.status) {
    case RangePointsStatus::Calculado:
        m_Resultados = m_run.pontos.pontos;
        break;
    case RangePointsStatus::EntradaInvalida:
        // The item shown has no curve: the page must not keep showing the
        // previous item's curves under this one.
        m_Resultados = m_run.pontos.pontos;
        if (auto* graf = qobject_cast<CProjetarGrafView*>(m_pGrafView.data()))
            graf->Limpar();
        break;
    case RangePointsStatus::SemVinculada:
    case RangePointsStatus::SemLinhas:
        // No curve to draw: the table stays as it was.
        break;
    }
}

// Replaces the run by one that keeps the choices, the row, the decimals and the item's current
// variables but no figures. OnExportarXLS sees valoresRegressao not filled and projects again. The
// panes are not touched here.
void CProjetarFormView::DescartarResultados()
{
    ProjectionRun vazio;
    vazio.escolhas = Escolhas();
    vazio.linha = m_nLinhaAtual;
    // Taken from the old run, so it has to be read before m_run is overwritten below.
    vazio.decimais = m_run.decimais;
    LerVariaveis(vazio.numericas, vazio.textos, vazio.desabilitadas);
    m_run = std::move(vazio);
}

// A page that is not the chart view is only repainted.
void CProjetarFormView::AtualizarGrafico()
{
    if (auto* graf = qobject_cast<CProjetarGrafView*>(m_pGrafView.data()))
        graf->AtualizarPontos(1);
    else if (m_pGrafView)
        m_pGrafView->update();
}

// Sends m_run as it stands, without projecting first; after DescartarResultados the report
// therefore gets the item without results.
void CProjetarFormView::OnRelatorio()
{
    CAmeldoDoc* doc = Documento();
    if (!doc)
        return;
    ProjectionReportSink* sink = doc->Services().projectionReport.get();
    // An absent sink and a failed write give the user the same warning.
    if (!sink || !sink->WriteProjectionReport(*doc, ReportLinesOf(m_run)))
        Prompt().Message(StringTable::Get(form_projection::kIdsRelatorioFalhou), UserPrompt::Icon::Warning,
                         UserPrompt::Buttons::Ok);
}
