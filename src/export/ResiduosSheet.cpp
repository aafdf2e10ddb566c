#include "export/ReportSheetWriters.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"
#include "export/CellNumberFormat.h"

namespace exporting {

namespace {
namespace residuos_sheet {

constexpr std::uint32_t kFirstRow = 4;
// The chart's block, I2:Q17, whatever the number of data: to the right of
// the data's last column G with H between, so that it hides no row.
constexpr std::uint32_t kChartTop = 2;
constexpr std::uint32_t kChartLeft = 9;
constexpr std::uint32_t kChartBottom = 17;
constexpr std::uint32_t kChartRight = 17;
constexpr std::uint32_t kGreyBorder = 0x808080;
constexpr std::uint32_t kWhite = 0xFFFFFF;

std::optional<double> IfFinite(double value)
{
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// The horizontal bounds that keep every point inside the plot: the
// smallest estimate m less 2 % of |m|, the largest M plus 2 % of |M| (for
// positive extremes m·0.98 and M·1.02). None when an extreme is not finite
// or both bounds fall on one value (every estimate 0): the chart program
// then chooses.
void SetEstimateBounds(sheetio::ChartAxis& axis, const Eigen::VectorXd& estimates)
{
    if (estimates.size() == 0 || !estimates.allFinite())
        return;
    const double m = estimates.minCoeff();
    const double M = estimates.maxCoeff();
    const double lower = m - 0.02 * std::abs(m);
    const double upper = M + 0.02 * std::abs(M);
    if (!(lower < upper))
        return;
    axis.min = lower;
    axis.max = upper;
    // Labels with the digits the range needs, not the shortest text of
    // each bound (1.67643922958323).
    axis.numberFormat = AxisFormat(lower, upper);
}

sheetio::ScatterChart ResidualChart(const Eigen::VectorXd& estimates, std::uint32_t lastRow)
{
    sheetio::ScatterChart chart;
    sheetio::ChartSeries points;
    points.x = {"Residuos", kFirstRow, 4, lastRow, 4};
    points.y = {"Residuos", kFirstRow, 7, lastRow, 7};
    chart.series.push_back(points);
    SetEstimateBounds(chart.xAxis, estimates);
    // Residuals in standard deviations, a few units either side of 0.
    chart.yAxis.numberFormat = DecimalFormat(2);
    for (sheetio::ChartAxis* axis : {&chart.xAxis, &chart.yAxis}) {
        axis->numberFontName = "Calibri";
        axis->numberFontColour = 0x000000;
    }
    chart.plotArea.borderColour = kGreyBorder;
    chart.plotArea.borderWidth = 0.75;
    chart.plotArea.fill = kWhite;
    chart.chartArea.border = false;
    chart.chartArea.fill = kWhite;
    chart.legend = false;
    return chart;
}

}  // namespace residuos_sheet
}  // namespace

void WriteResiduosSheet(ReportContext& ctx)
{
    using namespace residuos_sheet;
    ReportWorkbook& book = ctx.book;
    const ReportStyles& st = ctx.styles;
    const auto sheet = ctx.sheets.residuos;

    book.SetColumnWidth(sheet, 2, 2, 10);
    book.SetColumnWidth(sheet, 3, 6, 18);
    book.SetColumnStyle(sheet, 2, 6, st.reportPlain);
    book.ApplyStyle(st.reportHeader);
    const std::array<const char*, 6> headers{"Dado",     "Observado",   "Estimado",
                                             "Resíduo", "Resíduo (%)", "Res. / DP"};
    for (std::uint32_t c = 0; c < headers.size(); ++c)
        book.SetCellText(sheet, 2, c + 2, headers[c]);
    ctx.estimativas.resize(0);
    if (!ctx.Calculado)
        return;

    // The regression matrix sheet "Resultados" built for the selected
    // equation. Without considered data nothing was built and the work
    // members may hold another build: no rows, and no chart over an empty
    // range, which no spreadsheet program accepts.
    const CDados_Ameldo& d = ctx.dados;
    const Eigen::Index n = ctx.NdConsid;
    const Eigen::MatrixXd& x = d.m_MatrizRegressao;
    const Eigen::MatrixXd& y = d.m_MatrizY;
    if (n < 1 || x.rows() != n || x.cols() != ctx.NvConsid - 1 || y.rows() != n || y.cols() < 1)
        return;

    // The column GetCoefficients hands out, read in place: that call would
    // refill a buffer of the record, and the export leaves the record as it
    // found it.
    const int eq = ctx.NeSelec;
    const dadoRL& rl = ctx.modelo.m_RL;
    const Eigen::VectorXd b = rl.b.col(eq).head(ctx.NvConsid - 1);
    const double b0 = ctx.modelo.GetIntercept(eq);
    ctx.estimativas = x * b;
    ctx.estimativas.array() += b0;
    const double dpReg = rl.DPReg(eq, 0);

    Eigen::Index k = 0;
    for (int i = 0; i < ctx.Nd && k < n; ++i) {
        if (ctx.dados.m_Linhas[static_cast<std::size_t>(i)]->m_bNaoConsiderado)
            continue;
        const auto r = static_cast<std::uint32_t>(k) + kFirstRow;
        const std::string row = std::to_string(r);
        const std::string residual = "C" + row + "-D" + row;
        const double observed = y(k, 0);
        const double estimate = ctx.estimativas(k);
        const double difference = observed - estimate;

        book.ApplyStyle(st.reportInteger);
        book.SetCellInteger(sheet, r, 2, i + 1);
        book.ApplyStyle(st.reportNumber);
        book.SetCellNumber(sheet, r, 3, observed);
        book.SetCellNumber(sheet, r, 4, estimate);
        // Cached results for viewers that show them without recalculating;
        // a division by zero keeps none, so the spreadsheet shows #DIV/0!.
        book.SetCellFormula(sheet, r, 5, "=" + residual, IfFinite(difference));
        book.ApplyStyle(st.reportPercent);
        book.SetCellFormula(sheet, r, 6, "=(" + residual + ")/C" + row, IfFinite(difference / observed));
        book.ApplyStyle(st.reportNumber);
        book.SetCellFormula(sheet, r, 7, "=(" + residual + ")/(Modelo!B23)", IfFinite(difference / dpReg));
        ++k;
    }

    const auto lastRow = static_cast<std::uint32_t>(n) + kFirstRow - 1;
    book.AddScatterChart(sheet, kChartTop, kChartLeft, kChartBottom, kChartRight,
                         ResidualChart(ctx.estimativas, lastRow));
}

}  // namespace exporting
