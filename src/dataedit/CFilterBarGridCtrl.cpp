/*
 * Shows the grid's own model through a proxy that hides rows, with a filter box in the header for
 * each variable column. A text typed in a box reaches SetFiltro, which stores it in m_filtros and
 * calls the proxy's Reaplicar; IsItemFilteredByFilterBar is the test for a single cell. A reset of
 * the proxy sizes the columns and rebuilds the boxes, which drops the stored texts.
 */
#include "dataedit/CFilterBarGridCtrl.h"

#include "dataedit/FilterBarHeader.h"
#include "dataedit/FiltroLinhasProxy.h"
#include "core/dataedit/FiltroNumerico.h"
#include "kit/datagrid/DataTableModel.h"
#include "core/model/NumberText.h"
#include "core/model/dadoVariaveis.h"
#include "core/model/VariableKind.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

CFilterBarGridCtrl::CFilterBarGridCtrl(QWidget* parent)
    : CBasicGridCtrl(parent), m_pFilterBar(new FilterBarHeader(this)), m_pProxy(new FiltroLinhasProxy(*this, this))
{
    Modelo().SetReadOnly(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pProxy->setSourceModel(&Modelo());
    setHorizontalHeader(m_pFilterBar);
    m_pFilterBar->setMinimumSectionSize(1);
    setModel(m_pProxy);
    connect(m_pFilterBar, &FilterBarHeader::filtroAlterado, this, &CFilterBarGridCtrl::SetFiltro);
    // The columns are sized once the view's model has them, i.e. after the
    // proxy's reset, not the grid model's.
    disconnect(&Modelo(), &QAbstractItemModel::modelReset, this, nullptr);
    // Connected after setModel, so the view and its header handle the reset first and the sections
    // exist when their widths are set.
    connect(m_pProxy, &QAbstractItemModel::modelReset, this, &CFilterBarGridCtrl::AplicarColunasFiltro);
}

void CFilterBarGridCtrl::AplicarColunasFiltro()
{
    for (int c = 0; c < Modelo().ColunaCount(); ++c) {
        setColumnWidth(c, Modelo().Coluna(c).largura);
        setColumnHidden(c, Modelo().Coluna(c).oculta);
    }
    // New columns drop the boxes with the texts of the old ones.
    ReconstruirFiltros();
    // Comes last because LarguraTexto also measures the filter boxes, which have just been
    // rebuilt.
    AlargarColunasAoTexto();
}

CFilterBarGridCtrl::~CFilterBarGridCtrl() = default;

bool CFilterBarGridCtrl::IsItemFilteredByFilterBar(int linha, int coluna, const QString& filtro) const
{
    // The two check columns give a negative v and never hide a row; neither does a cell that does
    // not exist.
    const int v = coluna - kPrimeiraVariavel;
    if (v < 0 || !Modelo().CelulaExiste(linha, coluna))
        return false;
    const QVariant valor = Modelo().Valor(linha, coluna);
    // The variable's declared type decides; without m_pVariaveis, or past the end of its types,
    // the type of the stored value does.
    const bool texto = m_pVariaveis && v < m_pVariaveis->Tipo.size() ? IsTextCode(m_pVariaveis->Tipo(v))
                                                                      : valor.typeId() == QMetaType::QString;
    if (texto)
        return !valor.toString().contains(filtro, Qt::CaseInsensitive);
    const std::wstring regra = filtro.toStdWString();
    switch (valor.typeId()) {
    case QMetaType::Double:
        return !FiltroNumerico::Passa(regra, valor.toDouble(), CurrentNumberFormat());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return !FiltroNumerico::Passa(regra, valor.toLongLong());
    default:
        // Values of other types are tested as the integer 0, so the row stays only if the rule
        // lets 0 through.
        return !FiltroNumerico::Passa(regra, 0LL);
    }
}

void CFilterBarGridCtrl::SetFiltro(int coluna, const QString& texto)
{
    // A call from code runs twice: the first pass only sets the box, the second finds the texts
    // equal and goes on to the map. A column without a box goes straight there.
    if (m_pFilterBar->Caixa(coluna) && m_pFilterBar->Caixa(coluna)->text() != texto) {
        // The box announces the change back here.
        m_pFilterBar->SetTexto(coluna, texto);
        return;
    }
    // Empty texts stay out of the map, so ReconstruirFiltros can tell from the map alone whether a
    // filter was in force.
    if (texto.isEmpty())
        m_filtros.erase(coluna);
    else
        m_filtros[coluna] = texto;
    m_pProxy->Reaplicar();
}

void CFilterBarGridCtrl::SetFilterBar(bool visivel, const QString& prompt)
{
    m_pFilterBar->SetBarraVisivel(visivel, prompt);
    AlargarColunasAoTexto();
}

int CFilterBarGridCtrl::LarguraTexto(int coluna) const
{
    int largura = CBasicGridCtrl::LarguraTexto(coluna);
    const QLineEdit* caixa = m_pFilterBar->Caixa(coluna);
    if (!caixa || caixa->placeholderText().isEmpty())
        return largura;
    // As the box measures itself: its text margins and frame around the
    // prompt, then the header's pixel on each side of the box.
    QStyleOptionFrame opcao;
    opcao.initFrom(caixa);
    opcao.lineWidth = caixa->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcao, caixa);
    const QMargins margens = caixa->textMargins();
    // A prompt 70 wide with side margins of 2 gives 78 before the style adds its frame.
    const int texto = caixa->fontMetrics().horizontalAdvance(caixa->placeholderText()) + 4 + margens.left() +
                      margens.right();
    const QSize caixaInteira = caixa->style()->sizeFromContents(QStyle::CT_LineEdit, &opcao,
                                                                QSize(texto, caixa->fontMetrics().height()), caixa);
    return std::max(largura, caixaInteira.width() + 2);
}

void CFilterBarGridCtrl::ReconstruirFiltros()
{
    // Noted before the map is cleared; the rows need filtering again only if some text was in
    // force.
    const bool filtrava = !m_filtros.empty();
    m_filtros.clear();
    std::vector<bool> comFiltro;
    for (int c = 0; c < Modelo().ColunaCount(); ++c)
        comFiltro.push_back(c >= kPrimeiraVariavel);
    m_pFilterBar->Reconstruir(comFiltro);
    if (filtrava)
        m_pProxy->Reaplicar();
}

int CFilterBarGridCtrl::LinhaModelo(const QModelIndex& vista) const
{
    return vista.isValid() ? m_pProxy->mapToSource(vista).row() : -1;
}

QModelIndex CFilterBarGridCtrl::IndiceVista(int linha, int coluna) const
{
    return m_pProxy->mapFromSource(Modelo().index(linha, coluna));
}

bool CFilterBarGridCtrl::LinhaVisivel(int linha) const
{
    // Column 0 will do, since the filter hides whole rows.
    return IndiceVista(linha, 0).isValid();
}

void CFilterBarGridCtrl::SelecionarCelulaModelo(int linha, int coluna)
{
    // For a row the filter hides, the current cell and the selection stay as they are.
    const QModelIndex celula = IndiceVista(linha, coluna);
    if (!celula.isValid())
        return;
    selectionModel()->setCurrentIndex(celula, QItemSelectionModel::ClearAndSelect);
    scrollTo(celula);
}
