/*
 * Builds and drives a window with a statistics list, a value grid and a scatter chart, all
 * describing the same two chosen variable positions, m_nVarX and m_nVarY. OnInitialUpdate creates
 * the child widgets, and the fills do nothing until it has set m_bIniciada. A document update or a
 * spin step changes the positions and calls PreencherDados, which writes the grid, rebuilds the
 * list if asked, and ends in ConcluirPreenchimento, which redraws the chart through the virtual
 * PreencherGrafico. Rows travel as indices into the model's data, taken from LinhasConsideradas,
 * so grid cells and chart points carry matching row numbers. Printing delegates to the grid alone.
 */
#include "views/analysis/CExibirVariaveis.h"

#include "document/Atualizacao.h"
#include "document/CAmeldoDoc.h"
#include "kit/TreeColumns.h"
#include "kit/WaitCursor.h"
#include "core/model/NumberText.h"
#include "shell/CmdUi.h"
#include "shell/CommandIds.h"
#include "views/fit/base/ResultViewFrame.h"

#include <QHeaderView>
#include <QPainter>
#include <QPrinter>
#include <QResizeEvent>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <limits>

namespace exibir_variaveis {

constexpr VexColor kCorLinha = VexRgb(255, 128, 64);
constexpr VexColor kCorPonteiro = VexRgb(0, 0, 255);
constexpr VexColor kCorPontos = VexRgb(0, 128, 255);
const QColor kAzul(0, 0, 255);

const CExibirVariaveis::ColunaLista* ColunasDireta();

}  // namespace exibir_variaveis

// The lambda gives PrintTo the printer of each job and ignores the flag passed with it.
CExibirVariaveis::CExibirVariaveis(CAmeldoDoc* document, QWidget* parent)
    : QWidget(parent),
      ViewBase(document),
      m_printing(*this, [this](QPrinter& printer, bool) { return PrintTo(printer); })
{
}

CExibirVariaveis::~CExibirVariaveis() = default;

void CExibirVariaveis::OnInitialUpdate()
{
    using namespace exibir_variaveis;
    // Comes before the positions are set, because m_nNvNum is read just below. With 5 numeric
    // variables x starts at 0 and y at 4; with a single one both start at 0.
    SetDocument(dynamic_cast<CAmeldoDoc*>(GetDocument()));
    m_nVarX = 0;
    m_nVarY = std::max(0, m_nNvNum - 1);

    m_SpinY = new DeltaSpin(this);
    m_SpinX = new DeltaSpin(this);
    // Both spins get the same set-up, and the object name carries the numeric id. The range is
    // one-based, while m_nVarX and m_nVarY count from zero; the handlers use only the delta, never
    // the spin's own value.
    for (auto [spin, id] : {std::pair{m_SpinY, kSpinYId}, std::pair{m_SpinX, kSpinXId}}) {
        spin->setObjectName(QString::number(id));
        spin->resize(28, 20);
        spin->move(0, 0);
        spin->SetRange(1, m_nNvNum);
        spin->show();
        spin->raise();
    }
    m_SpinX->SetToolTip(QString::fromUtf8("Variável do eixo x"));
    m_SpinY->SetToolTip(QString::fromUtf8("Variável do eixo y"));
    connect(m_SpinX, &DeltaSpin::deltaPos, this, [this](int delta) { OnDeltaposSpinX(delta); });
    connect(m_SpinY, &DeltaSpin::deltaPos, this, [this](int delta) { OnDeltaposSpinY(delta); });

    m_Grid = new CGridCtrlEx(0, 0, 0, 0, this);
    m_Grid->setObjectName(QString::number(kGridId));
    m_Grid->setFrameShape(QFrame::NoFrame);
    m_Grid->m_pDocumento = GetDocument();
    m_Grid->show();

    m_Lista = new QTreeWidget(this);
    m_Lista->setObjectName(QString::number(kListaId));
    m_Lista->setRootIsDecorated(false);
    m_Lista->setUniformRowHeights(true);
    m_Lista->setAllColumnsShowFocus(true);
    m_Lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_Lista->header()->setStretchLastSection(false);
    m_Lista->show();

    m_bNumerar = true;
    // The framework's first update: a model without data closes the window
    // here, after the event loop.
    OnUpdate(nullptr, ATUALIZA_GERAL);
    {
        WaitCursor wait;
        if (m_Grafico.Create(this, QRect(), kGraficoId)) {
            m_Grafico.AddSeries(kVexKindFastLine);  // 0: the line computed from series 1
            m_Grafico.AddSeries(kVexKindPoint);     // 1: the points, known as "Series1"
            m_Grafico.Series_SetColor(0, kCorLinha);
            m_Grafico.Series_SetFunction(0, kVexFunctionTrend, 0, 0.0, 0.0);
            m_Grafico.Series_SetDataSource(0, QStringLiteral("Series1"));
            m_Grafico.FL_LinePen_SetWidth(0, 2);
            m_Grafico.Series_Marks(1, true, 2, true, false, 8, false);
            m_Grafico.Series_Point_Pointer(1, 1, 3, 3, true, 0, kCorPonteiro, 2);
            m_Grafico.Axis_BL_SetStyle(2);
            m_Grafico.SetAutoRepaint(true);
        }
        ConfigurarGrid();
    }
    // Set only once chart, grid and list exist. PodePreencher and OnSize both test it, so the two
    // calls below would return at once if it were still false, and a resize arriving earlier is
    // ignored.
    m_bIniciada = true;
    PreencherDados(true);
    OnSize(width(), height());
}

void CExibirVariaveis::ConfigurarGrid()
{
    // The column count has to be set before DimensionarGrid, which walks the existing columns to
    // make their headings bold.
    m_Grid->SetListMode(true);
    m_Grid->SetEditable(false);
    m_Grid->SetColumnCount(3);
    DimensionarGrid();
    m_Grid->SetColumnWidth(0, 40);
    m_Grid->SetColumnWidth(1, 80);
    m_Grid->SetColumnWidth(2, 80);
    m_Grid->SetFixedColumnSelection(true);
    m_Grid->SetWYSIWYGPrinting(true);
    m_Grid->SetHeaderSort(true);
    m_Grid->setFocus(Qt::OtherFocusReason);
}

void CExibirVariaveis::DimensionarGrid()
{
    // The extra row is the heading: 10 considered rows give 11 grid rows, with the data in rows 1
    // to 10. The heading row and the row-number column are fixed and bold.
    m_Grid->SetRowCount(static_cast<int>(LinhasConsideradas().size()) + 1);
    m_Grid->SetFixedRowCount(1);
    m_Grid->SetFixedColumnCount(1);
    for (int c = 0; c < m_Grid->GetColumnCount(); ++c)
        m_Grid->SetItemBold(0, c, true);
    for (int r = 1; r < m_Grid->GetRowCount(); ++r)
        m_Grid->SetItemBold(r, 0, true);
}

void CExibirVariaveis::OnUpdate(ViewBase*, int hint)
{
    SetDocument(dynamic_cast<CAmeldoDoc*>(GetDocument()));
    // Tested before the hint, so any update can close the window once there is nothing left to
    // show. During OnInitialUpdate this test is the only effect of the call, since m_bIniciada is
    // still false.
    if (!m_pModelo || m_nNd == 0 || m_nNdConsid == 0 || m_nNvNum == 0) {
        PostCloseFrame(this);
        return;
    }
    if (hint != ATUALIZA_SALVO && hint != ATUALIZA_MODELO && hint != ATUALIZA_DADOS)
        return;
    if (!m_bIniciada)
        return;
    // The variables may have changed in number or order, so the old positions are dropped. The
    // grid is resized before the fill because EscreverLinha skips rows the grid does not have.
    m_nVarX = 0;
    m_nVarY = m_nNvNum - 1;
    DimensionarGrid();
    PreencherDados(true);
    PreencherGrafico();
}

// ------------------------------------------------------------------ fills

bool CExibirVariaveis::PodePreencher() const
{
    // The common gate of the fills. Past it m_pDados is not null and at least one row is
    // considered, which the fills rely on when they read values and divide by the row count.
    return m_bIniciada && m_pModelo && m_pDados && m_nNvNum > 0 && m_nNd > 0 && !LinhasConsideradas().empty();
}

void CExibirVariaveis::LimitarPosicoes()
{
    // With no variable the upper bound stays at 0, which keeps the clamp's limits in order.
    const int last = std::max(0, m_nNvNum - 1);
    m_nVarX = std::clamp(m_nVarX, 0, last);
    m_nVarY = std::clamp(m_nVarY, 0, last);
}

NumericVariable CExibirVariaveis::Variavel(int pos) const
{
    return m_pModelo ? DescribeNumericVariable(*m_pModelo, pos) : NumericVariable();
}

std::vector<unsigned> CExibirVariaveis::LinhasConsideradas() const
{
    std::vector<unsigned> rows;
    if (!m_pDados)
        return rows;
    // Bounded by both the stored rows and m_nNd, a negative m_nNd counting as zero. The result
    // holds zero-based data row indices in ascending order; null and disabled rows are left out,
    // so with four rows and the second disabled it is 0, 2, 3.
    const std::size_t n = std::min(m_pDados->m_Linhas.size(), static_cast<std::size_t>(std::max(0, m_nNd)));
    for (std::size_t r = 0; r < n; ++r)
        if (m_pDados->m_Linhas[r] && m_pDados->IsRowEnabled(static_cast<unsigned>(r)))
            rows.push_back(static_cast<unsigned>(r));
    return rows;
}

double CExibirVariaveis::ValorBruto(unsigned row, int pos) const
{
    // Takes a data row index, not a position in the list of considered rows. A missing row or a
    // position outside its values yields NaN instead of an out-of-range read.
    if (!m_pDados || row >= m_pDados->m_Linhas.size() || !m_pDados->m_Linhas[row])
        return std::numeric_limits<double>::quiet_NaN();
    const Eigen::VectorXd& values = m_pDados->m_Linhas[row]->m_Valores;
    return pos >= 0 && pos < values.size() ? values[pos] : std::numeric_limits<double>::quiet_NaN();
}

void CExibirVariaveis::CalcularEstatisticas()
{
    const std::vector<unsigned> rows = LinhasConsideradas();
    const auto n = static_cast<std::size_t>(std::max(0, m_nNvNum));
    // The vectors are resized even when no row is considered, so they hold one entry per numeric
    // variable in either case.
    m_vSoma.assign(n, 0.0);
    m_vMinimo.assign(n, 0.0);
    m_vMaximo.assign(n, 0.0);
    if (rows.empty())
        return;
    // Minimum and maximum start from the first considered row rather than from the zeros above;
    // otherwise a variable with only positive values would show a minimum of 0. Values 4, 2 and 9
    // end with sum 15, minimum 2 and maximum 9, which the list shows as mean 5 and amplitude 7.
    for (std::size_t j = 0; j < n; ++j)
        m_vMinimo[j] = m_vMaximo[j] = ValorBruto(rows.front(), static_cast<int>(j));
    for (unsigned r : rows) {
        for (std::size_t j = 0; j < n; ++j) {
            const double v = ValorBruto(r, static_cast<int>(j));
            m_vSoma[j] += v;
            m_vMinimo[j] = std::min(m_vMinimo[j], v);
            m_vMaximo[j] = std::max(m_vMaximo[j], v);
        }
    }
}

namespace exibir_variaveis {

wchar_t Decimal()
{
    // Only the first character of the configured separator is used, and a point stands in when
    // none is configured.
    const std::wstring decimal = CurrentNumberFormat().decimal;
    return decimal.empty() ? L'.' : decimal.front();
}

const CExibirVariaveis::ColunaLista kColunasDireta[] = {
    {"Variável", 100, Qt::AlignLeft},       {"Valor Médio", 95, Qt::AlignRight},
    {"Valor Mínimo", 95, Qt::AlignRight},   {"Valor Máximo", 95, Qt::AlignRight},
    {"Amplitude", 95, Qt::AlignRight},
};

const CExibirVariaveis::ColunaLista* ColunasDireta() { return kColunasDireta; }

}  // namespace exibir_variaveis

void CExibirVariaveis::EscreverCabecalho(const NumericVariable& x, const NumericVariable& y)
{
    m_Grid->SetItemText(0, 1, QStringLiteral("x = ") + MarkedName(x));
    m_Grid->SetItemText(0, 2, QStringLiteral("y = ") + MarkedName(y));
}

void CExibirVariaveis::EscreverLinha(int k, unsigned row, double x, int decimaisX, double y, int decimaisY)
{
    using namespace exibir_variaveis;
    // k counts considered rows, while row is the index in the data. With the second data row
    // disabled, the third one arrives as k = 1 and row = 2: it goes to grid row 2 but is labelled
    // 3.
    const int gridRow = k + 1;
    if (gridRow >= m_Grid->GetRowCount())
        return;
    m_Grid->SetItemText(gridRow, 0, QString::fromStdWString(FormatPrintf(row + 1.0, "%4d", Decimal())));
    m_Grid->SetItemText(gridRow, 1, NumberCell(x, decimaisX));
    m_Grid->SetItemText(gridRow, 2, NumberCell(y, decimaisY));
    for (int c = 0; c < 3; ++c)
        m_Grid->SetItemFormat(gridRow, c, Qt::AlignRight | Qt::AlignVCenter);
}

void CExibirVariaveis::IniciarLista(const ColunaLista* colunas, int count)
{
    // Items are removed on every call, but captions, alignments and widths are applied only the
    // first time, so widths enlarged by ConcluirPreenchimento or by the user survive later
    // rebuilds.
    m_Lista->clear();
    ++m_nListaReconstruida;
    if (m_bColunasCriadas)
        return;
    m_bColunasCriadas = true;
    m_Lista->setColumnCount(count);
    QTreeWidgetItem* header = m_Lista->headerItem();
    for (int c = 0; c < count; ++c) {
        header->setText(c, QString::fromUtf8(colunas[c].caption));
        header->setTextAlignment(c, colunas[c].alignment | Qt::AlignVCenter);
        m_Lista->setColumnWidth(c, colunas[c].width);
    }
}

void CExibirVariaveis::AdicionarItemLista(const QStringList& texts, const ColunaLista* colunas)
{
    // Constructing the item with the tree as parent appends it and gives the tree ownership. The
    // colunas array needs at least as many entries as texts.
    auto* item = new QTreeWidgetItem(m_Lista, texts);
    for (int c = 0; c < texts.size(); ++c)
        item->setTextAlignment(c, colunas[c].alignment | Qt::AlignVCenter);
}

void CExibirVariaveis::PintarLista()
{
    using namespace exibir_variaveis;
    for (int i = 0; i < m_Lista->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_Lista->topLevelItem(i);
        // The fills add one item per numeric variable in position order, so an item's index is its
        // variable's position.
        const bool escolhida = i == m_nVarX || i == m_nVarY;
        // Unchosen rows get an empty brush because a spin step keeps the items: without it the
        // previously chosen variable would stay blue.
        for (int c = 0; c < m_Lista->columnCount(); ++c)
            item->setForeground(c, escolhida ? QBrush(kAzul) : QBrush());
    }
}

void CExibirVariaveis::ConcluirPreenchimento()
{
    // "y = stack.lo" and long names were cut by the given widths.
    GrowTreeColumnsToText(*m_Lista);
    // Column growth has to follow the writing of the cells, since it measures their text.
    m_Grid->GrowColumnsToText();
    m_Lista->viewport()->update();
    m_Grid->viewport()->update();
    m_Grid->SetSelectedRange(1, 1, 1, 2);
    m_Grid->SetFocusCell(1, 1);
    PintarLista();
    // A virtual call, so a derived page's shared ending draws that page's own points.
    PreencherGrafico();
}

void CExibirVariaveis::PreencherDados(bool bCompleto)
{
    using namespace exibir_variaveis;
    WaitCursor wait;
    // A model without a considered row or a numeric variable has nothing to
    // show; its update closes the window.
    if (!PodePreencher())
        return;
    LimitarPosicoes();
    const NumericVariable x = Variavel(m_nVarX);
    const NumericVariable y = Variavel(m_nVarY);
    EscreverCabecalho(x, y);
    const std::vector<unsigned> rows = LinhasConsideradas();
    // Cells are overwritten in place; the grid must already have been sized by DimensionarGrid for
    // the same considered rows.
    for (std::size_t k = 0; k < rows.size(); ++k)
        EscreverLinha(static_cast<int>(k), rows[k], ValorBruto(rows[k], m_nVarX), x.decimals,
                      ValorBruto(rows[k], m_nVarY), y.decimals);
    // The statistics do not depend on which x and y are chosen, so a spin step passes false and
    // skips this part. Only the blue rows change then, in ConcluirPreenchimento.
    if (bCompleto) {
        CalcularEstatisticas();
        IniciarLista(ColunasDireta(), 5);
        const double n = static_cast<double>(rows.size());
        for (int j = 0; j < m_nNvNum; ++j) {
            const NumericVariable v = Variavel(j);
            const auto p = static_cast<std::size_t>(j);
            const int d = v.decimals;
            AdicionarItemLista({MarkedName(v), NumberCell(m_vSoma[p] / n, d), NumberCell(m_vMinimo[p], d),
                                NumberCell(m_vMaximo[p], d), NumberCell(m_vMaximo[p] - m_vMinimo[p], d)},
                               ColunasDireta());
        }
    }
    ConcluirPreenchimento();
}

void CExibirVariaveis::PreencherGrafico()
{
    if (!PodePreencher())
        return;
    // Rows, xs and ys are parallel: entry i of each belongs to the same considered row, which lets
    // DesenharPontos label a point with its data row number.
    const std::vector<unsigned> rows = LinhasConsideradas();
    std::vector<double> xs;
    std::vector<double> ys;
    for (unsigned r : rows) {
        xs.push_back(ValorBruto(r, m_nVarX));
        ys.push_back(ValorBruto(r, m_nVarY));
    }
    DesenharPontos(rows, xs, ys);
}

void CExibirVariaveis::DesenharPontos(const std::vector<unsigned>& rows, const std::vector<double>& xs,
                                      const std::vector<double>& ys)
{
    using namespace exibir_variaveis;
    m_Grafico.Series_Clear(0);
    m_Grafico.Series_Clear(1);
    // Repainting is held back while the points are added one by one, and switched on again once
    // the line is up to date.
    m_Grafico.SetAutoRepaint(false);
    for (std::size_t i = 0; i < rows.size() && i < xs.size() && i < ys.size(); ++i)
        m_Grafico.Series_AddXY(1, xs[i], ys[i],
                               QString::fromStdWString(FormatPrintf(rows[i] + 1.0, "%i", Decimal())), kCorPontos);
    // Series 0 is computed from series 1, so it is refreshed only after all points are in.
    m_Grafico.Series_CheckDataSource(0);
    m_Grafico.SetAutoRepaint(true);
    m_Grafico.Axis_Left(Variavel(m_nVarY).name, true);
    m_Grafico.Axis_Bottom(Variavel(m_nVarX).name, true);
    m_Grafico.Title_Header(QString(), false, 8, true);
}

// ---------------------------------------------------------------- layout

void CExibirVariaveis::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    OnSize(event->size().width(), event->size().height());
}

void CExibirVariaveis::OnSize(int cx, int cy)
{
    // Resize events can arrive before the children exist; OnInitialUpdate calls this again when
    // everything is built.
    if (!m_Grid || !m_Lista || !m_SpinX || !m_SpinY || !m_bIniciada)
        return;
    // List and grid share the left half, the chart takes the right. For 800 by 600 with a 30 pixel
    // bar, the list is 398 by 298 at (2, 2), the grid 398 by 296 at (2, 302) and the chart 400 by
    // 570 at (400, 30).
    const int h = cx / 2;
    const int v = cy / 2;
    m_Lista->setGeometry(2, 2, h - 2, v - 2);
    m_Grid->setGeometry(2, v + 2, h - 2, cy - (v + 2) - 2);
    m_Grafico.setGeometry(h, m_nAlturaBarra, cx - h, cy - m_nAlturaBarra);
    if (m_Grafico.m_Commander)
        m_Grafico.m_Commander->setGeometry(h, 0, cx - h, m_nAlturaBarra);
    const QSize x = m_SpinX->size();
    // The y spin sits at the chart's top left and the x spin at its bottom right. Both overlap the
    // chart, so they are raised to stay visible above it.
    m_SpinY->move(h + 2, m_nAlturaBarra);
    m_SpinX->move(cx - x.width() - 4, cy - x.height() - 2);
    m_SpinY->raise();
    m_SpinX->raise();
}

// ----------------------------------------------------------------- spins

namespace exibir_variaveis {

// The next position for a positive delta, the previous one for any other,
// inside 0 .. count - 1.
bool Passo(int& position, int delta, int count)
{
    // The result tells the caller whether a refill is needed. With 3 variables, a positive delta
    // at position 2 returns false and leaves it there; at position 1 it moves to 2.
    if (delta > 0 && position < count - 1) {
        ++position;
        return true;
    }
    if (delta <= 0 && position > 0) {
        --position;
        return true;
    }
    return false;
}

}  // namespace exibir_variaveis

void CExibirVariaveis::OnDeltaposSpinX(int delta)
{
    // The step changes the position first, and the fill then reads it. At either end nothing
    // moved, so nothing is redrawn.
    if (exibir_variaveis::Passo(m_nVarX, delta, m_nNvNum))
        PreencherDados(false);
}

void CExibirVariaveis::OnDeltaposSpinY(int delta)
{
    if (exibir_variaveis::Passo(m_nVarY, delta, m_nNvNum))
        PreencherDados(false);
}

// -------------------------------------------------------------- commands

bool CExibirVariaveis::HasCommandHandler(quint16 id) const
{
    // OnUpdateCommand enables whatever is accepted here, so a new command needs a case both here
    // and in OnCommand.
    switch (id) {
    case ID_GRAFICO_NUMERAR:
    case ID_EDIT_COPY:
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_DIRECT:
    case ID_FILE_PRINT_PREVIEW:
        return true;
    default:
        return false;
    }
}

void CExibirVariaveis::OnCommand(quint16 id)
{
    switch (id) {
    case ID_GRAFICO_NUMERAR: OnGraficoNumerar(); break;
    case ID_EDIT_COPY: OnEditCopy(); break;
    case ID_FILE_PRINT: m_printing.Print(true); break;
    case ID_FILE_PRINT_DIRECT: m_printing.Print(false); break;
    case ID_FILE_PRINT_PREVIEW: m_printing.Preview(); break;
    default: break;
    }
}

bool CExibirVariaveis::OnUpdateCommand(quint16 id, CmdUi& ui)
{
    if (!HasCommandHandler(id))
        return false;
    ui.Enable(true);
    if (id == ID_GRAFICO_NUMERAR)
        ui.SetCheck(m_bNumerar ? 1 : 0);
    return true;
}

void CExibirVariaveis::OnGraficoNumerar()
{
    m_bNumerar = !m_bNumerar;
    // The flag is toggled even before the chart exists. The other arguments repeat those of
    // OnInitialUpdate, so only the visibility of the point labels changes.
    if (m_bIniciada)
        m_Grafico.Series_Marks(1, m_bNumerar, 2, true, false, 8, false);
}

void CExibirVariaveis::OnEditCopy()
{
    if (!m_bIniciada)
        return;
    WaitCursor wait;
    // The focus may be on a child of the chart rather than on the chart itself, so both cases
    // count as copying the chart.
    QWidget* focus = focusWidget();
    if (m_Grafico.hasFocus() || (focus && m_Grafico.isAncestorOf(focus)))
        m_Grafico.Export_CopyToClipboardMetafile(true);
    else
        m_Grid->Copy();
}

// -------------------------------------------------------------- printing

void CExibirVariaveis::OnBeginPrinting(QPrinter& printer, QPainter& painter)
{
    // The page margins are millimetres; the grid keeps twips.
    if (m_pModelo) {
        // Margins are set before the grid's own OnBeginPrinting so that its pagination can use
        // them. Without a model the grid keeps the margins it has.
        const QMargins twips = ViewPrinting::PageTwips(m_pModelo->m_Pagina);
        m_Grid->m_nLeftMargin = twips.left();
        m_Grid->m_nRightMargin = twips.right();
        m_Grid->m_nTopMargin = twips.top();
        m_Grid->m_nBottomMargin = twips.bottom();
    }
    m_Grid->OnBeginPrinting(printer, painter);
}

void CExibirVariaveis::OnPrint(QPainter& painter, int page) { m_Grid->OnPrint(painter, page); }

void CExibirVariaveis::OnEndPrinting() { m_Grid->OnEndPrinting(); }

bool CExibirVariaveis::PrintTo(QPrinter& printer)
{
    if (!m_bIniciada)
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    OnBeginPrinting(printer, painter);
    // Read after OnBeginPrinting, which prepares the grid's layout for this printer.
    const int pages = m_Grid->GetPrintLayout().pageCount;
    for (int page = 1; page <= pages; ++page) {
        // The printer starts on its first page, so a new one is requested only from the second on:
        // 3 pages need 2 requests and leave no blank sheet.
        if (page > 1)
            printer.newPage();
        OnPrint(painter, page);
    }
    OnEndPrinting();
    painter.end();
    return true;
}
