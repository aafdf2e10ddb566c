#pragma once

#include "chart/CVexChart.h"
#include "kit/grid/CGridCtrlEx.h"
#include "kit/grid/DeltaSpin.h"
#include "shell/CDataModel.h"
#include "shell/ViewBase.h"

#include <Eigen/Core>

#include <QCheckBox>
#include <QWidget>

class CAmeldoDoc;

// The validation rows of a model: a grid of the rows in the top half and,
// below, the network's (left) and the linear regression's (right)
// estimates against the observed values. No source of validation rows
// exists yet (models read from files hold none, and the document keeps the
// "Validação" command disabled), so the grid shows only its headings and the
// charts stay empty; the window is safe to open all the same. While it is
// active the ribbon's model commands run in the model's frame.
class CValidarView : public QWidget, public ViewBase, public CDataModel
{
    Q_OBJECT

public:
    static constexpr unsigned kGridId = 1061;
    static constexpr unsigned kSpinId = 1083;
    static constexpr unsigned kCheckId = 1104;
    static constexpr unsigned kChartRNAId = 1115;
    static constexpr unsigned kChartRLId = 1117;

    explicit CValidarView(CAmeldoDoc* document, QWidget* parent = nullptr);
    ~CValidarView() override;

    // The window's content for its frame (a window-factory creator): titles
    // the frame "<model> - Validação" and runs the initial update.
    static QWidget* Create(CAmeldoDoc& document, QWidget* parent);

    void OnInitialUpdate();
    // Later notifications refill the grid and recompute; the charts keep
    // what the initial update drew.
    void OnUpdate(ViewBase* sender, int hint) override;

    bool HasCommandHandler(quint16 id) const override;
    void OnCommand(quint16 id) override;
    bool OnUpdateCommand(quint16 id, CmdUi& ui) override;
    QObject* TargetObject() override { return this; }

    // The validation rows into the grid: nothing yet (no source exists).
    void FillValidationGrid();
    // The observed values and both estimates of each row: nothing yet.
    void ComputeValidation();
    // Estimated against observed in both charts, for as many rows as both
    // the record's Nd and the value vectors hold.
    void DrawValidationCharts();

    void OnSize(int cx, int cy);
    void OnGraficoNumerar();
    // The grid's selected cells or the chart that has the keyboard focus;
    // nothing elsewhere.
    void OnEditCopy();

    int m_nNdValid = 0;
    CVexChart m_ChartRNA;
    CVexChart m_ChartRL;
    DeltaSpin m_Spin;
    QCheckBox m_Check;
    bool m_bAlterado = false;
    bool m_bNumerar = false;
    Eigen::VectorXd m_Observado;
    Eigen::VectorXd m_EstimadoRNA;
    Eigen::VectorXd m_EstimadoRL;
    CGridCtrlEx m_Grid;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetUpChart(CVexChart& chart);
    // One chart: its points for n rows (when draw), the diagonal, the
    // hidden header and the axis titles.
    void DrawChart(CVexChart& chart, const Eigen::VectorXd& estimado, bool draw, const QString& header);
    bool m_bStarted = false;
};
