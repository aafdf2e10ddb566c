/*
 * Opens a new RTF section and puts three groups of charts into it as pictures: observed against
 * estimated values, standardised residuals, and one estimate curve per regressor. The charts share
 * one window, so each is set up, drawn and inserted before the next set-up changes the series.
 * Their data come partly from Statistics() and partly from the report arrays, which
 * ComputeReportStatistics must have filled and ClearReportArrays must not yet have emptied. The y
 * values of a curve are asked back through OnChartFunctionCalculate, which finds the regressor in
 * m_PosRegressor. Where a picture cannot be had, a note is written and the section goes on.
 */
#include "report/model/ModelReportBuilder.h"

#include "chart/CVexChart.h"
#include "chart/VexFunctionEvent.h"
#include "core/model/dadoModelo.h"
#include "core/report/ReportChartFigures.h"
#include "report/model/ReportChartHost.h"
#include "report/view/ReportStrings.h"
#include "shell/StringTable.h"
#include "shell/TraceLog.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <string>

namespace {

using modelreport::kCentre;

// The chart window of the section and the pictures it gives, pixels.
constexpr int kChartWidth = 500;
constexpr int kChartHeight = 300;
constexpr unsigned kChartId = 1111;

constexpr VexColor kYellow = VexRgb(255, 255, 0);
constexpr VexColor kRed = VexRgb(255, 0, 0);
constexpr VexColor kBlue = VexRgb(0, 0, 255);
constexpr VexColor kBlack = 0;

// The series settings every point series of the section takes.
void PointSeriesLook(CVexChart& chart, long s)
{
    chart.Series_Marks(s, false, 2, true, false, 8, false);
    chart.Series_Point_Pointer(s, 1, 3, 3, true, 0, kBlue, 2);
}

// Turns the zero-based data-set index into the printed row number: index 0 gives "1".
// WriteResidualTable adds the same 1 in its "Dado" column, so a point's label and its table row
// agree.
QString RowLabel(int row)
{
    return QString::asprintf("%i", row + 1);
}

// Widgets exist only with a QApplication, on its thread.
bool ChartsCanBeDrawn()
{
    // The cast gives null both without an application object and with a plain QCoreApplication, as
    // in a console program, so app is tested before its thread is read.
    const auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    return app && QThread::currentThread() == app->thread();
}

}  // namespace

void ModelReportBuilder::WriteChartsSection()
{
    Trace("Check point #RELPROG017a");
    m_hRtf->InsertBreak(2);
    m_hRtf->InitSect();
    m_hRtf->SectInfo(1, 0, 1, 0);
    m_hRtf->BeginSectText();
    Trace("Check point #RELPROG017b");

    auto title = [this](std::wstring_view text) {
        m_hRtf->ParaFlags(kCentre);
        m_hRtf->TextFont("Calibri", 11, rtf::Builder::kBold | rtf::Builder::kUnderline, 1);
        m_hRtf->InsertUText(text);
        m_hRtf->ResetTextProp();
        m_hRtf->InsertText("\r\n\r\n");
    };
    Heading(L"GRÁFICOS DE ADERÊNCIA E DE RESÍDUOS DA REGRESSÃO:");
    title(L"Aderência Observado x Estimado - Regressão Linear na forma direta");
    m_hRtf->ParaFlags(kCentre);
    m_hRtf->TextFont("Calibri", 12, rtf::Builder::kBold, 1);
    m_hRtf->ParaIndent(720, 720, -720);

    // One hidden window for every chart: the host answers the function
    // requests, the chart is drawn into images only. The chart goes before
    // its host.
    std::unique_ptr<ReportChartHost> host;
    std::unique_ptr<CVexChart> chart;
    // Otherwise both pointers stay null: the set-ups are skipped, and each InsertChart call writes
    // its note under the usual headings.
    if (ChartsCanBeDrawn()) {
        host = std::make_unique<ReportChartHost>(*this, m_inputs.view);
        chart = std::make_unique<CVexChart>();
        chart->Create(host.get(), QRect(0, 0, kChartWidth, kChartHeight), kChartId);
    }

    if (chart)
        SetUpFitChart(*chart);
    Trace("Check point #RELPROG017c");
    Trace("Check point #RELPROG017d");
    // The picture is taken here, before SetUpResidualChart removes the fit's series from the same
    // window.
    InsertChart(0, chart.get());

    m_hRtf->InsertText("\r\n\r\n");
    m_hRtf->InsertText("\r\n");
    title(L"Resíduos da Regressão Linear");
    m_hRtf->ParaFlags(kCentre);
    if (chart)
        SetUpResidualChart(*chart);
    Trace("Check point #RELPROG017e");
    InsertChart(1, chart.get());
    Trace("Check point #RELPROG017f");
    m_hRtf->InsertText("\r\n\r\n");
    m_hRtf->InsertBreak(2);

    Heading(L"GRÁFICOS DE ELASTICIDADE DA FUNÇÃO NO PONTO MÉDIO:");
    m_hRtf->ParaFlags(kCentre);
    if (chart) {
        // Two series now serve all regressors: 0 for the points of a dichotomous regressor, 1 for
        // the calculated curve. SetUpElasticityChart only clears and refills them; adding them
        // there would pile up series with each regressor.
        chart->RemoveAllSeries();
        chart->SetAutoRepaint(false);
        chart->AddSeries(kVexKindPoint);
        chart->AddSeries(kVexKindLine);
        chart->SetAutoRepaint(true);
    }
    // m_NvConsid counts the dependent variable too, so 4 considered variables give 3 regressors
    // and chart indexes 2, 3 and 4. The max keeps a count of 0 from becoming a huge unsigned
    // number, and the array sizes bound what SetUpElasticityChart reads without a check.
    const std::size_t regressors =
        std::min({static_cast<std::size_t>(std::max(m_NvConsid - 1, 0)), m_Minimos.size(), m_Maximos.size(),
                  m_Dicotomico.size()});
    for (std::size_t j = 0; j < regressors; ++j) {
        if (chart)
            SetUpElasticityChart(*chart, static_cast<int>(j));
        InsertChart(2 + static_cast<int>(j), chart.get());
        m_hRtf->InsertText("\r\n\r\n\r\n\r\n");
    }
    Trace("Check point #RELPROG017g");
}

// Expects a chart without series, because the indexes below are those of the three it adds: 0 the
// trend line, 1 the observations, 2 the diagonal.
void ModelReportBuilder::SetUpFitChart(CVexChart& chart)
{
    const std::vector<double>& observed = Statistics().ObservadosBrutos;
    const std::vector<double> estimated = EstimatesInUnits(Statistics());

    chart.SetAutoRepaint(false);
    chart.AddSeries(kVexKindFastLine);
    chart.AddSeries(kVexKindPoint);
    chart.AddSeries(kVexKindFastLine);
    chart.Series_SetFunction(0, kVexFunctionTrend, 0, 0.0, 0.0);
    chart.Series_SetDataSource(0, QStringLiteral("Series1"));
    chart.FL_LinePen_SetWidth(0, 2);
    PointSeriesLook(chart, 1);
    chart.FL_LinePen_SetWidth(2, 1);
    chart.Axis_BL_SetStyle(2);
    chart.Legend_SetVisible(false);
    chart.SetAutoRepaint(true);

    // Two points with equal coordinates draw the line on which estimate and observation agree: lo
    // 10 and hi 50 give a line from (10, 10) to (50, 50).
    const DiagonalRange diagonal = FitDiagonal(observed, estimated);
    chart.SetAutoRepaint(false);
    const std::size_t rows = std::min({observed.size(), estimated.size(), m_Linha.size()});
    for (std::size_t k = 0; k < rows; ++k)
        chart.Series_AddXY(1, observed[k], estimated[k], RowLabel(m_Linha[k]), kYellow);
    chart.Series_AddXY(2, diagonal.lo, diagonal.lo, QString(), kBlack);
    chart.Series_AddXY(2, diagonal.hi, diagonal.hi, QString(), kBlack);
    // The trend gets no points of its own but follows its data source, so it is refreshed only
    // once the observations are in.
    chart.Series_CheckDataSource(0);
    chart.SetAutoRepaint(true);
    chart.Axis_Left(QStringLiteral("Estimado"), true);
    chart.Axis_Bottom(QStringLiteral("Observado"), true);
    chart.Title_Header(QString(), false, 8, true);
}

// Empties the chart first, so that series 0 to 2 are the reference lines and 3 the residual
// points; the loops below rely on that order.
void ModelReportBuilder::SetUpResidualChart(CVexChart& chart)
{
    const double s = m_DesvioPadrao;
    chart.RemoveAllSeries();
    chart.SetAutoRepaint(false);
    for (const long kind : {kVexKindFastLine, kVexKindFastLine, kVexKindFastLine, kVexKindPoint})
        chart.AddSeries(kind);
    // Same order as the levels further down: red at -2 and 2, blue at 0.
    const VexColor lineColours[3] = {kRed, kBlue, kRed};
    for (long s3 = 0; s3 < 3; ++s3) {
        chart.FL_LinePen_SetWidth(s3, 2);
        chart.Series_SetColor(s3, lineColours[s3]);
    }
    PointSeriesLook(chart, 3);
    chart.Axis_BL_SetStyle(2);
    chart.Axis_Left_SetAutomatic(false);
    chart.Axis_Bottom_SetAutomatic(false);
    chart.SetAutoRepaint(true);
    for (long series = 0; series < 4; ++series)
        chart.Series_Clear(series);

    // A zero deviation leaves no finite standardised residual and no left
    // limits: that axis scales itself to the reference lines.
    const ResidualAxisRange axes = ResidualAxes(m_EstimadosT, m_ResiduosT, s);
    if (std::isfinite(axes.xlo) && std::isfinite(axes.xhi))
        chart.Axis_Bottom_SetMinMax(axes.xlo, axes.xhi);
    else
        chart.Axis_Bottom_SetAutomatic(true);
    if (std::isfinite(axes.ylo) && std::isfinite(axes.yhi))
        chart.Axis_Left_SetMinMax(axes.ylo, axes.yhi);
    else
        chart.Axis_Left_SetAutomatic(true);

    chart.SetAutoRepaint(false);
    const std::size_t rows = std::min({m_EstimadosT.size(), m_ResiduosT.size(), m_Linha.size()});
    for (std::size_t k = 0; k < rows; ++k) {
        // Height and colour both come from the standardised value, the scale on which the
        // reference lines stand.
        const double z = StandardisedResidual(m_ResiduosT[k], s);
        chart.Series_AddXY(3, m_EstimadosT[k], z, RowLabel(m_Linha[k]), ResidualPointIsRed(z) ? kRed : kYellow);
    }
    chart.SetAutoRepaint(true);
    const double levels[3] = {-2.0, 0.0, 2.0};
    for (long line = 0; line < 3; ++line) {
        chart.FL_AddRealTime(line, axes.xlo, levels[line], QString(), kYellow);
        chart.FL_AddRealTime(line, axes.xhi, levels[line], QString(), kYellow);
    }
    chart.Axis_Left(QStringLiteral("Resíduos / DP"), true);
    chart.Axis_Bottom(QStringLiteral("Valores estimados"), true);
    chart.Title_Header(QStringLiteral("Resíduos Regressão"), true, 8, true);
}

// Series 0 and 1 must exist, and j must lie within m_Dicotomico, m_Minimos and m_Maximos, which
// the loop in WriteChartsSection sees to. m_PosRegressor has to keep its value until the picture
// is drawn.
void ModelReportBuilder::SetUpElasticityChart(CVexChart& chart, int j)
{
    // Every function request of this chart refers to regressor j.
    m_PosRegressor = j;
    const auto u = static_cast<std::size_t>(j);
    chart.SetAutoRepaint(false);
    chart.Series_Clear(0);
    chart.Series_Marks(0, false, 2, true, false, 8, false);
    // A dichotomous regressor gets a point at each of its two values, for example x = 0 and x = 1;
    // for the others series 0 stays empty and only the curve shows.
    if (m_Dicotomico[u]) {
        for (const double v : {m_Minimos[u], m_Maximos[u]})
            chart.Series_AddXY(0, v, DichotomousValue(Statistics(), j, v), QString(), kYellow);
    }
    chart.Series_Clear(1);
    chart.Series_Marks(1, false, 2, true, false, 8, false);
    // No y values are stored for the curve: it is given the regressor's minimum and a step derived
    // from minimum and maximum, and each y is requested later.
    const double d = ElasticityStep(m_Minimos[u], m_Maximos[u]);
    chart.Series_SetFunction(1, kVexFunctionCalculated, 31, m_Minimos[u], d);

    // j counts regressors while names are kept by variable index, so it is translated first. An
    // index outside the names leaves the name empty, and the title ends after "p/".
    const int var = m_pModelo->GetRegressorVarIndex(j);
    const std::vector<std::wstring>& names = m_pModelo->m_Variaveis.Nome;
    const QString name =
        var >= 0 && static_cast<std::size_t>(var) < names.size() ? QString::fromStdWString(names[static_cast<std::size_t>(var)])
                                                                 : QString();
    chart.Title_Header(QStringLiteral("Estimativa p/") + name, true, 8, true);
    chart.Axis_BL_SetStyle(2);
    chart.Axis_Left_SetAutomatic(true);
    chart.Axis_Bottom_SetAutomatic(true);
    chart.Axis_Left(QStringLiteral("Valores Estimados"), true);
    chart.Axis_Bottom(name, true);
    chart.SetAutoRepaint(true);
}

// May be called many times for one curve; the cached Statistics() keeps that from recomputing the
// regression statistics. A request without a pY pointer is left unanswered.
void ModelReportBuilder::OnChartFunctionCalculate(dadoFuncao& request)
{
    // The series index is not consulted: the report's only calculated
    // series are the elasticity curves.
    if (request.pY)
        *request.pY = ElasticityValue(Statistics(), m_PosRegressor, request.x);
}

void ModelReportBuilder::InsertChart(int chartIndex, CVexChart* chart)
{
    // Holds for a null chart; ChartPicture overwrites it on each of its own failure paths. After a
    // success the text is left over and means nothing.
    m_chartFailure = "o programa não pode desenhar gráficos aqui";
    if (chart) {
        if (const std::optional<std::vector<std::byte>> png = ChartPicture(chartIndex, *chart)) {
            m_hRtf->InsertPicture(*png, kChartWidth, kChartHeight);
            return;
        }
    }
    // Never another chart's picture: a note in its place.
    m_hRtf->InsertUText(StringTable::Get(kIdsGraficoIndisponivel).toStdWString());
    Trace("Check point #RELPROG017x: gráfico " + std::to_string(chartIndex) + ": " + m_chartFailure);
}

std::optional<std::vector<std::byte>> ModelReportBuilder::ChartPicture(int chartIndex, CVexChart& chart)
{
    // The size every picture ends up with. An image of 1000 x 600 is halved, while 500 x 500 is
    // squashed to a height of 300, because proportions are not kept.
    const QSize size(kChartWidth, kChartHeight);
    QImage image;
    // Turns an exception from the drawing into a recorded reason and nullopt, so that one failed
    // chart does not end the report.
    try {
        image = m_inputs.chartImage ? m_inputs.chartImage(chartIndex, chart) : chart.RenderImage(size);
    } catch (const std::exception& e) {
        m_chartFailure = std::string("o desenho falhou: ") + e.what();
        return std::nullopt;
    } catch (...) {
        m_chartFailure = "o desenho falhou";
        return std::nullopt;
    }
    // Tested before scaling: a null image would stay null and be reported further down as an
    // encoding failure.
    if (image.isNull()) {
        m_chartFailure = "o desenho não deu imagem";
        return std::nullopt;
    }
    // The picture's words give its pixel size: the bytes must have it.
    if (image.size() != size)
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG") || bytes.isEmpty()) {
        m_chartFailure = "a imagem não pôde ser codificada em PNG";
        return std::nullopt;
    }
    // Copied out because the QByteArray is destroyed on return.
    const auto* first = reinterpret_cast<const std::byte*>(bytes.constData());
    return std::vector<std::byte>(first, first + bytes.size());
}
