/*
 * Puts the stored non-linear fit on the residual page. ComputeResiduals fills the inherited
 * residual state, which the grid rows and the base's chart drawing then read.
 */
#include "views/fit/CResiduosViewRNL.h"

#include "kit/grid/ResultGrid.h"
#include "views/fit/base/ResultGridRow.h"
#include "core/fit/NonLinearResiduals.h"

namespace residuos_view_rnl {

// Items 1 to 9 of a row (ResidualRowValues in the dependent's units).
const ResultItemFormat kItems[9] = {
    {4, false, false}, {4, false, false}, {4, false, true}, {2, true, true}, {2, false, true},
    {2, false, true},  {2, true, false},  {2, true, false}, {2, true, false},
};

}  // namespace residuos_view_rnl

CResiduosViewRNL::CResiduosViewRNL(CAmeldoDoc* document, QWidget* parent) : CResiduosView(document, parent)
{
    setWindowTitle(QString::fromUtf8("Resíduos RNL"));
}

void CResiduosViewRNL::ComputeResiduals()
{
    // Both pointers are dereferenced below; if one is null, a default result replaces the old one.
    if (!m_pModelo || !m_pDados) {
        static_cast<LinearResiduals&>(*this) = LinearResiduals();
        return;
    }
    static_cast<LinearResiduals&>(*this) = ComputeNonLinearResiduals(*m_pModelo, *m_pDados);
}

void CResiduosViewRNL::FillGridRow(int row, int& counter, int mode)
{
    using residuos_view_rnl::kItems;
    if (!IsConsideredRow(row) || counter >= Count())
        return;
    // Counts considered rows: with row 0 left out, row 1 reads index 0.
    const int k = counter++;
    const ResidualRow values = ResidualRowValues(*this, k, false);
    AddOrUpdateResultRow(GetGridCtrl()->GetRecords(), mode == 1, k, row + 1, values, kItems);
}

void CResiduosViewRNL::DrawResidualChart()
{
    // The residual page's drawing of the estimate scale, whichever scale the
    // button last chose.
    const bool regressao = m_bRegressao;
    // The base drawing takes its scale from this flag, so it is lowered for the call and then
    // restored to keep the button's choice.
    m_bRegressao = false;
    CResiduosView::DrawResidualChart();
    m_bRegressao = regressao;
}
