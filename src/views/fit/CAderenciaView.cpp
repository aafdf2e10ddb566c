/*
 * Shows how well the chosen equation fits the data: a grid of residuals, a chart of estimated
 * against observed values, and a histogram of the standardised residuals over the normal curve.
 * OnInitialUpdate builds the controls; from then on OnUpdate recomputes the fit, refills the grid
 * and redraws both charts. The residual vectors are the state these steps share. They hold
 * considered rows only, so the code that reads them walks the data rows in order with a second
 * counter. The spin changes the number of classes and needs no new fit.
 */
#include "views/fit/CAderenciaView.h"

#include "chart/ChartExport.h"
#include "document/CAmeldoDoc.h"
#include "document/DocumentDialogs.h"
#include "kit/grid/MessageRecords.h"
#include "kit/grid/ResultGrid.h"
#include "shell/CmdUi.h"
#include "shell/CommandIds.h"
#include "shell/TraceLog.h"
#include "shell/UserPrompt.h"
#include "views/fit/base/ResidualGridColumns.h"
#include "views/fit/base/ResultViewFrame.h"
#include "core/fit/LinearResiduals.h"
#include "core/fit/NormalCurve.h"
#include "core/fit/ResidualHistogram.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLayout>
#include <QMimeData>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace aderencia_view {

constexpr VexColor kBlack = VexRgb(0, 0, 0);
constexpr VexColor kBlue = VexRgb(0, 0, 255);
constexpr VexColor kGreen = VexRgb(0, 255, 0);
constexpr VexColor kYellow = VexRgb(255, 255, 0);

}  // namespace aderencia_view

CAderenciaView::CAderenciaView(CAmeldoDoc* document, QWidget* parent) : CXTPGridViewChart(document, parent)
{
    // The view places its grid, charts and spin itself (OnSize).
    delete layout();
    setWindowTitle(QString::fromUtf8("Regressão Linear"));
    connect(&m_Spin, &DeltaSpin::deltaPos, this, [this](int delta) { OnDeltaposSpin(delta); });
}

CAderenciaView::~CAderenciaView()
{
    // The document keeps a pointer to this view's frame; it is cleared here so that it does not
    // outlive the view.
    if (auto* doc = dynamic_cast<CAmeldoDoc*>(GetDocument()))
        doc->m_pFrameAderencia = nullptr;
}

// Decides which data rows have an entry in the residual vectors. The grid and the points chart
// must both use this same test, or their counters would drift from the rows. A row beyond the end
// of m_Linhas counts as not considered.
bool CAderenciaView::IsConsideredRow(int row) const
{
    return m_pDados && row >= 0 && static_cast<std::size_t>(row) < m_pDados->m_Linhas.size()
           && m_pDados->IsRowEnabled(static_cast<unsigned>(row));
}

void CAderenciaView::OnInitialUpdate()
{
    SetDocument(dynamic_cast<CAmeldoDoc*>(GetDocument()));
    // If either chart cannot be created, the return comes before m_bStarted is set, and OnUpdate
    // and OnSize then leave the charts alone.
    if (!m_ChartEstimado.Create(this, QRect(), kChartEstimadoId)
        || !m_ChartFrequencia.Create(this, QRect(), kChartFrequenciaId))
        return;
    m_Spin.setParent(this);
    m_Spin.setObjectName(QStringLiteral("classes"));
    m_Spin.SetToolTip(QString::fromUtf8("Número de classes"));
    m_Spin.show();
    // Nothing places the frequency chart's command bar; shown, it would
    // cover the grid.
    if (m_ChartFrequencia.m_Commander)
        m_ChartFrequencia.m_Commander->hide();
    // Set before the base class's initial update, because OnUpdate does nothing while this is
    // false.
    m_bStarted = true;
    CreateGridColumns();
    CreateChartSeries();
    InitClassCount();
    CXTPGridViewChart::OnInitialUpdate();
    m_nChartPages = 2;
    m_Spin.raise();
    // Agrees with CreateChartSeries, which creates the point series with its marks off.
    m_bNumerar = false;
    OnSize(width(), height());
}

void CAderenciaView::OnUpdate(ViewBase*, int)
{
    SetDocument(dynamic_cast<CAmeldoDoc*>(GetDocument()));
    // With no calculated regression there is nothing to show, so the frame is asked to close and
    // the old contents are not recomputed.
    if (!m_bRLCalculado) {
        PostCloseFrame(this);
        return;
    }
    if (!m_bStarted)
        return;
    // The fit has to come first: the grid and the charts both read the vectors it replaces.
    ComputeFit();
    FillGrid(1);
    DrawCharts();
}

void CAderenciaView::GetChartPage(int chartPage, CVexChart** chart, QString* title, QString* subtitle)
{
    if (chartPage == 1) {
        *chart = &m_ChartEstimado;
        *title = QString::fromUtf8("Gráfico de Valores Estimados x Observados");
    } else {
        *chart = &m_ChartFrequencia;
        *title = QString::fromUtf8("Gráfico de Aderência à Curva Normal Reduzida");
    }
    subtitle->clear();
}

void CAderenciaView::ComputeFit()
{
    LinearResiduals r;
    if (m_pModelo && m_pDados)
        r = ComputeLinearResiduals(*m_pModelo, *m_pDados);
    // A failed computation leaves every vector empty.
    m_bAjusteValido = r.Ok();
    // Entry k of these vectors belongs to the k-th considered row, not to data row k. The two
    // deviations below must come from the same result, since the residuals are divided by them.
    m_Observado = std::move(r.m_Observado);
    m_ObservadoT = std::move(r.m_ObservadoT);
    m_EstimadoT = std::move(r.m_EstimadoT);
    m_Estimado = std::move(r.m_Estimado);
    m_ResiduoT = std::move(r.m_ResiduoT);
    m_Residuo = std::move(r.m_Residuo);
    m_DPRegressao = r.m_DPRegressao;
    m_DPEstimativa = r.m_DPEstimativa;
}

void CAderenciaView::CreateGridColumns()
{
    ResultGrid* grid = GetGridCtrl();
    grid->SetAutoColumnSizing(true);
    AddResultColumns(*grid, kResidualColumns);
}

void CAderenciaView::CreateChartSeries()
{
    using namespace aderencia_view;
    // Repainting is off while the series are half built. The numbers used in the calls below are
    // the positions in which the series are added, so changing the order of the AddSeries calls
    // means changing those too.
    m_ChartEstimado.SetAutoRepaint(false);
    m_ChartEstimado.AddSeries(kVexKindFastLine);  // 0: least-squares line of the points
    m_ChartEstimado.AddSeries(kVexKindPoint);     // 1: (observed, estimated), named "Series1"
    m_ChartEstimado.AddSeries(kVexKindFastLine);  // 2: the diagonal
    m_ChartEstimado.Series_SetFunction(0, kVexFunctionTrend, 0, 0.0, 0.0);
    // The trend line takes its data from the point series by name, so DrawCharts adds no points to
    // series 0 itself.
    m_ChartEstimado.Series_SetDataSource(0, QStringLiteral("Series1"));
    m_ChartEstimado.FL_LinePen_SetWidth(0, 2);
    m_ChartEstimado.Series_Marks(1, false, 2, true, false, 8, false);
    m_ChartEstimado.Series_Point_Pointer(1, 1, 3, 3, true, 0, kBlue, 2);
    m_ChartEstimado.FL_LinePen_SetWidth(2, 1);
    m_ChartEstimado.Axis_BL_SetStyle(2);
    m_ChartEstimado.Legend_SetVisible(false);
    m_ChartEstimado.SetAutoRepaint(true);

    m_ChartFrequencia.SetAutoRepaint(false);
    m_ChartFrequencia.AddSeries(kVexKindHistogram);  // 0: the classes
    m_ChartFrequencia.AddSeries(kVexKindFastLine);   // 1: the normal curve
    m_ChartFrequencia.FL_LinePen_SetWidth(1, 2);
    m_ChartFrequencia.Series_Marks(0, true, 2, true, false, 8, false);
    m_ChartFrequencia.SetAutoRepaint(true);
}

// Starts the histogram at the default class count, which is also the upper limit, so the user can
// first only reduce it. When that default does not exceed kMinResidualClasses there is no choice
// to offer: the spin is hidden and m_nClassesMax becomes -1, which makes OnDeltaposSpin ignore any
// step.
void CAderenciaView::InitClassCount()
{
    const int k = DefaultClassCount(m_nNdConsid);
    m_nClasses = k;
    m_nClassesMax = k;
    m_Spin.SetRange(1, k);
    m_Spin.resize(m_Spin.sizeHint());
    m_Spin.raise();
    if (k > kMinResidualClasses) {
        m_Spin.SetRange(kMinResidualClasses, k);
        m_Spin.show();
    } else {
        m_Spin.hide();
        m_nClassesMax = -1;
    }
}

void CAderenciaView::FillGrid(int)
{
    ResultGrid* grid = GetGridCtrl();
    grid->ResetContent();
    int counter = 0;
    if (m_bAjusteValido)
        for (int r = 0; r < m_nNd; ++r)
            FillGridRow(r, counter, 1);
    grid->Populate();
    grid->RedrawControl();
}

// Adds the grid line of one data row. The caller starts counter at 0 and passes the rows in
// ascending order; the counter moves on only for considered rows. If row 1 of rows 0 to 2 is
// disabled, row 2 reads entry 1 and is numbered 3.
void CAderenciaView::FillGridRow(int row, int& counter, int)
{
    if (!IsConsideredRow(row) || counter >= m_Observado.size())
        return;
    const Eigen::Index k = counter++;
    auto* record = new CMessageRecord_Res;
    record->AddItemInt(row + 1);
    record->AddItemDouble(m_Observado(k), 2, false, false);
    record->AddItemDouble(m_Estimado(k), 2, false, false);
    record->AddItemDouble(m_Residuo(k), 2, false, true);
    // The residual as a percentage of the observed value: 10 on 200 gives 5.00. An observed value
    // of 0 gives an infinity or a NaN, as this is floating-point division.
    record->AddItemDouble(m_Residuo(k) * 100.0 / m_Observado(k), 2, true, true);
    // Each residual is divided by the deviation of its own scale: m_Residuo by that of the
    // estimates, m_ResiduoT by that of the regression.
    record->AddItemDouble(m_Residuo(k) / m_DPEstimativa, 2, false, true);
    record->AddItemDouble(m_ResiduoT(k) / m_DPRegressao, 2, false, true);
    GetGridCtrl()->GetRecords().Add(record);
}

// The same quotient as the grid's last column, for all considered rows at once; the histogram is
// built from it.
Eigen::VectorXd CAderenciaView::StandardisedResiduals() const { return m_ResiduoT / m_DPRegressao; }

void CAderenciaView::DrawCharts()
{
    using namespace aderencia_view;

    // Estimated against observed.
    for (int s = 0; s < 3; ++s)
        m_ChartEstimado.Series_Clear(s);
    // Starting from opposite infinities lets the first finite pair set both limits. If no pair is
    // finite, lo stays above hi and no diagonal is drawn.
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();
    const Eigen::Index n = m_bAjusteValido ? std::min(m_Observado.size(), m_Estimado.size()) : 0;
    m_ChartEstimado.SetAutoRepaint(false);
    for (int r = 0, k = 0; r < m_nNd && k < n; ++r) {
        if (!IsConsideredRow(r))
            continue;
        const double x = m_Observado(k);
        // k advances before the test for finite values, so a pair that is left out still uses up
        // its entry and later rows keep their own values.
        const double y = m_Estimado(k++);
        // A pair that is not a number is no point and widens no diagonal.
        if (!std::isfinite(x) || !std::isfinite(y))
            continue;
        lo = std::min({lo, x, y});
        hi = std::max({hi, x, y});
        m_ChartEstimado.Series_AddXY(1, x, y, QString::number(r + 1), kYellow);
    }
    // The diagonal spans both axes' values: points (100, 120) and (300, 250) give a line from
    // (100, 100) to (300, 300), on which estimate and observation agree.
    if (lo <= hi) {
        m_ChartEstimado.Series_AddXY(2, lo, lo, QString(), kBlack);
        m_ChartEstimado.Series_AddXY(2, hi, hi, QString(), kBlack);
    }
    // Called once the points are in, since the trend line is derived from them.
    m_ChartEstimado.Series_CheckDataSource(0);
    m_ChartEstimado.SetAutoRepaint(true);
    m_ChartEstimado.Axis_Left(QStringLiteral("Estimado"), true);
    m_ChartEstimado.Axis_Bottom(QStringLiteral("Observado"), true);
    m_ChartEstimado.Title_Header(QString(), false, 8, true);

    // Frequencies of the standardised residuals over the normal curve.
    m_ChartFrequencia.Series_Clear(0);
    m_ChartFrequencia.Series_Clear(1);
    m_ChartFrequencia.Axis_Bottom_SetAutomatic(false);
    // The range is fixed so that the curve keeps its place whatever the residuals are; classes
    // centred beyond 3.5 deviations fall outside the axis.
    m_ChartFrequencia.Axis_Bottom_SetMinMax(-3.5, 3.5);
    m_ChartFrequencia.SetAutoRepaint(false);
    // The curve does not depend on the data, so it is drawn even when the fit failed.
    for (const NormalCurvePoint& p : NormalCurvePoints())
        m_ChartFrequencia.FL_AddRealTime(1, p.x, p.y, QString(), kBlue);
    if (m_bAjusteValido) {
        // Kept in a named variable because the histogram is given a pointer into its storage.
        const Eigen::VectorXd z = StandardisedResiduals();
        const ResidualHistogramResult classes = ResidualHistogram({z.data(), static_cast<std::size_t>(z.size())},
                                                                  m_nClasses);
        if (classes.Ok())
            for (Eigen::Index k = 0; k < classes.centres.size(); ++k)
                m_ChartFrequencia.Series_AddXY(0, classes.centres(k), classes.frequencies(k), QString(), kGreen);
    }
    m_ChartFrequencia.SetAutoRepaint(true);
    m_ChartFrequencia.Title_Header(QString::fromUtf8("Distribuição Freqüências"), false, 8, true);
}

// Moves the class count one step, whatever the size of delta, and holds it between
// kMinResidualClasses and m_nClassesMax. A step against a limit changes nothing and so causes no
// redraw.
void CAderenciaView::OnDeltaposSpin(int delta)
{
    if (m_nClassesMax == -1)
        return;
    const int before = m_nClasses;
    if (delta > 0) {
        if (m_nClasses < m_nClassesMax)
            ++m_nClasses;
    } else if (m_nClasses > kMinResidualClasses) {
        --m_nClasses;
    }
    if (m_nClasses != before)
        DrawCharts();
}

void CAderenciaView::resizeEvent(QResizeEvent* event)
{
    CXTPGridViewChart::resizeEvent(event);
    OnSize(event->size().width(), event->size().height());
}

void CAderenciaView::OnSize(int cx, int cy)
{
    ResultGrid* grid = GetGridCtrl();
    if (!m_bStarted) {
        grid->setGeometry(0, 0, cx, cy);
        return;
    }
    const int halfX = cx / 2;
    const int halfY = cy / 2;
    // QRect built from two points includes the second one, hence the - 1 terms. For a 800 by 600
    // view the grid covers x 0 to 399 and y 0 to 597, and the charts start at x 400.
    grid->setGeometry(QRect(QPoint(0, 0), QPoint(halfX - 1, cy - 2 - 1)));
    if (m_ChartEstimado.m_Commander)
        m_ChartEstimado.m_Commander->setGeometry(QRect(QPoint(halfX, 0), QPoint(cx - 1, m_nAlturaBarra - 1)));
    m_ChartEstimado.setGeometry(QRect(QPoint(halfX, m_nAlturaBarra), QPoint(cx - 1, halfY - 1)));
    m_ChartFrequencia.setGeometry(QRect(QPoint(halfX, halfY), QPoint(cx - 1, cy - 1)));
    const QSize spin = m_Spin.size();
    // Puts the spin in the top right corner of the frequency chart, 2 pixels in from its edges.
    m_Spin.move(cx - spin.width() - 2, halfY + 2);
}

// The ids listed here must match the cases OnCommand handles itself; the rest is left to the base
// class in both.
bool CAderenciaView::HasCommandHandler(quint16 id) const
{
    switch (id) {
    case ID_GRAFICO_NUMERAR:
    case ID_MODELOS:
        return true;
    default:
        return CXTPGridViewChart::HasCommandHandler(id);
    }
}

void CAderenciaView::OnCommand(quint16 id)
{
    switch (id) {
    case ID_GRAFICO_NUMERAR: OnGraficoNumerar(); break;
    case ID_MODELOS:
        if (auto* doc = dynamic_cast<CAmeldoDoc*>(GetDocument()))
            doc->ChooseEquation();
        break;
    default: CXTPGridViewChart::OnCommand(id); break;
    }
}

bool CAderenciaView::OnUpdateCommand(quint16 id, CmdUi& ui)
{
    if (id == ID_GRAFICO_NUMERAR) {
        const auto* doc = dynamic_cast<const CAmeldoDoc*>(GetDocument());
        // Numbering can be switched only while the document holds a calculated regression; the
        // check mark follows m_bNumerar.
        ui.Enable(doc && doc->m_Modelo.m_RL.Calculado != 0);
        ui.SetCheck(m_bNumerar ? 1 : 0);
        return true;
    }
    // The document's own entry says when another equation may be chosen.
    if (id == ID_MODELOS)
        return false;
    return CXTPGridViewChart::OnUpdateCommand(id, ui);
}

void CAderenciaView::OnEditCopy()
{
    if (!m_bStarted) {
        CXTPGridViewChart::OnEditCopy();
        return;
    }
    // One clipboard write: a second would replace the rows with the chart.
    QMimeData* data = ChartExport::MetafileMimeData(m_ChartEstimado);
    const QString rows = GetGridCtrl()->SelectedRowsText();
    if (!rows.isEmpty())
        data->setText(rows);
    // The clipboard takes ownership of the data object, so it is not deleted here. It carries the
    // chart and, if rows are selected, their text.
    QApplication::clipboard()->setMimeData(data);
}

void CAderenciaView::OnGraficoNumerar()
{
    m_bNumerar = !m_bNumerar;
    if (!m_bStarted)
        return;
    // DrawCharts already gave each point its data row number as label, so showing or hiding the
    // marks needs no redraw of the series.
    m_ChartEstimado.Series_Marks(1, m_bNumerar, 2, true, false, 8, false);
    m_ChartFrequencia.Series_Marks(1, m_bNumerar, 2, true, false, 8, false);
}
