#pragma once

#include "chart/CVexChart.h"
#include "kit/grid/DeltaSpin.h"
#include "shell/CDataModel.h"
#include "views/fit/base/CXTPGridViewChart.h"

#include <Eigen/Core>

class CAmeldoDoc;

// How well the selected linear equation fits its data: a grid of observed,
// estimated and residual values, a chart of the estimates against the
// observations with the diagonal and a least-squares line, and the
// frequency classes of the standardised residuals over the standard normal
// curve, with a spin that changes the number of classes.
//
// The network goodness-of-fit page derives from it and replaces all seven
// steps, so the steps and the order in which start-up and refresh run them
// are a contract:
//   start-up: CreateGridColumns, CreateChartSeries, InitClassCount, then
//             the first refresh
//   refresh:  ComputeFit, FillGrid(1), DrawCharts
// A derived ComputeFit fills the six vectors and the two deviations and sets
// m_bAjusteValido; the class count changes only through the spin.
class CAderenciaView : public CXTPGridViewChart, public CDataModel
{
    Q_OBJECT

public:
    static constexpr unsigned kChartEstimadoId = 1080;
    static constexpr unsigned kChartFrequenciaId = 1081;
    static constexpr unsigned kSpinId = 1083;

    explicit CAderenciaView(CAmeldoDoc* document, QWidget* parent = nullptr);
    ~CAderenciaView() override;

    void OnInitialUpdate() override;
    void OnUpdate(ViewBase* sender, int hint) override;
    // Page 1 the estimated-against-observed chart, any other the frequencies.
    void GetChartPage(int chartPage, CVexChart** chart, QString* title, QString* subtitle) override;

    bool HasCommandHandler(quint16 id) const override;
    void OnCommand(quint16 id) override;
    bool OnUpdateCommand(quint16 id, CmdUi& ui) override;

    // The seven steps, in their contract order.
    virtual void DrawCharts();
    virtual void ComputeFit();
    virtual void CreateGridColumns();
    virtual void CreateChartSeries();
    virtual void InitClassCount();
    // Adds the record of data row `row` when it is considered; counter
    // counts the considered rows. Mode 1 is the only one.
    virtual void FillGridRow(int row, int& counter, int mode);
    virtual void FillGrid(int mode);

    // Lay-out of a cx x cy view: the grid on the left half, the first
    // chart's command bar and chart above right, the frequencies below right
    // with the spin in their top right corner.
    void OnSize(int cx, int cy);
    // One step of the spin: a positive delta adds a class, any other removes
    // one, between 3 and m_nClassesMax; a change redraws both charts.
    void OnDeltaposSpin(int delta);

    int m_nClasses = 3;
    int m_nClassesMax = -1;  // -1 while the spin is hidden
    int m_nAlturaBarra = 30;
    CVexChart m_ChartEstimado;
    CVexChart m_ChartFrequencia;
    DeltaSpin m_Spin;
    bool m_bNumerar = false;
    // Entry k of each vector belongs to the k-th considered row.
    Eigen::VectorXd m_Observado;
    Eigen::VectorXd m_ObservadoT;
    Eigen::VectorXd m_ResiduoT;
    Eigen::VectorXd m_Residuo;
    Eigen::VectorXd m_EstimadoT;
    Eigen::VectorXd m_Estimado;
    double m_DPRegressao = 1.0;
    double m_DPEstimativa = 1.0;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The selected rows and the first chart in one clipboard entry.
    void OnEditCopy() override;
    void OnGraficoNumerar();
    // The data row exists in the row list and is considered.
    bool IsConsideredRow(int row) const;
    // The residuals whose classes the frequency chart shows.
    virtual Eigen::VectorXd StandardisedResiduals() const;

    bool m_bAjusteValido = false;  // the vectors hold a fit of the current model
    bool m_bStarted = false;       // charts and spin exist: the steps may run
};
