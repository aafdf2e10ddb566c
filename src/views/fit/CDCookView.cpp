/*
 * Adds Cook's distances to the results of the residual page. ComputeResiduals lets the base class
 * do its work and then derives m_Cook from the residuals and the leverages; the grid rows and the
 * chart read it by the position of the considered row, so the computation comes before both.
 * Commands go past the residual page to the kit grid view, except for the point labels.
 */
#include "views/fit/CDCookView.h"

#include "core/model/CDados_Ameldo.h"
#include "kit/grid/MessageRecords.h"
#include "kit/grid/ResultGrid.h"
#include "shell/CommandIds.h"
#include "views/fit/base/ResultGridRow.h"
#include "core/fit/Leverages.h"
#include "core/fit/ResidualChartRanges.h"

#include <array>
#include <cmath>

namespace dcook_view {

constexpr VexColor kBlue = VexRgb(0, 0, 255);
constexpr VexColor kRed = VexRgb(255, 0, 0);
constexpr VexColor kYellow = VexRgb(255, 255, 0);

// Caption, width and alignment shape the grid column; the last three fields become the item format
// in FillGridRow.
struct CookColumn {
    const char* caption;
    int width;
    Qt::Alignment alignment;
    int decimals;
    bool percent;
    bool compareAbs;
};

// The order is shared with FillGridRow: entry 0 is the row number and entry i + 1 formats value i,
// so a new column needs a value at the same place there.
const CookColumn kCookColumns[] = {
    {"Dados", 20, Qt::AlignHCenter, 0, false, false},
    {"Observado", 50, Qt::AlignRight, 2, false, false},
    {"Estimado", 50, Qt::AlignRight, 2, false, false},
    {"Resíduo", 40, Qt::AlignRight, 2, false, true},
    {"Resíduo Relativo", 40, Qt::AlignRight, 2, true, true},
    {"Residuo/DP Regressão", 60, Qt::AlignRight, 2, false, true},
    {"Distância de Cook", 60, Qt::AlignRight, 4, false, false},
};

const QString kCookTitle = QString::fromUtf8("Distância de Cook");

}  // namespace dcook_view

CDCookView::CDCookView(CAmeldoDoc* document, QWidget* parent) : CResiduosView(document, parent)
{
    setWindowTitle(dcook_view::kCookTitle);
}

void CDCookView::GetChartPage(int, CVexChart** chart, QString* title, QString* subtitle)
{
    *chart = &m_Chart;
    *title = QString::fromUtf8("Gráfico - Distância de Cook");
    subtitle->clear();
}

// The kit grid view's commands and the point labels; nothing of the residual
// page, so its other commands go on along the router's chain.
bool CDCookView::HasCommandHandler(quint16 id) const
{
    return id == ID_GRAFICO_NUMERAR || CXTPGridViewChart::HasCommandHandler(id);
}

void CDCookView::OnCommand(quint16 id)
{
    if (id == ID_GRAFICO_NUMERAR)
        OnGraficoNumerar();
    else
        CXTPGridViewChart::OnCommand(id);
}

bool CDCookView::OnUpdateCommand(quint16 id, CmdUi& ui)
{
    if (id == ID_GRAFICO_NUMERAR)
        return CResiduosView::OnUpdateCommand(id, ui);
    return CXTPGridViewChart::OnUpdateCommand(id, ui);
}

void CDCookView::OnEditCopy() { GetGridCtrl()->Copy(); }

void CDCookView::CreateGridColumns()
{
    ResultGrid* grid = GetGridCtrl();
    grid->SetAutoColumnSizing(true);
    int index = 0;
    for (const auto& c : dcook_view::kCookColumns) {
        GridColumn* column = grid->AddColumn(new GridColumn(index++, QString::fromUtf8(c.caption), c.width));
        column->SetAlignment(c.alignment);
    }
    grid->GetFooterRecords().Add(new CMessageRecord_DCook);
}

void CDCookView::CreateChartSeries()
{
    // Series are addressed by the order they are added in: 0 is the limit line, 1 the points,
    // which is also the number LabelledSeries returns.
    m_Chart.SetAutoRepaint(false);
    m_Chart.AddSeries(kVexKindFastLine);
    m_Chart.AddSeries(kVexKindPoint);
    m_Chart.FL_LinePen_SetWidth(0, 2);
    m_Chart.Series_SetColor(0, dcook_view::kBlue);
    m_Chart.Series_Marks(1, false, 2, true, false, 8, false);
    m_Chart.Series_Point_Pointer(1, 1, 3, 3, true, 0, dcook_view::kBlue, 2);
    m_Chart.Axis_BL_SetStyle(2);
    m_Chart.Axis_Bottom_SetAutomatic(false);
    m_Chart.SetAutoRepaint(true);
}

void CDCookView::ComputeResiduals()
{
    // The base runs first because its residuals are the input below. m_Cook is emptied before the
    // test, so a failed fit does not keep the distances of an earlier one.
    CResiduosView::ComputeResiduals();
    m_Cook.resize(0);
    if (!Ok() || !m_pDados)
        return;
    // The stored standard deviation, as stored: a 0 gives no distance.
    const fitcompute::LeverageResult leverage = fitcompute::Leverages(m_pDados->GetMatrizRegressao());
    // Residual k and leverage k are paired by position, so both have to follow the order of the
    // considered rows.
    m_Cook = fitcompute::CookDistances(m_ResiduoT, leverage.h, dpRegressaoStored, m_nNvConsid);
}

void CDCookView::FillGrid(int mode) { CResiduosView::FillGrid(mode); }

void CDCookView::FillGridRow(int row, int& counter, int mode)
{
    // m_Cook has its own test because it can be empty while the residuals are there; the grid then
    // gets no rows.
    if (!IsConsideredRow(row) || counter >= Count() || counter >= m_Cook.size())
        return;
    const int k = counter++;
    const std::array<double, 6> values = {m_ObservadoT(k),
                                          m_EstimadoT(k),
                                          m_ResiduoT(k),
                                          m_ResiduoT(k) * 100.0 / m_ObservadoT(k),
                                          m_ResiduoT(k) / m_DPRegressao,
                                          m_Cook(k)};
    // The formats of the columns after "Dados".
    std::array<ResultItemFormat, values.size()> formats;
    for (std::size_t i = 0; i < formats.size(); ++i) {
        const dcook_view::CookColumn& c = dcook_view::kCookColumns[i + 1];
        formats[i] = {c.decimals, c.percent, c.compareAbs};
    }
    AddOrUpdateResultRow(GetGridCtrl()->GetRecords(), mode == 1, k, row + 1, values, formats);
}

void CDCookView::DrawResidualChart()
{
    m_Chart.SetAutoRepaint(false);
    m_Chart.Series_Clear(0);
    m_Chart.Series_Clear(1);
    const Eigen::VectorXd none;
    // Without a fit an empty vector is passed, so the axes still get their limits while no point
    // is drawn.
    const ChartRanges range = CookChartRanges(Ok() ? m_Cook : none, m_nNd);
    m_Chart.Axis_Bottom_SetMinMax(range.bottomMin, range.bottomMax);
    m_Chart.Axis_Left_SetAutomatic(false);
    m_Chart.Axis_Left_SetMinMax(range.leftMin, range.leftMax);
    if (Ok()) {
        // i walks the data rows and k the considered ones. k moves on before the finite test, so a
        // skipped distance does not shift the later ones: if entry 0 is not finite, the next
        // considered row still reads entry 1.
        for (int i = 0, k = 0; i < m_nNd && k < m_Cook.size(); ++i) {
            if (!IsConsideredRow(i))
                continue;
            const double d = m_Cook(k++);
            if (!std::isfinite(d))
                continue;
            // The horizontal place is the data row number from 1, so rows left out show as gaps. A
            // distance of 0.99 is yellow, 1.0 already red.
            m_Chart.Series_AddXY(1, i + 1.0, d, QString::number(i + 1), d < 1.0 ? dcook_view::kYellow : dcook_view::kRed);
        }
        // Two points at height 1, one at each end of the bottom axis, draw the limit at which the
        // point colour changes.
        m_Chart.FL_AddRealTime(0, range.bottomMin, 1.0, QString(), dcook_view::kYellow);
        m_Chart.FL_AddRealTime(0, range.bottomMax, 1.0, QString(), dcook_view::kYellow);
    }
    // A hidden header keeps the text of the last shown one only: give the
    // text, then hide it, so the title reads back while nothing is drawn.
    m_Chart.Title_Header(dcook_view::kCookTitle, true, 8, true);
    m_Chart.Title_Header(dcook_view::kCookTitle, false, 8, true);
    m_Chart.SetAutoRepaint(true);
}
