// Scatter charts as the report builds them, read from the chart and drawing
// parts of the written file by the independent checker.
#include <gtest/gtest.h>

#include "ReportLayerSupport.h"
#include "export/ReportWorkbook.h"
#include "sheetioTestSupport.h"

namespace exporting {
namespace {

// Checks the chart's scale in memory first, then its ranges, axes, fills and anchors in the file.
// The two sheets contrast a chart with fixed x limits and no trendline with one that has automatic
// axes and a linear trendline.
TEST(ChartXml, ResidualAndFitChartsAsWritten)
{
    ReportWorkbook book = test::ChartWorkbook();
    sheetio::test::TempDir dir;
    const auto file = dir / "graficos.xlsx";
    book.Close(file);

    // 64 px per default column, ⌊7w + 0.5⌋ + 5 otherwise; 20 px per 15 pt row.
    const sheetio::ScatterChart& placed = book.Workbook().sheet(1).charts().at(0);
    // Rows and columns count from 1, so row 13, column 4 is the cell D13 that the checker expects
    // as "from".
    EXPECT_EQ(placed.row, 13u);
    EXPECT_EQ(placed.col, 4u);
    EXPECT_DOUBLE_EQ(placed.xScale, (64 + 107 + 64 + 64 + 145 + 145) / 480.0);
    // Rows 13 to 28 are sixteen: fifteen at 20 px and one at 40 px give 340 / 288, about 1.18.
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
    // No result means the checker couldn't run, so the test is skipped at this point; the
    // expectations above have already counted.
    if (!run)
        GTEST_SKIP() << "python3-openpyxl não instalado (scripts/setup o instala)";
    EXPECT_EQ(run->status, 0) << run->output;
}

// Draws one series with lines and one without in the same chart, and checks that the setting stays
// with its own series.
TEST(ChartXml, SeriesWithLinesBesideSeriesWithMarkersOnly)
{
    ReportWorkbook book;
    const auto s = book.AddWorksheet("Projeção");
    // Fills rows 2 to 6: x in column A, the estimate in B, the observed values in C.
    for (std::uint32_t i = 0; i < 5; ++i) {
        book.SetCellNumber(s, 2 + i, 1, 10.0 * i);
        book.SetCellNumber(s, 2 + i, 2, 3.0 + i);
        book.SetCellNumber(s, 2 + i, 3, 2.5 + 1.1 * i);
    }
    sheetio::ScatterChart chart;
    sheetio::ChartSeries estimate;
    estimate.name = "Estimativa";
    // The numbers are first row, first column, last row and last column, so this is A2:A6.
    estimate.x = test::Block("Projeção", 2, 1, 6, 1);
    estimate.y = test::Block("Projeção", 2, 2, 6, 2);
    estimate.lines = true;
    estimate.colour = 0x1F497D;
    // Copied once the estimate is filled in, so both series share the x range; the name, y range,
    // line setting and colour are replaced below.
    sheetio::ChartSeries observed = estimate;
    observed.name = "Observado";
    observed.y = test::Block("Projeção", 2, 3, 6, 3);
    observed.lines = false;
    observed.colour = 0xC0504D;
    chart.series = {estimate, observed};
    chart.yAxis.numberFormat = "###,###,###0.00";
    chart.chartArea.border = false;
    chart.title = "Projeção";
    // Row 8, column 1 to row 22, column 6 is the block A8 to F22 that the checker looks for.
    book.AddScatterChart(s, 8, 1, 22, 6, chart);
    sheetio::test::TempDir dir;
    const auto file = dir / "projecao.xlsx";
    book.Close(file);

    // Reads the raw chart part for things the checker call below isn't asked about: series name,
    // number format and colour. If the part is absent, value() throws and the test fails.
    const std::string xml = sheetio::test::zipPart(file, "xl/charts/chart1.xml").value();
    EXPECT_NE(xml.find("<c:v>Estimativa</c:v>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("formatCode=\"###,###,###0.00\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("1F497D"), std::string::npos) << xml;
    const auto run = test::RunXlsxChecker(file, R"json({
      "sheets": ["Projeção"],
      "charts": {"Projeção": [{
        "kind": "scatterChart",
        "series": [{"x": "'Projeção'!$A$2:$A$6", "y": "'Projeção'!$B$2:$B$6", "noLine": false},
                   {"x": "'Projeção'!$A$2:$A$6", "y": "'Projeção'!$C$2:$C$6", "noLine": true}],
        "legend": true,
        "titleDeleted": false,
        "from": "A8", "to": "F22"
      }]}})json");
    if (!run)
        GTEST_SKIP() << "python3-openpyxl não instalado (scripts/setup o instala)";
    EXPECT_EQ(run->status, 0) << run->output;
}

// Separates errors found on closing from those found on adding. A series naming an unknown sheet
// is accepted by AddScatterChart and refused by Close, before any file appears.
TEST(ChartXml, ChartOfAMissingSheetIsRefusedBeforeWriting)
{
    ReportWorkbook book;
    const auto s = book.AddWorksheet("Residuos");
    sheetio::ScatterChart chart;
    sheetio::ChartSeries series;
    // The accent makes this a different name from the sheet "Residuos" added above, so the range
    // points to a sheet the book doesn't have.
    series.x = test::Block("Resíduos", 4, 4, 7, 4);
    series.y = test::Block("Resíduos", 4, 7, 7, 7);
    chart.series.push_back(series);
    book.AddScatterChart(s, 2, 2, 10, 6, chart);
    sheetio::test::TempDir dir;
    try {
        book.Close(dir / "grafico.xlsx");
        // FAIL returns from the test instead of throwing, so the catch below can't swallow it.
        FAIL() << "written";
    } catch (const sheetio::Error& e) {
        EXPECT_EQ(e.kind(), sheetio::Error::Kind::InvalidArgument);
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "grafico.xlsx"));

    // An empty chart and an inverted block are refused straight away, with no need to close the
    // book.
    EXPECT_THROW(book.AddScatterChart(s, 2, 2, 10, 6, sheetio::ScatterChart{}),
                 sheetio::Error);                                               // no series
    // The first row, 10, lies below the last row, 2.
    EXPECT_THROW(book.AddScatterChart(s, 10, 2, 2, 6, chart), sheetio::Error);  // inverted block
}

}  // namespace
}  // namespace exporting
