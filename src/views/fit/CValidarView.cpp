/*
 * Lays out the validation window: a grid above two charts that plot estimates against
 * observations, the network's on the left and the linear regression's on the right.
 * OnInitialUpdate builds the grid, then the charts, and then sets m_bStarted; updating, drawing
 * and lay-out return early until that flag is set. Both charts share the vector of observations
 * and the same drawing routine. Model commands are forwarded to the model's frame, while copying
 * and point numbering are handled here.
 */
#include "views/fit/CValidarView.h"

#include "document/CAmeldoDoc.h"
#include "kit/grid/CGridCellLimText.h"
#include "shell/CmdUi.h"
#include "shell/CommandIds.h"
#include "shell/StringTable.h"
#include "views/fit/ResultWindowTitle.h"
#include "views/fit/base/ModelCommandForwarding.h"

#include <QApplication>
#include <QResizeEvent>

#include <algorithm>

namespace validar_view {

constexpr VexColor kAmarelo = VexRgb(255, 255, 0);
constexpr VexColor kAzul = VexRgb(0, 0, 255);
constexpr int kColunasAlemDasVariaveis = 6;

// The widget or one of its children has the keyboard focus.
bool HoldsFocus(const QWidget& widget)
{
    const QWidget* focus = QApplication::focusWidget();
    // With no focus widget in the application the answer is false.
    return focus && (focus == &widget || widget.isAncestorOf(focus));
}

}  // namespace validar_view

CValidarView::CValidarView(CAmeldoDoc* document, QWidget* parent) : QWidget(parent), ViewBase(document)
{
    setWindowTitle(StringTable::Caption(ID_VALIDAR_MODELO));
}

CValidarView::~CValidarView()
{
    // The document's pointer is cleared along with the view, so it does not outlast it. A missing
    // document or one of another type is passed over.
    if (auto* doc = dynamic_cast<CAmeldoDoc*>(GetDocument()))
        doc->m_pFrameValidacao = nullptr;
}

QWidget* CValidarView::Create(CAmeldoDoc& document, QWidget* parent)
{
    auto* view = new CValidarView(&document, parent);
    SetResultWindowTitle(parent, document, ID_VALIDAR_MODELO);
    view->OnInitialUpdate();
    return view;
}

void CValidarView::OnInitialUpdate()
{
    // The record the counts and flags are read from is the document's own.
    SetDocument(dynamic_cast<CAmeldoDoc*>(GetDocument()));
    // Without a model neither grid nor charts are built and m_bStarted is not set, which keeps the
    // later steps from running.
    if (!m_pModelo)
        return;
    m_nNdValid = std::max(0, m_pModelo->m_RL.NdValid);

    // The grid is a member and also a Qt child. Members are destroyed before the QWidget base, so
    // the grid leaves the child list in time and is not deleted twice; the address of m_bAlterado
    // it receives below stays valid for its whole life.
    m_Grid.setParent(this);
    m_Grid.setObjectName(QStringLiteral("grid"));
    m_Grid.m_pDocumento = m_pDoc;
    m_Grid.m_pbAlterado = &m_bAlterado;
    m_Grid.m_bMarcarDocumento = true;
    m_Grid.SetDefaultCellType<CGridCellLimText>();
    m_Grid.SetWYSIWYGPrinting(true);
    // With m_nNv 4 the grid has 10 columns, and with 12 validation rows it has 13 rows, row 0
    // being the header. Negative counts are taken as 0.
    m_Grid.SetColumnCount(std::max(0, m_nNv) + validar_view::kColunasAlemDasVariaveis);
    m_Grid.SetRowCount(m_nNdValid + 1);
    m_Grid.SetFixedColumnCount(2);
    m_Grid.SetFixedRowCount(1);
    m_Grid.SetHeaderSort(true);
    m_Grid.SetSelectedRange(-1, -1, -1, -1);
    for (int c = 0; c < m_Grid.GetColumnCount(); ++c)
        m_Grid.SetItemBold(0, c, true);
    for (int r = 1; r < m_Grid.GetRowCount(); ++r)
        for (int c = 0; c < m_Grid.GetFixedColumnCount(); ++c)
            m_Grid.SetItemBold(r, c, true);
    m_Grid.SetItemText(0, 1, QStringLiteral("Dado"));
    m_Grid.SetItemText(0, 2, QString::fromUtf8("Endereço"));
    m_Grid.SetItemText(0, 3, QStringLiteral("Complemento"));

    m_bNumerar = false;
    FillValidationGrid();

    // The form's spin and check box have no part in the view; they stay hidden.
    m_Spin.setParent(this);
    m_Check.setParent(this);
    m_Spin.hide();
    m_Check.hide();

    // If either chart cannot be created, start-up ends before m_bStarted is set, and later calls
    // do not touch a chart that does not exist.
    if (!m_ChartRNA.Create(this, QRect(), kChartRNAId) || !m_ChartRL.Create(this, QRect(), kChartRLId))
        return;
    m_ChartRNA.setObjectName(QStringLiteral("chartRNA"));
    m_ChartRL.setObjectName(QStringLiteral("chartRL"));
    SetUpChart(m_ChartRNA);
    SetUpChart(m_ChartRL);
    // Has to be set before the calls below: DrawValidationCharts and OnSize do nothing while it is
    // false.
    m_bStarted = true;

    DrawValidationCharts();
    if (m_nNd > 0)
        ComputeValidation();

    m_Grid.SetFocusCell(1, 2);
    m_Grid.show();
    m_Grid.setFocus();
    m_Grid.SetSelectedRange(1, 2, 1, 2);
    m_Grid.raise();
    m_Grid.SetWYSIWYGPrinting(true);
    // Resize events that came before m_bStarted was set were ignored, so the first lay-out is done
    // here from the current size.
    OnSize(width(), height());
}

void CValidarView::SetUpChart(CVexChart& chart)
{
    // The chart's command bar is not laid out here; its context menu still copies.
    if (chart.m_Commander)
        chart.m_Commander->hide();
    chart.SetAutoRepaint(false);
    chart.AddSeries(kVexKindFastLine);  // series 0: the trend of the points
    chart.AddSeries(kVexKindPoint);     // series 1 ("Series1"): one point per row
    chart.AddSeries(kVexKindFastLine);  // series 2: estimate = observation
    chart.Series_SetFunction(0, kVexFunctionTrend, 0, 0, 0);
    // Series 0 receives no points of its own; its trend is calculated from the series found by
    // this name, so series 1 has to keep it.
    chart.Series_SetDataSource(0, QStringLiteral("Series1"));
    chart.FL_LinePen_SetWidth(0, 2);
    chart.Series_Marks(1, false, 2, true, false, 8, false);
    chart.Series_Point_Pointer(1, 1, 3, 3, true, 0, validar_view::kAzul, 2);
    chart.Axis_BL_SetStyle(2);
    chart.Legend_SetVisible(false);
    chart.SetAutoRepaint(true);
}

void CValidarView::OnUpdate(ViewBase*, int)
{
    if (!m_bStarted)
        return;
    FillValidationGrid();
    ComputeValidation();
}

void CValidarView::FillValidationGrid() {}

void CValidarView::ComputeValidation() {}

void CValidarView::DrawValidationCharts()
{
    if (!m_bStarted || !m_pModelo)
        return;
    const dadoRNA& rna = m_pModelo->m_RNA;
    const QString rnaHeader = rna.bagging != 0 ? QStringLiteral("Redes Neurais Artificiais - Bagging")
                                               : QStringLiteral("Redes Neurais Artificiais");
    // The network's chart gets points just when the network is calculated, the regression's
    // whenever there are rows. Either way the old points are cleared and the titles set.
    DrawChart(m_ChartRNA, m_EstimadoRNA, rna.Calculado != 0, rnaHeader);
    DrawChart(m_ChartRL, m_EstimadoRL, true, QString::fromUtf8("Regressão Linear"));
}

void CValidarView::DrawChart(CVexChart& chart, const Eigen::VectorXd& estimado, bool draw, const QString& header)
{
    for (long s = 0; s < 3; ++s)
        chart.Series_Clear(s);
    // Only the rows that both vectors hold: shorter vectors are never read past.
    const Eigen::Index n = std::min({static_cast<Eigen::Index>(std::max(0, m_pModelo->m_RL.Nd)),
                                     m_Observado.size(), estimado.size()});
    // The test for n also guards maxCoeff and minCoeff, which must not be called on an empty
    // vector.
    if (draw && n > 0) {
        // The limits span observations and estimates together, so the diagonal covers both:
        // observations from 10 to 50 and estimates from 8 to 55 give a line from (8, 8) to (55,
        // 55).
        const double hi = std::max(m_Observado.head(n).maxCoeff(), estimado.head(n).maxCoeff());
        const double lo = std::min(m_Observado.head(n).minCoeff(), estimado.head(n).minCoeff());
        chart.SetAutoRepaint(false);
        for (Eigen::Index k = 0; k < n; ++k)
            chart.Series_AddXY(1, m_Observado[k], estimado[k], QString::number(k + 1), validar_view::kAmarelo);
        chart.Series_AddXY(2, lo, lo, QString(), 0);
        chart.Series_AddXY(2, hi, hi, QString(), 0);
        // Comes after the points, because the trend of series 0 depends on those of series 1.
        chart.Series_CheckDataSource(0);
        chart.SetAutoRepaint(true);
    }
    // The header is kept but not shown: set with its text, then switched off.
    chart.Title_Header(header, true, 8, true);
    chart.Title_Header(header, false, 8, true);
    chart.Axis_Left(QStringLiteral("Estimado"), true);
    chart.Axis_Bottom(QStringLiteral("Observado"), true);
}

void CValidarView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    OnSize(event->size().width(), event->size().height());
}

void CValidarView::OnSize(int cx, int cy)
{
    if (!m_bStarted)
        return;
    // In a 600 x 400 view the grid is 196 high, the charts start at 198 and are 198 high, and they
    // are 299 wide at x 0 and 301. The clamps keep a very small view from giving negative sizes.
    m_Grid.setGeometry(0, 0, cx, std::max(0, cy / 2 - 4));
    const int t = cy / 2 - 2;
    const int h = std::max(0, cy - 4 - t);
    m_ChartRNA.setGeometry(0, t, std::max(0, cx / 2 - 1), h);
    m_ChartRL.setGeometry(cx / 2 + 1, t, std::max(0, cx - (cx / 2 + 1)), h);
    m_Spin.move(cx - m_Spin.width(), t);
    m_Check.move(0, t);
}

void CValidarView::OnGraficoNumerar()
{
    // The flag changes even when there are no charts; start-up resets it to false, in step with
    // the hidden marks SetUpChart gives the point series.
    m_bNumerar = !m_bNumerar;
    if (!m_bStarted)
        return;
    m_ChartRNA.Series_Marks(1, m_bNumerar, 2, true, false, 8, false);
    m_ChartRL.Series_Marks(1, m_bNumerar, 2, true, false, 8, false);
}

void CValidarView::OnEditCopy()
{
    using validar_view::HoldsFocus;
    // Grid and charts are siblings, so at most one of them holds the focus and one copy is made.
    // With the focus elsewhere nothing is copied. The charts are tested after m_bStarted because
    // they may not have been created.
    if (HoldsFocus(m_Grid))
        m_Grid.Copy();
    if (m_bStarted && HoldsFocus(m_ChartRNA))
        m_ChartRNA.Export_CopyToClipboardMetafile(true);
    if (m_bStarted && HoldsFocus(m_ChartRL))
        m_ChartRL.Export_CopyToClipboardMetafile(true);
}

bool CValidarView::HasCommandHandler(quint16 id) const
{
    return id == ID_GRAFICO_NUMERAR || id == ID_EDIT_COPY || IsForwardedCommand(ForwardingFamily::Validacao, id);
}

void CValidarView::OnCommand(quint16 id)
{
    // Forwarded ids are taken first and end here, so the view's own handlers do not run for them.
    if (IsForwardedCommand(ForwardingFamily::Validacao, id)) {
        ForwardToModelFrame(m_pDoc, id);
        return;
    }
    if (id == ID_GRAFICO_NUMERAR)
        OnGraficoNumerar();
    else if (id == ID_EDIT_COPY)
        OnEditCopy();
}

bool CValidarView::OnUpdateCommand(quint16 id, CmdUi& ui)
{
    // The forwarding rule decides first. The view's own commands are then enabled without a
    // condition, and an id it does not handle returns false with ui left untouched here.
    if (ApplyForwardingRule(ForwardingFamily::Validacao, id, m_pDoc, ui))
        return true;
    if (!HasCommandHandler(id))
        return false;
    ui.Enable(true);
    return true;
}
