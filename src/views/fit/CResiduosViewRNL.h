#pragma once

#include "views/fit/CResiduosView.h"

// The residuals of the stored non-linear fit: observed, estimated and
// residual values in the dependent variable's units beside the residuals
// standardised in both scales, with the residual page's columns, chart,
// pane, lay-out, commands and printing. The table and the chart are always
// in the dependent's units, so the scale button recomputes the same figures.
class CResiduosViewRNL : public CResiduosView
{
    Q_OBJECT

public:
    explicit CResiduosViewRNL(CAmeldoDoc* document, QWidget* parent = nullptr);

    void ComputeResiduals() override;
    void FillGridRow(int row, int& counter, int mode) override;
    void DrawResidualChart() override;
};
