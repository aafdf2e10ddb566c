#pragma once

#include "views/fit/CEquacaoView.h"
#include "core/fit/RegressionEquation.h"

// The selected linear equation exactly as it was fitted: every figure of
// the grid, the text and the chart in the transformed scale, never taken
// back to the dependent variable's units. Layout, spin, printing, refresh
// and commands are those of the estimate function page.
class CEquacaoViewT : public CEquacaoView
{
    Q_OBJECT

public:
    explicit CEquacaoViewT(CAmeldoDoc* document, QWidget* parent = nullptr);

    void FillGridRow(int var, int numericPos, int mode) override;
    void DrawEstimateChart(int regressor) override;
    void WriteEquationText() override;
    void ComputeEstimates() override;

    // m_MediaReg, m_CoeficientesReg, m_ConstanteReg, m_EstimativaMediaReg.
    RegressionEquation m_Regressao;

protected:
    void OnFunctionCalculate(dadoFuncao* data) override;
    bool HasResults() const override { return m_Regressao.Ok(); }
    int RegressorCount() const override { return static_cast<int>(m_Regressao.Count()); }
};
