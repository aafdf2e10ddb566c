#pragma once

#include "views/fit/CResiduosView.h"

#include <Eigen/Core>

// For every considered row the two efficiencies the DEA gave it, the value
// of the dependent variable that follows from them and the residual against
// the observation, all in the dependent variable's units; the standardised
// residual divides by the linear regression's DP Estimativa. The residual
// page's grid, chart, pane, lay-out, commands and printing, without its
// scale button: there is no regression scale here.
class CResiduosViewDEA : public CResiduosView
{
    Q_OBJECT

public:
    explicit CResiduosViewDEA(CAmeldoDoc* document, QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    void OnCommand(quint16 id) override;
    bool OnUpdateCommand(quint16 id, CmdUi& ui) override;

    void CreateGridColumns() override;
    void CreateChartSeries() override;
    void CreateStatisticsItems() override;
    void ComputeResiduals() override;
    void FillGridRow(int row, int& counter, int mode) override;
    void DrawResidualChart() override;

    // The efficiencies of the considered rows as last computed with: of the
    // first DEA model ("% V") and of the second ("% C").
    Eigen::VectorXd m_EficienciaV;
    Eigen::VectorXd m_EficienciaC;
};
