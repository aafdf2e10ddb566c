#pragma once

#include "chart/CVexChart.h"
#include "kit/CXTPPropertyGridNew.h"
#include "shell/CDataModel.h"
#include "views/fit/base/CXTPGridViewChart.h"
#include "core/fit/LinearResiduals.h"

class CAmeldoDoc;
class PropertyGridDoubleItem;
class PropertyGridItem;

// The residuals of the selected linear equation, row by row, in the scale of
// the fit or in the dependent variable's units: a grid, a chart of the
// standardised residuals against the estimates and a pane of the statistics
// behind them. From the grid the user leaves out the selected rows.
//
// The network, DEA and non-linear residual pages derive from it and replace
// some of its eight steps, so the steps and the order in which start-up and
// refresh run them are a contract:
//   start-up: CreateGridColumns, CreateChartSeries, CreateStatisticsItems,
//             ComputeResiduals, DrawResidualChart, FillGrid(1), ShowStatistics
//   refresh:  ComputeResiduals, FillGrid(hint), DrawResidualChart, ShowStatistics
// The residual vectors and sums (LinearResiduals) are members of the view;
// a derived ComputeResiduals fills them and sets status Ok.
class CResiduosView : public CXTPGridViewChart, public CDataModel, public LinearResiduals
{
    Q_OBJECT

public:
    static constexpr unsigned kChartId = 1079;
    static constexpr int kPaneId = 381;

    explicit CResiduosView(CAmeldoDoc* document, QWidget* parent = nullptr);
    ~CResiduosView() override;

    void OnInitialUpdate() override;
    void OnUpdate(ViewBase* sender, int hint) override;
    void GetChartPage(int chartPage, CVexChart** chart, QString* title, QString* subtitle) override;

    bool HasCommandHandler(quint16 id) const override;
    void OnCommand(quint16 id) override;
    bool OnUpdateCommand(quint16 id, CmdUi& ui) override;

    // The eight steps, in their contract order.
    virtual void CreateGridColumns();
    virtual void CreateChartSeries();
    virtual void CreateStatisticsItems();
    virtual void ComputeResiduals();
    // Adds (mode 1) or updates in place (any other mode) the record of data
    // row `row` when it is considered; counter counts the considered rows.
    virtual void FillGridRow(int row, int& counter, int mode);
    virtual void FillGrid(int mode);
    virtual void DrawResidualChart();
    virtual void ShowStatistics();

    // Lay-out of a cx x cy view: the grid above, the chart's command bar and
    // the chart below on the left, the statistics pane below on the right.
    void OnSize(int cx, int cy);

    CVexChart m_Chart;
    bool m_bNumerar = false;
    bool m_bIgnoreUpdate = false;
    bool m_bRegressao = true;
    int m_nAlturaBarra = 30;
    CXTPPropertyGridNew m_PropertyGrid;
    PropertyGridItem* m_pCategoria = nullptr;
    PropertyGridDoubleItem* m_pItemDPRegressao = nullptr;
    PropertyGridDoubleItem* m_pItemDPEstimativa = nullptr;
    PropertyGridDoubleItem* m_pItemVarTotalRegressao = nullptr;
    PropertyGridDoubleItem* m_pItemVarTotalEstimativa = nullptr;
    PropertyGridDoubleItem* m_pItemMediaRegressao = nullptr;
    PropertyGridDoubleItem* m_pItemMediaEstimativa = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void OnEditCopy() override;
    void OnRegressaoEstimativa();
    void OnGraficoNumerar();
    void OnDadosDesabilitar();
    // Series that carries the point labels of ID_GRAFICO_NUMERAR.
    virtual long LabelledSeries() const { return 3; }
    // The data row exists in the row list and is considered.
    bool IsConsideredRow(int row) const;
    bool m_bStarted = false;  // the chart exists: the steps may run
};
