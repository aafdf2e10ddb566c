// The non-linear page's computation on the stack-loss data with the
// non-linear coefficients b = (2.25, 0.065, -4.5, -7.8) on the selected
// equation's regressors ln AirFlow, WaterTemp, 1/AcidConc:
//   ŷT = 2.25 ln x1 + 0.065 x2 - 4.5 / x3 - 7.8, yT = ln y, ŷ = e^ŷT.
// Row 1 (80, 27, 89, 42): ŷT = 9.859594 + 1.755 - 0.050562 - 7.8 = 3.763998,
// ŷ = 43.120483, e = -1.120483. Over the 21 rows (R 4.2, n - p = 17):
//   mean(eT) = 0.0020231351010566298
//   sqrt(sum((eT - mean)^2) / 17) = 0.16346471232608603
//   sum(eT^2) = 0.45433806157783097, sum(e^2) = 179.22760341350184
#include "ResidualPageModels.h"

#include "support/model/StacklossModel.h"
#include "core/fit/NonLinearResiduals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

TEST(NonLinearResiduals, StacklossFigures)
{
    dadoModelo modelo;
    CDados_Ameldo dados;
    FillNonLinearStacklossModel(modelo, dados);
    const LinearResiduals r = ComputeNonLinearResiduals(modelo, dados);
    ASSERT_TRUE(r.Ok());
    ASSERT_EQ(r.Count(), 21);
    EXPECT_NEAR(r.m_ResiduoT.mean(), 0.0020231351010566298, 1e-15);
    // Centred: the uncentred sqrt(0.454338 / 17) = 0.1634802 fails here.
    EXPECT_NEAR(r.m_DPRegressao, 0.16346471232608603, 1e-12);
    EXPECT_EQ(r.m_DPEstimativa, 3.3);
    EXPECT_NEAR(r.m_EstimadoT(0), 3.763998130263423, 1e-12);
    EXPECT_NEAR(r.m_Estimado(0), 43.12048310464109, 1e-11);
    EXPECT_NEAR(r.m_Residuo(0), -1.1204831046410888, 1e-11);
    EXPECT_NEAR(r.m_ObservadoT(0), std::log(42.0), 1e-15);
    EXPECT_NEAR(r.m_VarResidualRegressao, 0.45433806157783097, 1e-12);
    EXPECT_NEAR(r.m_VarResidualEstimativa, 179.22760341350184, 1e-9);
    EXPECT_NEAR(r.m_MediaRegressao, 2.7259095531559945, 1e-13);
    EXPECT_NEAR(r.m_MediaEstimativa, 368.0 / 21.0, 1e-13);

    // b stored as a row gives the same figures.
    modelo.m_RNL.b.transposeInPlace();
    const LinearResiduals row = ComputeNonLinearResiduals(modelo, dados);
    ASSERT_TRUE(row.Ok());
    EXPECT_EQ(row.m_Estimado, r.m_Estimado);
    EXPECT_EQ(row.m_DPRegressao, r.m_DPRegressao);

    // The dependent's non-linear code 1: the estimate stays in the ln scale.
    modelo.m_RNL.EQ(3) = 1;
    const LinearResiduals code1 = ComputeNonLinearResiduals(modelo, dados);
    ASSERT_TRUE(code1.Ok());
    EXPECT_NEAR(code1.m_Estimado(0), 3.763998130263423, 1e-12);
    EXPECT_NEAR(code1.m_Residuo(0), 38.236001869736576, 1e-12);
}

TEST(NonLinearResiduals, EqualResidualsHaveNoSpread)
{
    // eT = (2x + 1.1) - (2x + 1) = 0.1 on every row, up to the rounding of
    // 3.1 ... 11.1: the spread is 0 and is used as 1.
    dadoModelo modelo;
    CDados_Ameldo dados;
    FillParallelLineModel(modelo, dados);
    const LinearResiduals r = ComputeNonLinearResiduals(modelo, dados);
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.dpRegressaoStored, 0.0);
    EXPECT_EQ(r.m_DPRegressao, 1.0);
    for (Eigen::Index k = 0; k < 5; ++k)
        EXPECT_NEAR(ResidualRowValues(r, k, false)[5], 0.1, 1e-12) << k;
}

TEST(NonLinearResiduals, NoDegreesOfFreedomGiveNaN)
{
    // Two considered rows and p = 2: n - p = 0.
    dadoModelo modelo;
    CDados_Ameldo dados;
    FillParallelLineModel(modelo, dados);
    dados.m_Linhas[0]->m_Valores(1) = 3.5;  // residuals that differ
    for (unsigned row : {2u, 3u, 4u})
        dados.DisableRow(row);
    const LinearResiduals r = ComputeNonLinearResiduals(modelo, dados);
    ASSERT_TRUE(r.Ok());
    EXPECT_TRUE(std::isnan(r.m_DPRegressao));
    EXPECT_TRUE(std::isnan(ResidualRowValues(r, 0, false)[5]));
    EXPECT_TRUE(std::isfinite(ResidualRowValues(r, 0, false)[4]));
}

TEST(NonLinearResiduals, StoredFitsThatDoNotFitAreRefused)
{
    struct Case {
        const char* name;
        std::function<void(dadoModelo&, CDados_Ameldo&)> spoil;
        LinearResidualsStatus status;
    };
    const Case cases[] = {
        {"no non-linear fit", [](dadoModelo& m, CDados_Ameldo&) { m.m_RNL.Calculado = 0; },
         LinearResidualsStatus::NotCalculated},
        {"b with 3 entries", [](dadoModelo& m, CDados_Ameldo&) { m.m_RNL.b.conservativeResize(3, 1); },
         LinearResidualsStatus::Inconsistent},
        {"b 2 x 2", [](dadoModelo& m, CDados_Ameldo&) { m.m_RNL.b.resize(2, 2); },
         LinearResidualsStatus::Inconsistent},
        {"EQ with 2 entries", [](dadoModelo& m, CDados_Ameldo&) { m.m_RNL.EQ.conservativeResize(2, 1); },
         LinearResidualsStatus::Inconsistent},
        {"Grau empty", [](dadoModelo& m, CDados_Ameldo&) { m.m_RNL.Grau.resize(0, 1); },
         LinearResidualsStatus::Inconsistent},
        {"NeSelec = Ne", [](dadoModelo& m, CDados_Ameldo&) { m.m_RL.NeSelec = m.m_RL.Ne; },
         LinearResidualsStatus::Inconsistent},
        {"rows fewer than Nd", [](dadoModelo&, CDados_Ameldo& d) { d.m_Linhas.pop_back(); },
         LinearResidualsStatus::Inconsistent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dadoModelo modelo;
        CDados_Ameldo dados;
        FillNonLinearStacklossModel(modelo, dados);
        c.spoil(modelo, dados);
        LinearResiduals r;
        ASSERT_NO_THROW(r = ComputeNonLinearResiduals(modelo, dados));
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.Count(), 0);
    }
}

}  // namespace
