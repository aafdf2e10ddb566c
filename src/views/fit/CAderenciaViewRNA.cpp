/*
 * Feeds the goodness-of-fit page from the trained network. A refresh takes over the document's
 * counts, evaluates the network on the considered rows and lets the base class draw its charts
 * from the vectors the grid shows. ComputeFit is the only writer of these vectors here, so it runs
 * before the other two steps.
 */
#include "views/fit/CAderenciaViewRNA.h"

#include "document/CAmeldoDoc.h"
#include "kit/grid/MessageRecords.h"
#include "kit/grid/ResultGrid.h"
#include "views/fit/NetworkPages.h"
#include "views/fit/base/ResidualGridColumns.h"
#include "views/fit/base/ResultViewFrame.h"
#include "core/fit/NetworkResiduals.h"

#include <span>

CAderenciaViewRNA::CAderenciaViewRNA(CAmeldoDoc* document, QWidget* parent) : CAderenciaView(document, parent)
{
    setWindowTitle(QString::fromUtf8("Redes Neurais Artificiais"));
}

void CAderenciaViewRNA::OnUpdate(ViewBase*, int)
{
    auto* doc = dynamic_cast<CAmeldoDoc*>(GetDocument());
    if (!doc)
        return;
    if (doc->m_Modelo.m_RNA.Calculado == 0) {
        PostCloseFrame(this);
        return;
    }
    if (!m_bStarted)
        return;
    // Counts from before a data change would index past the rebuilt matrices.
    SetDocument(doc);
    ComputeFit();
    FillGrid(1);
    DrawCharts();
}

void CAderenciaViewRNA::ComputeFit()
{
    auto* doc = dynamic_cast<CAmeldoDoc*>(GetDocument());
    Eigen::VectorXd observed, estimates;
    LinearResiduals r;
    if (doc && EvaluateConsideredRows(*doc, observed, estimates))
        r = NetworkResiduals(observed, estimates, m_nNvConsid);
    // A failed evaluation leaves every vector empty, never the last one's.
    m_bAjusteValido = r.Ok();
    m_Observado = std::move(r.m_Observado);
    m_Estimado = std::move(r.m_Estimado);
    m_Residuo = std::move(r.m_Residuo);
    // Emptied, not filled: the grid and the standardised residuals of this page read only the
    // three vectors above.
    m_ObservadoT.resize(0);
    m_EstimadoT.resize(0);
    m_ResiduoT.resize(0);
    m_DPEstimativa = r.m_DPEstimativa;
    m_DPRegressao = 1.0;
}

Eigen::VectorXd CAderenciaViewRNA::StandardisedResiduals() const { return m_Residuo / m_DPEstimativa; }

void CAderenciaViewRNA::CreateGridColumns()
{
    ResultGrid* grid = GetGridCtrl();
    grid->SetAutoColumnSizing(true);
    // The six columns match, in order, the six items FillGridRow adds.
    AddResultColumns(*grid, std::span(kResidualColumns).first(6));
}

void CAderenciaViewRNA::FillGridRow(int row, int& counter, int)
{
    // The counter, not the row, picks the entry: with row 0 left out, row 1 reads entry 0 and
    // shows number 1. The size test keeps the grid empty when the evaluation failed.
    if (!IsConsideredRow(row) || counter >= m_Observado.size())
        return;
    const Eigen::Index k = counter++;
    auto* record = new CMessageRecord_Res;
    record->AddItemInt(static_cast<int>(k) + 1);
    record->AddItemDouble(m_Observado(k), 2, false, false);
    record->AddItemDouble(m_Estimado(k), 2, false, false);
    record->AddItemDouble(m_Residuo(k), 2, false, true);
    record->AddItemDouble(m_Residuo(k) * 100.0 / m_Observado(k), 2, true, true);
    record->AddItemDouble(m_Residuo(k) / m_DPEstimativa, 2, false, true);
    GetGridCtrl()->GetRecords().Add(record);
}
