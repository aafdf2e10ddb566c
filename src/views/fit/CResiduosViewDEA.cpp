/*
 * Turns the two DEA efficiencies of the considered rows into residuals and shows them on the
 * residual page's grid, chart and pane. ComputeResiduals stores the efficiencies and the inherited
 * residual vectors; the grid and chart steps read them afterwards, so it has to run first. Those
 * vectors are indexed by considered row, not by data row, which is why filling and drawing keep a
 * separate counter. The scale command is stopped in three places: on the pane's button, in the
 * command itself and in its enabling.
 */
#include "views/fit/CResiduosViewDEA.h"

#include "kit/PropertyGridDoubleItem.h"
#include "kit/grid/ResultGrid.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"
#include "shell/CmdUi.h"
#include "shell/CommandIds.h"
#include "views/fit/base/ResidualGridColumns.h"
#include "views/fit/base/ResultGridRow.h"
#include "core/fit/DeaResiduals.h"
#include "core/fit/ResidualChartRanges.h"

#include <QAction>
#include <QToolBar>

#include <cmath>

namespace residuos_view_dea {

constexpr VexColor kBlue = VexRgb(0, 0, 255);
constexpr VexColor kRed = VexRgb(255, 0, 0);
constexpr VexColor kYellow = VexRgb(255, 255, 0);

// Display order; each column shows the record item of its number, so the
// first model's efficiency (item 3) is shown before the second's (item 2).
struct DeaColumn {
    int item;
    ResultColumnSpec spec;
};

const DeaColumn kColumns[] = {
    {0, {"Dados", 20, Qt::AlignHCenter}},
    {1, {"Observado", 50, Qt::AlignRight}},
    {3, {"% V (Eficiência)", 50, Qt::AlignRight}},
    {2, {"% C (Eficiência)", 50, Qt::AlignRight}},
    {4, {"Estimado", 50, Qt::AlignRight}},
    {5, {"Resíduo", 40, Qt::AlignRight}},
    {6, {"Resíduo Relativo", 40, Qt::AlignRight}},
    {7, {"Residuo/DP Estimativa", 60, Qt::AlignRight}},
    {8, {"Variação Inicial", 60, Qt::AlignRight}},
    {9, {"Variação Residual", 60, Qt::AlignRight}},
    {10, {"Variação Explicada", 60, Qt::AlignRight}},
};

// Record items 1 to 10 (DeaRowValues), all with two decimals; the
// efficiencies as stored, without scaling or "%".
const ResultItemFormat kItems[10] = {
    {2, false, false}, {2, false, false}, {2, false, false}, {2, false, false}, {2, false, true},
    {2, true, true},   {2, false, true},  {2, true, false},  {2, true, false},  {2, true, false},
};

// The efficiencies of the considered rows, column k of a 1 x n matrix.
Eigen::VectorXd RowOf(const NEWMAT::Matrix& m)
{
    Eigen::VectorXd v(m.Ncols());
    // NEWMAT counts from 1 and Eigen from 0: of a 1 x 3 matrix, m(1, 1) goes to v(0) and m(1, 3)
    // to v(2).
    for (int k = 0; k < m.Ncols(); ++k)
        v(k) = m(1, k + 1);
    return v;
}

}  // namespace residuos_view_dea

CResiduosViewDEA::CResiduosViewDEA(CAmeldoDoc* document, QWidget* parent) : CResiduosView(document, parent)
{
    setWindowTitle(QString::fromUtf8("Resíduos DEA"));
}

void CResiduosViewDEA::OnInitialUpdate()
{
    CResiduosView::OnInitialUpdate();
    // The pane's button goes straight to this view, past the router's
    // enabling: it is greyed here as well.
    if (QToolBar* bar = m_PropertyGrid.ToolBar())
        for (QAction* action : bar->actions())
            if (action->data().toInt() == ID_REGRESSAO_ESTIMATIVA)
                action->setEnabled(false);
}

void CResiduosViewDEA::OnCommand(quint16 id)
{
    // Dropping the command before the base sees it leaves the scale flag alone, even when the call
    // did not pass through the enabling below.
    if (id == ID_REGRESSAO_ESTIMATIVA)
        return;
    CResiduosView::OnCommand(id);
}

bool CResiduosViewDEA::OnUpdateCommand(quint16 id, CmdUi& ui)
{
    if (id == ID_REGRESSAO_ESTIMATIVA) {
        ui.Enable(false);
        return true;
    }
    return CResiduosView::OnUpdateCommand(id, ui);
}

void CResiduosViewDEA::CreateGridColumns()
{
    ResultGrid* grid = GetGridCtrl();
    grid->SetAutoColumnSizing(true);
    // The columns go in one by one because the item numbers do not follow the display order: the
    // third column carries item 3 and the fourth item 2. A single span takes one starting number
    // and could not express that.
    for (const residuos_view_dea::DeaColumn& c : residuos_view_dea::kColumns)
        AddResultColumns(*grid, std::span(&c.spec, 1), c.item);
}

void CResiduosViewDEA::CreateChartSeries()
{
    CResiduosView::CreateChartSeries();
    // Series 3 is the one DrawResidualChart adds its points to. Its pointer is restyled after the
    // base step, which has to create the series first.
    m_Chart.Series_Point_Pointer(3, 1, 3, 3, true, 0, residuos_view_dea::kBlue, 2);
}

void CResiduosViewDEA::CreateStatisticsItems()
{
    if (!m_pCategoria)
        return;
    const auto add = [this](const char* caption) {
        return m_PropertyGrid.AddChild(
            m_pCategoria, std::make_unique<PropertyGridDoubleItem>(QString::fromUtf8(caption), 0.0,
                                                                   QStringLiteral("%.6f")));
    };
    // The base's ShowStatistics fills these three and passes over the
    // regression items, which stay null on this page.
    m_pItemDPEstimativa = add("DP Estimativa");
    m_pItemVarTotalEstimativa = add("Var. total estimativa");
    m_pItemMediaEstimativa = add("Média estimativa");
    m_PropertyGrid.Expand(m_pCategoria);
}

void CResiduosViewDEA::ComputeResiduals()
{
    // Emptied before the checks, so an early return leaves a blank result and not the figures of
    // the previous run.
    static_cast<LinearResiduals&>(*this) = LinearResiduals();
    m_EficienciaV.resize(0);
    m_EficienciaC.resize(0);
    // The order of the tests matters: the null checks guard the dereferences after them, and
    // BuildDataMatrix comes last so that it runs just for data that fit this model and belong to
    // it.
    if (!m_pModelo || !m_pDados || !DeaShapesFit(*m_pModelo, *m_pDados) || m_pDados->m_pModelo != m_pModelo
        || m_pDados->BuildDataMatrix() != 1)
        return;
    const Eigen::Index n = m_pModelo->m_RL.NdConsid;
    // The matrix must hold one row per considered row: with NdConsid 20 and 19 rows the page stays
    // empty. The column test guards col(0) below.
    if (m_pDados->m_MatrizYBruta.rows() != n || m_pDados->m_MatrizYBruta.cols() < 1)
        return;
    m_EficienciaV = residuos_view_dea::RowOf(m_pDados->m_EficienciaDEA);
    m_EficienciaC = residuos_view_dea::RowOf(m_pDados->m_EficienciaDEA2);
    const dadoRL& rl = m_pModelo->m_RL;
    // The deviation is the linear regression's at its selected equation, not one calculated from
    // these residuals.
    static_cast<LinearResiduals&>(*this) =
        ComputeDeaResiduals(m_pDados->m_MatrizYBruta.col(0), m_EficienciaV, m_EficienciaC, rl.DPEst(rl.NeSelec));
}

void CResiduosViewDEA::FillGridRow(int row, int& counter, int mode)
{
    using namespace residuos_view_dea;
    if (!IsConsideredRow(row) || counter >= Count())
        return;
    // The counter moves just for considered rows, so k indexes the residual vectors while row + 1
    // is the data number. With row 1 left out, row 2 takes index 1 and goes in as number 3.
    const int k = counter++;
    const DeaRow values = DeaRowValues(*this, m_EficienciaV, m_EficienciaC, k);
    AddOrUpdateResultRow(GetGridCtrl()->GetRecords(), mode == 1, k, row + 1, values, kItems);
}

void CResiduosViewDEA::DrawResidualChart()
{
    using namespace residuos_view_dea;
    m_Chart.SetAutoRepaint(false);
    for (int s = 0; s < 4; ++s)
        m_Chart.Series_Clear(s);
    m_Chart.Title_Header(QString::fromUtf8("Resíduos DEA"), true, 8, true);
    // Without a result both vectors are empty, but the axes still get their ranges. A zero
    // deviation would give infinite or NaN quotients, which the finite test in the loop drops.
    const Eigen::VectorXd z = Ok() ? Eigen::VectorXd(m_Residuo / m_DPEstimativa) : Eigen::VectorXd();
    const ChartRanges range = ResidualChartRanges(Ok() ? m_Estimado : Eigen::VectorXd(), z);
    m_Chart.Axis_Bottom_SetMinMax(range.bottomMin, range.bottomMax);
    m_Chart.Axis_Left_SetMinMax(range.leftMin, range.leftMax);
    if (!Ok()) {
        // This exit has to switch repainting back on as well, or the cleared chart would stay
        // frozen.
        m_Chart.SetAutoRepaint(true);
        return;
    }
    for (int i = 0, k = 0; i < m_nNd && k < Count(); ++i) {
        if (!IsConsideredRow(i))
            continue;
        const double y = z(k);
        // k advances before the finite test: a row without a point still uses up its place in the
        // vectors, and later rows keep their own values.
        const double x = m_Estimado(k++);
        // A row without an estimate (an efficiency of 0) has no point.
        if (!std::isfinite(x) || !std::isfinite(y))
            continue;
        // The label is the data row's number, not k. A residual of -1.9 is yellow; exactly 2.0 is
        // already red.
        m_Chart.Series_AddXY(3, x, y, QString::number(i + 1), std::abs(y) < 2.0 ? kYellow : kRed);
    }
    const double levels[3] = {-2.0, 0.0, 2.0};
    // Series 0, 1 and 2 become the horizontal lines at -2, 0 and 2, two points apiece across the
    // full bottom axis.
    for (int s = 0; s < 3; ++s) {
        m_Chart.FL_AddRealTime(s, range.bottomMin, levels[s], QString(), kYellow);
        m_Chart.FL_AddRealTime(s, range.bottomMax, levels[s], QString(), kYellow);
    }
    m_Chart.SetAutoRepaint(true);
}
