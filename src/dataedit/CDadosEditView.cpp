/*
 * Shows the model's observations in an editable grid and mirrors the current cell in the frame's
 * value box. Commands enter through OnCommand and change only the grid's own table;
 * MarcarModificado records that something changed and, separately, whether the data did.
 * OnCelulaAtual fills the value box and OnSairValor takes its text back into the cell. The
 * evaluation view shares this code, which tells the two apart by m_bAvaliacao and
 * m_nPrimeiraColuna, the column of the first variable.
 */
#include "dataedit/CDadosEditView.h"

#include "dataedit/CDadosAdicionar.h"
#include "dataedit/ControlesEdicao.h"
#include "dataedit/TabelaObservacoes.h"
#include "document/CAmeldoDoc.h"
#include "kit/ColumnChooser.h"
#include "kit/datagrid/CBasicGridCtrl.h"
#include "kit/datagrid/DataTableModel.h"
#include "kit/datagrid/FrozenColumnsView.h"
#include "kit/print/TablePrintCommands.h"
#include "kit/print/TablePrinter.h"
#include "kit/ribbon/RibbonGallery.h"
#include "kit/ribbon/RibbonGalleryItem.h"
#include "kit/ribbon/RibbonGalleryItems.h"
#include "core/model/NumberText.h"
#include "report/galleries/GalleryColors.h"
#include "shell/CmdUi.h"
#include "shell/CommandIds.h"
#include "shell/StringTable.h"
#include "shell/UserPrompt.h"
#include "core/model/VariableKind.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QPrinter>
#include <QVBoxLayout>

#include <set>

namespace {

// The commands whose controls are not fixed: accepted, nothing happens.
constexpr quint16 kComandoMudo1 = 1154;
constexpr quint16 kComandoMudo2 = 1155;

} // namespace

CDadosEditView::CDadosEditView(CAmeldoDoc& document, QWidget* parent)
    : QWidget(parent),
      ViewBase(&document),
      m_pGrid(new CBasicGridCtrl(this)),
      m_corTexto(palette().color(QPalette::WindowText)),
      m_pDoc(&document),
      m_pModelo(&document.m_Modelo),
      m_pDados(&document.m_Dados)
{
    m_pGrid->SetOpcao(7, false);
    // The same option that OnEnterDirecao switches later.
    m_pGrid->SetOpcao(5, false);
    connect(m_pGrid, &CBasicGridCtrl::itemAlterado, this, &CDadosEditView::OnItemAlterado);
    connect(m_pGrid, &CBasicGridCtrl::incluirDadosSolicitado, this, [this] { AddDataRow(); });
    connect(m_pGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &CDadosEditView::OnCelulaAtual);
    // A paste or a check changed by its partner rewrites the current cell
    // without moving to it: the value box must not keep the old value.
    connect(&m_pGrid->Modelo(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                const QModelIndex atual = m_pGrid->currentIndex();
                if (atual.isValid() && atual.row() >= topLeft.row() && atual.row() <= bottomRight.row() &&
                    atual.column() >= topLeft.column() && atual.column() <= bottomRight.column())
                    OnCelulaAtual();
            });
}

CDadosEditView::~CDadosEditView() = default;

// A separate variable table, when set, replaces the model's own. Columns, loading and the type
// checks in OnItemAlterado all go through here so that they agree on which variable a column
// shows.
const dadoVariaveis& CDadosEditView::Variaveis() const
{
    return m_pVariaveis ? *m_pVariaveis : m_pModelo->m_Variaveis;
}

void CDadosEditView::OnInitialUpdate()
{
    m_bAvaliacao = false;
    // Variable v sits in column v + m_nPrimeiraColuna; the columns before it hold the row's number
    // and its check marks.
    m_pGrid->m_nPrimeiraColuna = TabelaObservacoes::kColunasFixas;
    m_pGrid->verticalHeader()->hide();
    m_nNv = m_pModelo->m_RL.Nv;
    m_nLinhas = m_pModelo->m_RL.Nd;

    DataTableModel& grade = m_pGrid->Modelo();
    grade.SetColunas(TabelaObservacoes::ColunasObservacoes(Variaveis(), true));
    TabelaObservacoes::CarregarObservacoes(grade, Variaveis(), *m_pDados,
                                           TabelaObservacoes::Sequencia(m_nLinhas), true);
    if (grade.LinhaCount() == 0) {
        // An empty grid cannot be edited: one row, written back at the next save.
        m_nLinhas = 1;
        AddDataRow();
    }
    // The model's widths cut texts like "Jardim América" or "1.220.000,00".
    m_pGrid->AlargarColunasAoTexto();
    // Created once, so a repeated initial update does not put a second frozen view on the same
    // grid.
    if (!m_congeladas)
        m_congeladas = new FrozenColumnsView(m_pGrid, TabelaObservacoes::kColunasFixas);
    Posicionar(0, TabelaObservacoes::kColunasFixas);
}

void CDadosEditView::Posicionar(int linha, int coluna)
{
    m_pGrid->SelecionarCelula(linha, coluna);
    m_pGrid->setFocus();
    FitGridToClient();
}

// No layout manages the grid, so its geometry has to be set by hand whenever the view changes
// size.
void CDadosEditView::FitGridToClient()
{
    m_pGrid->setGeometry(rect());
    m_pGrid->show();
}

void CDadosEditView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FitGridToClient();
}

void CDadosEditView::OnActivateView(bool activate)
{
    if (activate)
        m_pGrid->setFocus();
}

// m_bDadosAlterados is only raised here: a call with false leaves an earlier true in place.
void CDadosEditView::MarcarModificado(bool dadosAlterados)
{
    m_pDoc->SetModifiedFlag(true);
    m_bModificado = true;
    if (dadosAlterados)
        m_bDadosAlterados = true;
}

// Besides answering, shows the error message when novas more rows would exceed the limit. With a
// limit of 1000, 999 rows plus 1 pass and 1000 plus 1 are refused.
bool CDadosEditView::NoLimite(int novas) const
{
    if (m_pGrid->Modelo().LinhaCount() + novas <= MaxLinhas())
        return false;
    Prompt().Message(StringTable::Get(359).arg(MaxLinhas()), UserPrompt::Icon::Error, UserPrompt::Buttons::Ok);
    return true;
}

bool CDadosEditView::AddDataRow()
{
    if (NoLimite())
        return false;
    DataTableModel& grade = m_pGrid->Modelo();
    const int r = m_pGrid->NovaLinha();
    // Observation numbers count from 1, so row 0 gets number 1.
    grade.SetValor(r, TabelaObservacoes::kColunaDado, r + 1);
    // Enabled and not marked, in keeping with the rule in OnItemAlterado that a row is not both.
    grade.SetValor(r, TabelaObservacoes::kColunaHabilitado, true);
    grade.SetValor(r, TabelaObservacoes::kColunaMarcado, false);
    m_pGrid->scrollTo(grade.index(r, 0));
    MarcarModificado(true);
    return true;
}

void CDadosEditView::AddDataRows()
{
    // Also ensures that the maximum passed to the dialog is at least 1.
    if (NoLimite())
        return;
    CDadosAdicionar dialogo(MaxLinhas() - m_pGrid->Modelo().LinhaCount(), this);
    if (Prompt().RunDialog(dialogo) != QDialog::Accepted)
        return;
    // Avoids a repaint per row. The loop ends with break, not return, so that updates are switched
    // on again.
    m_pGrid->setUpdatesEnabled(false);
    for (int i = 0; i < dialogo.m_nDados; ++i)
        if (!AddDataRow())
            break;
    m_pGrid->setUpdatesEnabled(true);
    const int ultima = m_pGrid->Modelo().LinhaCount() - 1;
    m_pGrid->scrollTo(m_pGrid->Modelo().index(ultima, 0));
}

void CDadosEditView::DeleteSelectedRows()
{
    DataTableModel& grade = m_pGrid->Modelo();
    // The last row cannot be deleted, as the grid must keep one to stay editable.
    if (grade.LinhaCount() <= 1)
        return;
    // A set, because selection ranges can share rows: each row is removed once, and the order is
    // known.
    std::set<int> linhas;
    const QItemSelection selecao = m_pGrid->selectionModel()->selection();
    if (selecao.isEmpty()) {
        // Without a selection the current row is meant, and the question names it by its number
        // counted from 1.
        const QModelIndex atual = m_pGrid->currentIndex();
        if (!atual.isValid())
            return;
        if (Prompt().Message(StringTable::Get(356).arg(atual.row() + 1), UserPrompt::Icon::Question,
                             UserPrompt::Buttons::YesNo) != UserPrompt::Answer::Yes)
            return;
        linhas.insert(atual.row());
    } else {
        if (Prompt().Message(StringTable::Get(358), UserPrompt::Icon::Question, UserPrompt::Buttons::YesNo) !=
            UserPrompt::Answer::Yes)
            return;
        for (const QItemSelectionRange& faixa : selecao)
            for (int r = faixa.top(); r <= faixa.bottom(); ++r)
                linhas.insert(r);
    }
    // Removes from the bottom up so that the remaining indexes stay valid: with rows 2 and 5,
    // removing 2 first would turn 5 into 4.
    for (auto r = linhas.rbegin(); r != linhas.rend(); ++r)
        grade.RemoverLinha(*r);
    // Reached when the selection covered every row.
    if (grade.LinhaCount() == 0)
        AddDataRow();
    // Closes the gaps in the numbering: after deleting row 2 of 4, the numbers 1, 3, 4 become 1,
    // 2, 3. The evaluation view has no number column and counts in its row header.
    if (!m_bAvaliacao)
        for (int r = 0; r < grade.LinhaCount(); ++r)
            grade.SetValor(r, TabelaObservacoes::kColunaDado, r + 1);
    FitGridToClient();
    MarcarModificado(!m_bAvaliacao);
}

void CDadosEditView::OnItemAlterado(int row, int column)
{
    const int f = m_pGrid->m_nPrimeiraColuna;
    const dadoVariaveis& variaveis = Variaveis();
    const int v = column - f;
    // v is negative in the fixed columns, and the size checks keep it inside both vectors.
    const bool numericaHabilitada = v >= 0 && v < variaveis.Tipo.size() && v < variaveis.Habilitada.size() &&
                                    !IsTextCode(variaveis.Tipo(v)) && variaveis.Habilitada(v) != 0;
    // Data count as changed when a fixed column is edited, such as the enabled mark, or a numeric
    // variable that is enabled. Editing a text or a disabled variable only marks the document
    // modified. In the evaluation view f is 0, so just the second condition can hold.
    if (column < f || numericaHabilitada)
        m_bDadosAlterados = true;
    if (!m_bAvaliacao) {
        DataTableModel& grade = m_pGrid->Modelo();
        // An enabled row is not marked; a marked row is not enabled.
        if (column == TabelaObservacoes::kColunaHabilitado && grade.Valor(row, column).toBool())
            grade.SetValor(row, TabelaObservacoes::kColunaMarcado, false);
        else if (column == TabelaObservacoes::kColunaMarcado && grade.Valor(row, column).toBool())
            grade.SetValor(row, TabelaObservacoes::kColunaHabilitado, false);
    }
    // Passing false keeps the data flag as decided above.
    MarcarModificado(false);
}

void CDadosEditView::OnCelulaAtual()
{
    const QModelIndex atual = m_pGrid->currentIndex();
    if (!atual.isValid())
        return;
    const DataTableModel& grade = m_pGrid->Modelo();
    const QVariant valor = grade.Valor(atual.row(), atual.column());
    // Numbers go into the box through FormatShortest with the current decimal mark rather than as
    // the cell's own display text.
    if (valor.typeId() == QMetaType::Double)
        m_textoValor = QString::fromStdWString(
            FormatShortest(valor.toDouble(), CurrentNumberFormat().decimal));
    else
        m_textoValor = grade.Texto(atual.row(), atual.column());
    // m_textoValor is set even without a frame; only the display below needs one.
    if (!m_pFrame)
        return;
    // The box can be typed in only for an editable variable column; OnSairValor likewise ignores
    // the fixed columns.
    m_pFrame->SetValorSomenteLeitura(atual.column() < m_pGrid->m_nPrimeiraColuna ||
                                     !grade.ColunaEditavel(atual.column()));
    m_pFrame->SetTextoRegistro(
        QStringLiteral("%1 / %2").arg(grade.Coluna(atual.column()).titulo).arg(atual.row() + 1));
    m_pFrame->SetTextoValor(m_textoValor);
}

void CDadosEditView::OnSairValor()
{
    const QModelIndex atual = m_pGrid->currentIndex();
    if (!m_pFrame || !atual.isValid() || atual.column() < m_pGrid->m_nPrimeiraColuna)
        return;
    const QString texto = m_pFrame->TextoValor();
    // m_textoValor is what OnCelulaAtual last put in the box, so merely leaving it untouched
    // neither rewrites the cell nor marks the document modified.
    if (texto == m_textoValor)
        return;
    DataTableModel& grade = m_pGrid->Modelo();
    // Only an actual change goes on to OnItemAlterado. Refused or overlong text gives a message,
    // and equal text does nothing.
    switch (grade.SetCellText(atual.row(), atual.column(), texto)) {
    case DataTableModel::Escrita::Alterada:
        OnItemAlterado(atual.row(), atual.column());
        break;
    case DataTableModel::Escrita::Recusada:
        Prompt().Message(QStringLiteral("1 célula(s) com texto não numérico não foram alteradas."),
                         UserPrompt::Icon::Warning, UserPrompt::Buttons::Ok);
        break;
    case DataTableModel::Escrita::Longa:
        m_pGrid->AvisarTextoLongo(atual.row(), atual.column(),
                                  DataTableModel::BytesTextoLongo(texto), 1, false);
        break;
    case DataTableModel::Escrita::Igual:
        break;
    }
    // Reloads the box from the cell after any outcome, so that text the cell did not take does not
    // stay in view.
    OnCelulaAtual();
}

// The flag, the grid option and the icon change together, so that the button shows what Enter will
// do in the grid.
void CDadosEditView::OnEnterDirecao()
{
    m_bEnterVertical = !m_bEnterVertical;
    m_pGrid->SetOpcao(5, m_bEnterVertical);
    if (m_pFrame)
        m_pFrame->SetIconeEnter(m_bEnterVertical ? 32897 : 32896);
    m_pGrid->setFocus();
}

// Colours the current column only, in each row the selection touches. With rows 1 to 3 of columns
// 2 to 4 selected and the current cell in column 4, three cells change.
void CDadosEditView::OnCor(bool fundo)
{
    DataTableModel& grade = m_pGrid->Modelo();
    const QModelIndex atual = m_pGrid->currentIndex();
    if (grade.LinhaCount() < 2 || !atual.isValid())
        return;
    std::set<int> linhas;
    const QItemSelection selecao = m_pGrid->selectionModel()->selection();
    if (selecao.isEmpty())
        linhas.insert(atual.row());
    for (const QItemSelectionRange& faixa : selecao)
        for (int r = faixa.top(); r <= faixa.bottom(); ++r)
            linhas.insert(r);
    for (int r : linhas) {
        if (fundo)
            grade.SetCorFundo(r, atual.column(), m_corFundo);
        else
            grade.SetCorTexto(r, atual.column(), m_corTexto);
    }
    FitGridToClient();
    MarcarModificado(false);
}

void CDadosEditView::OnCorGaleria(bool fundo)
{
    // Without an executing gallery or a selected item there is no colour to take, and nothing
    // changes.
    const RibbonGallery* galeria = RibbonGallery::Executing();
    if (!galeria || !galeria->SelectedItem())
        return;
    // The gallery item's id is itself the colour value. It is stored as well, so that the plain
    // colour commands apply the same colour again.
    const QColor cor = ToQColor(static_cast<ColorRef>(galeria->SelectedItem()->Id()));
    (fundo ? m_corFundo : m_corTexto) = cor;
    OnCor(fundo);
}

void CDadosEditView::OnListaColunas()
{
    // OnUpdateCommand shows this flag as the command's check mark.
    m_bListaColunas = !m_bListaColunas;
    if (!m_janelaColunas) {
        // Built on first use and then only hidden or shown; as a child of the view it is destroyed
        // with it.
        m_janelaColunas = new QWidget(this, Qt::Tool);
        m_janelaColunas->setWindowTitle(QStringLiteral("Colunas"));
        m_chooser = new ColumnChooser(m_pGrid->horizontalHeader(), m_janelaColunas);
        auto* layout = new QVBoxLayout(m_janelaColunas);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_chooser);
    }
    // Refreshed at each toggle, since the header may have changed since the list was last filled.
    m_chooser->Refresh();
    m_janelaColunas->setVisible(m_bListaColunas);
}

ColumnChooser* CDadosEditView::Chooser() const
{
    return m_chooser;
}

// Made anew for each print or preview, so that it follows the column order, widths and page
// settings of that moment.
std::unique_ptr<TablePrinter> CDadosEditView::MakeTablePrinter() const
{
    TablePrintOptions options;
    const dadoPagina& pagina = m_pModelo->m_Pagina;
    options.marginsMm = QMarginsF(pagina.m_Esq, pagina.m_Sup, pagina.m_Dir, pagina.m_Inf);
    options.header = QString::fromStdWString(pagina.m_Cabecalho);
    options.footer = QString::fromStdWString(pagina.m_Rodape);
    options.title = m_pDoc->GetTitle().isEmpty() ? QFileInfo(m_pDoc->GetPathName()).fileName() : m_pDoc->GetTitle();
    const QHeaderView* cabecalho = m_pGrid->horizontalHeader();
    // Walks the columns as they appear on screen: one dragged to the front prints first. Hidden
    // and zero-width columns are left out, and columns and widths grow together so that their
    // entries match.
    for (int visual = 0; visual < cabecalho->count(); ++visual) {
        const int coluna = cabecalho->logicalIndex(visual);
        if (cabecalho->isSectionHidden(coluna) || cabecalho->sectionSize(coluna) == 0)
            continue;
        options.columns << coluna;
        options.widths << cabecalho->sectionSize(coluna);
    }
    options.font = m_pGrid->font();
    return std::make_unique<TablePrinter>(m_pGrid->Modelo(), options);
}

void CDadosEditView::OnFilePrint(bool comDialogo)
{
    // The printer object is kept and shared with the preview, so settings made on it carry over to
    // the next print.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    PrintTable(*m_printer, *MakeTablePrinter(), comDialogo, this);
}

void CDadosEditView::OnFilePrintPreview()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The edit toolbar has no use in the preview.
    if (m_pFrame)
        m_pFrame->MostrarBarraEdicao(false);
    PreviewTable(*m_printer, *MakeTablePrinter(), this);
    // The toolbar returns only after PreviewTable has returned.
    if (m_pFrame)
        m_pFrame->MostrarBarraEdicao(true);
}

// Has to list the ids that OnCommand handles. The two silent commands are claimed here too, and
// fall into its default branch without effect.
bool CDadosEditView::HasCommandHandler(quint16 id) const
{
    switch (id) {
    case ID_DIRECAO_ENTER_ATRIBUIR:
    case ID_DADOS_INCLUIR:
    case ID_DADOS_ADICIONAR:
    case ID_DADOS_EXCLUIR:
    case ID_FILE_SAVE:
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_DIRECT:
    case ID_FILE_PRINT_PREVIEW:
    case ID_EDIT_COPY:
    case ID_SELECIONAR:
    case ID_EDIT_PASTE:
    case ID_VIEW_LISTA_COLUNAS:
    case ID_COR_FONTE:
    case ID_COR_FUNDO:
    case ID_COR_BOTAO_1:
    case ID_GALERIA_COR_FONTE:
    case ID_GALERIA_COR_FUNDO:
    case kComandoMudo1:
    case kComandoMudo2:
        return true;
    default:
        return false;
    }
}

void CDadosEditView::OnCommand(quint16 id)
{
    switch (id) {
    case ID_DIRECAO_ENTER_ATRIBUIR: OnEnterDirecao(); break;
    case ID_DADOS_INCLUIR: AddDataRow(); break;
    case ID_DADOS_ADICIONAR: AddDataRows(); break;
    case ID_DADOS_EXCLUIR: DeleteSelectedRows(); break;
    case ID_FILE_SAVE:
        // Set even when nothing was edited, and before DoFileSave, so that the flag already stands
        // while the save runs.
        m_bModificado = true;
        m_pDoc->DoFileSave();
        break;
    case ID_FILE_PRINT: OnFilePrint(true); break;
    case ID_FILE_PRINT_DIRECT: OnFilePrint(false); break;
    case ID_FILE_PRINT_PREVIEW: OnFilePrintPreview(); break;
    case ID_EDIT_COPY: m_pGrid->Copiar(); break;
    case ID_SELECIONAR: m_pGrid->selectAll(); break;
    case ID_EDIT_PASTE: m_pGrid->Colar(); break;
    case ID_VIEW_LISTA_COLUNAS: OnListaColunas(); break;
    case ID_COR_FONTE:
    case ID_COR_BOTAO_1: OnCor(false); break;
    case ID_COR_FUNDO: OnCor(true); break;
    case ID_GALERIA_COR_FONTE: OnCorGaleria(false); break;
    case ID_GALERIA_COR_FUNDO: OnCorGaleria(true); break;
    default: break;
    }
}

// False means that this view has no say in the command's state.
bool CDadosEditView::OnUpdateCommand(quint16 id, CmdUi& ui)
{
    switch (id) {
    case ID_DADOS_EXCLUIR:
        // The same condition under which DeleteSelectedRows does anything.
        ui.Enable(m_pGrid->Modelo().LinhaCount() > 1);
        return true;
    case ID_VIEW_LISTA_COLUNAS:
        ui.SetCheck(m_bListaColunas ? 1 : 0);
        return true;
    case ID_COR_FONTE:
    case ID_COR_FUNDO:
    case ID_COR_BOTAO_1:
    case ID_GALERIA_COR_FONTE:
    case ID_GALERIA_COR_FUNDO:
        ui.Enable(true);
        return true;
    default:
        return false;
    }
}
