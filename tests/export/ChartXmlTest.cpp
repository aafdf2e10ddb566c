// Scatter charts as the report builds them, read from the chart and drawing
// parts of the written file by the independent checker.
#include <gtest/gtest.h>

#include "ReportLayerSupport.h"
#include "export/ReportWorkbook.h"
#include "sheetioTestSupport.h"

namespace exporting {
namespace {

sheetio::ChartRange Block(const std::string& sheet, std::uint32_t r1, std::uint32_t c1,
                          std::uint32_t r2, std::uint32_t c2)
{
    return sheetio::ChartRange{sheet, r1, c1, r2, c2};
}

// The residuals chart and the goodness-of-fit chart of the report.
ReportWorkbook ChartWorkbook()
{
    ReportWorkbook book;
    const auto residuals = book.AddWorksheet("Residuos");
    const auto fit = book.AddWorksheet("Aderência");
    const double x[] = {2.94, 5.1, 7.3, 9.18};
    const double y[] = {-0.4, 0.25, 0.1, -0.05};
    for (std::uint32_t i = 0; i < 4; ++i) {
        book.SetCellNumber(residuals, 4 + i, 4, x[i]);
        book.SetCellNumber(residuals, 4 + i, 7, y[i]);
        book.SetCellNumber(fit, 4 + i, 3, 100.0 + 10 * i);
        book.SetCellNumber(fit, 4 + i, 4, 98.0 + 11 * i);
    }
    book.SetColumnWidth(residuals, 5, 5, 14.5);
    book.SetColumnWidth(residuals, 8, 9, 20);
    book.SetRowHeight(residuals, 20, 30);
    book.SetDefaultRowHeight(fit, 15);
    book.SetColumnWidth(fit, 6, 7, 11);

    sheetio::ScatterChart first;
    sheetio::ChartSeries points;
    points.x = Block("Residuos", 4, 4, 7, 4);
    points.y = Block("Residuos", 4, 7, 7, 7);
    first.series.push_back(points);
    first.xAxis.min = 2.94;
    first.xAxis.max = 9.18;
    for (sheetio::ChartAxis* axis : {&first.xAxis, &first.yAxis}) {
        axis->numberFontName = "Calibri";
        axis->numberFontColour = 0x000000;
    }
    first.plotArea.borderColour = 0x808080;
    first.plotArea.fill = 0xFFFFFF;
    first.chartArea.fill = 0xFFFFFF;
    first.legend = false;
    book.AddScatterChart(residuals, 13, 4, 28, 9, first);

    sheetio::ScatterChart second;
    sheetio::ChartSeries fitted;
    fitted.x = Block("Aderência", 4, 3, 7, 3);
    fitted.y = Block("Aderência", 4, 4, 7, 4);
    fitted.linearTrendLine = true;
    second.series.push_back(fitted);
    second.plotArea.borderColour = 0x888888;
    second.legend = false;
    book.AddScatterChart(fit, 4, 5, 19, 11, second);
    return book;
}

TEST(ChartXml, ResidualAndFitChartsAsWritten)
{
    ReportWorkbook book = ChartWorkbook();
    sheetio::test::TempDir dir;
    const auto file = dir / "graficos.xlsx";
    book.Close(file);

    // 64 px per default column, ⌊7w + 0.5⌋ + 5 otherwise; 20 px per 15 pt row.
    const sheetio::ScatterChart& placed = book.Workbook().sheet(1).charts().at(0);
    EXPECT_EQ(placed.row, 13u);
    EXPECT_EQ(placed.col, 4u);
    EXPECT_DOUBLE_EQ(placed.xScale, (64 + 107 + 64 + 64 + 145 + 145) / 480.0);
    EXPECT_DOUBLE_EQ(placed.yScale, (15 * 20 + 40) / 288.0);

    const auto run = test::RunXlsxChecker(file, R"json({
      "sheets": ["Residuos", "Aderência"],
      "charts": {
        "Residuos": [{
          "kind": "scatterChart",
          "series": [{"x": "Residuos!$D$4:$D$7", "y": "Residuos!$G$4:$G$7", "noLine": true, "trendline": null}],
          "xAxis": {"min": 2.94, "max": 9.18, "numFont": "Calibri", "numColour": "000000"},
          "yAxis": {"min": null, "max": null, "numFont": "Calibri", "numColour": "000000"},
          "legend": false,
          "titleDeleted": true,
          "plotAreaLine": "808080",
          "plotAreaFill": "FFFFFF",
          "chartAreaFill": "FFFFFF",
          "from": "D13", "to": "I28"
        }],
        "Aderência": [{
          "kind": "scatterChart",
          "series": [{"x": "'Aderência'!$C$4:$C$7", "y": "'Aderência'!$D$4:$D$7",
                      "trendline": {"type": "linear", "dispEq": "1", "dispRSqr": "1", "forward": null, "backward": null}}],
          "xAxis": {"min": null, "max": null},
          "yAxis": {"min": null, "max": null},
          "legend": false,
          "titleDeleted": true,
          "plotAreaLine": "888888",
          "from": "E4", "to": "K19"
        }]
      }})json");
    if (!run)
        GTEST_SKIP() << "python3-openpyxl não instalado (scripts/setup o instala)";
    EXPECT_EQ(run->status, 0) << run->output;
}

TEST(ChartXml, ChartOfAMissingSheetIsRefusedBeforeWriting)
{
    ReportWorkbook book;
    const auto s = book.AddWorksheet("Residuos");
    sheetio::ScatterChart chart;
    sheetio::ChartSeries series;
    series.x = Block("Resíduos", 4, 4, 7, 4);
    series.y = Block("Resíduos", 4, 7, 7, 7);
    chart.series.push_back(series);
    book.AddScatterChart(s, 2, 2, 10, 6, chart);
    sheetio::test::TempDir dir;
    try {
        book.Close(dir / "grafico.xlsx");
        FAIL() << "written";
    } catch (const sheetio::Error& e) {
        EXPECT_EQ(e.kind(), sheetio::Error::Kind::InvalidArgument);
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "grafico.xlsx"));

    EXPECT_THROW(book.AddScatterChart(s, 2, 2, 10, 6, sheetio::ScatterChart{}),
                 sheetio::Error);                                               // no series
    EXPECT_THROW(book.AddScatterChart(s, 10, 2, 2, 6, chart), sheetio::Error);  // inverted block
}

}  // namespace
}  // namespace exporting
