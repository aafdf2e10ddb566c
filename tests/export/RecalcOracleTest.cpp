// LibreOffice opens the report workbook, recalculates its formulas (none
// carries a stored result) and gives the values worked out by hand.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "ReportLayerSupport.h"
#include "sheetioTestSupport.h"
#include "support/oracle/Oracle.h"

namespace exporting {
namespace {

// Every sheet as CSV, numbers unformatted, formulas as their results.
const QString kEverySheetCsv =
    QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1");

using Grid = std::vector<std::vector<std::string>>;

Grid ReadCsv(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const std::string text = file.readAll().toStdString();
    Grid grid(1);
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (quoted) {
            if (ch == '"' && i + 1 < text.size() && text[i + 1] == '"')
                field += text[++i];
            else if (ch == '"')
                quoted = false;
            else
                field += ch;
        } else if (ch == '"') {
            quoted = true;
        } else if (ch == ',') {
            grid.back().push_back(field);
            field.clear();
        } else if (ch == '\n') {
            grid.back().push_back(field);
            field.clear();
            grid.emplace_back();
        } else if (ch != '\r') {
            field += ch;
        }
    }
    if (!field.empty() || !grid.back().empty())
        grid.back().push_back(field);
    return grid;
}

// "G14" style access, empty when the cell lies outside the text.
std::string At(const Grid& grid, std::uint32_t row, std::uint32_t col)
{
    if (row > grid.size() || col > grid[row - 1].size())
        return {};
    return grid[row - 1][col - 1];
}

// Sheets by "<file>-<sheet>", as the CSV filter names them.
std::map<std::string, Grid> ReadSheets(const QStringList& outputs)
{
    std::map<std::string, Grid> sheets;
    for (const QString& output : outputs)
        sheets[QFileInfo(output).completeBaseName().toStdString()] = ReadCsv(output);
    return sheets;
}

TEST(RecalcOracle, LibreOfficeRecalculatesEveryFormulaOnLoad)
{
    AMELDO_SKIP_WITHOUT_SOFFICE();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString xlsx = dir.filePath(QStringLiteral("recalculo.xlsx"));
    ReportWorkbook book = test::FeatureWorkbook();
    ReportWriteOptions write;
    write.cacheFormulaResults = false;
    book.Close(xlsx.toStdString(), write);

    // A formula whose stored result is stale: only a recalculation shows 6.
    const QString stale = dir.filePath(QStringLiteral("antigo.xlsx"));
    ReportWorkbook old;
    const auto s = old.AddWorksheet("Resumo");
    old.SetCellNumber(s, 1, 1, 2);
    old.SetCellFormula(s, 1, 2, "=A1*3", 99.0);
    old.Close(stale.toStdString());

    oracle::SofficeOptions options;
    options.recalculateOnLoad = true;
    const oracle::SofficeRun run =
        oracle::ConvertWithSoffice({xlsx, stale}, kEverySheetCsv, dir.path(), options);
    ASSERT_TRUE(run.ok) << run.error.toStdString();
    RecordProperty("soffice_ms", static_cast<int>(run.milliseconds));
    std::cout << "LibreOffice recalculation of two workbooks: " << run.milliseconds << " ms\n";
    const auto sheets = ReadSheets(run.outputs);
    ASSERT_EQ(sheets.size(), 3u);
    ASSERT_TRUE(sheets.count("recalculo-Avaliação"));
    ASSERT_TRUE(sheets.count("recalculo-Modelo"));
    ASSERT_TRUE(sheets.count("antigo-Resumo"));
    const Grid& data = sheets.at("recalculo-Avaliação");

    // Row 4: C4 3.5, D4 3, Modelo!B23 0.5.
    EXPECT_DOUBLE_EQ(std::stod(At(data, 4, 5)), 0.5);
    // LibreOffice's CSV gives a percent-formatted cell as its value times
    // 100 (0.142857142857143 appears as 14.2857142857143).
    EXPECT_NEAR(std::stod(At(data, 4, 6)), 100.0 / 7.0, 1e-12 * 100.0 / 7.0);
    EXPECT_DOUBLE_EQ(std::stod(At(data, 4, 7)), 1.0);
    // Row 5: C5 0 divides by zero in F only.
    EXPECT_DOUBLE_EQ(std::stod(At(data, 5, 5)), 0.0);
    EXPECT_EQ(At(data, 5, 6), "#DIV/0!");
    EXPECT_DOUBLE_EQ(std::stod(At(data, 5, 7)), 0.0);
    // G5:G10 = 0, 2, 0, 0, 3, 3.
    EXPECT_DOUBLE_EQ(std::stod(At(data, 11, 7)), 8.0);
    EXPECT_DOUBLE_EQ(std::stod(At(sheets.at("recalculo-Modelo"), 23, 2)), 0.5);
    EXPECT_EQ(At(sheets.at("antigo-Resumo"), 1, 2), "6");

    for (const auto& [name, grid] : sheets) {
        for (const auto& row : grid) {
            for (const std::string& field : row) {
                EXPECT_EQ(field.find("#NAME?"), std::string::npos) << name;
                EXPECT_EQ(field.find("Err:"), std::string::npos) << name;
            }
        }
    }
}

// LibreOffice reads both report charts as scatter charts (its own file of
// the workbook embeds one chart object each) and keeps the trend line.
TEST(RecalcOracle, LibreOfficeReadsTheScatterCharts)
{
    AMELDO_SKIP_WITHOUT_SOFFICE();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString xlsx = dir.filePath(QStringLiteral("graficos.xlsx"));
    ReportWorkbook book = test::ChartWorkbook();
    book.Close(xlsx.toStdString());

    const oracle::SofficeRun run =
        oracle::ConvertWithSoffice({xlsx}, QStringLiteral("ods"), dir.path());
    ASSERT_TRUE(run.ok) << run.error.toStdString();
    const std::filesystem::path ods = run.outputs.at(0).toStdString();
    int scatter = 0;
    int trendLines = 0;
    for (int n = 1; n <= 3; ++n) {
        const auto part =
            sheetio::test::zipPart(ods, "Object " + std::to_string(n) + "/content.xml");
        if (!part)
            continue;
        if (part->find("chart:class=\"chart:scatter\"") != std::string::npos)
            ++scatter;
        for (std::size_t at = part->find("<chart:regression-curve"); at != std::string::npos;
             at = part->find("<chart:regression-curve", at + 1))
            ++trendLines;
    }
    EXPECT_EQ(scatter, 2);
    EXPECT_EQ(trendLines, 1);
}

}  // namespace
}  // namespace exporting
