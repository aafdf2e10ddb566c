#pragma once

// The projection engine's fixture: area, pad, y (y the dependent, a unit
// value linked to area, 2 decimals) over 8 considered rows, with four
// equations of ln y, y, 1/y and y^-1 on 1/area and pad. Coefficients and
// deviations are those of R 4.2's lm on these rows (each equation's fit).

#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"
#include "core/projection/ProjectionStatistics.h"

#include <gtest/gtest.h>

#include <memory>

namespace enginetest {

struct Fixture {
    dadoModelo model;
    CDados_Ameldo data;
};

inline void FillEngineModel(dadoModelo& m, CDados_Ameldo& data)
{
    m.Initialize(3, 3, 8, 0, 4);
    m.m_Variaveis.Nome = {L"area", L"pad", L"y"};
    m.m_Variaveis.Tipo.setOnes(3);
    m.m_Variaveis.VarVinculada(2) = 0;
    m.m_Variaveis.Unitario(2) = 1;
    m.m_Variaveis.Decimais(2) = 2;
    dadoRL& rl = m.m_RL;
    rl.Calculado = 1;
    rl.VarDep = 2;
    rl.NvConsid = 3;
    rl.NdConsid = 8;
    rl.EQ.col(0) << 2, 1, 3;
    rl.EQ.col(1) << 2, 1, 1;
    rl.EQ.col(2) << 2, 1, 2;
    rl.EQ.col(3) << 2, 1, 0;
    rl.grau.setOnes();
    rl.grau(2, 3) = -1.0;
    rl.b.col(0) << 12.76337599069909, 0.1412113682996572, 7.962502351676253;
    rl.b.col(1) << 57091.65972557055, 629.0512635092742, 2511.036648255317;
    rl.b.col(2) << -0.00286679513795904, -3.184223290018377e-05, 0.000324172926243229;
    rl.b.col(3) = rl.b.col(2);
    rl.DPReg.col(0) << 0.0193967785162195, 97.53837710726997, 3.973882779247646e-06,
        3.973882779247646e-06;
    data.SetModelo(&m, true, false);
    const double area[] = {50, 65, 80, 95, 120, 150, 180, 220};
    const double pad[] = {1, 2, 1, 3, 2, 3, 2, 3};
    const double y[] = {4200, 4650, 3900, 5100, 4300, 4800, 4100, 4500};
    for (int i = 0; i < 8; ++i) {
        data.m_Linhas[static_cast<size_t>(i)]->m_Valores = Eigen::Vector3d(area[i], pad[i], y[i]);
    }
}

inline std::unique_ptr<Fixture> MakeFixture()
{
    auto f = std::make_unique<Fixture>();
    FillEngineModel(f->model, f->data);
    return f;
}

// The snapshot of equation eq as the form's model preparation takes it.
inline RegressionSnapshot SnapshotOf(Fixture& f, int eq)
{
    f.model.m_RL.NeSelec = eq;
    const ProjectionStatistics s = ComputeProjectionStatistics(f.model, f.data);
    EXPECT_TRUE(s.snapshotOk);
    return s.snapshot;
}

// Items on equation 0's transformed scale: (1/area, pad).
inline Eigen::MatrixXd Items(std::initializer_list<std::pair<double, double>> items)
{
    Eigen::MatrixXd x(static_cast<Eigen::Index>(items.size()), 2);
    Eigen::Index i = 0;
    for (const auto& [area, pad] : items) {
        x.row(i++) << 1.0 / area, pad;
    }
    return x;
}

}  // namespace enginetest
