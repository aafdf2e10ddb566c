// LibreOffice opens the report of fixture F written without any cached
// formula result, recalculates it and gives the residuals worked out by
// hand on sheet "Residuos".
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "FitModelFixture.h"
#include "ReportModelFixture.h"
#include "export/ReportExport.h"
#include "support/oracle/Oracle.h"

namespace exporting {
namespace {

// Every sheet as CSV, numbers unformatted, formulas as their results.
const QString kFitSheetsCsv =
    QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1");

using FitGrid = std::vector<std::vector<std::string>>;

// Rows of quoted CSV fields.
FitGrid ParseFitCsv(const std::string& text)
{
    FitGrid rows(1);
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (quoted && ch == '"' && i + 1 < text.size() && text[i + 1] == '"')
            field += text[++i];
        else if (ch == '"')
            quoted = !quoted;
        else if (!quoted && ch == ',')
            rows.back().push_back(std::exchange(field, {}));
        else if (!quoted && ch == '\n') {
            rows.back().push_back(std::exchange(field, {}));
            rows.emplace_back();
        } else if (quoted || ch != '\r')
            field += ch;
    }
    rows.back().push_back(field);
    return rows;
}

std::string FitCell(const FitGrid& grid, std::size_t row, std::size_t col)
{
    return row <= grid.size() && col <= grid[row - 1].size() ? grid[row - 1][col - 1] : std::string();
}

// Writes fixture F (varied by `vary`) as <name>.xlsx without cached
// results; returns the file's path.
QString WriteFitReport(const QTemporaryDir& dir, const QString& name, void (*vary)(CDados_Ameldo&))
{
    dadoModelo modelo;
    CDados_Ameldo dados;
    test::FillFitModel(modelo, dados);
    vary(dados);
    const std::string catalogue = dir.filePath(QStringLiteral("ListaVar.dat")).toStdString();
    test::WriteTestCatalogue(catalogue);
    ReportExportOptions options;
    options.catalogPath = catalogue;
    options.write.cacheFormulaResults = false;
    const QString xlsx = dir.filePath(name + QStringLiteral(".xlsx"));
    EXPECT_EQ(ExportToExcel(dados, xlsx.toStdString(), options), 1);
    return xlsx;
}

// The sheet "Residuos" of each file, as LibreOffice recalculated it.
FitGrid ResiduosOf(const oracle::SofficeRun& run, const QString& name)
{
    for (const QString& output : run.outputs) {
        if (QFileInfo(output).completeBaseName() != name + QStringLiteral("-Residuos"))
            continue;
        QFile file(output);
        if (!file.open(QIODevice::ReadOnly))
            break;
        const std::string text = file.readAll().toStdString();
        EXPECT_EQ(text.find("#NAME?"), std::string::npos);
        EXPECT_EQ(text.find("Err:"), std::string::npos);
        return ParseFitCsv(text);
    }
    ADD_FAILURE() << "no CSV of sheet Residuos of " << name.toStdString();
    return {};
}

// Fixture F: C 3.5, 4.5, 7.5, 8.5 against D 3, 5, 7, 9, Modelo!B23 0.5.
// LibreOffice's CSV gives a percent-formatted cell as its value times 100.
// A variant whose first considered "Preco" is 0: E4 = 0 - 3, G4 = -3 / 0.5,
// and the relative residual divides by zero, in F4 only. One LibreOffice
// run converts both.
TEST(FitOracle, LibreOfficeRecalculatesTheResiduals)
{
    AMELDO_SKIP_WITHOUT_SOFFICE();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString plain = WriteFitReport(dir, QStringLiteral("ajuste"), [](CDados_Ameldo&) {});
    const QString zero = WriteFitReport(dir, QStringLiteral("zero"),
                                        [](CDados_Ameldo& d) { d.m_Linhas[0]->m_Valores(2) = 0.0; });
    oracle::SofficeOptions soffice;
    soffice.recalculateOnLoad = true;
    const oracle::SofficeRun run = oracle::ConvertWithSoffice({plain, zero}, kFitSheetsCsv, dir.path(), soffice);
    ASSERT_TRUE(run.ok) << run.error.toStdString();

    const FitGrid grid = ResiduosOf(run, QStringLiteral("ajuste"));
    const std::array<double, 4> residual{0.5, -0.5, 0.5, -0.5};
    const std::array<double, 4> percent{100.0 / 7.0, -100.0 / 9.0, 100.0 / 15.0, -100.0 / 17.0};
    for (std::size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k + 4);
        ASSERT_FALSE(FitCell(grid, k + 4, 5).empty());
        EXPECT_DOUBLE_EQ(std::stod(FitCell(grid, k + 4, 5)), residual[k]);
        EXPECT_NEAR(std::stod(FitCell(grid, k + 4, 6)), percent[k], 1e-12 * std::abs(percent[k]));
        EXPECT_DOUBLE_EQ(std::stod(FitCell(grid, k + 4, 7)), residual[k] / 0.5);
    }

    const FitGrid zeroGrid = ResiduosOf(run, QStringLiteral("zero"));
    ASSERT_FALSE(FitCell(zeroGrid, 4, 5).empty());
    EXPECT_DOUBLE_EQ(std::stod(FitCell(zeroGrid, 4, 5)), -3.0);
    EXPECT_EQ(FitCell(zeroGrid, 4, 6), "#DIV/0!");
    EXPECT_DOUBLE_EQ(std::stod(FitCell(zeroGrid, 4, 7)), -6.0);
    for (std::size_t row = 5; row <= 7; ++row)
        EXPECT_NE(FitCell(zeroGrid, row, 6), "#DIV/0!") << row;
}

}  // namespace
}  // namespace exporting
