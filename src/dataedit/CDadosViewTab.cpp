/*
 * Keeps two grids, the observations and the rows to evaluate, in step with the document's model.
 * Both grids read one working copy of the variable table, and edits stay in them until
 * UpdateModelFromGrid reads the cells and writes them into the model. The layout of the working
 * copy goes along with each write, so that a model whose variables changed meanwhile is detected
 * and the grids are reloaded instead. Changes made elsewhere arrive through OnUpdate, which
 * reloads unmodified grids and only retitles modified ones. One grid at a time is linked to the
 * toolbar.
 */
#include "dataedit/CDadosViewTab.h"

#include "dataedit/AvisoEstruturaMudou.h"
#include "dataedit/CDadosAvalView.h"
#include "dataedit/CDadosEditView.h"
#include "dataedit/TabelaObservacoes.h"
#include "core/dataedit/GravacaoGrade.h"
#include "core/dataedit/LayoutVariaveis.h"
#include "document/Atualizacao.h"
#include "document/CAmeldoDoc.h"
#include "kit/datagrid/CBasicGridCtrl.h"
#include "kit/datagrid/DataTableModel.h"
#include "shell/FrameBase.h"
#include "shell/StringTable.h"
#include "shell/UserPrompt.h"

#include <QHeaderView>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int kTabAmostra = 126;
constexpr int kTabProjecoes = 129;

// The column's kind decides the cell's type, not the content: in a numeric column an empty variant
// becomes 0.0.
CelulaGrade Celula(const QVariant& valor, bool texto)
{
    if (texto)
        return valor.toString().toStdWString();
    return valor.toDouble();
}

} // namespace

CDadosViewTab::CDadosViewTab(CAmeldoDoc& document, ControlesEdicao& controles, QWidget* parent)
    : QWidget(parent),
      ViewBase(&document),
      m_pTabCtrl(new QTabWidget(this)),
      m_doc(document),
      m_controles(controles),
      m_bModificadoAoAbrir(document.IsModified())
{
    document.m_pViewDados = this;
    // The grids read this copy; it must be in place before they load.
    m_Variaveis = document.m_Modelo.m_Variaveis;

    // Painting is held back until both grids are filled.
    setUpdatesEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pTabCtrl);
    m_pTabCtrl->setTabPosition(QTabWidget::South);
    m_pTabCtrl->setDocumentMode(true);

    // Created without a parent; addTab hands both views to the tab widget, which then owns them.
    m_pViewAmostra = new CDadosEditView(document);
    m_pViewProjecoes = new CDadosAvalView(document);
    // Only the active grid reaches the toolbar (AtivarAbaAtual), so that a
    // hidden grid never shows its cell in the value box.
    for (CDadosEditView* view : {m_pViewAmostra, static_cast<CDadosEditView*>(m_pViewProjecoes)})
        view->m_pVariaveis = &m_Variaveis;
    m_pTabCtrl->addTab(m_pViewAmostra, StringTable::Get(kTabAmostra));
    m_pTabCtrl->addTab(m_pViewProjecoes, StringTable::Get(kTabProjecoes));
    m_pViewAmostra->OnInitialUpdate();
    m_pViewProjecoes->OnInitialUpdate();
    // Taken after the load, so that the stored checks are those the sample grid starts with.
    GuardarChecks();
    m_pTabCtrl->setCurrentIndex(0);
    setUpdatesEnabled(true);

    // Connected only now, since adding tabs already changes the current index and would activate
    // grids before they are loaded. The explicit call below does the first activation.
    connect(m_pTabCtrl, &QTabWidget::currentChanged, this, [this] { AtivarAbaAtual(); });
    AtivarAbaAtual();
}

CDadosViewTab::~CDadosViewTab() = default;

FrameBase* CDadosViewTab::Frame() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* frame = dynamic_cast<FrameBase*>(w))
            return frame;
    return nullptr;
}

void CDadosViewTab::AtivarAbaAtual()
{
    auto* view = dynamic_cast<CDadosEditView*>(m_pTabCtrl->currentWidget());
    if (!view)
        return;
    if (m_pVistaAtiva && m_pVistaAtiva != view) {
        // What the value box holds belongs to the grid being left.
        m_pVistaAtiva->OnSairValor();
        // Cut only after OnSairValor, which needs the old grid still linked to the toolbar.
        m_pVistaAtiva->m_pFrame = nullptr;
    }
    m_pVistaAtiva = view;
    view->m_pFrame = &m_controles;
    // The toolbar shows this grid's current cell: the cell is made current
    // again so that the grid announces it.
    const QModelIndex atual = view->m_pGrid->currentIndex();
    // Setting the index that is already current emits no signal, so it is cleared first. NoUpdate
    // leaves the selection alone while doing so.
    view->m_pGrid->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    if (atual.isValid())
        view->m_pGrid->SelecionarCelula(atual.row(), atual.column());
    if (FrameBase* frame = Frame())
        frame->SetActiveView(view);
    view->OnActivateView(true);
}

// The model stores exclusion while the grid shows inclusion, hence the negation. Must run again
// whenever grid rows and model rows are matched anew, as after a load or a successful write;
// otherwise LerObservacoes compares against the wrong row.
void CDadosViewTab::GuardarChecks()
{
    m_checksCarregados.clear();
    for (const auto& linha : m_doc.m_Dados.m_Linhas)
        m_checksCarregados.emplace_back(!linha->m_bNaoConsiderado, linha->m_bMarcado);
}

GradeObservacoes CDadosViewTab::LerObservacoes() const
{
    const DataTableModel& grade = m_pViewAmostra->m_pGrid->Modelo();
    const QHeaderView* cabecalho = m_pViewAmostra->m_pGrid->horizontalHeader();
    const int f = TabelaObservacoes::kColunasFixas;
    const int nv = static_cast<int>(m_Variaveis.Nome.size());
    const LayoutVariaveis layout = LayoutVariaveis::De(m_Variaveis);

    GradeObservacoes leitura;
    for (int r = 0; r < grade.LinhaCount(); ++r) {
        // The grid renumbers "Dado" after every deletion; its rows are in
        // model order whatever the display shows.
        Q_ASSERT(grade.Valor(r, TabelaObservacoes::kColunaDado).toInt() == r + 1);
        LinhaObservacao linha;
        // DadoLinha counts from 1 and the origin from 0: a row carrying 3 came from model row 2. A
        // row carrying 0 gets -1, which the code below takes as having no model row.
        linha.linhaOrigem = grade.DadoLinha(r) - 1;
        const QVariant habilitada = grade.Valor(r, TabelaObservacoes::kColunaHabilitado);
        // Left unset when the cell holds no boolean; the comparison below then counts the row as
        // enabled.
        if (habilitada.typeId() == QMetaType::Bool)
            linha.habilitada = habilitada.toBool();
        linha.marcada = grade.Valor(r, TabelaObservacoes::kColunaMarcado).toBool();
        const auto origem = static_cast<std::size_t>(linha.linhaOrigem);
        // A row without a loaded counterpart counts as edited. Otherwise the pair is compared:
        // loaded as (true, false) and marked since, it reads (true, true) and is edited. The test
        // for a negative origin must come first, because -1 cast to size_t is a huge index.
        linha.checksEditados = linha.linhaOrigem < 0 || origem >= m_checksCarregados.size() ||
                               m_checksCarregados[origem] != std::make_pair(linha.habilitada.value_or(true), linha.marcada);
        for (int c = 0; c < nv; ++c)
            linha.celulas.push_back(Celula(grade.Valor(r, f + c), layout.Texto(c)));
        leitura.linhas.push_back(std::move(linha));
    }
    for (int c = 0; c < nv; ++c) {
        // A hidden column keeps the width it had.
        const bool oculta = cabecalho->isSectionHidden(f + c) || cabecalho->sectionSize(f + c) == 0;
        // A hidden section reports width 0, and saving that would lose the user's width, so the
        // working copy's value is used where it has one.
        leitura.larguras.push_back(oculta && c < m_Variaveis.LarguraColuna.size() ? m_Variaveis.LarguraColuna(c)
                                                                                : cabecalho->sectionSize(f + c));
    }
    return leitura;
}

// Here variable c is grid column c, with no fixed columns before it as in the sample grid.
GradeLinhasAvaliacao CDadosViewTab::LerAvaliacao() const
{
    const DataTableModel& grade = m_pViewProjecoes->m_pGrid->Modelo();
    const LayoutVariaveis layout = LayoutVariaveis::De(m_Variaveis);
    GradeLinhasAvaliacao leitura;
    for (int r = 0; r < grade.LinhaCount(); ++r) {
        std::vector<CelulaGrade> celulas;
        for (int c = 0; c < layout.Nv; ++c)
            celulas.push_back(Celula(grade.Valor(r, c), layout.Texto(c)));
        leitura.linhas.push_back(std::move(celulas));
    }
    return leitura;
}

// Writes each modified grid on its own, so one can succeed while the other is refused for a
// different layout. Does nothing when neither is modified, which makes repeated saves harmless to
// the fits.
void CDadosViewTab::UpdateModelFromGrid()
{
    if (!m_pViewAmostra || !m_pViewProjecoes)
        return;
    const bool amostra = m_pViewAmostra->m_bModificado;
    const bool avaliacao = m_pViewProjecoes->m_bModificado;
    if (!amostra && !avaliacao)
        return;

    const LayoutVariaveis layout = LayoutVariaveis::De(m_Variaveis);
    dadoModelo& modelo = m_doc.m_Modelo;
    CDados_Ameldo& dados = m_doc.m_Dados;
    bool gravouAmostra = false;
    bool layoutDiferente = false;
    if (amostra) {
        const StatusGravacao status = GravarObservacoes(LerObservacoes(), layout, modelo, dados);
        gravouAmostra = status == StatusGravacao::Gravado;
        layoutDiferente = status == StatusGravacao::LayoutDiferente;
        if (gravouAmostra) {
            // Grid row r is model row r from now on.
            DataTableModel& grade = m_pViewAmostra->m_pGrid->Modelo();
            // The rows still carry their numbers from the last load. If the second of three was
            // deleted, the remaining two carry 1 and 3; they must become 1 and 2, or the next
            // write would look for its origin in the wrong model row. The checks are stored again
            // for the same reason.
            for (int r = 0; r < grade.LinhaCount(); ++r)
                grade.SetDadoLinha(r, r + 1);
            GuardarChecks();
        }
    }
    if (avaliacao) {
        const StatusGravacao status = GravarLinhasAvaliacao(LerAvaliacao(), 0, layout, modelo, dados);
        layoutDiferente = layoutDiferente || status == StatusGravacao::LayoutDiferente;
    }

    // Needs both a completed write and an edit the fits depend on; a change that only needs
    // writing back leaves the fits valid. Passing this view as sender makes its own OnUpdate
    // return at once.
    if (gravouAmostra && m_pViewAmostra->m_bDadosAlterados) {
        InvalidarAjustes(modelo);
        m_doc.UpdateAllViews(this, ATUALIZA_GERAL);
    }
    m_pViewAmostra->m_bModificado = false;
    m_pViewProjecoes->m_bModificado = false;

    if (layoutDiferente) {
        // Never written in the wrong order: the user is told, and the grids
        // show the model as it is now.
        Prompt().Message(AvisoEstruturaMudou(), UserPrompt::Icon::Warning, UserPrompt::Buttons::Ok);
        // The views point at this copy, so it must be replaced before they reload.
        m_Variaveis = modelo.m_Variaveis;
        Recarregar(*m_pViewAmostra);
        Recarregar(*m_pViewProjecoes);
    }
}

// SaveModified returning false means the user cancelled, and the window stays open. If it returns
// true with the document still modified, the user declined to save.
bool CDadosViewTab::SalvarAoFechar()
{
    if (!m_doc.SaveModified())
        return false;
    if (m_doc.IsModified()) {
        // "Não": the grids are not written, now or by a later save. The
        // document's own unsaved changes stay marked unless this window's
        // edits were all there was.
        m_pViewAmostra->m_bModificado = false;
        m_pViewProjecoes->m_bModificado = false;
        // Opened on an unmodified document with no change from elsewhere, the flag can only come
        // from these grids and is cleared. If either condition fails, it stays set and the
        // document still asks later.
        if (!m_bModificadoAoAbrir && !m_bAlteradoFora)
            m_doc.SetModifiedFlag(false);
    }
    return true;
}

// Tracks whether unsaved changes exist that did not come from this window, which SalvarAoFechar
// relies on. Any hint except the saved one counts as such a change; all but ATUALIZA_GERAL also
// make the grids follow the model.
void CDadosViewTab::OnUpdate(ViewBase* sender, int hint)
{
    if (sender == this)
        return;
    if (hint == ATUALIZA_SALVO) {
        // The file now holds everything: nothing earlier is left unsaved.
        m_bModificadoAoAbrir = false;
        m_bAlteradoFora = false;
    } else {
        m_bAlteradoFora = true;
    }
    if (hint != ATUALIZA_GERAL)
        AcompanharModelo();
}

void CDadosViewTab::AcompanharModelo()
{
    const dadoVariaveis& doModelo = m_doc.m_Modelo.m_Variaveis;
    const LayoutVariaveis novo = LayoutVariaveis::De(doModelo);
    const LayoutVariaveis atual = LayoutVariaveis::De(m_Variaveis);
    const bool amostra = m_pViewAmostra->m_bModificado;
    const bool avaliacao = m_pViewProjecoes->m_bModificado;
    if (!amostra && !avaliacao) {
        m_Variaveis = doModelo;
        Recarregar(*m_pViewAmostra);
        Recarregar(*m_pViewProjecoes);
        return;
    }
    // A modified grid follows a rename; a reorder or a change of kinds it
    // keeps out until the save reports it.
    if (!(novo == atual) && !novo.RenomeacaoDe(atual))
        return;
    m_Variaveis = doModelo;
    // At least one grid is modified here. It gets new captions only, since a reload would discard
    // its edits; an unmodified partner is rebuilt in full.
    amostra ? Retitular(*m_pViewAmostra) : Recarregar(*m_pViewAmostra);
    avaliacao ? Retitular(*m_pViewProjecoes) : Recarregar(*m_pViewProjecoes);
}

void CDadosViewTab::Recarregar(CDadosEditView& view)
{
    const QModelIndex atual = view.m_pGrid->currentIndex();
    const bool dadosAlterados = view.m_bDadosAlterados;
    // Equal to the model again, unless the model had no row to show.
    view.m_bModificado = false;
    view.OnInitialUpdate();
    // The reload may reset this flag, but an earlier edit that affects the fits must still count,
    // so the old value is merged back in.
    view.m_bDadosAlterados = view.m_bDadosAlterados || dadosAlterados;
    const DataTableModel& grade = view.m_pGrid->Modelo();
    // The model may have shrunk: with 5 rows left, a cell in row index 7 is not restored.
    if (atual.isValid() && atual.row() < grade.LinhaCount() && atual.column() < grade.ColunaCount())
        view.m_pGrid->SelecionarCelula(atual.row(), atual.column());
    if (&view == m_pViewAmostra)
        GuardarChecks();
}

// Variable v sits in column f + v: with a first column of 3, variable 2 titles column 5. The
// second bound matters because the working copy can hold more variables than the grid has columns.
void CDadosViewTab::Retitular(CDadosEditView& view)
{
    DataTableModel& grade = view.m_pGrid->Modelo();
    const int f = view.m_pGrid->m_nPrimeiraColuna;
    const bool observacoes = &view == m_pViewAmostra;
    for (int v = 0; v < static_cast<int>(m_Variaveis.Nome.size()) && f + v < grade.ColunaCount(); ++v)
        grade.SetTituloColuna(f + v, TabelaObservacoes::ColunaVariavel(m_Variaveis, v, observacoes).titulo);
}
