#include "export/ReportSheetWriters.h"

#include <array>
#include <cstdint>

#include "core/model/CDados_Ameldo.h"
#include "core/model/Transformacao.h"
#include "core/model/dadoModelo.h"

namespace exporting {

namespace {
namespace aderencia_sheet {

constexpr std::uint32_t kFirstRow = 4;
// The chart's block, E4:K19, beside the data.
constexpr std::uint32_t kChartTop = 4;
constexpr std::uint32_t kChartLeft = 5;
constexpr std::uint32_t kChartBottom = 19;
constexpr std::uint32_t kChartRight = 11;

// The estimates against the observed values, with the least-squares line
// whose equation and R² tell at a glance how well they agree.
sheetio::ScatterChart FitChart(std::uint32_t lastRow)
{
    sheetio::ScatterChart chart;
    sheetio::ChartSeries points;
    points.x = {"Aderência", kFirstRow, 3, lastRow, 3};
    points.y = {"Aderência", kFirstRow, 4, lastRow, 4};
    points.linearTrendLine = true;
    chart.series.push_back(points);
    for (sheetio::ChartAxis* axis : {&chart.xAxis, &chart.yAxis}) {
        axis->numberFontName = "Calibri";
        axis->numberFontColour = 0x000000;
    }
    chart.plotArea.borderColour = 0x888888;
    chart.plotArea.borderWidth = 0.75;
    chart.plotArea.fill = 0xFFFFFF;
    chart.chartArea.border = false;
    chart.chartArea.fill = 0xFFFFFF;
    chart.legend = false;
    return chart;
}

}  // namespace aderencia_sheet
}  // namespace

void WriteAderenciaSheet(ReportContext& ctx)
{
    using namespace aderencia_sheet;
    ReportWorkbook& book = ctx.book;
    const ReportStyles& st = ctx.styles;
    const auto sheet = ctx.sheets.aderencia;

    book.SetColumnWidth(sheet, 2, 2, 10);
    book.SetColumnWidth(sheet, 3, 4, 18);
    book.SetColumnStyle(sheet, 2, 4, st.reportPlain);
    book.ApplyStyle(st.reportHeader);
    const std::array<const char*, 3> headers{"Dado", "Observado", "Estimado"};
    for (std::uint32_t c = 0; c < headers.size(); ++c)
        book.SetCellText(sheet, 2, c + 2, headers[c]);

    // "Residuos" leaves no estimates when it wrote no rows; this sheet then
    // has none either, and no chart.
    const Eigen::Index n = ctx.estimativas.size();
    if (!ctx.Calculado || n == 0 || n != ctx.NdConsid)
        return;

    const dadoModelo& m = ctx.modelo;
    const dadoRL& rl = m.m_RL;
    const int code = rl.EQ(ctx.PosVarDep, ctx.NeSelec);
    const double p = rl.grau(ctx.PosVarDep, ctx.NeSelec);
    const int observed = m.GetNumericVarPos(ctx.VarDep);

    Eigen::Index k = 0;
    for (int i = 0; i < ctx.Nd && k < n; ++i) {
        const dadoLinha& linha = *ctx.dados.m_Linhas[static_cast<std::size_t>(i)];
        if (linha.m_bNaoConsiderado)
            continue;
        const auto r = static_cast<std::uint32_t>(k) + kFirstRow;
        book.ApplyStyle(st.reportInteger);
        book.SetCellInteger(sheet, r, 2, i + 1);
        book.ApplyStyle(st.reportNumber);
        book.SetCellNumber(sheet, r, 3, linha.m_Valores(observed));
        // An estimate outside the transformation's range (0 under 1/y)
        // has no value on the data's scale: the cell reads #N/A.
        book.SetCellNumber(sheet, r, 4, InverseTransformValue(ctx.estimativas(k), code, p));
        ++k;
    }

    book.AddScatterChart(sheet, kChartTop, kChartLeft, kChartBottom, kChartRight,
                         FitChart(static_cast<std::uint32_t>(n) + kFirstRow - 1));
}

}  // namespace exporting
