/*
 * Drives a table view whose keyboard, editing, copy and paste follow switches set by its owner.
 * Keys pressed in an open editor go through TeclaEdicao, which commits and closes the edit and may
 * open the next cell; closeEditor then announces the end of the edit once, through the event loop.
 * Paste and copy work on the model, so the hidden state of the view's columns is first carried
 * over to it. Column numbers are model numbers, while moves to a neighbour follow the order on
 * screen.
 */
#include "kit/datagrid/CBasicGridCtrl.h"

#include "kit/GridCellsMime.h"
#include "kit/datagrid/AplicarColagem.h"
#include "kit/datagrid/DataCellDelegate.h"
#include "kit/datagrid/DataTableModel.h"
#include "shell/UserPrompt.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QStyle>

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>

namespace {

// Property set on an editor once its end has been announced. It keeps fimEdicao to one signal per
// editor and stops EditorAberto from returning an editor that is closed but not yet deleted.
constexpr const char* kEncerrado = "ameldoEncerrado";

} // namespace

CBasicGridCtrl::CBasicGridCtrl(QWidget* parent)
    : QTableView(parent), m_modelo(new DataTableModel(this)), m_delegate(new DataCellDelegate(this))
{
    setModel(m_modelo);
    setItemDelegate(m_delegate);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    // Columns and rows as narrow as their hosts ask (check columns of 25 px).
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    SetRowHeight();

    connect(m_modelo, &DataTableModel::celulaEditada, this, &CBasicGridCtrl::itemAlterado);
    // Told once the editor has closed: a message box opened while it commits
    // would take its focus and commit it again.
    connect(
        m_modelo, &DataTableModel::textoLongoRecusado, this,
        [this](int row, int column, qsizetype bytes) {
            AvisarTextoLongo(row, column, bytes, 1, false);
        },
        Qt::QueuedConnection);
    connect(m_modelo, &DataTableModel::colunaOcultaAlterada, this,
            [this](int coluna, bool oculta) { setColumnHidden(coluna, oculta); });
    // A reset can bring other columns, so widths and hidden flags are put on again. Qt runs slots
    // in the order of their connection, so the view's own, connected by setModel, come first.
    connect(m_modelo, &QAbstractItemModel::modelReset, this, &CBasicGridCtrl::AplicarColunas);
}

CBasicGridCtrl::~CBasicGridCtrl() = default;

void CBasicGridCtrl::AplicarColunas()
{
    for (int c = 0; c < m_modelo->ColunaCount(); ++c) {
        // The width goes in before the hiding: Qt remembers it and gives it back when the column
        // is shown.
        setColumnWidth(c, m_modelo->Coluna(c).largura);
        setColumnHidden(c, m_modelo->Coluna(c).oculta);
    }
}

// Gives the width in pixels that the heading and the measured cells need, or 0 when there is no
// text to measure, which makes AlargarColunasAoTexto leave the column alone.
int CBasicGridCtrl::LarguraTexto(int coluna) const
{
    // Rows beyond these are measured as they are reached by no one: a
    // header sizing its contents stops at the same count.
    constexpr int kLinhasMedidas = 1000;
    const QAbstractItemModel* grade = model();
    const QFontMetrics metrics(font());
    // A style margin of 2 gives 2 * (2 + 1) + 1 = 7 pixels on top of the text.
    const int margens = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 1;
    // A heading of an icon alone (the checks) keeps its given width.
    const bool titulo = !horizontalHeader()->isHidden() &&
                        !grade->headerData(coluna, Qt::Horizontal, Qt::DisplayRole).toString().isEmpty();
    int largura = titulo ? horizontalHeader()->sectionSizeHint(coluna) : 0;
    const int linhas = std::min(grade->rowCount(), kLinhasMedidas);
    for (int r = 0; r < linhas; ++r) {
        const QString texto = grade->data(grade->index(r, coluna), Qt::DisplayRole).toString();
        if (!texto.isEmpty())
            largura = std::max(largura, metrics.horizontalAdvance(texto) + margens);
    }
    return largura;
}

void CBasicGridCtrl::AlargarColunasAoTexto()
{
    for (int c = 0; c < model()->columnCount(); ++c) {
        if (isColumnHidden(c))
            continue;
        const int largura = LarguraTexto(c);
        // Columns are widened but not narrowed, so a width the user has dragged out stays.
        if (columnWidth(c) < largura)
            setColumnWidth(c, largura);
    }
}

void CBasicGridCtrl::SincronizarOcultas()
{
    // A column chooser hides header sections; paste and copy read the model.
    for (int c = 0; c < m_modelo->ColunaCount(); ++c)
        m_modelo->SetColunaOculta(c, isColumnHidden(c) || columnWidth(c) == 0);
}

void CBasicGridCtrl::SetOpcao(int indice, bool valor)
{
    // The position in this array is the number callers pass, so the order must not change: 1 sets
    // m_bTabEncerraEdicao and 7 sets m_bEditarAposMover. Other numbers are ignored.
    bool* opcoes[] = {&m_bEnterIniciaEdicao,        &m_bTabEncerraEdicao,  &m_bSetasHorizontaisEncerram,
                      &m_bSetasVerticaisEncerram,   &m_bInicioFimEncerram, &m_bEnterParaBaixo,
                      &m_bEnterRepeteUltima,        &m_bEditarAposMover};
    if (indice >= 0 && indice < static_cast<int>(std::size(opcoes)))
        *opcoes[indice] = valor;
}

int CBasicGridCtrl::RowHeightForFont(int tmHeight)
{
    // The cast drops the fraction: a text height of 16 gives 25.6 and so 25 pixels.
    return static_cast<int>(tmHeight + 9.6);
}

void CBasicGridCtrl::SetRowHeight()
{
    verticalHeader()->setDefaultSectionSize(RowHeightForFont(fontMetrics().height()));
}

void CBasicGridCtrl::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    // A new font has another text height, so the default row height is worked out again.
    if (event->type() == QEvent::FontChange)
        SetRowHeight();
}

// Steps through screen positions, since header sections can be moved, and returns a model column
// or -1 at the edge. With columns shown as 0, 2, 1, a step of 1 from column 0 gives 2. passo must
// not be 0, or the loop would not end.
int CBasicGridCtrl::ColunaVizinha(int coluna, int passo) const
{
    const QHeaderView* cabecalho = horizontalHeader();
    for (int p = cabecalho->visualIndex(coluna) + passo; p >= 0 && p < cabecalho->count(); p += passo) {
        const int logica = cabecalho->logicalIndex(p);
        if (!isColumnHidden(logica) && columnWidth(logica) > 0)
            return logica;
    }
    return -1;
}

// Finds the leftmost visible column on screen whose model number is at least m_nPrimeiraColuna;
// columns below that number are passed over wherever they stand.
int CBasicGridCtrl::PrimeiraColunaDados() const
{
    const QHeaderView* cabecalho = horizontalHeader();
    for (int p = 0; p < cabecalho->count(); ++p) {
        const int logica = cabecalho->logicalIndex(p);
        if (logica >= m_nPrimeiraColuna && !isColumnHidden(logica) && columnWidth(logica) > 0)
            return logica;
    }
    return m_nPrimeiraColuna;
}

void CBasicGridCtrl::SelecionarCelula(int row, int column)
{
    const QModelIndex celula = m_modelo->index(row, column);
    // A cell that does not exist leaves the selection as it is; keyPressEvent relies on this when
    // its request for a new row adds none.
    if (!celula.isValid())
        return;
    selectionModel()->setCurrentIndex(celula, QItemSelectionModel::ClearAndSelect);
    scrollTo(celula);
}

QLineEdit* CBasicGridCtrl::EditorAberto() const
{
    if (state() != QAbstractItemView::EditingState)
        return nullptr;
    // The row property tells a cell editor from other line edits in the viewport.
    for (QLineEdit* editor : viewport()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
        if (editor->isVisible() && !editor->property(kEncerrado).toBool() &&
            editor->property(DataCellDelegate::kLinha).isValid())
            return editor;
    return nullptr;
}

void CBasicGridCtrl::EditarCelulaAtual()
{
    const QModelIndex atual = currentIndex();
    if (atual.isValid() && state() != QAbstractItemView::EditingState)
        edit(atual);
}

int CBasicGridCtrl::NovaLinha()
{
    return m_modelo->AdicionarLinha();
}

bool CBasicGridCtrl::InserirLinha(int posicao)
{
    return m_modelo->InserirLinha(posicao);
}

// Runs at the end of each edit, whether through Encerrar or closed by Qt. The signal is queued, so
// listeners run after the editor has closed and after the move to another cell that the key
// handler still makes.
void CBasicGridCtrl::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The reason is taken and cleared in one step, so an edit that ends without Encerrar reports 0
    // and not the reason of an earlier one.
    const int motivo = std::exchange(m_motivo, 0);
    if (editor && !editor->property(kEncerrado).toBool() && editor->property(DataCellDelegate::kLinha).isValid()) {
        // Marked before the base class runs, because closing can take the focus away and lead here
        // again for the same editor.
        editor->setProperty(kEncerrado, true);
        const int row = editor->property(DataCellDelegate::kLinha).toInt();
        const int column = editor->property(DataCellDelegate::kColuna).toInt();
        // The cell travels by value: a later edit cannot overwrite it.
        QMetaObject::invokeMethod(
            this, [this, row, column, motivo] { emit fimEdicao(row, column, motivo); },
            Qt::QueuedConnection);
    }
    QTableView::closeEditor(editor, hint);
}

void CBasicGridCtrl::Encerrar(QLineEdit& editor, int motivo)
{
    // The reason must be set first, as closeEditor picks it up, and the commit must precede the
    // close or the typed text would be lost.
    m_motivo = motivo;
    commitData(&editor);
    closeEditor(&editor, QAbstractItemDelegate::NoHint);
}

bool CBasicGridCtrl::MoverEditando(QLineEdit& editor, int linha, int coluna)
{
    // The target is checked before anything is closed, so a refused move leaves the edit open. The
    // -1 that ColunaVizinha gives at the edge has to fail here.
    if (!m_modelo->CelulaExiste(linha, coluna))
        return false;
    Encerrar(editor, kMotivoNavegacao);
    // The target must be current before EditarCelulaAtual, which opens the current cell. The old
    // editor is closed by now and must not be used again.
    SelecionarCelula(linha, coluna);
    EditarCelulaAtual();
    return true;
}

// Returns true when the key is used up and false when it is left to its normal handling.
bool CBasicGridCtrl::TeclaEdicao(QLineEdit& editor, QKeyEvent& tecla)
{
    // The cell is read while the editor is still open, because the moves below need it after the
    // edit has ended.
    const int linha = editor.property(DataCellDelegate::kLinha).toInt();
    const int coluna = editor.property(DataCellDelegate::kColuna).toInt();
    const bool shift = tecla.modifiers() & Qt::ShiftModifier;
    switch (tecla.key()) {
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_End:
    case Qt::Key_Right: {
        const bool inicio = tecla.key() == Qt::Key_Home || tecla.key() == Qt::Key_Left;
        if (shift)
            return false;
        // The keys act on the cell only at the end they point to: in "abc" Right moves within the
        // text until the cursor is at 3, and the next press can leave the cell.
        const int limite = inicio ? 0 : static_cast<int>(editor.text().size());
        // With text selected, the first press just drops the selection and puts the cursor at that
        // end.
        if (editor.hasSelectedText()) {
            editor.deselect();
            editor.setCursorPosition(limite);
            return true;
        }
        if (editor.cursorPosition() != limite)
            return false;
        const bool encerra = (tecla.key() == Qt::Key_Home || tecla.key() == Qt::Key_End)
                                 ? m_bInicioFimEncerram
                                 : m_bSetasHorizontaisEncerram;
        if (!encerra)
            return false;
        // At the edge of the grid the move fails, so the key goes back to the editor and the edit
        // stays open.
        return MoverEditando(editor, linha, ColunaVizinha(coluna, inicio ? -1 : 1));
    }
    case Qt::Key_Up:
    case Qt::Key_Down:
        // A line edit has no use for them; left to the view they would end
        // the edit even with the switch off.
        if (!m_bSetasVerticaisEncerram)
            return true;
        // The result is not needed: in the first or last row the edit stays open and the key is
        // still used up.
        MoverEditando(editor, linha + (tecla.key() == Qt::Key_Up ? -1 : 1), coluna);
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        if (!m_bTabEncerraEdicao)
            return false;
        if (tecla.key() == Qt::Key_Backtab) {
            // Backtab does not wrap to the row above; in the first visible column it ends the edit
            // in place.
            if (!MoverEditando(editor, linha, ColunaVizinha(coluna, -1)))
                Encerrar(editor, kMotivoNavegacao);
            return true;
        }
        const int proxima = ColunaVizinha(coluna, 1);
        // Past the last visible column Tab goes on in the next row, at its first data column. In
        // the last row there is no such cell, and the edit just ends.
        const bool moveu = proxima >= 0 ? MoverEditando(editor, linha, proxima)
                                        : MoverEditando(editor, linha + 1, PrimeiraColunaDados());
        if (!moveu)
            Encerrar(editor, kMotivoNavegacao);
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The edit is closed before the move, so that AvancarAposEnter can open another cell.
        Encerrar(editor, kMotivoEnter);
        AvancarAposEnter(linha, coluna);
        return true;
    default:
        return false;
    }
}

// At most one of the moves applies. When none does, as in the last row with m_bEnterParaBaixo set
// and a column still to the right, the current cell stays where it is.
void CBasicGridCtrl::AvancarAposEnter(int row, int column)
{
    const int ultimaLinha = m_modelo->LinhaCount() - 1;
    const int direita = ColunaVizinha(column, 1);
    if (m_bEnterParaBaixo && row < ultimaLinha) {
        SelecionarCelula(row + 1, column);
    } else if (!m_bEnterParaBaixo && direita >= 0) {
        SelecionarCelula(row, direita);
    } else if (m_bEnterRepeteUltima && row == ultimaLinha && direita < 0) {
        SelecionarCelula(row, column);
    }
    // This also runs when nothing moved, and then the same cell is opened again.
    if (m_bEditarAposMover)
        EditarCelulaAtual();
}

void CBasicGridCtrl::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QTableView::keyPressEvent(event);
        return;
    }
    // Enter never moves the selection outside an edit.
    event->accept();
    const QModelIndex atual = currentIndex();
    if (!atual.isValid())
        return;
    const int r = atual.row();
    const int c = atual.column();
    // Enter in the last row and last visible column asks the owner for a new row.
    if (r == m_modelo->LinhaCount() - 1 && ColunaVizinha(c, 1) < 0) {
        if (m_modelo->ReadOnly())
            return;
        emit incluirDadosSolicitado();
        // The owner has to add the row while the signal is being handled: with 10 rows, row 10
        // must exist by this line to be selected.
        SelecionarCelula(r + 1, m_nPrimeiraColuna);
        return;
    }
    // The editable flag is checked first, so Enter on a read-only cell does nothing.
    if (m_bEnterIniciaEdicao && (m_modelo->flags(atual) & Qt::ItemIsEditable))
        edit(atual);
}

void CBasicGridCtrl::Colar()
{
    if (m_modelo->ReadOnly())
        return;
    // Ctrl+V reaches the grid while a cell is edited: the text goes into the
    // editor, and there is nothing to replace yet.
    if (QLineEdit* editor = EditorAberto()) {
        editor->paste();
        return;
    }
    int linha = -1;
    int coluna = -1;
    const QItemSelection selecao = selectionModel()->selection();
    if (!selecao.isEmpty()) {
        if (Prompt().Message(QStringLiteral("Deseja substituir o conteúdo das células?"),
                             UserPrompt::Icon::Question, UserPrompt::Buttons::YesNo) !=
            UserPrompt::Answer::Yes)
            return;
        // The paste starts at the top left corner of the rectangle around all ranges, which need
        // not be selected itself: ranges starting at row 4, column 1 and row 2, column 3 give row
        // 2, column 1.
        linha = selecao.first().top();
        coluna = selecao.first().left();
        for (const QItemSelectionRange& faixa : selecao) {
            linha = std::min(linha, faixa.top());
            coluna = std::min(coluna, faixa.left());
        }
    } else {
        const QModelIndex atual = currentIndex();
        if (!atual.isValid())
            return;
        linha = atual.row();
        coluna = atual.column();
    }
    ColarTexto(linha, coluna, QGuiApplication::clipboard()->text(), true);
}

// Returns false when the paste did not take place, and true once it was applied, even if some
// cells refused their text.
bool CBasicGridCtrl::ColarTexto(int linha, int coluna, const QString& texto, bool selecionar)
{
    if (texto.size() > kMaxTextoColagem) {
        Prompt().Message(QStringLiteral("O texto copiado passa de 64 MB e não pode ser colado de uma vez. "
                                        "Nenhuma célula foi alterada."),
                         UserPrompt::Icon::Warning, UserPrompt::Buttons::Ok);
        return false;
    }
    // Must come before AplicarColagem, which picks its target columns by the model's hidden flags.
    SincronizarOcultas();
    const ResultadoColagem resultado = AplicarColagem(*m_modelo, linha, coluna, QStringView(texto));
    if (!resultado.aplicada)
        return false;
    // Sent after the whole block is written, so a listener that reads other cells finds their
    // pasted values.
    for (const auto& [r, c] : resultado.alteradas)
        emit itemAlterado(r, c);
    if (resultado.ultimaLinha >= 0) {
        const QItemSelection bloco(m_modelo->index(linha, coluna),
                                   m_modelo->index(resultado.ultimaLinha, resultado.ultimaColuna));
        if (selecionar) {
            // NoUpdate moves the current cell without touching the selection; the block then
            // replaces the selection in one step.
            selectionModel()->setCurrentIndex(m_modelo->index(linha, coluna), QItemSelectionModel::NoUpdate);
            selectionModel()->select(bloco, QItemSelectionModel::ClearAndSelect);
        }
        viewport()->update();
    }
    // Messages come last, when the signals are out and the selection is set, because a message box
    // holds up this method until it is answered.
    if (resultado.recusadas > 0)
        Prompt().Message(QStringLiteral("%1 célula(s) com texto não numérico não foram alteradas.")
                             .arg(resultado.recusadas),
                         UserPrompt::Icon::Warning, UserPrompt::Buttons::Ok);
    if (resultado.longos > 0)
        AvisarTextoLongo(resultado.linhaLonga, resultado.colunaLonga, resultado.bytesLongo,
                         resultado.longos, true);
    return true;
}

void CBasicGridCtrl::AvisarTextoLongo(int linha, int coluna, qsizetype bytes, int celulas,
                                      bool colado)
{
    const QString onde =
        QStringLiteral("O texto %1 na linha %2 da variável \"%3\" tem %4 bytes, mais do que "
                       "os 32.767 que uma célula pode guardar; ")
            .arg(colado ? QStringLiteral("colado") : QStringLiteral("digitado"))
            .arg(linha + 1)
            .arg(m_modelo->Coluna(coluna).titulo)
            .arg(bytes);
    const QString quantas =
        colado ? QStringLiteral("%1 célula(s) com texto longo demais não foram alteradas.")
                     .arg(celulas)
               : QStringLiteral("a célula não foi alterada.");
    Prompt().Message(onde + quantas, UserPrompt::Icon::Warning, UserPrompt::Buttons::Ok);
}

void CBasicGridCtrl::Copiar()
{
    SincronizarOcultas();
    QItemSelection selecao = selectionModel()->selection();
    // Without a selection the current cell alone is copied.
    if (selecao.isEmpty() && currentIndex().isValid())
        selecao.select(currentIndex(), currentIndex());
    if (selecao.isEmpty())
        return;
    // The ranges are joined into one rectangle, so unselected cells between them are copied too:
    // cells at rows 1 and 3 of a column bring row 2 along.
    int topo = selecao.first().top(), base = selecao.first().bottom();
    int esquerda = selecao.first().left(), direita = selecao.first().right();
    for (const QItemSelectionRange& faixa : selecao) {
        topo = std::min(topo, faixa.top());
        base = std::max(base, faixa.bottom());
        esquerda = std::min(esquerda, faixa.left());
        direita = std::max(direita, faixa.right());
    }
    // Check cells travel as the text cells "Sim" and "Não".
    std::vector<std::unique_ptr<CBCGPGridItemEx>> marcas;
    // These pointers are borrowed from the model or from marcas. Each item in marcas has its own
    // allocation, so growth of the vector does not move it, and marcas must last until Encode has
    // read the rows.
    std::vector<std::vector<const CBCGPGridItemEx*>> linhas;
    for (int r = topo; r <= base; ++r) {
        std::vector<const CBCGPGridItemEx*> celulas;
        for (int c = esquerda; c <= direita; ++c) {
            // Hidden columns leave no gap, which suits a paste that fills visible columns one
            // after another.
            if (m_modelo->Coluna(c).oculta)
                continue;
            const CBCGPGridItemEx* item = m_modelo->Item(r, c);
            // A cell without an item of its own gets a temporary one holding its text.
            if (!item) {
                marcas.push_back(std::make_unique<CBCGPGridItemEx>());
                marcas.back()->SetValue(m_modelo->Texto(r, c));
                item = marcas.back().get();
            }
            celulas.push_back(item);
        }
        linhas.push_back(std::move(celulas));
    }
    // The clipboard takes ownership of the encoded data.
    QGuiApplication::clipboard()->setMimeData(GridCellsMime::Encode(linhas));
}
