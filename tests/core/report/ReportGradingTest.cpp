// NBR 14653 grading of the whole model, the precision grade and the
// extrapolation marks. F tails: R 4.2, pf(F, df1, df2, lower.tail = FALSE).
// Amplitudes: worked by hand from the estimates of R's predict(lm(...),
// interval = "confidence", level = 0.8) on the stack-loss data.
#include "StacklossReportModel.h"

#include "core/stats/NbrGrading.h"
#include "core/stats/StatFunctions.h"
#include "core/report/ReportGrading.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Turns the six grades of GradeModel into points, so a test can compare the whole table at once or
// pick one item by its zero-based index: [4] for the regressors, [5] for the F test.
std::array<int, 6> Points(const dadoModelo& modelo)
{
    std::array<int, 6> points{};
    const std::array<Grau, 6> grades = GradeModel(modelo);
    for (std::size_t i = 0; i < 6; ++i)
        points[i] = NbrPoints(grades[i]);
    return points;
}

}  // namespace

TEST(NbrGradingModel, StandardPartAndSignificanceThresholds)
{
    EXPECT_EQ(NbrStandardPart(1, 10), 3);
    // Each pair misses the combination 1 and 10 in at least one value; the last has them swapped,
    // which catches arguments passed in the wrong order.
    for (const auto& [area, typology] : {std::pair{0, 10}, {1, 9}, {2, 10}, {10, 1}})
        EXPECT_EQ(NbrStandardPart(area, typology), 2) << area << ", " << typology;

    // A limit belongs to the better grade: exactly 10, 20 and 30 still earn III, II and I, and the
    // next value above drops one grade. NaN must end without a grade.
    const std::pair<double, Grau> cases[] = {
        {30.0, Grau::GrauI},       {30.000001, Grau::NaoSeEnquadra}, {20.0, Grau::GrauII},
        {20.000001, Grau::GrauI},  {10.0, Grau::GrauIII},            {10.000001, Grau::GrauII},
        {kNaN, Grau::NaoSeEnquadra},
    };
    for (const auto& [s, grade] : cases)
        EXPECT_EQ(GradeBySignificance(s), grade) << s;

    EXPECT_EQ(NbrPoints(Grau::NaoSeEnquadra), 0);
    EXPECT_EQ(NbrPoints(Grau::GrauI), 1);
    EXPECT_EQ(NbrPoints(Grau::GrauII), 2);
    EXPECT_EQ(NbrPoints(Grau::GrauIII), 3);
    // No points are printed as a blank, not as a zero.
    EXPECT_EQ(PointsText(Grau::NaoSeEnquadra), L" ");
    EXPECT_EQ(PointsText(Grau::GrauI), L"1");
    EXPECT_EQ(PointsText(Grau::GrauII), L"2");
    EXPECT_EQ(PointsText(Grau::GrauIII), L"3");
}

// The significance of the F test is the upper tail: a very good model has a
// tiny one and gets grade III.
TEST(NbrGradingModel, FTestOnTheUpperTail)
{
    const double linear = FisherUpperTail(59.9022258996566, 3, 17);
    const double ln = FisherUpperTail(62.8434037705119, 3, 17);
    // The tolerance is scaled by the expected value; an absolute 1e-9 would let through an error
    // of a third of this figure.
    EXPECT_NEAR(linear, 3.01632724342126e-09, 1e-9 * 3.01632724342126e-09);
    EXPECT_NEAR(ln, 2.08102787087658e-09, 1e-9 * 2.08102787087658e-09);
    EXPECT_EQ(GradeByF(linear), Grau::GrauIII);
    EXPECT_EQ(GradeByF(ln), Grau::GrauIII);

    EXPECT_TRUE(std::isnan(FisherUpperTail(59.9, 3, 0)));
    // The tail of an infinite F would tend to zero and so earn the best grade; NaN keeps such a
    // model without points.
    EXPECT_TRUE(std::isnan(FisherUpperTail(kInf, 3, 17)));
    StacklossReportModel m(StackFit::Linear);
    EXPECT_NEAR(ModelSignificance(m.modelo), 3.01632724342126e-09, 1e-9 * 3.01632724342126e-09);
    // No residual degree of freedom left: item 6 gets no points, nothing throws.
    m.modelo.m_RL.NdConsid = 4;
    // Four data less four coefficients, the intercept included, leave zero degrees of freedom for
    // the denominator.
    EXPECT_TRUE(std::isnan(ModelSignificance(m.modelo)));
    EXPECT_EQ(Points(m.modelo)[5], 0);
    // The data count is put back first, so that the infinite F is the only reason left for the
    // NaN.
    m.modelo.m_RL.NdConsid = 21;
    m.modelo.m_RL.FCalc(0) = kInf;
    EXPECT_TRUE(std::isnan(ModelSignificance(m.modelo)));
    EXPECT_EQ(Points(m.modelo)[5], 0);
    m.modelo.m_RL.NeSelec = 1;  // no FCalc entry
    EXPECT_EQ(Points(m.modelo)[5], 0);
}

TEST(NbrGradingModel, RegressorItemCountsTheIntercept)
{
    StacklossReportModel m(StackFit::Linear);
    // The significance is 100 less the stored confidence, and the worst coefficient decides: 70
    // gives 30, still within grade I.
    m.modelo.m_RL.stdt.col(0) << 99, 95, 70, 99.9;  // s = 30
    EXPECT_EQ(GradeModel(m.modelo)[4], Grau::GrauI);
    // The last row is the intercept. The three regressors at s = 1 would earn grade III by
    // themselves, so this fails if the intercept is left out.
    m.modelo.m_RL.stdt.col(0) << 99, 99, 99, 60;  // the intercept: s = 40
    EXPECT_EQ(GradeModel(m.modelo)[4], Grau::NaoSeEnquadra);
    m.modelo.m_RL.stdt.col(0) << kNaN, 99, 99, 99;  // unknown: no points
    EXPECT_EQ(GradeModel(m.modelo)[4], Grau::NaoSeEnquadra);
    // NaN is tried in the first and in a middle row because a running minimum or maximum can drop
    // it or keep it depending on where it stands.
    m.modelo.m_RL.stdt.col(0) << 99, 99, kNaN, 99;
    EXPECT_EQ(GradeModel(m.modelo)[4], Grau::NaoSeEnquadra);
}

TEST(NbrGradingModel, WholeStacklossModel)
{
    StacklossReportModel linear(StackFit::Linear);
    // Part 2: 21 data for N = 4 reach 4N = 16 (grade II); regressors: the
    // acid's 34.4 % is beyond 30; F: grade III.
    EXPECT_EQ(Points(linear.modelo), (std::array<int, 6>{0, 2, 0, 0, 0, 3}));
    // With area 1 and typology 10 the second item rises from 2 to 3 points, though the model still
    // has 21 data; the other items stay as they were.
    linear.modelo.m_Ident.m_AreaConcentracao = 1;
    linear.modelo.m_Ident.m_Tipologia = 10;
    EXPECT_EQ(Points(linear.modelo), (std::array<int, 6>{0, 3, 0, 0, 0, 3}));

    StacklossReportModel ln(StackFit::Ln);
    EXPECT_EQ(Points(ln.modelo)[4], 0);  // s = 94.53
    ln.modelo.m_RL.Calculado = 0;
    // A model not marked as calculated gets nothing, not even for the items that depend on the
    // data count or on a stored F.
    EXPECT_EQ(Points(ln.modelo), (std::array<int, 6>{0, 0, 0, 0, 0, 0}));
}

TEST(PrecisionGrade, AmplitudeThresholds)
{
    // The three arrays run in parallel. The limits 30, 40 and 50 belong to the better grade, and
    // an amplitude that is NaN or infinite gets none.
    const double amplitudes[] = {30, 30.0001, 40, 50, 50.01, kNaN, kInf};
    const int grades[] = {3, 2, 2, 1, 0, 0, 0};
    const wchar_t* texts[] = {L"III", L"II", L"II", L"I", L"Não se enquadra", L"Não se enquadra",
                              L"Não se enquadra"};
    for (std::size_t i = 0; i < std::size(amplitudes); ++i) {
        EXPECT_EQ(AmplitudeGrade(amplitudes[i]), grades[i]) << amplitudes[i];
        EXPECT_EQ(ReportPrecisionGrade(amplitudes[i]), texts[i]) << amplitudes[i];
    }
}

TEST(PrecisionGrade, AmplitudesOfTheStacklossEstimates)
{
    // The arguments are the estimate and its lower and upper limits; each part is a distance to
    // the estimate as a percentage of it: (23.1504 - 20.7241) / 23.1504 = 10.48 %. The total adds
    // both sides.
    const AmplitudeParts item1 = Amplitude(23.1504479739819, 20.7241257951417, 25.576770152822);
    EXPECT_NEAR(item1.below, 10.48067053202176, 1e-9 * 10.48);
    EXPECT_NEAR(item1.above, 10.48067053202176, 1e-9 * 10.48);
    EXPECT_NEAR(item1.total, 20.9613410640435, 1e-9 * 20.96);
    EXPECT_EQ(ReportPrecisionGrade(item1.total), L"III");

    const AmplitudeParts item2 = Amplitude(11.3637032427867, 9.66091064666886, 13.0664958389045);
    // At 29.97 the total lies just under the limit of 30, so a small error in the amplitude could
    // change the grade.
    EXPECT_NEAR(item2.total, 29.9689733133205, 1e-9 * 29.97);
    EXPECT_EQ(ReportPrecisionGrade(item2.total), L"III");

    const AmplitudeParts lnItem1 = Amplitude(20.7313136558568, 18.303575812041, 23.4810602207456);
    // An interval brought back from logarithms is not centred on the estimate, so the upper part
    // is larger: 11.71 + 13.26 = 24.97.
    EXPECT_NEAR(lnItem1.below, 11.71048725670119, 1e-9 * 11.71);
    EXPECT_NEAR(lnItem1.above, 13.26373528728078, 1e-9 * 13.26);
    EXPECT_EQ(ReportPrecisionGrade(lnItem1.total), L"III");

    // A zero estimate leaves no base for a percentage: the division gives infinity here and 0 / 0
    // below, and neither may earn a grade.
    EXPECT_FALSE(std::isfinite(Amplitude(0.0, -1.0, 1.0).total));
    EXPECT_EQ(ReportPrecisionGrade(Amplitude(0.0, 0.0, 0.0).total), L"Não se enquadra");
}

TEST(PrecisionGrade, ExtrapolationOnlyStrictlyOutside)
{
    EXPECT_FALSE(IsExtrapolation(50, 50, 80));
    EXPECT_FALSE(IsExtrapolation(80, 50, 80));
    EXPECT_TRUE(IsExtrapolation(49.999, 50, 80));
    EXPECT_TRUE(IsExtrapolation(80.001, 50, 80));
    // NaN is neither below the minimum nor above the maximum, so it is not marked.
    EXPECT_FALSE(IsExtrapolation(kNaN, 50, 80));
}
