// LibreOffice recalculates the grading sheet's live sum from a workbook
// that carries no cached results.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <utility>
#include <vector>

#include "core/stats/NbrGrading.h"
#include "export/ReportContext.h"
#include "export/ReportSheetWriters.h"
#include "export/ReportStyles.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"
#include "support/oracle/Oracle.h"

namespace exporting {
namespace {

// Every sheet as CSV, numbers unformatted, formulas as their results.
const QString kEverySheetCsv =
    QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1");

// Rows of quoted CSV fields; a quoted field may hold line breaks.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text)
{
    std::vector<std::vector<std::string>> rows(1);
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

// The model of the in-memory sheet tests: m = 4, n = 16, confidences (95,
// 92, 99, 75), F 10 on (3, 12). Part 2: data 16 >= 4m -> 2; largest
// significance 25 % -> 1; P 0.1386 % -> 3; the sum is 6.
TEST(GradingOracle, LibreOfficeSumsThePointsWithoutCachedResults)
{
    AMELDO_SKIP_WITHOUT_SOFFICE();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    dadoModelo modelo;
    dadoRL& rl = modelo.m_RL;
    rl.Calculado = 1;
    rl.Ne = 1;
    rl.NvConsid = 4;
    rl.NdConsid = 16;
    rl.stdt.resize(4, 1);
    rl.stdt << 95, 92, 99, 75;
    rl.FCalc.resize(1, 1);
    rl.FCalc << 10;
    modelo.m_Ident.m_AreaConcentracao = 2;
    modelo.m_Ident.m_Tipologia = 3;
    CDados_Ameldo dados;
    ReportContext ctx(dados, modelo);
    ctx.sheets.grading = ctx.book.AddWorksheet("NBR 14653-2");
    MakeMainPalette(ctx);
    WriteGradingSheet(ctx);
    const QString xlsx = dir.filePath(QStringLiteral("grau.xlsx"));
    ReportWriteOptions write;
    write.cacheFormulaResults = false;
    ctx.book.Close(xlsx.toStdString(), write);

    oracle::SofficeOptions options;
    options.recalculateOnLoad = true;
    const oracle::SofficeRun run = oracle::ConvertWithSoffice({xlsx}, kEverySheetCsv, dir.path(), options);
    ASSERT_TRUE(run.ok) << run.error.toStdString();
    ASSERT_EQ(run.outputs.size(), 1);
    QFile file(run.outputs.front());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string text = file.readAll().toStdString();
    EXPECT_EQ(text.find("#NAME?"), std::string::npos);
    EXPECT_EQ(text.find("Err:"), std::string::npos);

    const auto rows = ParseCsv(text);
    ASSERT_GE(rows.size(), 14u);
    ASSERT_GE(rows[13].size(), 7u);
    EXPECT_EQ(rows[13][6], "6");
    EXPECT_EQ(rows[5][6], "2");
    EXPECT_EQ(rows[8][6], "1");
    EXPECT_EQ(rows[9][6], "3");
}

}  // namespace
}  // namespace exporting
