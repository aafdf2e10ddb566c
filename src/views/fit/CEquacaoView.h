#pragma once

#include "chart/CVexChart.h"
#include "kit/grid/DeltaSpin.h"
#include "shell/CDataModel.h"
#include "views/fit/base/CXTPGridViewChart.h"
#include "core/fit/EstimateFunction.h"

#include <QTextEdit>

class CAmeldoDoc;
struct dadoFuncao;

// The estimate function of the selected linear equation: a grid with one
// row per enabled numeric variable (type, name, mean, t, coefficient,
// transformation, elasticity), the function written out below on the left
// and, on the right, the estimate as one regressor runs over its range with
// the others at the mean point; a small spin steps through the regressors.
// While it is active the ribbon's model commands run in the model's frame.
//
// The regression equation page derives from it and replaces the steps that
// compute and present values; start-up and refresh run them in this order:
//   start-up: CreateGridColumns, ComputeEstimates, DrawEstimateChart(0),
//             FillGrid(1), WriteEquationText
//   refresh:  ComputeEstimates, FillGrid(hint), WriteEquationText,
//             DrawEstimateChart(m_nVariavel)
// The estimate function's numbers (EstimateFunction) are members of the view.
class CEquacaoView : public CXTPGridViewChart, public CDataModel, public EstimateFunction
{
    Q_OBJECT

public:
    static constexpr unsigned kChartId = 1079;

    explicit CEquacaoView(CAmeldoDoc* document, QWidget* parent = nullptr);
    ~CEquacaoView() override;

    void OnInitialUpdate() override;
    void OnUpdate(ViewBase* sender, int hint) override;
    void GetChartPage(int chartPage, CVexChart** chart, QString* title, QString* subtitle) override;
    void OnEndPrintPreview() override;

    bool HasCommandHandler(quint16 id) const override;
    void OnCommand(quint16 id) override;
    bool OnUpdateCommand(quint16 id, CmdUi& ui) override;

    virtual void CreateGridColumns();
    virtual void FillGrid(int mode);
    // The row of table variable var, at its enabled position; numericPos is
    // not read. Mode 1 appends it, any other mode rewrites its values.
    virtual void FillGridRow(int var, int numericPos, int mode);
    virtual void DrawEstimateChart(int regressor);
    virtual void WriteEquationText();
    virtual void ComputeEstimates();

    // Lay-out of a cx x cy view: the grid above, the text box below on the
    // left, the chart below on the right with the spin in its top-right corner.
    void OnSize(int cx, int cy);
    void OnDeltaposSpin(int delta);

    bool m_bIgnoreUpdate = false;
    DeltaSpin m_Spin;
    QTextEdit m_Equacao;
    CVexChart m_Chart;
    int m_nVariavel = 0;
    int m_nVariavelSalva = 0;

protected:
    // The values of one grid row, as both equation pages show them.
    struct RowValues {
        bool dependent = false;
        int icon = -1;
        QString name;
        bool marked = false;  // red and bold
        double media = 0.0;
        double t = 0.0;
        double coef = 0.0;
        QString transf;
        double elast = 0.0;  // times 100
    };

    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void OnEditCopy() override;
    // The chart's value at x for the regressor shown; the series is not read.
    virtual void OnFunctionCalculate(dadoFuncao* data);

    // Whether the computed numbers belong to the model as it stands.
    virtual bool HasResults() const { return Ok(); }
    virtual int RegressorCount() const { return static_cast<int>(Count()); }
    // Writes (mode 1: appends) the row at enabled position pos.
    void WriteRow(const RowValues& row, int pos, int mode);
    // Series 0 gets points (when given), series 1 the function of count
    // values from start by step (when asked) or nothing; then the header for
    // the regressor.
    void PlotEstimate(int regressor, const std::array<CurvePoint, 2>* points, bool function, double start,
                      double step, long count = 31);
    // Clears the box and writes title and body in the page's formats.
    void WriteTexts(const QString& title, const std::wstring& body);
    // Empty grid, chart and text box for a record that does not fit.
    virtual void ShowNothing();
    // The transformation text and row of table variable var.
    QString TransformationText(int var, bool dependent) const;
    // The children exist: the steps may run.
    bool m_bStarted = false;
    // The data object's matrices were built for the model as it stands.
    bool m_bBuilt = false;
};
