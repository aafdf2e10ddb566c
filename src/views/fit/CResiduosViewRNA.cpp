/*
 * Shows the residuals of the model's network on the residual page, in the dependent variable's
 * units. ComputeResiduals has the document evaluate the network and replaces the inherited
 * residual state as a whole; the grid, chart and statistics steps then read that state, so they
 * depend on it having run. An evaluation that fails leaves a default state, which those steps show
 * as an empty page. As the vectors hold considered rows, filling and drawing count these apart
 * from the data rows.
 */
#include "views/fit/CResiduosViewRNA.h"

#include "document/CAmeldoDoc.h"
#include "kit/PropertyGridDoubleItem.h"
#include "kit/grid/ResultGrid.h"
#include "views/fit/NetworkPages.h"
#include "views/fit/base/ResidualGridColumns.h"
#include "views/fit/base/ResultGridRow.h"
#include "core/fit/NetworkResiduals.h"
#include "core/fit/ResidualChartRanges.h"

#include <cmath>
#include <span>

namespace residuos_rna {

constexpr VexColor kBlue = VexRgb(0, 0, 255);
constexpr VexColor kRed = VexRgb(255, 0, 0);
constexpr VexColor kYellow = VexRgb(255, 255, 0);

// The shared columns but the regression scale's, then the shares of the sums.
constexpr std::size_t kSharedColumns = 6;
const ResultColumnSpec kVariationColumns[] = {
    {"Variação Inicial", 60, Qt::AlignRight},
    {"Variação Residual", 60, Qt::AlignRight},
    {"Variação Explicada", 60, Qt::AlignRight},
};

// Items 1 to 8 of a row.
const ResultItemFormat kItems[8] = {
    {2, false, false}, {2, false, false}, {2, false, true}, {2, true, true},
    {2, false, true},  {2, true, false},  {2, true, false}, {2, true, false},
};

}  // namespace residuos_rna

CResiduosViewRNA::CResiduosViewRNA(CAmeldoDoc* document, QWidget* parent) : CResiduosView(document, parent)
{
    setWindowTitle(QString::fromUtf8("Resíduos RNA"));
}

void CResiduosViewRNA::CreateGridColumns()
{
    ResultGrid* grid = GetGridCtrl();
    grid->SetAutoColumnSizing(true);
    // The first call returns the item number that follows its six columns, and the variation
    // columns continue from there. This numbering has to match the order of kItems and of the row
    // values.
    const int next = AddResultColumns(*grid, std::span(kResidualColumns).first(residuos_rna::kSharedColumns));
    AddResultColumns(*grid, residuos_rna::kVariationColumns, next);
}

void CResiduosViewRNA::CreateChartSeries()
{
    CResiduosView::CreateChartSeries();
    // Restyles the point series, which exists once the base step has run.
    m_Chart.Series_Point_Pointer(3, 1, 3, 3, true, 0, residuos_rna::kBlue, 2);
}

void CResiduosViewRNA::CreateStatisticsItems()
{
    // Without the category there is nothing to hang the items on; the pointers are left as they
    // are, and ShowStatistics passes over null ones.
    if (!m_pCategoria)
        return;
    const auto add = [this](const char* caption) {
        return m_PropertyGrid.AddChild(
            m_pCategoria, std::make_unique<PropertyGridDoubleItem>(QString::fromUtf8(caption), 0.0,
                                                                   QStringLiteral("%.6f")));
    };
    m_pItemDPEstimativa = add("DP Estimativa");
    m_pItemVarTotalEstimativa = add("Var. total estimativa");
    m_pItemMediaEstimativa = add("Média estimativa");
    m_PropertyGrid.Expand(m_pCategoria);
}

void CResiduosViewRNA::ComputeResiduals()
{
    auto* doc = dynamic_cast<CAmeldoDoc*>(GetDocument());
    Eigen::VectorXd observed, estimates;
    // A document of another type, or none, is treated like a failed evaluation: the old residuals
    // are replaced by a default object, so no stale figures remain.
    if (!doc || !EvaluateConsideredRows(*doc, observed, estimates)) {
        static_cast<LinearResiduals&>(*this) = LinearResiduals();
        return;
    }
    // The count of considered variables sets the degrees of freedom: 30 rows and 5 variables
    // divide the sum of squares by 25.
    static_cast<LinearResiduals&>(*this) = NetworkResiduals(observed, estimates, m_nNvConsid);
}

void CResiduosViewRNA::FillGridRow(int row, int& counter, int mode)
{
    if (!IsConsideredRow(row) || counter >= Count())
        return;
    // k is the place among the considered rows and row + 1 the data number; a skipped row returns
    // above without using up a place.
    const int k = counter++;
    const NetworkResidualRow values = NetworkResidualRowValues(*this, k);
    AddOrUpdateResultRow(GetGridCtrl()->GetRecords(), mode == 1, k, row + 1, values,
                         residuos_rna::kItems);
}

void CResiduosViewRNA::DrawResidualChart()
{
    using namespace residuos_rna;
    m_Chart.SetAutoRepaint(false);
    for (int s = 0; s < 4; ++s)
        m_Chart.Series_Clear(s);
    const Eigen::VectorXd z = Ok() ? Eigen::VectorXd(m_Residuo / m_DPEstimativa) : Eigen::VectorXd();
    // Empty vectors stand for a missing result. The loop below then ends at once through x.size(),
    // while the axes and the level lines are still set.
    const Eigen::VectorXd x = Ok() ? m_Estimado : Eigen::VectorXd();
    const ChartRanges range = ResidualChartRanges(x, z);
    m_Chart.Axis_Bottom_SetMinMax(range.bottomMin, range.bottomMax);
    m_Chart.Axis_Left_SetMinMax(range.leftMin, range.leftMax);
    for (int i = 0, k = 0; i < m_nNd && k < x.size(); ++i) {
        if (!IsConsideredRow(i))
            continue;
        const double y = z(k);
        // The index moves on before the finite test, so a row without a point does not shift the
        // values of the rows after it.
        const double xv = x(k++);
        // A non-finite estimate or residual is no point and widens no axis.
        if (!std::isfinite(xv) || !std::isfinite(y))
            continue;
        // The colour marks the size of the standardised residual: 1.5 is yellow, while 2.0 and
        // -3.1 are red.
        m_Chart.Series_AddXY(3, xv, y, QString::number(i + 1), std::abs(y) < 2.0 ? kYellow : kRed);
    }
    m_Chart.SetAutoRepaint(true);
    const double levels[3] = {-2.0, 0.0, 2.0};
    // Two points per series draw the lines at -2, 0 and 2 from one end of the bottom axis to the
    // other.
    for (int s = 0; s < 3; ++s) {
        m_Chart.FL_AddRealTime(s, range.bottomMin, levels[s], QString(), kYellow);
        m_Chart.FL_AddRealTime(s, range.bottomMax, levels[s], QString(), kYellow);
    }
    m_Chart.Title_Header(QString::fromUtf8("Residuos Estimativa"), false, 8, true);
}

void CResiduosViewRNA::ShowStatistics()
{
    PropertyGridDoubleItem* items[] = {m_pItemDPEstimativa, m_pItemVarTotalEstimativa, m_pItemMediaEstimativa};
    // "Var. total estimativa" shows the residual sum of squares.
    const double values[] = {m_DPEstimativa, m_VarResidualEstimativa, m_MediaEstimativa};
    // Items and values are parallel arrays and must keep the same order. Without a result the text
    // is blanked, since a 0 would look like a calculated figure.
    for (int i = 0; i < 3; ++i) {
        if (!items[i])
            continue;
        if (Ok())
            items[i]->SetDouble(values[i]);
        else
            items[i]->SetValue(QString());
    }
}
