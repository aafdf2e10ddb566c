/*
 * Shows the residuals of the linear regression as a grid, a chart of standardized residuals and a
 * pane of statistics. ComputeResiduals stores one result in the inherited LinearResiduals part,
 * and the three displays read it, so it runs first in every refresh. m_bRegressao picks the
 * regression or the estimate scale for the grid and the chart, while the pane shows both.
 * Residuals are stored per considered row, so the loops keep a data row index and a separate
 * residual index. Disabling rows goes through the document.
 */
#include "views/fit/CResiduosView.h"

#include "document/CAmeldoDoc.h"
#include "kit/PropertyGridDoubleItem.h"
#include "kit/grid/GridNumberItems.h"
#include "kit/grid/ResultGrid.h"
#include "shell/CmdUi.h"
#include "shell/CommandIds.h"
#include "shell/UserPrompt.h"
#include "views/fit/base/ResidualGridColumns.h"
#include "views/fit/base/ResultGridRow.h"
#include "views/fit/base/ResultViewFrame.h"
#include "core/fit/ResidualChartRanges.h"

#include <QLayout>
#include <QResizeEvent>

#include <array>
#include <cmath>

namespace residuos_view {

constexpr VexColor kBlue = VexRgb(0, 0, 255);
constexpr VexColor kRed = VexRgb(255, 0, 0);
constexpr VexColor kMagenta = VexRgb(255, 0, 255);
constexpr VexColor kYellow = VexRgb(255, 255, 0);
constexpr VexColor kWhite = VexRgb(255, 255, 255);

// Beyond the columns shared with the goodness-of-fit page: the shares of
// each row in the sums of squares.
const ResultColumnSpec kVariationColumns[] = {
    {"Variação Inicial", 60, Qt::AlignRight},
    {"Variação Residual", 60, Qt::AlignRight},
    {"Variação Explicada", 60, Qt::AlignRight},
};

// Items 1 to 9 of a row; decimals -1: the scale's.
const ResultItemFormat kItems[9] = {
    {-1, false, false}, {-1, false, false}, {-1, false, true}, {2, true, true}, {2, false, true},
    {2, false, true},   {2, true, false},   {2, true, false},  {2, true, false},
};

}  // namespace residuos_view

CResiduosView::CResiduosView(CAmeldoDoc* document, QWidget* parent) : CXTPGridViewChart(document, parent)
{
    // The view places its grid, chart and pane itself (OnSize).
    delete layout();
    setWindowTitle(QString::fromUtf8("Resíduos Regressão"));
}

CResiduosView::~CResiduosView()
{
    // Resets the document's pointer, which would otherwise stay set after the view is gone.
    if (auto* doc = dynamic_cast<CAmeldoDoc*>(GetDocument()))
        doc->m_pFrameResiduos = nullptr;
}

bool CResiduosView::IsConsideredRow(int row) const
{
    // The sign is tested before the cast, because -1 cast to size_t would become a huge index.
    return m_pDados && row >= 0 && static_cast<std::size_t>(row) < m_pDados->m_Linhas.size()
           && m_pDados->IsRowEnabled(static_cast<unsigned>(row));
}

void CResiduosView::OnInitialUpdate()
{
    m_bRegressao = true;
    // The first OnUpdate that finds a regression uses up this flag and returns without refreshing.
    m_bIgnoreUpdate = true;
    m_bNumerar = false;
    SetDocument(dynamic_cast<CAmeldoDoc*>(GetDocument()));
    // If the chart cannot be created, m_bStarted is not set here: later updates draw nothing and
    // OnSize gives the whole area to the grid.
    if (!m_Chart.Create(this, QRect(), kChartId))
        return;
    m_PropertyGrid.setParent(this);
    m_PropertyGrid.setObjectName(QStringLiteral("estatisticas"));
    m_PropertyGrid.SetOwner(this);
    m_PropertyGrid.ShowHelp(false);
    m_PropertyGrid.ShowToolBar(true);
    m_pCategoria = m_PropertyGrid.AddCategory(QString::fromUtf8("Estatísticas"));
    m_PropertyGrid.show();
    CXTPGridViewChart::OnInitialUpdate();
    m_nChartPages = 1;
    // Set only now that the chart and the pane exist. The OnSize call at the end needs it to lay
    // out all three parts.
    m_bStarted = true;
    CreateGridColumns();
    CreateChartSeries();
    CreateStatisticsItems();
    ComputeResiduals();
    DrawResidualChart();
    FillGrid(1);
    ShowStatistics();
    OnSize(width(), height());
}

void CResiduosView::OnUpdate(ViewBase*, int hint)
{
    SetDocument(dynamic_cast<CAmeldoDoc*>(GetDocument()));
    // Tested before the ignore flag, so even an update that would be skipped closes the window
    // when the regression is gone.
    if (!m_bRLCalculado) {
        PostCloseFrame(this);
        return;
    }
    if (m_bIgnoreUpdate) {
        m_bIgnoreUpdate = false;
        return;
    }
    if (!m_bStarted)
        return;
    ComputeResiduals();
    // The hint serves as the fill mode: 1 rebuilds the records, other values rewrite them in
    // place.
    FillGrid(hint);
    DrawResidualChart();
    ShowStatistics();
}

// The page number is ignored because the view has a single chart page.
void CResiduosView::GetChartPage(int, CVexChart** chart, QString* title, QString* subtitle)
{
    *chart = &m_Chart;
    *title = QString::fromUtf8("Gráfico de Residuos padronizados x Valores estimados");
    subtitle->clear();
}

void CResiduosView::CreateGridColumns()
{
    ResultGrid* grid = GetGridCtrl();
    grid->SetAutoColumnSizing(true);
    // The inner call runs first and adds the shared columns; its result is passed on to the outer
    // call, which adds the variation columns after them.
    AddResultColumns(*grid, residuos_view::kVariationColumns, AddResultColumns(*grid, kResidualColumns));
}

void CResiduosView::CreateChartSeries()
{
    using namespace residuos_view;
    m_Chart.SetAutoRepaint(false);
    // The order of creation fixes the indexes used in drawing: 0, 1 and 2 are the lines at -2, 0
    // and 2, and 3 holds the points.
    for (int s = 0; s < 3; ++s)
        m_Chart.AddSeries(kVexKindFastLine);
    m_Chart.AddSeries(kVexKindPoint);
    for (int s = 0; s < 3; ++s)
        m_Chart.FL_LinePen_SetWidth(s, 2);
    m_Chart.Series_SetColor(0, kRed);
    m_Chart.Series_SetColor(1, kBlue);
    m_Chart.Series_SetColor(2, kRed);
    // The point labels start hidden, in step with m_bNumerar being false.
    m_Chart.Series_Marks(3, false, 2, true, false, 8, false);
    m_Chart.Series_Point_Pointer(3, 1, 4, 4, true, 0, kWhite, 1);
    m_Chart.Axis_BL_SetStyle(2);
    // DrawResidualChart sets both axis ranges itself, so automatic scaling is off.
    m_Chart.Axis_Left_SetAutomatic(false);
    m_Chart.Axis_Bottom_SetAutomatic(false);
    m_Chart.SetAutoRepaint(true);
}

void CResiduosView::CreateStatisticsItems()
{
    if (!m_pCategoria)
        return;
    const auto add = [this](const char* caption) {
        // Six decimals with the program's decimal separator.
        return m_PropertyGrid.AddChild(
            m_pCategoria, std::make_unique<PropertyGridDoubleItem>(QString::fromUtf8(caption), 0.0,
                                                                   QStringLiteral("%.6f")));
    };
    m_pItemDPRegressao = add("DP Regressão");
    m_pItemDPEstimativa = add("DP Estimativa");
    m_pItemVarTotalRegressao = add("Var. total regressão");
    m_pItemVarTotalEstimativa = add("Var. total estimativa");
    m_pItemMediaRegressao = add("Média regressão");
    m_pItemMediaEstimativa = add("Média estimativa");
    m_PropertyGrid.Expand(m_pCategoria);
}

void CResiduosView::ComputeResiduals()
{
    if (!m_pModelo || !m_pDados) {
        // Assigning through the base reference replaces the whole stored result and leaves the
        // widgets and flags of the view alone.
        static_cast<LinearResiduals&>(*this) = LinearResiduals();
        return;
    }
    static_cast<LinearResiduals&>(*this) = ComputeLinearResiduals(*m_pModelo, *m_pDados);
}

void CResiduosView::FillGrid(int mode)
{
    ResultGrid* grid = GetGridCtrl();
    GridRecords& records = grid->GetRecords();
    if (!Ok()) {
        grid->ResetContent();
        grid->Populate();
        return;
    }
    // In place only when the records are still one per considered row.
    if (mode != 1 && records.GetCount() != Count())
        mode = 1;
    if (mode == 1)
        grid->ResetContent();
    // The counter moves only on considered rows. With data rows 0, 1 and 2 and row 1 disabled, row
    // 2 takes residual 1 and is shown as number 3.
    int counter = 0;
    for (int i = 0; i < m_nNd; ++i)
        FillGridRow(i, counter, mode);
    if (mode == 1)
        grid->Populate();
    grid->RedrawControl();
}

void CResiduosView::FillGridRow(int row, int& counter, int mode)
{
    // The second test stops the reading at the last residual, should there be more considered rows
    // than residuals.
    if (!IsConsideredRow(row) || counter >= Count())
        return;
    const int k = counter++;
    const ResidualRow values = ResidualRowValues(*this, k, m_bRegressao);
    // Replaces the -1 entries of kItems: the first three items get 8 decimals in the regression
    // scale and 2 in the estimate scale, and the others keep their own 2.
    const int scaleDecimals = m_bRegressao ? 8 : 2;
    std::array<ResultItemFormat, std::size(residuos_view::kItems)> formats;
    for (std::size_t i = 0; i < formats.size(); ++i) {
        formats[i] = residuos_view::kItems[i];
        if (formats[i].decimals < 0)
            formats[i].decimals = scaleDecimals;
    }
    AddOrUpdateResultRow(GetGridCtrl()->GetRecords(), mode == 1, k, row + 1, values, formats);
}

void CResiduosView::DrawResidualChart()
{
    using namespace residuos_view;
    // Repainting is off while the series are emptied and refilled; both ways out of the method
    // must turn it on again.
    m_Chart.SetAutoRepaint(false);
    for (int s = 0; s < 4; ++s)
        m_Chart.Series_Clear(s);
    m_Chart.Title_Header(m_bRegressao ? QString::fromUtf8("Resíduos Regressão")
                                      : QString::fromUtf8("Residuos Estimativa"),
                         true, 8, true);
    if (!Ok()) {
        // Empty vectors yield the ranges for a chart without points, so the axes do not keep those
        // of the previous result.
        const ChartRanges none = ResidualChartRanges(Eigen::VectorXd(), Eigen::VectorXd());
        m_Chart.Axis_Bottom_SetMinMax(none.bottomMin, none.bottomMax);
        m_Chart.Axis_Left_SetMinMax(none.leftMin, none.leftMax);
        m_Chart.SetAutoRepaint(true);
        return;
    }
    const Eigen::VectorXd& x = m_bRegressao ? m_EstimadoT : m_Estimado;
    // Each residual is divided by the deviation of its own scale: a residual of 3 with a deviation
    // of 1.5 is plotted at 2. A zero deviation gives infinities or NaN, which the finite test
    // below leaves out.
    const Eigen::VectorXd z = m_bRegressao ? Eigen::VectorXd(m_ResiduoT / m_DPRegressao)
                                           : Eigen::VectorXd(m_Residuo / m_DPEstimativa);
    const ChartRanges range = ResidualChartRanges(x, z);
    m_Chart.Axis_Bottom_SetMinMax(range.bottomMin, range.bottomMax);
    m_Chart.Axis_Left_SetMinMax(range.leftMin, range.leftMax);
    for (int i = 0, k = 0; i < m_nNd && k < Count(); ++i) {
        if (!IsConsideredRow(i))
            continue;
        const double y = z(k);
        // k advances before the finite test, so a point left out does not shift the later ones
        // onto the wrong data rows.
        const double xv = x(k++);
        if (!std::isfinite(xv) || !std::isfinite(y))
            continue;
        // The label is the data row number counted from 1. A point at 1.9 or -1.9 is blue, and one
        // at exactly 2 is already magenta.
        m_Chart.Series_AddXY(3, xv, y, QString::number(i + 1), std::abs(y) < 2.0 ? kBlue : kMagenta);
    }
    const double levels[3] = {-2.0, 0.0, 2.0};
    for (int s = 0; s < 3; ++s) {
        // Two points at the ends of the bottom axis make each level a horizontal line across the
        // chart.
        m_Chart.FL_AddRealTime(s, range.bottomMin, levels[s], QString(), kYellow);
        m_Chart.FL_AddRealTime(s, range.bottomMax, levels[s], QString(), kYellow);
    }
    m_Chart.SetAutoRepaint(true);
}

void CResiduosView::ShowStatistics()
{
    // Items and values are paired by position, so both arrays must keep the same order.
    PropertyGridDoubleItem* items[] = {m_pItemDPRegressao,       m_pItemDPEstimativa,   m_pItemVarTotalRegressao,
                                       m_pItemVarTotalEstimativa, m_pItemMediaRegressao, m_pItemMediaEstimativa};
    // The "Var. total" items show the residual sums of squares.
    const double values[] = {m_DPRegressao,          m_DPEstimativa,   m_VarResidualRegressao,
                             m_VarResidualEstimativa, m_MediaRegressao, m_MediaEstimativa};
    for (int i = 0; i < 6; ++i) {
        // The items stay null when the pane has no category.
        if (!items[i])
            continue;
        if (Ok())
            items[i]->SetDouble(values[i]);
        else
            items[i]->SetValue(QString());
    }
}

void CResiduosView::resizeEvent(QResizeEvent* event)
{
    // The base class handles the event first, so the placement made by OnSize is the one that
    // remains.
    CXTPGridViewChart::resizeEvent(event);
    OnSize(event->size().width(), event->size().height());
}

void CResiduosView::OnSize(int cx, int cy)
{
    ResultGrid* grid = GetGridCtrl();
    if (!m_bStarted) {
        grid->setGeometry(0, 0, cx, cy);
        return;
    }
    // The grid takes the upper half, the chart and its command bar the lower left, the pane the
    // lower right. The lower parts use what is left over, so odd sizes leave no gap: a height of
    // 601 gives 300 above and 301 below.
    const int h = cy / 2;
    const int w = cx / 2;
    grid->setGeometry(0, 0, cx, h);
    if (m_Chart.m_Commander)
        m_Chart.m_Commander->setGeometry(0, h, w, m_nAlturaBarra);
    m_Chart.setGeometry(0, h + m_nAlturaBarra, w, cy - h - m_nAlturaBarra);
    m_PropertyGrid.setGeometry(w, h, cx - w, cy - h);
}

bool CResiduosView::HasCommandHandler(quint16 id) const
{
    // The identifiers listed here must match the cases of OnCommand and OnUpdateCommand.
    switch (id) {
    case ID_REGRESSAO_ESTIMATIVA:
    case ID_GRAFICO_NUMERAR:
    case ID_DADOS_DESABILITAR:
        return true;
    default:
        return CXTPGridViewChart::HasCommandHandler(id);
    }
}

void CResiduosView::OnCommand(quint16 id)
{
    switch (id) {
    case ID_REGRESSAO_ESTIMATIVA: OnRegressaoEstimativa(); break;
    case ID_GRAFICO_NUMERAR: OnGraficoNumerar(); break;
    case ID_DADOS_DESABILITAR: OnDadosDesabilitar(); break;
    default: CXTPGridViewChart::OnCommand(id); break;
    }
}

bool CResiduosView::OnUpdateCommand(quint16 id, CmdUi& ui)
{
    if (id == ID_DADOS_DESABILITAR) {
        ui.Enable(!GetGridCtrl()->GetSelectedRows().empty());
        return true;
    }
    if (id == ID_REGRESSAO_ESTIMATIVA || id == ID_GRAFICO_NUMERAR) {
        ui.Enable(true);
        return true;
    }
    return CXTPGridViewChart::OnUpdateCommand(id, ui);
}

void CResiduosView::OnEditCopy()
{
    QWidget* focus = focusWidget();
    // The focus may be on a child of the chart, so its ancestors count too; in other cases the
    // grid is copied.
    if (m_Chart.hasFocus() || (focus && m_Chart.isAncestorOf(focus)))
        m_Chart.Export_CopyToClipboardMetafile(true);
    else
        GetGridCtrl()->Copy();
}

void CResiduosView::OnRegressaoEstimativa()
{
    m_bRegressao = !m_bRegressao;
    // Hint 2 recomputes and redraws everything but rewrites the grid rows in place, unless their
    // number has changed.
    OnUpdate(this, 2);
}

void CResiduosView::OnGraficoNumerar()
{
    m_bNumerar = !m_bNumerar;
    // Only the labels change, so nothing is recomputed.
    if (m_bStarted)
        m_Chart.Series_Marks(LabelledSeries(), m_bNumerar, 2, true, false, 8, false);
}

void CResiduosView::OnDadosDesabilitar()
{
    auto* doc = dynamic_cast<CAmeldoDoc*>(GetDocument());
    // The checks run from left to right, and a refusal by either one ends the command before the
    // user is asked anything.
    if (!doc || !doc->CheckProtection() || !doc->GuardSavedState())
        return;
    ResultGrid* grid = GetGridCtrl();
    const std::vector<GridRecord*> selected = grid->GetSelectedRows();
    if (selected.empty())
        return;
    if (Prompt().Message(QString::fromUtf8("Deseja desabilitar os dados selecionados?"), UserPrompt::Icon::Question,
                         UserPrompt::Buttons::YesNo)
        != UserPrompt::Answer::Yes)
        return;
    const GridColumns columns = grid->GetColumns();
    if (columns.GetCount() == 0)
        return;
    // The data row number is looked up by column caption; item 0 is used when no column has that
    // caption.
    int dadosItem = 0;
    for (int c = 0; c < columns.GetCount(); ++c)
        if (columns.GetAt(c)->GetCaption() == QStringLiteral("Dados")) {
            dadosItem = columns.GetAt(c)->GetItemIndex();
            break;
        }
    // The records carry their data row numbers, so a sorted grid disables
    // the rows the user selected.
    std::vector<int> rows;
    for (GridRecord* record : selected)
        if (auto* item = dynamic_cast<CXTPGridRecordItemInt*>(record->GetItem(dadosItem)))
            rows.push_back(item->m_nValue);
    const int nd = doc->m_Modelo.m_RL.Nd;
    // Grid numbers count from 1 and document rows from 0, so number 5 becomes row 4. Numbers
    // outside 1 to nd are dropped.
    std::vector<int> left;
    for (const int number : rows)
        if (number >= 1 && number <= nd)
            left.push_back(number - 1);
    // The save's update finds no linear regression and closes the pages.
    doc->SetRowsConsidered(left, false);
}
