// Sheet "Resultados": the coefficient table in the order of the enabled
// numeric variables and the analysis of variance of the selected equation.
#include "ReportFrameSupport.h"

#include <cmath>
#include <vector>

namespace exporting::test {
namespace {

using Type = sheetio::Cell::Type;

class ResultadosSheet : public ReportFrameTest {
protected:
    // A formula cell "=NA()", the layer's mark of a value that is not a number.
    bool IsNotANumber(const std::string& a1) const
    {
        const sheetio::Cell* cell = At(ctx->sheets.resultados, a1);
        return cell && cell->type == Type::Formula && cell->formula == "=NA()";
    }

    // A number carries the format its digits need (the report_trust
    // workbook test reads them back); the rest of its look is the style's.
    sheetio::Style LookBesidesFormat(ReportWorkbook::SheetRef s, const std::string& a1,
                                     const char* style) const
    {
        sheetio::Style look = StyleAt(s, a1);
        look.numberFormat = Look(style).numberFormat;
        return look;
    }
};

TEST_F(ResultadosSheet, CoefficientRowsFollowTheEnabledNumericVariables)
{
    Build();
    const auto s = ctx->sheets.resultados;
    const std::vector<std::string> headers{"Variável", "Média", "Mínimo", "Máximo",
                                           "Coeficiente", "t", "Sig(%)", "transf"};
    for (std::size_t c = 0; c < headers.size(); ++c) {
        const std::string ref = std::string(1, static_cast<char>('B' + c)) + "3";
        EXPECT_EQ(Text(s, ref), headers[c]);
        EXPECT_EQ(StyleAt(s, ref), Look("reportColumnHeader"));
    }

    // Worked out by hand from the fixture's rows k = 1 .. 30, in the scale
    // of each code:
    //   V0 ln(k):      mean ln(30!)/30 = 74.65823634883017/30, min ln 1 = 0, max ln 30
    //   V2 (k²)^0.5:   mean 15.5, min 1, max 30
    //   V4 ln(10 k):   mean ln 10 + ln(30!)/30, min ln 10, max ln 300
    // Coefficient, t and 100 - stdt of rows 0, 1 and 2 (the intercept) of
    // equation 1.
    struct Row {
        const char* name;
        double mean, min, max, b, t, sig;
        const char* label;
    };
    const Row rows[] = {
        {"V0", 2.488607878294339, 0.0, 3.4011973816621555, 0.8, 4.1, 0.1, "ln(x)"},
        {"V2", 15.5, 1.0, 30.0, 0.05, 2.2, 2.5, "x^0,50"},
        {"V4", 4.791192971288385, 2.302585092994046, 5.703782474656201, 2.0, 9.9, 0.0, "ln(y)"},
    };
    for (int i = 0; i < 3; ++i) {
        const Row& r = rows[i];
        const std::string n = std::to_string(i + 4);
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Text(s, "B" + n), r.name);
        EXPECT_EQ(StyleAt(s, "B" + n), Look("reportOutputName"));
        const double values[] = {r.mean, r.min, r.max, r.b, r.t, r.sig};
        for (int c = 0; c < 6; ++c) {
            const std::string ref = std::string(1, static_cast<char>('C' + c)) + n;
            EXPECT_NEAR(Number(s, ref), values[c], 1e-12) << ref;
            EXPECT_EQ(LookBesidesFormat(s, ref, "reportOutputNumber"), Look("reportOutputNumber"))
                << ref;
        }
        EXPECT_EQ(Text(s, "I" + n), r.label);
        EXPECT_EQ(StyleAt(s, "I" + n), Look("reportOutputNumber"));
    }
    EXPECT_EQ(Sheet(s).find(7, 2), nullptr);
}

TEST_F(ResultadosSheet, AnalysisOfVarianceBelowTheTable)
{
    Build();
    const auto s = ctx->sheets.resultados;
    EXPECT_EQ(Text(s, "B8"), "Análise da Variância");
    EXPECT_EQ(StyleAt(s, "B8"), Look("reportTableTitle"));
    ASSERT_EQ(Sheet(s).merges().size(), 1u);
    EXPECT_EQ(Sheet(s).merges()[0].range, (sheetio::CellRange{8, 2, 8, 6}));

    const std::vector<std::string> headers{"Fonte de Variação", "Soma dos Quadrados", "Graus de Liberdade",
                                           "Quadrado Médio", "F calculado"};
    for (std::size_t c = 0; c < headers.size(); ++c) {
        const std::string ref = std::string(1, static_cast<char>('B' + c)) + "9";
        EXPECT_EQ(Text(s, ref), headers[c]);
        EXPECT_EQ(StyleAt(s, ref), Look("reportLabel"));
    }
    // SQTot 100, SQRes 27, n = 3, 30 rows: explained 73 over 2 degrees =
    // 36.5; unexplained 27 over 27 = 1; total 29 degrees.
    EXPECT_EQ(Text(s, "B10"), "Explicada");
    EXPECT_DOUBLE_EQ(Number(s, "C10"), 73.0);
    EXPECT_EQ(At(s, "D10")->type, Type::Int);
    EXPECT_EQ(Number(s, "D10"), 2.0);
    EXPECT_DOUBLE_EQ(Number(s, "E10"), 36.5);
    EXPECT_DOUBLE_EQ(Number(s, "F10"), 36.5);
    EXPECT_EQ(Text(s, "B11"), "Não explicada");
    EXPECT_DOUBLE_EQ(Number(s, "C11"), 27.0);
    EXPECT_EQ(At(s, "D11")->type, Type::Int);
    EXPECT_EQ(Number(s, "D11"), 27.0);
    EXPECT_DOUBLE_EQ(Number(s, "E11"), 1.0);
    EXPECT_EQ(Text(s, "F11"), "");
    EXPECT_EQ(Text(s, "B12"), "Total");
    EXPECT_DOUBLE_EQ(Number(s, "C12"), 100.0);
    EXPECT_EQ(At(s, "D12")->type, Type::Int);
    EXPECT_EQ(Number(s, "D12"), 29.0);
    EXPECT_EQ(Text(s, "E12"), "");
    EXPECT_EQ(Text(s, "F12"), "");
    for (const char* ref : {"B10", "C11", "D12", "F12"})
        EXPECT_EQ(LookBesidesFormat(s, ref, "reportAnovaRow"), Look("reportAnovaRow")) << ref;
    EXPECT_EQ(Sheet(s).usedRange()->lastRow, 12u);
}

TEST_F(ResultadosSheet, NotCalculatedKeepsLayoutOnlyAndBuildsNothing)
{
    modelo.m_RL.Calculado = 0;
    dados.m_MatrizRegressao = Eigen::MatrixXd::Constant(2, 2, -7.0);
    Build();
    const auto s = ctx->sheets.resultados;
    EXPECT_EQ(Sheet(s).cellCount(), 0u);
    EXPECT_TRUE(Sheet(s).merges().empty());
    EXPECT_EQ(Sheet(s).defaultRowHeight(), 15.0);
    const std::map<std::uint32_t, double> widths{{1, 5}, {2, 25}, {3, 11}, {4, 12}, {5, 10}, {6, 9}, {7, 9}};
    const auto& columns = Sheet(s).columns();
    EXPECT_EQ(columns.size(), widths.size());
    for (const auto& [col, width] : widths) {
        ASSERT_TRUE(columns.count(col)) << col;
        EXPECT_EQ(columns.at(col).width, width);
        EXPECT_EQ(ctx->book.Workbook().style(columns.at(col).style), Look("reportPlain"));
    }
    EXPECT_EQ(dados.m_MatrizRegressao, Eigen::MatrixXd::Constant(2, 2, -7.0));
}

TEST_F(ResultadosSheet, OneEnabledVariableGivesNoExplainedMeanSquare)
{
    // Only V4 left: its row is the intercept's, the table title in row 6.
    modelo.m_Variaveis.Habilitada << 0, 1, 0, 0, 1;
    modelo.m_RL.NvConsid = 1;
    modelo.m_RL.EQ(0, 1) = 3;
    modelo.m_RL.b(0, 1) = 2.0;
    Build();
    const auto s = ctx->sheets.resultados;
    EXPECT_EQ(Text(s, "B4"), "V4");
    EXPECT_EQ(Text(s, "I4"), "ln(y)");
    EXPECT_DOUBLE_EQ(Number(s, "F4"), 2.0);
    EXPECT_EQ(Text(s, "B6"), "Análise da Variância");
    EXPECT_EQ(Number(s, "D8"), 0.0);
    EXPECT_TRUE(IsNotANumber("E8"));
    EXPECT_DOUBLE_EQ(Number(s, "E9"), 27.0 / 29.0);
}

TEST_F(ResultadosSheet, CodeBeyondTheTablesGivesAnEmptyLabel)
{
    modelo.m_RL.EQ(0, 1) = 9;
    Build();
    EXPECT_EQ(Text(ctx->sheets.resultados, "I4"), "");
    EXPECT_EQ(Text(ctx->sheets.resultados, "I5"), "x^0,50");
}

TEST_F(ResultadosSheet, NoConsideredRowGivesZeroStatistics)
{
    // The export itself refuses such a model (the report does); the sheet
    // alone must still not read statistics of a build that did not happen.
    for (auto& linha : dados.m_Linhas)
        linha->m_bNaoConsiderado = true;
    modelo.m_RL.NdConsid = 0;
    dados.m_MediaReg = Eigen::VectorXd::Constant(2, 99.0);
    dados.m_MinReg = Eigen::VectorXd::Constant(2, 99.0);
    dados.m_MaxReg = Eigen::VectorXd::Constant(2, 99.0);
    dados.m_MatrizY = Eigen::MatrixXd::Constant(3, 1, 99.0);
    ctx = std::make_unique<ReportContext>(dados, modelo);
    BuildReport(*ctx, catalogue);
    const auto s = ctx->sheets.resultados;
    for (const char* ref : {"C4", "D4", "E4", "C5", "E5", "C6", "D6", "E6"})
        EXPECT_EQ(Number(s, ref), 0.0) << ref;
    EXPECT_DOUBLE_EQ(Number(s, "F6"), 2.0);
    EXPECT_EQ(Number(s, "D12"), -1.0);
}

}  // namespace
}  // namespace exporting::test
