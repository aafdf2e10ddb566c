#pragma once

#include "views/fit/CAderenciaView.h"

// How well the model's trained network fits its data: the goodness-of-fit
// page with the network's estimates, its residuals standardised by their own
// deviation (sqrt(SSE / (NdConsid - NvConsid))), and "Dados" numbering the
// considered rows 1 ... NdConsid while the chart's labels keep the data row
// numbers. A network that does not fit the model or a failed evaluation
// leaves grid and charts empty, never an earlier evaluation's figures. The
// page closes with its window when the network is no longer calculated.
class CAderenciaViewRNA : public CAderenciaView
{
    Q_OBJECT

public:
    explicit CAderenciaViewRNA(CAmeldoDoc* document, QWidget* parent = nullptr);

    void OnUpdate(ViewBase* sender, int hint) override;
    void ComputeFit() override;
    void CreateGridColumns() override;
    void FillGridRow(int row, int& counter, int mode) override;

protected:
    Eigen::VectorXd StandardisedResiduals() const override;
};
