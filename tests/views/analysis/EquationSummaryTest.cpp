// The six fields and the variable table of one equation, on the analysis
// fixture (figures of R 4.2: lm(log(y) ~ x1 + x2) and the same with
// x2^1.8; lmtest::dwtest) and on its edge cases.
#include "ResultsDialogFixture.h"

#include "views/analysis/EquationSummary.h"

#include <cmath>
#include <limits>

namespace {

struct Row {
    const wchar_t* transf;
    const wchar_t* elasticidade;
    const wchar_t* t;
    const wchar_t* sig;
};

void ExpectRow(const EquationSummary::VariableRow& row, const Row& expected)
{
    EXPECT_EQ(row.transformacao, expected.transf);
    EXPECT_EQ(row.elasticidade, expected.elasticidade);
    EXPECT_EQ(row.tCalculado, expected.t);
    EXPECT_EQ(row.significancia, expected.sig);
}

class EquationSummaryTest : public ResultsDialogTest
{
protected:
    void SetUp() override
    {
        ResultsDialogTest::SetUp();
        FillAnalysisFixture(m, d);
    }
    EquationSummary Summary(int eq, int nd = 8) const { return BuildEquationSummary(m, eq, nd, 3); }

    dadoModelo m;
    CDados_Ameldo d;
};

} // namespace

TEST_F(EquationSummaryTest, LogModel)
{
    const EquationSummary s = Summary(0);
    // R² = 0.98653307815159² = 0.97324751..., 0.985298951206949² = 0.97081402...
    EXPECT_EQ(s.determinacao, L"1 -  0,9732475  /  0,970814");
    // d = 1.693 with n = 8, k = 3 (constant included): inside the no-autocorrelation
    // band of the committed table's 90 % bounds.
    EXPECT_EQ(s.durbinWatson, L"1,69     \nNão auto-regressão 90%");
    // P(F(2, 5) <= 90.949) = 1 - (1 + 2F/5)^(-5/2) = 0.999883 (df1 = 2 gives
    // a closed form): 99.99.
    EXPECT_EQ(s.fCalculado, L"90,95    \n99,99");
    EXPECT_EQ(s.desvioPadrao, L"0,072398 \n1,3514   ");
    EXPECT_EQ(s.outliers, L"0   (0,00%)");
    EXPECT_EQ(s.distResiduos, L"087 - 100 - 100");

    ASSERT_EQ(s.variables.size(), 3u);  // x1, x2, Preço; "Esquina" is disabled
    EXPECT_EQ(s.variables[0].var, 1);
    EXPECT_EQ(s.variables[1].var, 3);
    EXPECT_EQ(s.variables[2].var, 4);
    EXPECT_EQ(s.variables[2].row, 2);
    // Significance 100 - 99.9822399476863 = 0.0178; the dependent row shows
    // the constant: t 36.85, 100 - 99.9999722877989 = 0.0000277.
    ExpectRow(s.variables[0], {L"x", L"13,44", L"    9,92", L" 0,02"});
    ExpectRow(s.variables[1], {L"x", L" 3,80", L"    3,29", L" 2,17"});
    ExpectRow(s.variables[2], {L"ln(y)", L"", L"   36,85", L" 0,00"});
}

TEST_F(EquationSummaryTest, PowerModel)
{
    const EquationSummary s = Summary(1);
    // 0.989056035315459² = 0.97823184..., 0.988792075351118² = 0.97770974...
    EXPECT_EQ(s.determinacao, L"2 -  0,9782318  /  0,9777098");
    // d = 1.331: inconclusive at 90 % and 95 %, clear of the 98 % band.
    EXPECT_EQ(s.durbinWatson, L"1,33     \nNão auto-regressão 98%");
    EXPECT_EQ(s.fCalculado, L"112,35   \n99,99");
    ASSERT_EQ(s.variables.size(), 3u);
    EXPECT_EQ(s.variables[1].transformacao, L"x^1,80");
    EXPECT_EQ(s.variables[1].tCalculado, L"    3,80");
    EXPECT_EQ(s.variables[0].elasticidade, L" 0,00");  // none stored for this equation
}

TEST_F(EquationSummaryTest, FieldEdgeCases)
{
    // 3 outliers among 40 considered rows: 3 x 100 / 40 = 7.5 %.
    m.m_RL.nOutliers(0) = 3;
    EXPECT_EQ(Summary(0, 40).outliers, L"3   (7,50%)");

    // Shares truncated toward zero, three digits.
    m.m_RL.Normalidade.col(0) << 68.9, 90.2, 95.0;
    EXPECT_EQ(Summary(0).distResiduos, L"068 - 090 - 095");

    // F not finite: both lines "Erro".
    m.m_RL.FCalc(0, 0) = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(Summary(0).fCalculado, L"Erro\nErro");

    // A regressor as a power 0.5, then as code 5.
    m.m_RL.EQ(1, 0) = 0;
    m.m_RL.grau(1, 0) = 0.5;
    EXPECT_EQ(Summary(0).variables[1].transformacao, L"x^0,50");
    m.m_RL.EQ(1, 0) = 5;
    EXPECT_EQ(Summary(0).variables[1].transformacao, L"x½");
}

TEST_F(EquationSummaryTest, DurbinWatsonFieldOnlyForACalculatedRow)
{
    const struct {
        bool calculado;
        int varDW;
    } empty[] = {{false, 2}, {true, -1}, {true, 5}, {true, 3}};
    for (const auto& c : empty) {
        SCOPED_TRACE(c.varDW);
        m.m_RL.CalculadoDW = c.calculado;
        m.m_RL.VarDW = c.varDW;
        EXPECT_EQ(Summary(0).durbinWatson, L"");
    }

    m.m_RL.CalculadoDW = true;
    m.m_RL.VarDW = 2;
    SetDurbinWatsonTablePath(std::filesystem::path(DURBWAT_FILE).parent_path() / "no-such-durbwat.dat");
    EXPECT_EQ(Summary(0).durbinWatson, L"1,69     \nErro no Calculo de dw");
}

TEST_F(EquationSummaryTest, UserSeparators)
{
    SetSeparators(L".", L",");
    const EquationSummary s = Summary(0);
    EXPECT_EQ(s.determinacao, L"1 -  0.9732475  /  0.970814");
    EXPECT_EQ(s.variables[0].elasticidade, L"13.44");
}

TEST_F(EquationSummaryTest, DamagedTablesReadAsErro)
{
    // Tables one row short and an equation beyond them: "Erro", no read
    // outside a table.
    m.m_RL.t.conservativeResize(2, 2);
    m.m_RL.crescEst.resize(0, 0);
    const EquationSummary s = Summary(0);
    EXPECT_EQ(s.variables[2].tCalculado, L"Erro");
    EXPECT_EQ(s.variables[0].elasticidade, L"Erro");
    EXPECT_EQ(s.variables[0].tCalculado, L"    9,92");
    const EquationSummary beyond = Summary(5);
    EXPECT_EQ(beyond.determinacao, L"6 -  Erro  /  Erro");
    EXPECT_EQ(beyond.distResiduos, L"Erro - Erro - Erro");
}
