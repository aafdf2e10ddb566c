/*
 * Loads a model's observations into the filter grid, lets row commands change them there, and
 * writes them back when the document saves. Commands touch only the grid and raise flags:
 * UpdateModelFromGrid writes the rows if m_bModificado is set, and after a successful write
 * invalidates the fits if m_bDadosAlterados is set too. Changes made elsewhere arrive through
 * OnUpdate, which may reload an unmodified grid. On closing, SalvarAoFechar settles whether
 * pending work is written or dropped.
 */
#include "dataedit/CFilterBarGridView.h"

#include "dataedit/AvisoEstruturaMudou.h"
#include "dataedit/CFilterBarGridCtrl.h"
#include "dataedit/FilterBarHeader.h"
#include "dataedit/TabelaObservacoes.h"
#include "core/dataedit/GravacaoGrade.h"
#include "core/dataedit/LayoutVariaveis.h"
#include "document/Atualizacao.h"
#include "document/CAmeldoDoc.h"
#include "kit/datagrid/DataTableModel.h"
#include "shell/CmdUi.h"
#include "shell/CommandIds.h"
#include "shell/StringTable.h"
#include "shell/UserPrompt.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>

#include <map>

namespace {

constexpr int kExcluirDado = 356;
constexpr int kExcluirSelecionados = 358;
constexpr int kReconsiderarSelecionados = 508;
constexpr int kDesabilitarSelecionados = 509;

// Grid columns of the two checks; the variables start right after them, at kPrimeiraVariavel.
constexpr int kHabilitado = 0;
constexpr int kMarcado = 1;
constexpr int kLarguraChecks = 24;

} // namespace

// Records whether the document was already modified, which SalvarAoFechar needs to know before it
// may clear the document's flag.
CFilterBarGridView::CFilterBarGridView(CAmeldoDoc& document, QWidget* parent)
    : QWidget(parent),
      ViewBase(&document),
      m_pGrid(new CFilterBarGridCtrl(this)),
      m_pDoc(&document),
      m_pModelo(&document.m_Modelo),
      m_pDados(&document.m_Dados),
      m_bModificadoAoAbrir(document.IsModified())
{
    m_pGrid->m_pVariaveis = &m_Variaveis;
    m_pGrid->verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(m_pGrid, &CBasicGridCtrl::itemAlterado, this, [this] { OnItemAlterado(); });
}

CFilterBarGridView::~CFilterBarGridView() = default;

void CFilterBarGridView::OnInitialUpdate()
{
    m_bModificado = false;
    m_bDadosAlterados = false;
    m_linhasTocadas.clear();
    // A copy, so that later changes to the model's variables do not alter how the cells of this
    // grid are filtered and read back.
    m_Variaveis = m_pModelo->m_Variaveis;
    m_nLinhas = m_pModelo->m_RL.Nd;
    m_pDoc->m_pViewOperarDados = this;

    DataTableModel& grade = m_pGrid->Modelo();
    std::vector<ColunaGrade> colunas = TabelaObservacoes::ColunasChecks(kLarguraChecks);
    // Variable v lands in column v + 2, and LerObservacoes reads it back from there.
    for (int v = 0; v < static_cast<int>(m_Variaveis.Nome.size()); ++v)
        colunas.push_back(TabelaObservacoes::ColunaVariavel(m_Variaveis, v, false));
    grade.SetColunas(std::move(colunas));
    TabelaObservacoes::CarregarObservacoesSemDado(grade, m_Variaveis, *m_pDados,
                                                 TabelaObservacoes::Sequencia(m_nLinhas));
    if (grade.LinhaCount() == 0) {
        // A model without rows shows one considered row of its own; the
        // next save writes it.
        m_nLinhas = 1;
        const int r = grade.AdicionarLinha();
        // Row data is the model row counted from 1; 0 marks a row that has no model row behind it.
        grade.SetDadoLinha(r, 0);
        grade.SetValor(r, kHabilitado, true);
        m_pDoc->SetModifiedFlag(true);
        m_bModificado = true;
    }
    m_pGrid->SetFilterBar(true, QString::fromLatin1(kPromptFiltro));
    m_pGrid->SelecionarCelulaModelo(0, CFilterBarGridCtrl::kPrimeiraVariavel);
    m_pGrid->setFocus();
    FitGridToClient();
}

void CFilterBarGridView::FitGridToClient()
{
    m_pGrid->setGeometry(rect());
    m_pGrid->show();
}

void CFilterBarGridView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FitGridToClient();
}

void CFilterBarGridView::OnItemAlterado()
{
    m_pDoc->SetModifiedFlag(true);
    m_bModificado = true;
}

bool CFilterBarGridView::HasCommandHandler(quint16 id) const
{
    return id == ID_DADOS_EXCLUIR || id == ID_DADOS_RECONSIDERAR || id == ID_DADOS_DESABILITAR;
}

void CFilterBarGridView::OnCommand(quint16 id)
{
    switch (id) {
    case ID_DADOS_EXCLUIR: ExecutarComando(Comando::Excluir); break;
    case ID_DADOS_RECONSIDERAR: ExecutarComando(Comando::Reconsiderar); break;
    case ID_DADOS_DESABILITAR: ExecutarComando(Comando::Desabilitar); break;
    default: break;
    }
}

bool CFilterBarGridView::OnUpdateCommand(quint16 id, CmdUi& ui)
{
    if (!HasCommandHandler(id))
        return false;
    // A single row, which may be the one OnInitialUpdate adds to an empty model, takes no command;
    // ExecutarComando keeps the same limit.
    ui.Enable(m_pGrid->Modelo().LinhaCount() > 1);
    return true;
}

void CFilterBarGridView::ExecutarComando(Comando comando)
{
    DataTableModel& grade = m_pGrid->Modelo();
    if (grade.LinhaCount() <= 1)
        return;

    // Grid rows (of the grid's model), each once, in ascending order: only
    // rows the filter shows can be selected.
    std::set<int> linhas;
    QString pergunta;
    const QItemSelection selecao = m_pGrid->selectionModel()->selection();
    // Without a selection the command takes the current cell's row. The delete question counts
    // from 1, so grid row 4 is named as 5.
    if (selecao.isEmpty()) {
        const int atual = m_pGrid->LinhaModelo(m_pGrid->currentIndex());
        if (atual < 0 || atual >= grade.LinhaCount())
            return;
        linhas.insert(atual);
        pergunta = comando == Comando::Excluir ? StringTable::Get(kExcluirDado).arg(atual + 1)
                   : comando == Comando::Reconsiderar ? StringTable::Get(kReconsiderarSelecionados)
                                                      : StringTable::Get(kDesabilitarSelecionados);
    } else {
        // Cells picked in two columns of one row can give two ranges, but the set keeps the row
        // once. The first column of a range is enough to map its view rows to model rows.
        for (const QItemSelectionRange& faixa : selecao)
            for (int r = faixa.top(); r <= faixa.bottom(); ++r) {
                const int linha = m_pGrid->LinhaModelo(m_pGrid->model()->index(r, faixa.left()));
                if (linha >= 0)
                    linhas.insert(linha);
            }
        pergunta = comando == Comando::Excluir ? StringTable::Get(kExcluirSelecionados)
                   : comando == Comando::Reconsiderar ? StringTable::Get(kReconsiderarSelecionados)
                                                      : StringTable::Get(kDesabilitarSelecionados);
    }
    if (linhas.empty())
        return;
    if (Prompt().Message(pergunta, UserPrompt::Icon::Question, UserPrompt::Buttons::YesNo) !=
        UserPrompt::Answer::Yes)
        return;

    if (comando == Comando::Excluir) {
        // The highest row goes first so that the others keep their numbers: of rows 2 and 5,
        // removing 2 first would turn 5 into 4.
        for (auto r = linhas.rbegin(); r != linhas.rend(); ++r)
            grade.RemoverLinha(*r);
    } else {
        for (int r : linhas) {
            grade.SetValor(r, kHabilitado, comando == Comando::Reconsiderar);
            grade.SetValor(r, kMarcado, false);
            // Keeps the row data rather than the grid row, because a later deletion shifts grid
            // rows while the row data stays with its row.
            m_linhasTocadas.insert(grade.DadoLinha(r));
        }
    }
    FitGridToClient();
    m_pDoc->SetModifiedFlag(true);
    m_bDadosAlterados = true;
    m_bModificado = true;
}

// Reads the grid's own model and not the view, so rows hidden by a filter are part of the save as
// well.
GradeObservacoes CFilterBarGridView::LerObservacoes() const
{
    const DataTableModel& grade = m_pGrid->Modelo();
    const LayoutVariaveis layout = LayoutVariaveis::De(m_Variaveis);
    GradeObservacoes leitura; // no widths: this window writes none back
    for (int r = 0; r < grade.LinhaCount(); ++r) {
        LinhaObservacao linha;
        const int dado = grade.DadoLinha(r);
        // Row data 5 gives origin 4; row data 0 gives -1. A row without an origin always counts as
        // having its checks edited, the others only after a command touched them.
        linha.linhaOrigem = dado - 1;
        linha.habilitada = grade.Valor(r, kHabilitado).toBool();
        linha.marcada = grade.Valor(r, kMarcado).toBool();
        linha.checksEditados = dado <= 0 || m_linhasTocadas.count(dado) > 0;
        for (int c = 0; c < layout.Nv; ++c) {
            const QVariant valor = grade.Valor(r, CFilterBarGridCtrl::kPrimeiraVariavel + c);
            linha.celulas.push_back(layout.Texto(c) ? CelulaGrade(valor.toString().toStdWString())
                                                    : CelulaGrade(valor.toDouble()));
        }
        leitura.linhas.push_back(std::move(linha));
    }
    return leitura;
}

void CFilterBarGridView::UpdateModelFromGrid()
{
    if (!m_bModificado)
        return;
    const StatusGravacao status =
        GravarObservacoes(LerObservacoes(), LayoutVariaveis::De(m_Variaveis), *m_pModelo, *m_pDados);
    m_bModificado = false;
    if (status == StatusGravacao::Gravado) {
        // Grid row r is model row r from now on.
        DataTableModel& grade = m_pGrid->Modelo();
        // Deleting the second of three rows leaves row data 1 and 3; renumbering makes them 1 and
        // 2, so the next save finds the right origins.
        for (int r = 0; r < grade.LinhaCount(); ++r)
            grade.SetDadoLinha(r, r + 1);
        m_linhasTocadas.clear();
        m_nLinhas = grade.LinhaCount();
        if (m_bDadosAlterados) {
            // Applied once: a later save (the one that ends a calculation)
            // must not undo the fresh results.
            m_bDadosAlterados = false;
            InvalidarAjustes(*m_pModelo);
            // With this view as the sender, OnUpdate returns at once and does not take the change
            // for one made elsewhere.
            m_pDoc->UpdateAllViews(this, ATUALIZA_GERAL);
        }
        return;
    }
    // Never written onto the wrong variables: the user is told, and the
    // grid shows the model as it is now.
    m_bDadosAlterados = false;
    if (status == StatusGravacao::LayoutDiferente)
        Prompt().Message(AvisoEstruturaMudou(), UserPrompt::Icon::Warning, UserPrompt::Buttons::Ok);
    Recarregar();
}

bool CFilterBarGridView::SalvarAoFechar()
{
    if (!m_pDoc->SaveModified())
        return false;
    // SaveModified returned true yet the document is still modified: the user chose not to save.
    if (m_pDoc->IsModified()) {
        // "Não": the grid is not written, now or by a later save. The
        // document's own unsaved changes stay marked unless this window's
        // were all there was.
        m_bModificado = false;
        m_bDadosAlterados = false;
        if (!m_bModificadoAoAbrir && !m_bAlteradoFora)
            m_pDoc->SetModifiedFlag(false);
    }
    return true;
}

// ATUALIZA_GERAL counts as a change from outside but does not reload the grid; other hints, the
// one sent after a save included, reload it when it is unmodified.
void CFilterBarGridView::OnUpdate(ViewBase* sender, int hint)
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
    // Rows or variables changed elsewhere (a calculation moves the
    // dependent last): an unmodified grid follows; a modified one keeps the
    // user's work until the save compares the layouts.
    if (hint != ATUALIZA_GERAL && !m_bModificado)
        Recarregar();
}

// Gathers the filter texts by column title and the current cell before OnInitialUpdate replaces
// the columns, then puts back what still has a place.
void CFilterBarGridView::Recarregar()
{
    // The filter texts follow their variables, wherever those now stand.
    std::map<QString, QString> filtros;
    const DataTableModel& grade = m_pGrid->Modelo();
    for (const auto& [coluna, texto] : m_pGrid->Filtros())
        if (coluna < grade.ColunaCount())
            filtros[grade.Coluna(coluna).titulo] = texto;
    const QModelIndex atual = m_pGrid->currentIndex();
    const int linhaAtual = m_pGrid->LinhaModelo(atual);
    const int colunaAtual = atual.isValid() ? atual.column() : CFilterBarGridCtrl::kPrimeiraVariavel;

    // Carried over by hand, as OnInitialUpdate clears it.
    const bool dadosAlterados = m_bDadosAlterados;
    OnInitialUpdate();
    m_bDadosAlterados = dadosAlterados;
    // A variable that moved from column 3 to 6 gets its text back at 6; the text of a title no
    // longer present is dropped.
    for (int c = CFilterBarGridCtrl::kPrimeiraVariavel; c < grade.ColunaCount(); ++c) {
        const auto filtro = filtros.find(grade.Coluna(c).titulo);
        if (filtro != filtros.end())
            m_pGrid->SetFiltro(c, filtro->second);
    }
    // The cell is found again by position, not by observation. This follows the filters, so a row
    // they hide is not selected.
    if (linhaAtual >= 0 && linhaAtual < grade.LinhaCount() && colunaAtual < grade.ColunaCount())
        m_pGrid->SelecionarCelulaModelo(linhaAtual, colunaAtual);
}
