/*
 * Shows how far one item at a time lies outside the sample limits and lets the user step through
 * the items. OpenExtrapolationCheck checks the inputs, copies them into the dialog's fields and
 * calls OnInitDialog before running it. A change of the spin box stores the new 0-based item and
 * calls FillGrid, which packs the fields into an ExtrapolationInputs and hands the rows from
 * ExtrapolationRows to the table model. The fields must be set before OnInitDialog, since it sizes
 * the spin box and fills the grid from them.
 */
#include "document/extrapolation/CExtrapolacaoDLG.h"

#include "shell/UserPrompt.h"
#include "document/CAmeldoDoc.h"
#include "document/extrapolation/ExtrapolationTableModel.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

CExtrapolacaoDLG::CExtrapolacaoDLG(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Extrapolação"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    m_Model = new ExtrapolationTableModel(this);
    m_Grid = new QTableView(this);
    m_Grid->setObjectName(QStringLiteral("m_Grid"));
    m_Grid->setModel(m_Model);

    m_SpinImovel = new QSpinBox(this);
    m_SpinImovel->setObjectName(QStringLiteral("m_SpinImovel"));
    // Stepping past the last item leads back to the first, and the other way round.
    m_SpinImovel->setWrapping(true);
    m_SpinImovel->setGroupSeparatorShown(false);
    m_SpinImovel->setAlignment(Qt::AlignRight);
    // Placeholder range until OnInitDialog knows how many items there are.
    m_SpinImovel->setRange(1, 1);
    auto* label = new QLabel(QStringLiteral("Selecione o imóvel avaliando"), this);
    label->setBuddy(m_SpinImovel);

    m_Fechar = new QPushButton(QStringLiteral("Fechar"), this);
    m_Fechar->setDefault(true);
    connect(m_Fechar, &QPushButton::clicked, this, &QDialog::accept);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(label);
    bottom->addWidget(m_SpinImovel);
    bottom->addStretch(1);
    bottom->addWidget(m_Fechar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_Grid, 1);
    layout->addLayout(bottom);
    resize(620, 340);
}

void CExtrapolacaoDLG::OnInitDialog()
{
    CDataModel::SetDocument(m_pDoc);
    SetupGrid();

    // Only items that exist in every input can be selected.
    const int n = ExtrapolationItemCount(Inputs());
    // The minimum of 1 keeps the clamp below valid, since its upper bound would otherwise be -1.
    // With 3 items, a stored index of 7 becomes 2 and the spin box shows 3.
    m_nImoveis = std::max(n, 1);
    m_nImovel = std::clamp(m_nImovel, 0, m_nImoveis - 1);
    // Keeps the new range and value from reaching OnChangeImovel when an earlier call has already
    // connected it; the grid is filled once, below.
    const QSignalBlocker blocker(m_SpinImovel);
    m_SpinImovel->setRange(1, m_nImoveis);
    m_SpinImovel->setValue(m_nImovel + 1);
    connect(m_SpinImovel, &QSpinBox::valueChanged, this, &CExtrapolacaoDLG::OnChangeImovel,
            Qt::UniqueConnection);
    FillGrid();
    // Column widths are measured from the cells, so the rows must be in place first.
    AjustarLargura();
}

void CExtrapolacaoDLG::AjustarLargura()
{
    // The deviations, what the appraiser opens this for, are the last
    // columns: the dialog opens showing all of them, as far as the screen
    // allows. The columns keep their usual widths where there is room for
    // them, else only what their captions and cells need.
    const QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen();
    const int disponivel = tela ? tela->availableGeometry().width() : 1024;
    const QMargins margens = layout() ? layout()->contentsMargins() : QMargins();
    // The part of the dialog's width that no column can use: the margins, the grid's frame, room
    // for a vertical scroll bar and 2 spare pixels.
    const int bordas = margens.left() + margens.right() + 2 * m_Grid->frameWidth() +
                       m_Grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_Grid) + 2;
    const int colunas = ExtrapolationTableModel::ColumnCount;
    m_Grid->resizeColumnsToContents();
    std::vector<int> conteudo(static_cast<std::size_t>(colunas));
    int usual = 0;
    for (int c = 0; c < colunas; ++c) {
        const int w = std::max(m_Grid->columnWidth(c), m_Grid->horizontalHeader()->sectionSizeHint(c));
        conteudo[static_cast<std::size_t>(c)] = w;
        usual += std::max(w, ExtrapolationTableModel::ColumnWidth(c));
    }
    // One decision for the whole grid: a column that needs 70 pixels and usually has 90 gets 90
    // when the usual widths fit together, otherwise 70.
    const bool cabe = usual + bordas <= disponivel;
    int total = 0;
    for (int c = 0; c < colunas; ++c) {
        const int w = cabe ? std::max(conteudo[static_cast<std::size_t>(c)], ExtrapolationTableModel::ColumnWidth(c))
                           : conteudo[static_cast<std::size_t>(c)];
        m_Grid->setColumnWidth(c, w);
        total += w;
    }
    const int laterais = margens.left() + margens.right();
    // The margins lie outside the grid, so they are taken off its minimum. With 900 pixels needed,
    // 1024 available and margins of 9 on each side, the grid's minimum is 882 and a dialog 620
    // wide grows to 900.
    m_Grid->setMinimumWidth(std::min(total + bordas, disponivel) - laterais);
    resize(std::min(std::max(width(), total + bordas), disponivel), height());
}

void CExtrapolacaoDLG::SetupGrid()
{
    m_Grid->setSortingEnabled(false);
    m_Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_Grid->verticalHeader()->hide();
    m_Grid->setIconSize(QSize(16, 16));
    QHeaderView* header = m_Grid->horizontalHeader();
    header->setSectionsClickable(false);
    header->setStretchLastSection(false);
    for (int c = 0; c < ExtrapolationTableModel::ColumnCount; ++c)
        header->resizeSection(c, ExtrapolationTableModel::ColumnWidth(c));
}

ExtrapolationInputs CExtrapolacaoDLG::Inputs() const
{
    ExtrapolationInputs in;
    in.nImoveis = m_nImoveis;
    in.Maximo = m_Maximo;
    in.Minimo = m_Minimo;
    in.Imoveis = m_Imoveis;
    in.Estimativas = m_Estimativas;
    in.TipoEstimativa = m_nTipoEstimativa;
    in.Imovel = m_nImovel;
    return in;
}

void CExtrapolacaoDLG::FillGrid()
{
    if (!m_pModelo)
        return;
    // Keeps m_Valores in step with the shown item; the rows below are worked out from m_Imoveis
    // through Inputs(), not from this copy.
    if (m_nImovel >= 0 && m_nImovel < m_Imoveis.rows())
        m_Valores = m_Imoveis.row(m_nImovel).transpose();
    m_Model->SetRows(ExtrapolationRows(*m_pModelo, Inputs(), m_nImovel, m_bEquacao));
}

void CExtrapolacaoDLG::OnChangeImovel(int numero)
{
    // The spin only reports numbers within its range; anything it cannot
    // read leaves the selection where it was.
    const int item = numero - 1;
    if (item == m_nImovel || item < 0 || item >= m_nImoveis)
        return;
    // Must be stored before the refill, because FillGrid takes the item from this field.
    m_nImovel = item;
    FillGrid();
}

bool OpenExtrapolationCheck(CAmeldoDoc& doc, const ExtrapolationInputs& inputs)
{
    switch (CheckExtrapolationInputs(doc.m_Modelo, inputs)) {
    case ExtrapolationInputStatus::NoItems:
        Prompt().Message(QString::fromUtf8(kExtrapolacaoSemImoveis), UserPrompt::Icon::Information,
                         UserPrompt::Buttons::Ok);
        return false;
    case ExtrapolationInputStatus::Mismatch:
        Prompt().Message(QString::fromUtf8(kExtrapolacaoIncompativel), UserPrompt::Icon::Warning,
                         UserPrompt::Buttons::Ok);
        return false;
    case ExtrapolationInputStatus::Ok:
        break;
    }

    CExtrapolacaoDLG dlg;
    dlg.m_pDoc = &doc;
    dlg.m_nImoveis = inputs.nImoveis;
    dlg.m_Maximo = inputs.Maximo;
    dlg.m_Minimo = inputs.Minimo;
    dlg.m_Imoveis = inputs.Imoveis;
    dlg.m_Estimativas = inputs.Estimativas;
    dlg.m_nTipoEstimativa = inputs.TipoEstimativa;
    dlg.m_nImovel = inputs.Imovel;
    // CheckLinearResults is reached only when the regression is marked as calculated.
    dlg.m_bEquacao = doc.m_Modelo.m_RL.Calculado != 0 && doc.CheckLinearResults();
    dlg.OnInitDialog();
    Prompt().RunDialog(dlg);
    return true;
}
