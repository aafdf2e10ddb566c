// The estimate function and the fitted equation of the equation pages on
// the stack-loss model (R 4.2: lm(log(stack.loss) ~ log(Air.Flow) +
// Water.Temp + I(1/Acid.Conc.))) and on a model with a two-valued regressor.
// The references were computed with R from the coefficients and the raw data.
#include "EquationModels.h"

#include "support/model/StacklossModel.h"
#include "core/fit/EstimateFunction.h"
#include "core/fit/RegressionEquation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

void ExpectRel(double actual, double expected, double rel = 1e-12)
{
    EXPECT_NEAR(actual, expected, std::abs(expected) * rel) << "expected " << expected;
}

struct Built {
    dadoModelo modelo;
    CDados_Ameldo dados;
};

TEST(EstimateFunction, StacklossMeanPointAndCurves)
{
    StacklossModel m;
    ASSERT_TRUE(BuildEquationMatrices(m.modelo, m.dados));
    const EstimateFunction f = ComputeEstimateFunction(m.modelo, m.dados);
    ASSERT_TRUE(f.Ok());
    ASSERT_EQ(f.Count(), 3);
    // The transform of each raw mean, not the mean of the transforms.
    ExpectRel(f.m_PontoMedio(0), std::log(60.42857142857143));
    ExpectRel(f.m_PontoMedio(1), 21.095238095238095);
    ExpectRel(f.m_PontoMedio(2), 1.0 / 86.28571428571429);
    ExpectRel(f.m_Media(0), 60.42857142857143);
    ExpectRel(f.m_EstimativaMedia, 15.6388212911047);
    ExpectRel(f.m_Constante, -7.9111446257527360);
    EXPECT_EQ(f.twoValued.sum(), 0);

    // AirFlow runs from 50 to 80: a step of exactly 1 becomes 1.0001.
    const double step = EstimateCurveStep(f.m_Minimo(0), f.m_Maximo(0));
    EXPECT_EQ(step, 1.0001);
    ExpectRel(f.m_Minimo(0) + 30 * step, 80.003);
    const std::pair<int, double> airFlow[] = {
        {0, 10.130598601129975}, {1, 10.601046297427969}, {15, 18.484907143625627}, {30, 29.75207653892173}};
    for (const auto& [j, y] : airFlow)
        ExpectRel(EstimateCurveValue(f, 0, f.m_Minimo(0) + j * step), y);

    // WaterTemp runs from 17 to 27: a step of 1/3.
    const double stepW = EstimateCurveStep(f.m_Minimo(1), f.m_Maximo(1));
    ExpectRel(stepW, 1.0 / 3.0);
    const std::pair<int, double> waterTemp[] = {
        {0, 12.13826773352689}, {15, 16.539287381527107}, {30, 22.536002096343594}};
    for (const auto& [j, y] : waterTemp)
        ExpectRel(EstimateCurveValue(f, 1, f.m_Minimo(1) + j * stepW), y);
}

TEST(EstimateFunction, TwoValuedRegressorAtItsRawMinimum)
{
    Built m;
    FillDummyModel(m.modelo, m.dados);
    ASSERT_TRUE(BuildEquationMatrices(m.modelo, m.dados));
    const EstimateFunction f = ComputeEstimateFunction(m.modelo, m.dados);
    ASSERT_TRUE(f.Ok());
    EXPECT_EQ(f.twoValued(1), 1);
    EXPECT_EQ(f.m_Media(1), 0.0);
    EXPECT_EQ(f.m_PontoMedio(1), 0.0);
    ExpectRel(f.m_EstimativaMedia, 5228.66264221616);
    const std::array<CurvePoint, 2> points = TwoValuedPoints(f, 1);
    EXPECT_EQ(points[0].x, 0.0);
    ExpectRel(points[0].y, 5228.66264221616);
    EXPECT_EQ(points[1].x, 1.0);
    ExpectRel(points[1].y, 6012.3537050656);
    // The curve still runs through the transformed x.
    const double step = EstimateCurveStep(f.m_Minimo(1), f.m_Maximo(1));
    ExpectRel(EstimateCurveValue(f, 1, f.m_Minimo(1) + 15 * step), 5606.83236858982);
}

TEST(RegressionEquation, StacklossMeansStepAndEnds)
{
    StacklossModel m;
    ASSERT_TRUE(BuildEquationMatrices(m.modelo, m.dados));
    const RegressionEquation eq = ComputeRegressionEquation(m.modelo, m.dados);
    ASSERT_TRUE(eq.Ok());
    ExpectRel(eq.m_MediaReg(0), 4.091134920538726);
    ExpectRel(eq.m_MediaReg(1), 21.095238095238095);
    ExpectRel(eq.m_MediaReg(2), 0.011635028743928069);
    // A fit with an intercept passes through the means: the mean of ln StackLoss.
    EXPECT_NEAR(eq.m_EstimativaMediaReg, 2.72590955315599, 1e-12);
    // A range of exactly 30 keeps its step here, unlike the estimate curve's.
    EXPECT_EQ(RegressionCurveStep(0.0, 30.0), 1.0);
    EXPECT_EQ(EstimateCurveStep(0.0, 30.0), 1.0001);
    // (ln 80 - ln 50) / 30, never corrected.
    const double step = RegressionCurveStep(eq.minimos(0), eq.maximos(0));
    ExpectRel(step, 0.01566678764152451);
    ExpectRel(RegressionCurveValue(eq, 0, eq.minimos(0)), 2.3153834226611707);
    ExpectRel(RegressionCurveValue(eq, 0, eq.minimos(0) + 30 * step), 3.3926359946838858);
    ExpectRel(eq.elasticities(0), 0.0403865966322154);
    ExpectRel(eq.tValues(3), -4.176539376859362);
}

TEST(RegressionEquation, TwoValuedRegressorPoints)
{
    Built m;
    FillDummyModel(m.modelo, m.dados);
    ASSERT_TRUE(BuildEquationMatrices(m.modelo, m.dados));
    const RegressionEquation eq = ComputeRegressionEquation(m.modelo, m.dados);
    ASSERT_TRUE(eq.Ok());
    const std::array<CurvePoint, 2> points = RegressionTwoValuedPoints(eq, 1);
    EXPECT_EQ(points[0].x, 0.0);
    ExpectRel(points[0].y, 8.53060929696631);
    EXPECT_EQ(points[1].x, 1.0);
    ExpectRel(points[1].y, 8.67027006387191);
}

// Records whose tables or rows do not fit the counts: no result, nothing
// read outside the tables (the sanitizer run checks that).
TEST(EquationComputations, InconsistentRecordsGiveNoResult)
{
    const std::pair<const char*, std::function<void(StacklossModel&)>> cases[] = {
        {"NeSelec = Ne", [](StacklossModel& m) { m.modelo.m_RL.NeSelec = m.modelo.m_RL.Ne; }},
        {"b one row short", [](StacklossModel& m) { m.modelo.m_RL.b.conservativeResize(3, 1); }},
        {"EQ short", [](StacklossModel& m) { m.modelo.m_RL.EQ.conservativeResize(3, 1); }},
        {"DPReg empty", [](StacklossModel& m) { m.modelo.m_RL.DPReg.resize(0, 1); }},
        {"rows fewer than Nd", [](StacklossModel& m) { m.dados.m_Linhas.pop_back(); }},
        {"dependent disabled", [](StacklossModel& m) { m.modelo.m_Variaveis.Habilitada(3) = 0; }},
    };
    for (const auto& [name, spoil] : cases) {
        SCOPED_TRACE(name);
        StacklossModel m;
        spoil(m);
        ASSERT_FALSE(BuildEquationMatrices(m.modelo, m.dados));
        // Not built: the data object's members are those of nothing.
        EXPECT_FALSE(ComputeEstimateFunction(m.modelo, m.dados).Ok());
        EXPECT_FALSE(ComputeRegressionEquation(m.modelo, m.dados).Ok());
    }
    // Built once, then the record loses a row of its tables.
    StacklossModel m;
    ASSERT_TRUE(BuildEquationMatrices(m.modelo, m.dados));
    m.modelo.m_RL.b.conservativeResize(3, 1);
    EXPECT_EQ(ComputeEstimateFunction(m.modelo, m.dados).status, EquationStatus::Inconsistent);
    EXPECT_EQ(ComputeRegressionEquation(m.modelo, m.dados).status, EquationStatus::Inconsistent);
    m.modelo.m_RL.Calculado = 0;
    EXPECT_EQ(ComputeEstimateFunction(m.modelo, m.dados).status, EquationStatus::NotCalculated);
    EXPECT_TRUE(std::isnan(EstimateCurveValue(EstimateFunction(), 0, 1.0)));
    EXPECT_TRUE(std::isnan(RegressionCurveValue(RegressionEquation(), 0, 1.0)));
}

}  // namespace
