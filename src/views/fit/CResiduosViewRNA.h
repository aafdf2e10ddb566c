#pragma once

#include "views/fit/CResiduosView.h"

// The residuals of the model's trained network, row by row, in the dependent
// variable's units only, standardised by the deviation of these residuals
// (sqrt(SSE / (NdConsid - NvConsid))). The estimates come from the
// document's network evaluation; a network that does not fit the model or
// an evaluation that fails leaves the page empty. Panes, layout, commands
// and printing are the residual page's; the page closes with its window
// when the linear regression is no longer calculated.
class CResiduosViewRNA : public CResiduosView
{
    Q_OBJECT

public:
    explicit CResiduosViewRNA(CAmeldoDoc* document, QWidget* parent = nullptr);

    void CreateGridColumns() override;
    void CreateChartSeries() override;
    void CreateStatisticsItems() override;
    void ComputeResiduals() override;
    void FillGridRow(int row, int& counter, int mode) override;
    void DrawResidualChart() override;
    void ShowStatistics() override;
};
