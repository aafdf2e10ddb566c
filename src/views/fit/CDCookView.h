#pragma once

#include "views/fit/CResiduosView.h"

#include <Eigen/Core>

// Cook's distance of every considered row of the selected linear equation,
// beside its observed, estimated and residual values in the scale of the
// fit, with a chart of the distances against the data row numbers. Shares
// the residual page's computation, statistics pane, lay-out, start-up and
// refresh; of its commands it keeps printing, page set-up, copy (the grid's)
// and the point labels: the scale button and disabling rows are not its.
class CDCookView : public CResiduosView
{
    Q_OBJECT

public:
    explicit CDCookView(CAmeldoDoc* document, QWidget* parent = nullptr);

    void GetChartPage(int chartPage, CVexChart** chart, QString* title, QString* subtitle) override;
    bool HasCommandHandler(quint16 id) const override;
    void OnCommand(quint16 id) override;
    bool OnUpdateCommand(quint16 id, CmdUi& ui) override;

    void CreateGridColumns() override;
    void CreateChartSeries() override;
    void ComputeResiduals() override;
    void FillGridRow(int row, int& counter, int mode) override;
    void FillGrid(int mode) override;
    void DrawResidualChart() override;

    Eigen::VectorXd m_Cook;  // entry k for the k-th considered row

protected:
    void OnEditCopy() override;
    long LabelledSeries() const override { return 1; }
};
