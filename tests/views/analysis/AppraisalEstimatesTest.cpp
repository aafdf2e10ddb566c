// The table of items to appraise. References: R 4.2,
// predict(lm(log(y) ~ x1 + x2), newdata, interval = "confidence",
// level = 0.8) on the analysis fixture, s² subtracted before exp; the same
// with 1/y. qt(0.9, 5) = 1.47588404882448.
#include "ResultsDialogFixture.h"

#include "core/stats/StatFunctions.h"
#include "views/analysis/AppraisalEstimates.h"

#include <vector>

namespace {

class AppraisalEstimatesTest : public ResultsDialogTest
{
protected:
    void SetUp() override
    {
        ResultsDialogTest::SetUp();
        FillAnalysisFixture(m, d);
    }
    dadoModelo m;
    CDados_Ameldo d;
};

const double kTc = 1.47588404882448;

} // namespace

TEST_F(AppraisalEstimatesTest, LogModelRows)
{
    EXPECT_NEAR(GetCriticalT(4, 8, 3), kTc, 1e-12);
    // Rua X (4.5, 4), Rua Y (8, 9), Rua Z (1, 1). Row 1: R's exp(fit - s²)
    // 17.78557, limits 18.47139 and 17.12522; |17.12522 - 17.78557| /
    // 17.78557 = 3.713 %, |18.47139 - 17.78557| / 17.78557 = 3.856 %,
    // amplitude 7.569 %: grade III (<= 30).
    const std::vector<AppraisalRow> expected = {
        {L"1", L"17,79", L"18,47", L"17,13", L"7,57", L"3,86", L"3,71", L"III"},
        {L"2", L"33,33", L"36,38", L"30,52", L"17,59", L"9,18", L"8,41", L"III"},
        {L"3", L"10,23", L"10,98", L"9,53", L"14,21", L"7,35", L"6,85", L"III"},
    };
    EXPECT_EQ(BuildAppraisalRows(d, 0, kTc), expected);
}

TEST_F(AppraisalEstimatesTest, ReciprocalDependentKeepsMaximumAboveMinimum)
{
    // lm(1/y ~ x1 + x2): b (-0.00798991824254291, -0.00160023662867058,
    // 0.10194616350565602), s 0.00754654100638402. Rua Y: 1/yhat = 1/0.0236246
    // = 42.33; the upper transformed limit gives the smaller value, 30.51,
    // shown as "Min.", and amplitude 27.93 + 63.25 = 91.18 > 50: no grade.
    m.m_RL.EQ(2, 0) = 2;
    m.m_RL.b.col(0) << -0.00798991824254291, -0.00160023662867058, 0.10194616350565602;
    m.m_RL.DPReg(0, 0) = 0.00754654100638402;
    const std::vector<AppraisalRow> rows = BuildAppraisalRows(d, 0, kTc);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1], (AppraisalRow{L"2", L"42,33", L"69,10", L"30,51", L"91,18", L"63,25", L"27,93", L" - "}));
}

TEST_F(AppraisalEstimatesTest, SingularDesignShowsErroLimits)
{
    // x2 := x1 on every row: X'X singular. The estimate itself stays.
    for (auto& row : d.m_Linhas)
        row->m_Valores(2) = row->m_Valores(0);
    const std::vector<AppraisalRow> rows = BuildAppraisalRows(d, 0, kTc);
    ASSERT_EQ(rows.size(), 3u);
    for (const AppraisalRow& row : rows) {
        EXPECT_NE(row[1], L"Erro");
        for (int c = 2; c <= 6; ++c)
            EXPECT_EQ(row[static_cast<std::size_t>(c)], L"Erro") << c;
        EXPECT_EQ(row[7], L" - ");
    }
}

TEST_F(AppraisalEstimatesTest, NoItemsNoRowsAndRefusedBuilderAllErro)
{
    m.m_RL.NdProj = 0;
    EXPECT_TRUE(BuildAppraisalRows(d, 0, kTc).empty());

    // Three items but no rows to evaluate behind them: the projection
    // builder refuses, nothing is computed.
    m.m_RL.NdProj = 3;
    d.m_LinhasProj.clear();
    const std::vector<AppraisalRow> rows = BuildAppraisalRows(d, 0, kTc);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (AppraisalRow{L"1", L"Erro", L"Erro", L"Erro", L"Erro", L"Erro", L"Erro", L" - "}));
}
