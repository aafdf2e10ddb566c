// The extrapolation check's arithmetic, headless. Estimates and percentages
// are checked against values computed independently in R for the fixture
// equation ln Valor = 7.2 + 0.85 ln Area - 120 / Frente^2 - 0.012 Idade.

#include "ExtrapolationFixture.h"

#include "document/extrapolation/ExtrapolationCheck.h"
#include "core/model/dadoModelo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Relative tolerance: for 13052.5 it allows about 0.000013, well above the rounding in reference
// values given to ten decimals.
constexpr double kRel = 1e-9;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

void ExpectRel(double actual, double expected)
{
    // The fixed 1e-12 keeps the bound above zero when the expected value is 0 and the relative
    // part vanishes.
    EXPECT_NEAR(actual, expected, std::abs(expected) * kRel + 1e-12) << "expected " << expected;
}

// Test framework objects are built anew for each test, so a test may change the model freely
// without affecting the others.
struct Fixture : ::testing::Test
{
    Fixture() { FillExtrapolationModel(modelo); }
    dadoModelo modelo;
};

using EstimateValueTest = Fixture;
using ExtrapolationRowsTest = Fixture;
using ExtrapolationInputsTest = Fixture;

TEST_F(EstimateValueTest, AppliesTheSelectedEquationWithTheLogNormalCorrection)
{
    struct Case { double area, frente, idade; int tipo; double expected; };
    // For the first item ln Valor = 7.2 + 0.85 ln 300 - 120 / 49 - 0.12 = 9.47924, and its
    // exponential 13085.18 is the median. With a regression standard deviation of 0.05 the
    // variance is 0.0025: the mode is the median times e^-0.0025 = 13052.51, the mean is the
    // median times e^0.00125 = 13101.55.
    const Case cases[] = {
        {300, 7, 10, 0, 13052.5071310569},  // item 1 at its own values, "Moda"
        {300, 7, 10, 1, 13085.1792219815},  // "Mediana"
        {300, 7, 10, 2, 13101.5459230660},  // "Média"
        {250, 8, 10, 0, 19845.6829767474},  // item 1 at its limits
        {250, 8, 10, 1, 19895.3592536624},
        {250, 8, 10, 2, 19920.2440024573},
        {300, 8, 10, 0, 23172.3515506691},  // Area back at its own value
        {250, 7, 10, 0, 11178.6634174040},  // Frente back at its own value
        {150, 12, 1, 0, 40587.1448705634},  // item 2
        {150, 12, 2, 0, 40103.0097524329},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.area << " " << c.frente << " " << c.idade << " tipo " << c.tipo);
        ExpectRel(EstimateValue(modelo, Eigen::Vector3d(c.area, c.frente, c.idade), c.tipo), c.expected);
    }
}

TEST_F(EstimateValueTest, ReadsNothingItCannot)
{
    // Two values where the equation has three regressors: the answer is NaN, not an estimate from
    // part of the equation.
    EXPECT_TRUE(std::isnan(EstimateValue(modelo, Eigen::Vector2d(300, 7), 0)));
    // The selection counts from 0, so a value equal to the number of equations is one past the
    // last.
    modelo.m_RL.NeSelec = modelo.m_RL.Ne;
    EXPECT_TRUE(std::isnan(EstimateValue(modelo, Eigen::Vector3d(300, 7, 10), 0)));
    modelo.m_RL.NeSelec = 0;
    modelo.m_RL.Calculado = 0;
    EXPECT_TRUE(std::isnan(EstimateValue(modelo, Eigen::Vector3d(300, 7, 10), 0)));
}

TEST_F(ExtrapolationRowsTest, ListsEveryEnabledNumericVariableWithItsDeviations)
{
    struct Expected { double value, deviation, valueDeviation; };
    struct Case { int item, tipo; Expected area, frente, idade, valor; };
    // Item 0 has Area 300 over the maximum 250, (300 - 250) / 250 = 20 %, and Frente 7 under the
    // minimum 8, -12.5 %. The value deviation starts from the estimate with the outside variables
    // moved to their limits, 19845.68, and puts one back: Area gives 23172.35, 16.76 % away;
    // Frente gives 11178.66, 43.67 % away, without a sign. For Valor the item's own estimate
    // 13052.51 is compared, 34.23 %.
    const Case cases[] = {
        {0, 0, {300, 20, 16.7626812230}, {7, -12.5, 43.6720649498}, {10, 0, 0},
         {13052.5071310569, 0, 34.2299927579}},
        {0, 1, {300, 20, 16.7626812230}, {7, -12.5, 43.6720649498}, {10, 0, 0},
         {13085.1792219815, 0, 34.2299927579}},
        {0, 2, {300, 20, 16.7626812230}, {7, -12.5, 43.6720649498}, {10, 0, 0},
         {13101.5459230660, 0, 34.2299927579}},
        {1, 0, {150, 0, 0}, {12, 0, 0}, {1, -50, 1.2072288866}, {40587.1448705634, 0, 1.2072288866}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.item << " tipo " << c.tipo);
        const auto rows = ExtrapolationRows(modelo, FixtureInputs(modelo, c.tipo), c.item);
        ASSERT_EQ(rows.size(), 4u);
        const wchar_t* names[] = {L"Area", L"Frente", L"Idade", L"Valor"};
        const Expected* expected[] = {&c.area, &c.frente, &c.idade, &c.valor};
        // Valor 13052.51 lies below its minimum 40000, yet its expected deviation is 0: the limits
        // of the dependent are shown but not measured against.
        const double minimo[] = {80, 8, 2, 40000};
        const double maximo[] = {250, 15, 30, 120000};
        const int icons[] = {0, 0, 0, 6};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(rows[i].name, names[i]);
            EXPECT_TRUE(rows[i].ticked);
            EXPECT_EQ(rows[i].icon, icons[i]);
            EXPECT_EQ(rows[i].minimum, minimo[i]);
            EXPECT_EQ(rows[i].maximum, maximo[i]);
            ExpectRel(rows[i].value, expected[i]->value);
            ExpectRel(rows[i].deviation, expected[i]->deviation);
            ExpectRel(rows[i].valueDeviation, expected[i]->valueDeviation);
        }
    }
}

TEST_F(ExtrapolationRowsTest, ValuesOnALimitAreInside)
{
    ExtrapolationInputs in = FixtureInputs(modelo, 0);
    // The estimate in the inputs still belongs to the old values 300, 7, 10. A zero for Valor as
    // well shows that nothing is compared once the regressors are within their limits.
    in.Imoveis.row(0) << 250, 8, 30;  // on the maximum, the minimum, the maximum
    for (const ExtrapolationRow& row : ExtrapolationRows(modelo, in, 0)) {
        EXPECT_EQ(row.deviation, 0.0) << row.name;
        EXPECT_EQ(row.valueDeviation, 0.0) << row.name;
    }
}

TEST_F(ExtrapolationRowsTest, AZeroLimitGivesNoPercentageButTheVariableStillMoves)
{
    ExtrapolationInputs in = FixtureInputs(modelo, 0);
    // A percentage of a zero limit cannot be formed, so the deviation stays 0 although -1 lies
    // below the minimum. The variable still counts as outside for the value deviation.
    in.Minimo(2) = 0.0;           // Idade
    in.Imoveis.row(1) << 150, 12, -1;
    const auto rows = ExtrapolationRows(modelo, in, 1);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[2].deviation, 0.0);
    // Idade from 0 to -1 moves ln Valor by 0.012: (e^0.012 - 1) 100 of E.
    ExpectRel(rows[2].valueDeviation, std::expm1(0.012) * 100.0);
}

TEST_F(ExtrapolationRowsTest, AZeroAllLimitsEstimateGivesNonFiniteValueDeviations)
{
    // Identity codes, Valor = Area - 250: item 1 at its limits estimates 0.
    modelo.m_RL.EQ.col(0) << 1, 1, 1, 1;
    // The equation gives 300 - 250 = 50 at the item's own values and 250 - 250 = 0 at the limits,
    // so the base of the percentages is zero.
    modelo.m_RL.b.col(0) << 1, 0, 0, -250;
    ExtrapolationInputs in = FixtureInputs(modelo, 0);
    // Guards the setup: it confirms that the changed codes and coefficients are the ones in effect
    // before the divisions by zero are checked.
    ASSERT_EQ(in.Estimativas(0), 50.0);
    const auto rows = ExtrapolationRows(modelo, in, 0);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_FALSE(std::isfinite(rows[3].valueDeviation));  // Valor: 50 / 0
    EXPECT_FALSE(std::isfinite(rows[0].valueDeviation));  // Area: 50 / 0
    EXPECT_FALSE(std::isfinite(rows[1].valueDeviation));  // Frente: 0 / 0
    EXPECT_EQ(rows[2].valueDeviation, 0.0);               // Idade is inside
}

TEST_F(ExtrapolationRowsTest, NoEstimateIsComputedWhenNothingIsOutsideOrNoEquationIsUsable)
{
    ExtrapolationInputs in = FixtureInputs(modelo, 0);
    // NaN coefficients make a computed estimate visible, since it would turn the deviations into
    // NaN. Zeros therefore show that none was computed. The inputs were built one line earlier,
    // while the equation was still good.
    modelo.m_RL.b.setConstant(kNaN);
    in.Imoveis.row(0) << 150, 12, 10;
    for (const ExtrapolationRow& row : ExtrapolationRows(modelo, in, 0))
        EXPECT_EQ(row.valueDeviation, 0.0) << row.name;

    // Item 1 lies outside, but the equation is not to be used or not there.
    in = FixtureInputs(modelo, 0);  // estimates NaN, replaced below
    // A finite estimate here means that a NaN in the result could come only from using the
    // equation.
    in.Estimativas.setConstant(1000.0);
    struct Case { const char* what; bool useEquation; int calculado; int neSelec; };
    const Case cases[] = {{"refused by the caller", false, 1, 0},
                          {"not calculated", true, 0, 0},
                          {"selection past the equations", true, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        modelo.m_RL.Calculado = c.calculado;
        modelo.m_RL.NeSelec = c.neSelec;
        const auto rows = ExtrapolationRows(modelo, in, 0, c.useEquation);
        ASSERT_EQ(rows.size(), 4u);
        // The distance from the limits needs no equation, so the 20 % for Area remains while the
        // value deviations are 0.
        EXPECT_EQ(rows[0].deviation, 20.0);
        for (const ExtrapolationRow& row : rows)
            EXPECT_EQ(row.valueDeviation, 0.0) << row.name;
    }
}

TEST_F(ExtrapolationRowsTest, TheDependentStandsAtItsOwnPlace)
{
    // Area, Bairro, Valor, Frente, Idade: the same equation with the
    // dependent third in the table and second among the enabled variables.
    dadoModelo meio;
    // The text variable Bairro gets no row, so table index and row number differ from Valor on:
    // Valor has index 2 in the table but is row 1.
    meio.Initialize(5, 4, 8, 2, 1);
    meio.m_Variaveis.Nome = {L"Area", L"Bairro", L"Valor", L"Frente", L"Idade"};
    meio.m_Variaveis.Tipo << 0, 2, 0, 0, 0;
    meio.m_Variaveis.Classificacao << 1, 8, 7, 1, 1;
    meio.m_RL.VarDep = 2;
    meio.m_RL.Calculado = 1;
    // One code for each enabled variable, with the dependent at its own place: logarithm for Area
    // and Valor, inverse square for Frente, identity for Idade.
    meio.m_RL.EQ.col(0) << 3, 3, 6, 1;  // by enabled position
    meio.m_RL.grau.col(0).setOnes();
    meio.m_RL.b.col(0) << 0.85, -120.0, -0.012, 7.2;  // by regressor, then the intercept
    meio.m_RL.DPReg(0, 0) = 0.05;

    // Taken from the ordinary fixture model: its item rows hold the regressors without the
    // dependent, so they fit this model too. The limits include the dependent and have to be put
    // in the new order.
    ExtrapolationInputs in = FixtureInputs(modelo, 0);
    in.Minimo = Eigen::Vector4d(80, 40000, 8, 2);
    in.Maximo = Eigen::Vector4d(250, 120000, 15, 30);
    ExpectRel(EstimateValue(meio, in.Imoveis.row(0).transpose(), 0), 13052.5071310569);
    const auto rows = ExtrapolationRows(meio, in, 0);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1].name, L"Valor");
    EXPECT_EQ(rows[1].icon, 6);
    EXPECT_EQ(rows[1].minimum, 40000.0);
    ExpectRel(rows[1].value, 13052.5071310569);
    EXPECT_EQ(rows[1].deviation, 0.0);
    ExpectRel(rows[1].valueDeviation, 34.2299927579);
    ExpectRel(rows[0].valueDeviation, 16.7626812230);
    ExpectRel(rows[2].valueDeviation, 43.6720649498);
    EXPECT_EQ(rows[3].name, L"Idade");
}

TEST_F(ExtrapolationInputsTest, InputsThatDoNotMatchTheModelAreRefused)
{
    using S = ExtrapolationInputStatus;
    // Each change breaks one agreement between model and inputs. Sizes or a dependent that do not
    // fit give Mismatch; a missing count, item row or estimate gives NoItems.
    struct Case { const char* what; void (*change)(dadoModelo&, ExtrapolationInputs&); S status; };
    const Case cases[] = {
        {"as the projection builds them", [](dadoModelo&, ExtrapolationInputs&) {}, S::Ok},
        {"three maxima", [](dadoModelo&, ExtrapolationInputs& in) { in.Maximo.conservativeResize(3); }, S::Mismatch},
        {"five minima", [](dadoModelo&, ExtrapolationInputs& in) { in.Minimo.setZero(5); }, S::Mismatch},
        {"two regressor columns", [](dadoModelo&, ExtrapolationInputs& in) { in.Imoveis.conservativeResize(2, 2); }, S::Mismatch},
        {"dependent disabled", [](dadoModelo& m, ExtrapolationInputs&) { m.m_Variaveis.Habilitada(4) = 0; m.m_RL.NvConsid = 3; }, S::Mismatch},
        {"dependent is text", [](dadoModelo& m, ExtrapolationInputs&) { m.m_RL.VarDep = 1; }, S::Mismatch},
        {"no dependent", [](dadoModelo& m, ExtrapolationInputs&) { m.m_RL.VarDep = -1; }, S::Mismatch},
        {"table shorter than Nv", [](dadoModelo& m, ExtrapolationInputs&) { m.m_Variaveis.Tipo.conservativeResize(3); }, S::Mismatch},
        {"no items counted", [](dadoModelo&, ExtrapolationInputs& in) { in.nImoveis = 0; }, S::NoItems},
        {"no item rows", [](dadoModelo&, ExtrapolationInputs& in) { in.Imoveis.resize(0, 3); }, S::NoItems},
        {"no estimates", [](dadoModelo&, ExtrapolationInputs& in) { in.Estimativas.resize(0); }, S::NoItems},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The change is made on a copy, while the inputs come from the intact model, so one case
        // does not spoil the next.
        dadoModelo m(modelo);
        ExtrapolationInputs in = FixtureInputs(modelo, 0);
        c.change(m, in);
        EXPECT_EQ(CheckExtrapolationInputs(m, in), c.status);
        if (c.status != S::Ok) {
            // Refused inputs give an empty list, so a caller that skips the check gets no rows
            // instead of reading past a table.
            EXPECT_TRUE(ExtrapolationRows(m, in, 0).empty());
        }
    }
}

TEST_F(ExtrapolationInputsTest, OnlyExistingItemsCanBeAddressed)
{
    ExtrapolationInputs in = FixtureInputs(modelo, 0);
    EXPECT_EQ(ExtrapolationItemCount(in), 2);
    // The count still says two but there is only one row left, and the smaller number applies.
    // Item 1 then has no rows, just like a negative index.
    in.Imoveis.conservativeResize(1, 3);
    EXPECT_EQ(ExtrapolationItemCount(in), 1);
    EXPECT_EQ(ExtrapolationRows(modelo, in, 0).size(), 4u);
    EXPECT_TRUE(ExtrapolationRows(modelo, in, 1).empty());
    EXPECT_TRUE(ExtrapolationRows(modelo, in, -1).empty());
    // A negative count is taken as zero, not passed on to the caller.
    in.nImoveis = -3;
    EXPECT_EQ(ExtrapolationItemCount(in), 0);
}

}  // namespace
