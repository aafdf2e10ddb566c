/*
 * Shows a document's observations in a read-only table: an "Id" column, the checks, then the
 * variables. Preencher rebuilds the columns and rows from the document behind m_pDoc, and Limpar
 * removes the columns and zeroes the counts. The table model defined here differs from its base
 * only in the tips of the column headers. The row height follows the font.
 */
#include "dataedit/CFilterGridCtrl.h"

#include "dataedit/TabelaObservacoes.h"
#include "document/CAmeldoDoc.h"
#include "kit/datagrid/DataTableModel.h"

#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>

#include <algorithm>
#include <utility>

namespace {

constexpr int kLarguraFixas = 25;

// The header's tips: what the column's button would filter, and what a
// click does.
class ModeloPlanilha : public DataTableModel
{
public:
    using DataTableModel::DataTableModel;

    // Answers only the two tip roles, and only for a column that exists; captions and everything
    // else come from the base class.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && section >= 0 && section < ColunaCount()) {
            if (role == Qt::ToolTipRole)
                return QStringLiteral("Filter by %1").arg(Coluna(section).titulo);
            if (role == Qt::StatusTipRole)
                return QStringLiteral("Click para configurar novo filtro para esta variável");
        }
        return DataTableModel::headerData(section, orientation, role);
    }
};

} // namespace

CFilterGridCtrl::CFilterGridCtrl(QWidget* parent) : QTableView(parent), m_modelo(new ModeloPlanilha(this))
{
    m_modelo->SetReadOnly(true);
    setModel(m_modelo);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setMinimumSectionSize(kMinimoColuna);
    verticalHeader()->setFixedWidth(30);
    SetRowHeight();
}

CFilterGridCtrl::~CFilterGridCtrl() = default;

void CFilterGridCtrl::SetRowHeight()
{
    verticalHeader()->setMinimumSectionSize(1);
    // A font 16 high gives rows of 28.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 12);
}

// The row height is a fixed number taken from the font, so a new font needs it worked out again,
// once the base class has handled the event.
void CFilterGridCtrl::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        SetRowHeight();
}

void CFilterGridCtrl::Limpar()
{
    m_modelo->SetColunas({});
    m_nColunas = m_nLinhas = m_nVariaveis = 0;
}

// Without a document the table keeps what it shows; it is not cleared.
void CFilterGridCtrl::Preencher()
{
    if (!m_pDoc)
        return;
    const dadoVariaveis& variaveis = m_pDoc->m_Modelo.m_Variaveis;
    m_nVariaveis = m_pDoc->m_Modelo.m_RL.Nv;
    m_nLinhas = m_pDoc->m_Modelo.m_RL.Nd;
    m_nColunas = m_nVariaveis + kPrimeiraVariavel;

    std::vector<ColunaGrade> colunas;
    ColunaGrade id;
    // "Id" takes column 0, which moves the checks to 1 and 2 and variable v to v + 3, one further
    // than in the filter bar grid.
    id.titulo = QStringLiteral("Id");
    id.largura = kLarguraFixas;
    id.tipo = ColunaGrade::Tipo::Inteiro;
    id.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    colunas.push_back(id);
    for (ColunaGrade& check : TabelaObservacoes::ColunasChecks(kLarguraFixas))
        colunas.push_back(std::move(check));
    for (int v = 0; v < static_cast<int>(variaveis.Nome.size()); ++v)
        colunas.push_back(TabelaObservacoes::ColunaVariavel(variaveis, v, false));
    m_modelo->SetColunas(colunas);
    // Widths are raised to kMinimoColuna, the same minimum the constructor gives the header.
    for (int c = 0; c < m_modelo->ColunaCount(); ++c)
        setColumnWidth(c, std::max(kMinimoColuna, m_modelo->Coluna(c).largura));

    // "Id" is the number the loader writes into the grids' "Dado" column.
    TabelaObservacoes::CarregarObservacoes(*m_modelo, variaveis, m_pDoc->m_Dados,
                                           TabelaObservacoes::Sequencia(m_nLinhas), true);
    // Starts on the second check of the first row. With no rows the index is invalid, and nothing
    // is selected or scrolled to.
    const QModelIndex atual = m_modelo->index(0, 2);
    if (atual.isValid()) {
        selectionModel()->setCurrentIndex(atual, QItemSelectionModel::ClearAndSelect);
        scrollTo(atual);
    }
}
