/*
 * Shows one row of the projection grid as property items and re-projects it whenever the row, the
 * model or the document changes. OnInitialUpdate builds the items, computes the statistics and
 * finds the frame; from then on AtualizarLinha is the common path of navigation and document
 * updates, copying the current row into the items and ending in OnProjetarValores. The item lists
 * follow the order of the model's variables, and refilling them relies on that. ConnectPages has
 * to run before OnInitialUpdate, since without the grid link no row is shown or projected.
 * Commands enter through OnCommand, which commits an open edit before dispatching.
 */
#include "projection/CProjetarFormView.h"

#include "document/Atualizacao.h"
#include "document/CAmeldoDoc.h"
#include "core/model/NumberText.h"
#include "core/model/Transformacao.h"
#include "core/model/VariableKind.h"
#include "projection/ProjectionCells.h"
#include "projection/ProjectionComputation.h"
#include "projection/ProjectionFrameAccess.h"
#include "projection/ProjectionGridAccess.h"
#include "core/projection/ProjectionStatistics.h"
#include "shell/CmdUi.h"
#include "shell/CommandIds.h"
#include "shell/StringTable.h"
#include "views/fit/base/ModelCommandForwarding.h"

#include <QColor>
#include <QMetaObject>
#include <QResizeEvent>

#include <algorithm>
#include <limits>
#include <memory>

namespace {

// String-table entries: the first three caption the item categories, the last is the printf format
// of the row legend, filled with the row number and the row count.
constexpr quint16 kIdsNumerica = 238;
constexpr quint16 kIdsTexto = 239;
constexpr quint16 kIdsDesabilitadas = 291;
constexpr quint16 kIdsLegenda = 360;

QString Numero(double valor, int decimais)
{
    return QString::fromStdWString(projection_cells::NumberText(valor, decimais));
}

QString TextoCelula(const QVariant& valor, int decimais)
{
    return QString::fromStdWString(projection_cells::CellText(valor, decimais));
}

} // namespace

CProjetarFormView::CProjetarFormView(CAmeldoDoc& document, QWidget* parent)
    : QWidget(parent), ViewBase(&document), m_wndPropriedades(this)
{
    m_wndPropriedades.setObjectName(QStringLiteral("m_wndPropriedades"));
    connect(&m_wndPropriedades, &PropertyGrid::ValueChanged, this,
            [this](PropertyGridItem* item) { OnPropertyGridNotify(3, item); });
}

CProjetarFormView::~CProjetarFormView()
{
    // The items belong to the property grid.
    m_itensNumericos.clear();
    m_itensTexto.clear();
    m_itensDesabilitados.clear();
}

// Null when the view has no document or one of another type, so callers test the result before
// using it.
CAmeldoDoc* CProjetarFormView::Documento() const
{
    return dynamic_cast<CAmeldoDoc*>(GetDocument());
}

void CProjetarFormView::OnInitialUpdate()
{
    CAmeldoDoc* doc = Documento();
    if (!doc)
        return;
    // Has to come before the lines below, which dereference m_pModelo.
    SetDocument(doc);

    // Taken by reference, so correcting it also corrects the model: with 5 projection rows, a
    // stored 5 is out of range and both the model and this page go to row 0.
    int& projAtual = m_pModelo->m_RL.ProjAtual;
    if (projAtual < 0 || projAtual >= m_nNdProj)
        projAtual = 0;
    m_nLinhaAtual = projAtual;

    m_Resultados = Eigen::MatrixXd::Zero(21, 6);

    m_wndPropriedades.SetTheme(7);
    m_pCategoriaNumerica = m_wndPropriedades.AddCategory(StringTable::Get(kIdsNumerica));
    m_pCategoriaTexto = m_wndPropriedades.AddCategory(StringTable::Get(kIdsTexto));
    m_pCategoriaDesabilitadas = m_wndPropriedades.AddCategory(StringTable::Get(kIdsDesabilitadas));
    const dadoVariaveis& variaveis = m_pModelo->m_Variaveis;
    // Sorts the variables into three lists, each in ascending variable index. The text test comes
    // first, so a disabled text variable still lands in the text list, and the dependent variable
    // gets no item. With 0 numeric, 1 text, 2 dependent and 3 numeric, all enabled, the numeric
    // list holds 0 and 3 and the text list holds 1.
    for (int v = 0; v < m_nNv; ++v) {
        PropertyGridItem* categoria = nullptr;
        std::vector<PropertyGridItem*>* lista = nullptr;
        if (IsTextCode(variaveis.Tipo(v))) {
            categoria = m_pCategoriaTexto;
            lista = &m_itensTexto;
        } else if (v == m_nVarDep) {
            continue;
        } else if (variaveis.Habilitada(v) != 0) {
            categoria = m_pCategoriaNumerica;
            lista = &m_itensNumericos;
        } else {
            categoria = m_pCategoriaDesabilitadas;
            lista = &m_itensDesabilitados;
        }
        auto item = std::make_unique<PropertyGridItem>(QString::fromStdWString(variaveis.Nome[static_cast<std::size_t>(v)]));
        // The item keeps its variable index, because its place in the list differs from that index
        // once another kind of variable comes before it.
        item->SetData(v);
        lista->push_back(m_wndPropriedades.AddChild(categoria, std::move(item)));
    }
    m_wndPropriedades.Expand(m_pCategoriaNumerica);
    m_wndPropriedades.Expand(m_pCategoriaTexto);
    m_wndPropriedades.Collapse(m_pCategoriaDesabilitadas);

    // The framework's initial update: ignored through m_bIgnorarAtualizacao.
    OnUpdate(nullptr, ATUALIZA_GERAL);
    // Needed before the descriptions below and the caption colours of AtualizarLinha, which both
    // read m_Estatisticas.
    CalcularEstatisticas();

    for (PropertyGridItem* item : m_itensNumericos) {
        const int v = static_cast<int>(item->GetData());
        // The statistics are indexed by enabled position, not by variable index, hence the
        // conversion.
        item->SetDescription(DescreverVariavel(m_pModelo->GetEnabledVarPos(v), variaveis.Decimais(v)));
    }

    // Climbs the parents to the nearest widget offering the frame interface. m_pFrame stays null
    // when there is none, and its users here then skip their work on the frame.
    if (!m_pFrame) {
        for (QWidget* w = parentWidget(); w && !m_pFrame; w = w->parentWidget())
            m_pFrame = dynamic_cast<ProjectionFrameAccess*>(w);
    }
    AtualizarEstimativaPela();

    // The format must be loaded before the legend is first written.
    m_strFormatoLinha = StringTable::Get(kIdsLegenda);
    AtualizarLegenda();

    if (!m_itensNumericos.empty())
        m_wndPropriedades.SetSelectedItem(m_itensNumericos.front());
    ListarEquacoes();

    m_wndPropriedades.setGeometry(rect());
    // The items came after the grid was shown: the captions need their room.
    m_wndPropriedades.FitLabelColumn();
    // Comes last because it needs the items, the statistics and the frame set up above.
    AtualizarLinha();
}

void CProjetarFormView::ConnectPages(const ProjectionPageLinks& links)
{
    m_pGrafView = links.graf;
    m_pDadosView = links.dados;
    m_pGridDados = links.grid;
}

void CProjetarFormView::ListarEquacoes()
{
    PropertyGridItem* correlacao = m_pFrame ? m_pFrame->ResultItem(ProjectionResult::Correlacao) : nullptr;
    if (!correlacao)
        return;
    const dadoRL& rl = m_pModelo->m_RL;
    correlacao->ClearConstraints();
    QString selecionada;
    // Bounded by both correlation vectors as well as by the equation count, so a shorter vector
    // cuts the list instead of being read past its end. Equations are numbered from 1: e = 0 is
    // listed as "1 - ...".
    for (int e = 0; e < m_nNe && e < rl.CorrReg.size() && e < rl.CorrEst.size(); ++e) {
        const QString texto = QString::fromStdWString(
            FormatPrintf(std::string_view("%i - %8.7f / %8.7f"), e + 1, rl.CorrReg(e), rl.CorrEst(e)));
        correlacao->AddConstraint(texto, 0);
        if (e == m_nNeSelec) {
            correlacao->SetValue(texto);
            selecionada = texto;
        }
    }
    if (PropertyGrid* grade = correlacao->Grid())
        grade->SetSelectedItem(correlacao);
    // Set again after the selection, so the item ends on the chosen equation's text, or empty when
    // m_nNeSelec is not among those listed.
    correlacao->SetValue(selecionada);
}

void CProjetarFormView::AtualizarEstimativaPela()
{
    PropertyGridItem* estimativa = m_pFrame ? m_pFrame->ResultItem(ProjectionResult::EstimativaPela) : nullptr;
    if (!estimativa || !m_pModelo)
        return;
    const dadoRL& rl = m_pModelo->m_RL;
    const int dep = m_pModelo->GetEnabledVarPos(rl.VarDep);
    const int eq = rl.NeSelec;
    // EQ has a row per enabled position and a column per equation. Both indexes are checked before
    // the read, and one out of range counts as not ln, which leaves the item read-only.
    const bool ln = dep >= 0 && dep < rl.EQ.rows() && eq >= 0 && eq < rl.EQ.cols() && rl.EQ(dep, eq) == CodeOf(Transformation::Ln);
    estimativa->SetReadOnly(!ln);
}

void CProjetarFormView::CalcularEstatisticas()
{
    CAmeldoDoc* doc = Documento();
    if (!doc)
        return;
    SetDocument(doc);
    ++m_nCalculosEstatisticas;
    m_Estatisticas = ComputeProjectionStatistics(doc->m_Modelo, doc->m_Dados);
    // Filled in only while still unset (-1); a position already known is kept when the statistics
    // are recomputed.
    if (m_nVarDepPos == -1)
        m_nVarDepPos = m_Estatisticas.dependentPosition;
}

QString CProjetarFormView::DescreverVariavel(int index, int decimals) const
{
    // An index outside the vector, such as -1 for a variable without an enabled position, gives
    // NaN instead of an invalid read.
    auto entrada = [index](const Eigen::VectorXd& v) {
        return index >= 0 && index < v.size() ? v(index) : std::numeric_limits<double>::quiet_NaN();
    };
    return QStringLiteral("Valor Médio: %1, Mínimo: %2, Máximo: %3")
                     .arg(Numero(entrada(m_Estatisticas.m_Media), decimals), Numero(entrada(m_Estatisticas.m_Minimo), decimals),
                          Numero(entrada(m_Estatisticas.m_Maximo), decimals));
}

void CProjetarFormView::AtualizarLegenda()
{
    // Without a linked grid the count is 0. The row is shown from 1: index 2 of 10 rows passes 3
    // and 10 to the format.
    const int linhas = m_pGridDados ? m_pGridDados->RowCount() : 0;
    if (m_pFrame)
        m_pFrame->SetRecordText(QString::fromStdWString(
            FormatPrintf(std::string_view(m_strFormatoLinha.toStdString()), m_nLinhaAtual + 1, linhas)));
}

void CProjetarFormView::AtualizarLinha()
{
    if (!m_pGridDados || !m_pModelo)
        return;
    // What the user typed is committed before the row is read again; an
    // editor left open would otherwise write its old text back over it.
    if (PropertyEditor* editor = m_wndPropriedades.ActiveEditor())
        emit editor->CommitRequested();
    // Rows deleted under the current one: the last row is shown.
    const int linhas = m_pGridDados->RowCount();
    // With row 4 current and 3 rows left, row 2 is shown; with no rows left the index becomes 0,
    // not -1.
    if (m_nLinhaAtual >= linhas)
        m_nLinhaAtual = std::max(linhas - 1, 0);
    if (m_nLinhaAtual < 0)
        m_nLinhaAtual = 0;

    if (linhas > 0) {
        const dadoVariaveis& variaveis = m_pModelo->m_Variaveis;
        // One cursor per item list. The items are matched by order alone, so the tests below must
        // sort the variables exactly as OnInitialUpdate did; a different order of tests would put
        // values under the wrong captions.
        std::size_t i = 0, j = 0, k = 0;
        for (int a = 0; a < m_nNv; ++a) {
            const QVariant celula = m_pGridDados->Cell(m_nLinhaAtual, a);
            const int decimais = variaveis.Decimais(a);
            if (IsTextCode(variaveis.Tipo(a))) {
                if (j < m_itensTexto.size())
                    m_itensTexto[j++]->SetValue(TextoCelula(celula, decimais));
            } else if (a == m_nVarDep) {
                continue;
            } else if (variaveis.Habilitada(a) == 0) {
                if (k < m_itensDesabilitados.size())
                    m_itensDesabilitados[k++]->SetValue(TextoCelula(celula, decimais));
            } else if (i < m_itensNumericos.size()) {
                const double x = projection_cells::ValueOf(celula);
                PropertyGridItem* item = m_itensNumericos[i++];
                item->SetValue(Numero(x, decimais));
                // The sample's range of this variable, by its enabled position.
                const int p = m_pModelo->GetEnabledVarPos(a);
                const Eigen::VectorXd& maximo = m_Estatisticas.m_Maximo;
                const Eigen::VectorXd& minimo = m_Estatisticas.m_Minimo;
                // The limits themselves count as inside: for a sample from 50 to 200, 200 stays
                // black and 250 turns red. A NaN value fails both comparisons and stays black, as
                // does a variable without statistics.
                const bool fora =
                    p >= 0 && p < maximo.size() && p < minimo.size() && (x > maximo(p) || x < minimo(p));
                item->SetCaptionColor(fora ? QColor(255, 0, 0) : QColor(0, 0, 0));
            }
        }
    }
    // Runs even when the grid has no rows, so the results are refreshed in that case too.
    OnProjetarValores();
    FocarPrimeiroItem();
}

void CProjetarFormView::FocarPrimeiroItem()
{
    if (!m_itensNumericos.empty())
        m_wndPropriedades.EditItem(m_itensNumericos.front());
}

// Without a document or a projection service the last run is discarded, so old figures do not stay
// beside new values. The chart is redrawn either way.
void CProjetarFormView::OnProjetarValores()
{
    CAmeldoDoc* doc = Documento();
    if (ProjectionComputation* calculo = doc ? doc->Services().projection.get() : nullptr)
        Projetar(*calculo);
    else
        DescartarResultados();
    AtualizarGrafico();
}

void CProjetarFormView::ConfirmarEdicao()
{
    PropertyEditor* editor = m_wndPropriedades.ActiveEditor();
    if (editor && !editor->IsFinished())
        emit editor->CommitRequested();
}

void CProjetarFormView::OnNavegar(quint16 id)
{
    if (!GetDocument() || m_nLinhaAtual == -1 || !m_pGridDados)
        return;
    // Must precede the move, so that the typed value goes to the row it was typed for. The row
    // count is read only afterwards.
    ConfirmarEdicao();
    const int linhas = m_pGridDados->RowCount();
    if (linhas <= 0)
        return;
    const int antes = m_nLinhaAtual;
    if (id == ID_REGISTRO_AVANCAR && m_nLinhaAtual < linhas - 1)
        ++m_nLinhaAtual;
    else if (id == ID_REGISTRO_VOLTAR && m_nLinhaAtual > 0)
        --m_nLinhaAtual;
    // At either end nothing moved, so the row is neither reloaded nor projected again: with 5
    // rows, Avançar on index 4 stops here.
    if (m_nLinhaAtual == antes)
        return;
    AtualizarLinha();
    AtualizarLegenda();
}

void CProjetarFormView::OnActivateView(bool activate)
{
    if (!activate)
        return;
    m_wndPropriedades.update();
    m_wndPropriedades.raise();
    FocarPrimeiroItem();
}

void CProjetarFormView::PostClose()
{
    // Turns null if the page is destroyed before the event loop reaches the queued call, which
    // then does nothing.
    const QPointer<CProjetarFormView> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self)
                self->OnClose();
        },
        Qt::QueuedConnection);
}

void CProjetarFormView::OnUpdate(ViewBase* sender, int hint)
{
    Q_UNUSED(sender);
    CAmeldoDoc* doc = Documento();
    if (!doc)
        return;
    // Tested before the ignore flag, so a model without a calculated regression asks for the close
    // even during the initial update.
    if (doc->m_Modelo.m_RL.Calculado == 0) {
        PostClose();
        return;
    }
    if (m_bIgnorarAtualizacao) {
        // The flag works once: it swallows the first update that reaches it, and later ones
        // refresh the page.
        m_bIgnorarAtualizacao = false;
        return;
    }
    SetDocument(doc);
    // Only a model change recomputes the statistics and the ln test; other hints just reload the
    // row and project it with the statistics already held.
    if (hint == ATUALIZA_MODELO) {
        CalcularEstatisticas();
        AtualizarEstimativaPela();
    }
    m_wndPropriedades.update();
    AtualizarLinha();
}

void CProjetarFormView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The grid is in no layout, so it is stretched over the page by hand.
    m_wndPropriedades.setGeometry(0, 0, event->size().width(), event->size().height());
}

// Has to agree with the switch in OnCommand: an id handled there but absent here would be reported
// as having no handler.
bool CProjetarFormView::HasCommandHandler(quint16 id) const
{
    switch (id) {
    case ID_PROJETAR_VALORES:
    case ID_REGISTRO_VOLTAR:
    case ID_REGISTRO_AVANCAR:
    case ID_FILE_PAGE_SETUP:
    case ID_PROJECAO_RELATORIO:
    case ID_MODELOS:
    case ID_EXTRAPOLACAO:
    case ID_REGISTRO_EXCLUIR:
    case ID_REGISTRO_ADICIONAR:
    case ID_FILE_SAVE:
    case ID_PROJECAO_EXPORTAR_XLS:
        return true;
    default:
        return IsForwardedCommand(ForwardingFamily::Projecao, id);
    }
}

void CProjetarFormView::OnCommand(quint16 id)
{
    // The toolbar's buttons take no focus: a value typed without Enter
    // would otherwise reach the rows only after the command moved them.
    ConfirmarEdicao();
    switch (id) {
    case ID_PROJETAR_VALORES:
        OnProjetarValores();
        break;
    case ID_REGISTRO_VOLTAR:
    case ID_REGISTRO_AVANCAR:
        OnNavegar(id);
        break;
    case ID_FILE_PAGE_SETUP:
        break;
    case ID_PROJECAO_RELATORIO:
        OnRelatorio();
        break;
    case ID_MODELOS:
        OnModelos();
        break;
    case ID_EXTRAPOLACAO:
        OnVerificarExtrapolacao();
        break;
    case ID_REGISTRO_EXCLUIR:
    case ID_REGISTRO_ADICIONAR:
        OnRegistro(id);
        break;
    case ID_FILE_SAVE:
        OnFileSave();
        break;
    case ID_PROJECAO_EXPORTAR_XLS:
        OnExportarXLS();
        break;
    default:
        // The family is checked again here, so an id that belongs to neither this page nor the
        // forwarded commands is ignored.
        if (IsForwardedCommand(ForwardingFamily::Projecao, id))
            ForwardToModelFrame(Documento(), id);
        break;
    }
}

bool CProjetarFormView::OnUpdateCommand(quint16 id, CmdUi& ui)
{
    switch (id) {
    // Enabled while this page is active, whatever the document's own rules.
    case ID_RESIDUOS:
    case ID_PROJETAR:
    case ID_OUTLIERS:
    case ID_RESULTADOS:
        ui.Enable(true);
        return true;
    default:
        // Other ids leave ui untouched.
        return false;
    }
}
