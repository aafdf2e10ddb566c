#include "views/fit/CResiduosViewRNL.h"

#include "kit/grid/GridNumberItems.h"
#include "kit/grid/MessageRecords.h"
#include "kit/grid/ResultGrid.h"
#include "core/fit/NonLinearResiduals.h"

namespace residuos_view_rnl {

// Items 1 to 9 of a row (ResidualRowValues in the dependent's units).
struct ItemSpec {
    int decimals;
    bool percent;
    bool compareAbs;
};

const ItemSpec kItems[9] = {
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
    const int k = counter++;
    const ResidualRow values = ResidualRowValues(*this, k, false);
    GridRecords& records = GetGridCtrl()->GetRecords();
    if (mode == 1) {
        auto* record = new CMessageRecord_Res;
        record->AddItemInt(row + 1);
        for (std::size_t i = 0; i < values.size(); ++i)
            record->AddItemDouble(values[i], kItems[i].decimals, kItems[i].percent, kItems[i].compareAbs);
        records.Add(record);
        return;
    }
    GridRecord* record = records.GetAt(k);
    if (!record)
        return;
    if (auto* item = dynamic_cast<CXTPGridRecordItemInt*>(record->GetItem(0)))
        item->m_nValue = row + 1;
    for (std::size_t i = 0; i < values.size(); ++i) {
        auto* item = dynamic_cast<CXTPGridRecordItemDouble*>(record->GetItem(static_cast<int>(i) + 1));
        if (!item)
            continue;
        item->m_dValue = values[i];
        item->m_nDecimals = kItems[i].decimals;
        item->m_bPercent = kItems[i].percent;
    }
}

void CResiduosViewRNL::DrawResidualChart()
{
    // The residual page's drawing of the estimate scale, whichever scale the
    // button last chose.
    const bool regressao = m_bRegressao;
    m_bRegressao = false;
    CResiduosView::DrawResidualChart();
    m_bRegressao = regressao;
}
