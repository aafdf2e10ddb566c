// The DEA page's computation. Hand-worked on four rows:
//   y   = 100,  250,  80,   120
//   E1  = 0.5,  1.0,  0.8,  0.6
//   E2  = 0.8,  1.0,  0.9,  0.75
//   ŷ = (y E2 + y / E1) / 2 = (80 + 200)/2 = 140, (250 + 250)/2 = 250,
//                             (72 + 100)/2 = 86,  (90 + 200)/2 = 145
//   e = y - ŷ = -40, 0, -6, -25;  z = e / 20 = -2, 0, -0.3, -1.25
//   mean 550 / 4 = 137.5
//   SST = 37.5² + 112.5² + 57.5² + 17.5² = 1406.25 + 12656.25 + 3306.25 + 306.25 = 17675
//   SSE = 1600 + 0 + 36 + 625 = 2261;  SST - SSE = 15414
#include "ResidualPageModels.h"

#include "core/fit/DeaResiduals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// The size is set first because writing to an Eigen vector by index does not grow it.
Eigen::VectorXd Vec(std::initializer_list<double> v)
{
    Eigen::VectorXd out(static_cast<Eigen::Index>(v.size()));
    Eigen::Index i = 0;
    for (const double x : v)
        out(i++) = x;
    return out;
}

const Eigen::VectorXd kY = Vec({100, 250, 80, 120});
const Eigen::VectorXd kE1 = Vec({0.5, 1.0, 0.8, 0.6});
const Eigen::VectorXd kE2 = Vec({0.8, 1.0, 0.9, 0.75});

TEST(DeaResiduals, EstimatesResidualsAndSums)
{
    // The deviation of 20 is an input; it is not derived from the residuals.
    const LinearResiduals r = ComputeDeaResiduals(kY, kE1, kE2, 20.0);
    ASSERT_TRUE(r.Ok());
    const Eigen::VectorXd estimated = Vec({140, 250, 86, 145});
    const Eigen::VectorXd residual = Vec({-40, 0, -6, -25});
    for (Eigen::Index k = 0; k < 4; ++k) {
        EXPECT_NEAR(r.m_Estimado(k), estimated(k), 1e-12) << k;
        EXPECT_NEAR(r.m_Residuo(k), residual(k), 1e-12) << k;
    }
    EXPECT_DOUBLE_EQ(r.m_MediaEstimativa, 137.5);
    EXPECT_NEAR(r.m_VarInicialEstimativa, 17675.0, 1e-9);
    EXPECT_NEAR(r.m_VarResidualEstimativa, 2261.0, 1e-9);
    // The explained part is defined as SST - SSE. These estimates are not a least-squares fit, so
    // summing (ŷ - mean)² instead would give another number: 6.25 + 12656.25 + 2652.25 + 56.25 =
    // 15371.
    EXPECT_NEAR(r.m_VarExplicadaEstimativa, 15414.0, 1e-9);
    // Exact equality, since a nonzero deviation is passed through unchanged.
    EXPECT_EQ(r.m_DPEstimativa, 20.0);
    // Only the dependent's units exist on this page.
    EXPECT_EQ(r.m_EstimadoT.size(), 0);
    EXPECT_EQ(r.m_ResiduoT.size(), 0);
}

TEST(DeaResiduals, RowValuesInItemOrder)
{
    const LinearResiduals r = ComputeDeaResiduals(kY, kE1, kE2, 20.0);
    // Row 1: shares 1406.25/17675 = 7.9561 %, 1600/2261 = 70.7652 %,
    // (1406.25 - 1600)/15414 = -1.2570 %.
    const DeaRow first = DeaRowValues(r, kE1, kE2, 0);
    // E2 comes before E1 in the row, the reverse of the argument order. The last three are
    // percentages written as exact quotients, such as 100 * 1406.25 / 17675.
    const double expected[10] = {100, 0.8, 0.5, 140, -40, -40, -2, 140625.0 / 17675.0, 160000.0 / 2261.0,
                                 -19375.0 / 15414.0};
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_NEAR(first[i], expected[i], 1e-12) << "item " << i + 1;
    // The unrounded shares each sum to 100 over the rows.
    double sums[3] = {0, 0, 0};
    // A single explained share can be negative, as in row 1, where the residual is larger than the
    // distance from the mean. The sum is still 100 because each share is divided by the total of
    // the same differences.
    for (Eigen::Index k = 0; k < 4; ++k) {
        const DeaRow row = DeaRowValues(r, kE1, kE2, k);
        for (int s = 0; s < 3; ++s)
            sums[s] += row[static_cast<std::size_t>(7 + s)];
    }
    for (const double s : sums)
        EXPECT_NEAR(s, 100.0, 1e-12);
    // Index 4 is one past the last row and yields NaN instead of a read beyond the vectors.
    EXPECT_TRUE(std::isnan(DeaRowValues(r, kE1, kE2, 4)[0]));
}

TEST(DeaResiduals, ZeroStandardDeviationIsOne)
{
    const LinearResiduals r = ComputeDeaResiduals(kY, kE1, kE2, 0.0);
    ASSERT_TRUE(r.Ok());
    // The value as given is kept apart from the divisor in use: 0 stays in dpEstimativaStored
    // while m_DPEstimativa becomes 1, so row 1 standardises to -40 / 1.
    EXPECT_EQ(r.dpEstimativaStored, 0.0);
    EXPECT_EQ(r.m_DPEstimativa, 1.0);
    EXPECT_NEAR(DeaRowValues(r, kE1, kE2, 0)[6], -40.0, 1e-12);
}

TEST(DeaResiduals, ZeroEfficiencyGivesNoEstimate)
{
    const Eigen::VectorXd e1 = Vec({0.5, 1.0, 0.0, 0.6});
    // Row 3 divides 80 by 0. The result as a whole stays Ok and row 4 keeps its 145, so a caller
    // has to test each row's estimate for being finite.
    const LinearResiduals r = ComputeDeaResiduals(kY, e1, kE2, 20.0);
    ASSERT_TRUE(r.Ok());
    EXPECT_FALSE(std::isfinite(r.m_Estimado(2)));
    EXPECT_FALSE(std::isfinite(r.m_Residuo(2)));
    EXPECT_NEAR(r.m_Estimado(3), 145.0, 1e-12);
}

TEST(DeaResiduals, VectorsOfOtherLengthsAreRefused)
{
    // Either efficiency vector being one short of y is enough for a refusal, and so is having no
    // rows at all.
    EXPECT_FALSE(ComputeDeaResiduals(kY, kE1.head(3), kE2, 20.0).Ok());
    EXPECT_FALSE(ComputeDeaResiduals(kY, kE1, kE2.head(3), 20.0).Ok());
    EXPECT_FALSE(ComputeDeaResiduals(Eigen::VectorXd(), Eigen::VectorXd(), Eigen::VectorXd(), 20.0).Ok());
}

TEST(DeaResiduals, ShapesThatDoNotFitTheModel)
{
    {
        dadoModelo modelo;
        CDados_Ameldo dados;
        FillDeaModel(modelo, dados);
        // The untouched model has to fit first; otherwise the refusals below could come from the
        // base model and not from the change each case makes.
        EXPECT_TRUE(DeaShapesFit(modelo, dados));
    }
    // Each case spoils one thing. The 4 x 1 table holds as many values as a 1 x 4 one, so
    // orientation counts and not just size. NeSelec counts from 0, which makes Ne one past the
    // last equation.
    const std::pair<const char*, std::function<void(dadoModelo&, CDados_Ameldo&)>> cases[] = {
        {"E1 1 x 3", [](dadoModelo&, CDados_Ameldo& d) { d.m_EficienciaDEA.ReSize(1, 3); }},
        {"E2 2 x 4", [](dadoModelo&, CDados_Ameldo& d) { d.m_EficienciaDEA2.ReSize(2, 4); }},
        {"E1 4 x 1", [](dadoModelo&, CDados_Ameldo& d) { d.m_EficienciaDEA.ReSize(4, 1); }},
        {"no DEA", [](dadoModelo& m, CDados_Ameldo&) { m.m_DEA.Calculado = 0; }},
        {"no linear regression", [](dadoModelo& m, CDados_Ameldo&) { m.m_RL.Calculado = 0; }},
        {"NeSelec = Ne", [](dadoModelo& m, CDados_Ameldo&) { m.m_RL.NeSelec = m.m_RL.Ne; }},
        {"DPEst empty", [](dadoModelo& m, CDados_Ameldo&) { m.m_RL.DPEst.resize(0, 1); }},
        {"a row enabled again", [](dadoModelo&, CDados_Ameldo& d) { d.EnableRow(2); }},
    };
    for (const auto& [name, spoil] : cases) {
        // A new pair for each case keeps one case's damage out of the next.
        dadoModelo modelo;
        CDados_Ameldo dados;
        FillDeaModel(modelo, dados);
        spoil(modelo, dados);
        EXPECT_FALSE(DeaShapesFit(modelo, dados)) << name;
    }
}

}  // namespace
