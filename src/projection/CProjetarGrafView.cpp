#include "projection/CProjetarGrafView.h"

#include "document/CAmeldoDoc.h"
#include "kit/grid/GridNumberItems.h"
#include "kit/grid/MessageRecords.h"
#include "kit/grid/ResultGrid.h"
#include "projection/CProjetarDadosView.h"
#include "projection/CProjetarFormView.h"
#include "projection/ProjectionFrameAccess.h"
#include "shell/CommandIds.h"
#include "views/fit/base/ResidualGridColumns.h"

#include <QLayout>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace graf_view {

constexpr ResultColumnSpec kColunas[] = {
    {"Id", 20, Qt::AlignHCenter},
    {"Área", 50, Qt::AlignRight},
    {"Estimado", 50, Qt::AlignRight},
    {"Mínimo(IC)", 40, Qt::AlignRight},
    {"Máximo(IC)", 40, Qt::AlignRight},
    {"Mínimo(IP)", 60, Qt::AlignRight},
    {"Máximo(IP)", 60, Qt::AlignRight},
};

// The table's column of each grid column after "Id".
constexpr int kColunaTabela[] = {5, 0, 1, 2, 3, 4};
// The estimate thick and black, the confidence bounds blue, the
// prediction bounds orange.
constexpr long kLarguras[] = {4, 2, 2, 2, 2};
constexpr VexColor kCores[] = {VexRgb(0, 0, 0), VexRgb(51, 102, 255), VexRgb(51, 102, 255),
                               VexRgb(255, 102, 0), VexRgb(255, 102, 0)};
// Series filled per point in this order.
constexpr int kOrdemSeries[] = {1, 0, 2, 3, 4};
constexpr VexColor kCorPonto = VexRgb(255, 255, 0);
constexpr int kFastLine = 6;

// The five curves of one chart: their values at point k (NaN: no point),
// the x of point k, and whether the point is drawn at all.
template <typename Valor>
void Desenhar(CVexChart& grafico, const Eigen::MatrixXd& p, Valor valor)
{
    // Values that are not numbers (an infinite estimate, a division by a
    // zero linked value) are neither drawn nor widen the axis.
    double lo = 0.0, hi = 0.0;
    for (int k = 0; k < CProjetarGrafView::kPontos; ++k)
        for (int j = 0; j < 5; ++j) {
            const double v = valor(k, j);
            if (std::isfinite(v)) {
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
        }
    grafico.Axis_Bottom_SetMinMax(p(0, 5), p(CProjetarGrafView::kPontos - 1, 5));
    grafico.Axis_Left_SetMinMax(lo * 1.1, hi * 1.1);
    for (int k = 0; k < CProjetarGrafView::kPontos; ++k)
        for (const int s : kOrdemSeries) {
            const double v = valor(k, s);
            if (std::isfinite(v) && std::isfinite(p(k, 5)))
                grafico.FL_AddRealTime(s, p(k, 5), v, QString(), kCorPonto);
        }
}

void LimparSeries(CVexChart& grafico)
{
    for (int s = 0; s < 5; ++s)
        grafico.Series_Clear(s);
}

} // namespace graf_view

CProjetarGrafView::CProjetarGrafView(CAmeldoDoc& document, QWidget* parent) : CXTPGridViewChart(&document, parent)
{
    // The page places its grid and charts itself (OnSize).
    delete layout();
}

CProjetarGrafView::~CProjetarGrafView() = default;

void CProjetarGrafView::ConnectPages(const ProjectionPageLinks& links)
{
    m_pPontos = links.pontos;
    m_pDadosView = links.dados;
    m_pFormView = links.form;
}

void CProjetarGrafView::OnInitialUpdate()
{
    using namespace graf_view;
    SetDocument(dynamic_cast<CAmeldoDoc*>(GetDocument()));
    if (!m_wndGraficoConvertido.Create(this, QRect(), kGraficoConvertidoId)
        || !m_wndGraficoEstimado.Create(this, QRect(), kGraficoEstimadoId))
        return;
    // Nothing places the charts' command bars; shown, they would cover the grid.
    for (CVexChart* grafico : {&m_wndGraficoConvertido, &m_wndGraficoEstimado})
        if (grafico->m_Commander)
            grafico->m_Commander->hide();

    ResultGrid* grid = GetGridCtrl();
    grid->SetAutoColumnSizing(true);
    AddResultColumns(*grid, kColunas);

    const struct
    {
        CVexChart* grafico;
        const char* cabecalho;
    } graficos[] = {{&m_wndGraficoConvertido, "Estimado - Total"}, {&m_wndGraficoEstimado, "Estimado - Unitário"}};
    for (const auto& g : graficos) {
        CVexChart& c = *g.grafico;
        c.SetAutoRepaint(false);
        for (int s = 0; s < 5; ++s) {
            c.AddSeries(kFastLine);
            c.FL_LinePen_SetWidth(s, kLarguras[s]);
            c.Series_SetColor(s, kCores[s]);
        }
        c.Axis_BL_SetStyle(2);
        c.Axis_Left_SetAutomatic(false);
        c.Axis_Bottom_SetAutomatic(false);
        // Shown, then hidden: the chart keeps the text of a hidden header
        // only once it was shown, and a page printed before any drawing
        // is titled with it.
        c.Title_Header(QString::fromUtf8(g.cabecalho), true, 8, true);
        c.Title_Header(QString::fromUtf8(g.cabecalho), false, 8, true);
        c.SetAutoRepaint(true);
    }
    // From here on a request to redraw draws: the first update below shows
    // the table the form computed before this page was ready.
    m_bIniciado = true;
    CXTPGridViewChart::OnInitialUpdate();
    m_nChartPages = 2;
    OnSize(width(), height());
}

ProjectionFrameAccess* CProjetarGrafView::Janela() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* janela = dynamic_cast<ProjectionFrameAccess*>(w))
            return janela;
    return nullptr;
}

void CProjetarGrafView::OnClose()
{
    ProjectionFrameAccess* janela = Janela();
    if (janela && !janela->IsClosing())
        janela->RequestClose();
}

void CProjetarGrafView::LerUnitario()
{
    const dadoModelo* modelo = m_pModelo;
    if (auto* doc = dynamic_cast<CAmeldoDoc*>(GetDocument()))
        modelo = &doc->m_Modelo;
    m_bUnitario = false;
    if (!modelo)
        return;
    const int dep = modelo->m_RL.VarDep;
    const auto& unitario = modelo->m_Variaveis.Unitario;
    m_bUnitario = dep >= 0 && dep < unitario.size() && unitario(dep) != 0;
}

bool CProjetarGrafView::TabelaValida() const
{
    return m_pPontos && m_pPontos->rows() >= kPontos && m_pPontos->cols() >= 6;
}

void CProjetarGrafView::OnUpdate(ViewBase*, int hint)
{
    auto* doc = dynamic_cast<CAmeldoDoc*>(GetDocument());
    if (!doc)
        return;
    if (doc->m_Modelo.m_RL.Calculado == 0) {
        OnClose();
        return;
    }
    if (!m_pPontos || m_pPontos->cols() == 0)
        return;
    LerUnitario();
    AtualizarPontos(hint);
}

bool CProjetarGrafView::AtualizarPontos(int modo)
{
    if (!m_bIniciado || !TabelaValida())
        return false;
    const Eigen::MatrixXd& p = *m_pPontos;
    bool temPontos = false;
    for (int k = 0; k <= 10 && !temPontos; ++k) {
        if (std::isinf(p(k, 0)))
            return false;
        temPontos = p(k, 5) != 0.0;
    }
    if (!temPontos)
        return false;
    PreencherGrade(modo);
    DesenharGraficos();
    return true;
}

void CProjetarGrafView::PreencherGrade(int modo)
{
    if (!m_bIniciado || !TabelaValida())
        return;
    ResultGrid* grid = GetGridCtrl();
    if (modo == 1)
        grid->ResetContent();
    for (int k = 0; k < kPontos; ++k)
        PreencherLinha(k, modo);
    // Rows appended by a refresh are shown as well: the page's first drawing
    // (hint 0, at its initial update) appends all 21 of them.
    grid->Populate();
    if (modo != 1)
        grid->RedrawControl();
}

void CProjetarGrafView::PreencherLinha(int linha, int modo)
{
    using namespace graf_view;
    if (!TabelaValida() || linha < 0 || linha >= kPontos)
        return;
    const Eigen::MatrixXd& p = *m_pPontos;
    GridRecords& registros = GetGridCtrl()->GetRecords();
    if (registros.GetCount() <= linha || modo == 1) {
        auto* registro = new CMessageRecord_Res;
        registro->AddItemInt(linha + 1);
        for (const int j : kColunaTabela)
            registro->AddItemDouble(p(linha, j), 2, false, false);
        registros.Add(registro);
        return;
    }
    GridRecord* registro = registros.GetAt(linha);
    if (auto* id = dynamic_cast<CXTPGridRecordItemInt*>(registro->GetItem(0)))
        id->m_nValue = linha + 1;
    for (int c = 0; c < 6; ++c)
        if (auto* item = dynamic_cast<CXTPGridRecordItemDouble*>(registro->GetItem(c + 1))) {
            item->m_dValue = p(linha, kColunaTabela[c]);
            item->m_nDecimals = 2;
            item->m_bPercent = false;
        }
}

void CProjetarGrafView::DesenharGraficos()
{
    using namespace graf_view;
    LerUnitario();
    if (!m_bIniciado || !TabelaValida())
        return;
    const Eigen::MatrixXd& p = *m_pPontos;
    const QString total = QStringLiteral("Total");
    const QString unitario = QString::fromUtf8("Unitário");

    LimparSeries(m_wndGraficoConvertido);
    m_wndGraficoConvertido.Title_Header(QString(), false, 8, true);
    m_wndGraficoEstimado.Title_Header(QString(), false, 8, true);
    m_wndGraficoConvertido.SetAutoRepaint(false);
    if (m_bUnitario) {
        m_wndGraficoEstimado.Title_Header(unitario, true, 8, true);
        m_wndGraficoConvertido.Title_Header(total, true, 8, true);
    } else {
        m_wndGraficoConvertido.Title_Header(unitario, true, 8, true);
        m_wndGraficoEstimado.Title_Header(total, true, 8, true);
    }
    // A unit value times the linked value (the area) is a total; a total
    // over it, a unit value. A point whose linked value is 0 has no unit
    // value: it is skipped rather than dividing by zero.
    const bool multiplica = m_bUnitario;
    Desenhar(m_wndGraficoConvertido, p, [&p, multiplica](int k, int j) {
        return multiplica ? p(k, j) * p(k, 5) : p(k, j) / p(k, 5);
    });
    m_wndGraficoConvertido.SetAutoRepaint(true);

    LimparSeries(m_wndGraficoEstimado);
    m_wndGraficoEstimado.SetAutoRepaint(false);
    Desenhar(m_wndGraficoEstimado, p, [&p](int k, int j) { return p(k, j); });
    m_wndGraficoEstimado.SetAutoRepaint(true);
}

void CProjetarGrafView::Limpar()
{
    if (!m_bIniciado)
        return;
    ResultGrid* grid = GetGridCtrl();
    grid->ResetContent();
    grid->Populate();
    for (CVexChart* grafico : {&m_wndGraficoConvertido, &m_wndGraficoEstimado}) {
        grafico->SetAutoRepaint(false);
        graf_view::LimparSeries(*grafico);
        grafico->Title_Header(QString(), false, 8, true);
        grafico->SetAutoRepaint(true);
    }
}

void CProjetarGrafView::GetChartPage(int chartPage, CVexChart** chart, QString* title, QString* subtitle)
{
    CVexChart* grafico = chartPage == 1 ? &m_wndGraficoConvertido : &m_wndGraficoEstimado;
    *chart = grafico;
    *title = QString::fromUtf8("Projeção para ") + grafico->Get_Title_Header();
    subtitle->clear();
}

void CProjetarGrafView::resizeEvent(QResizeEvent* event)
{
    CXTPGridViewChart::resizeEvent(event);
    OnSize(event->size().width(), event->size().height());
}

void CProjetarGrafView::OnSize(int cx, int cy)
{
    if (!m_bIniciado)
        return;
    const int h = cy / 2;
    const int w = cx / 2;
    GetGridCtrl()->setGeometry(0, 0, cx, h);
    m_wndGraficoConvertido.setGeometry(0, h, w, h);
    m_wndGraficoEstimado.setGeometry(w, h, w, h);
}

bool CProjetarGrafView::HasCommandHandler(quint16 id) const
{
    switch (id) {
    case ID_PROJETAR_VALORES:
    case ID_FILE_SAVE:
    case ID_MODELOS:
    case ID_PROJECAO_RELATORIO:
    case ID_REGISTRO_VOLTAR:
    case ID_REGISTRO_AVANCAR:
    case ID_EXTRAPOLACAO:
    case ID_PROJECAO_EXPORTAR_XLS:
        return true;
    default:
        return CXTPGridViewChart::HasCommandHandler(id);
    }
}

void CProjetarGrafView::OnCommand(quint16 id)
{
    switch (id) {
    case ID_PROJETAR_VALORES:
        // Redraws what the form computed, even a table without points.
        LerUnitario();
        PreencherGrade(1);
        DesenharGraficos();
        break;
    case ID_FILE_SAVE:
        if (m_pDadosView)
            m_pDadosView->OnCommand(ID_FILE_SAVE);
        break;
    // The item whose curves are drawn here is the form's: its commands act
    // on it from this page too.
    case ID_MODELOS:
    case ID_PROJECAO_RELATORIO:
    case ID_REGISTRO_VOLTAR:
    case ID_REGISTRO_AVANCAR:
    case ID_EXTRAPOLACAO:
    case ID_PROJECAO_EXPORTAR_XLS:
        if (m_pFormView)
            m_pFormView->OnCommand(id);
        break;
    default:
        CXTPGridViewChart::OnCommand(id);
        break;
    }
}
