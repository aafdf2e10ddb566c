#pragma once

// The analysis fixture: x1 = 1..8, x2 = 3 1 4 1 5 9 2 6, y = 10 12 15 16 21
// 27 22 28 (codes 1, 1, ln; equation 0 stored with R² 0.973247514287252 of
// ln y on x1 and x2), and a ninth row "Rua D" left out of the calculation.

#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"

#include <Eigen/Core>

#include <cmath>
#include <memory>

namespace analysistest {

struct Fixture {
    dadoModelo model;
    CDados_Ameldo data;
};

inline std::unique_ptr<Fixture> MakeFixture(const Eigen::VectorXd& yValues = {})
{
    auto f = std::make_unique<Fixture>();
    dadoModelo& m = f->model;
    m.Initialize(3, 3, 9, 0, 2);
    m.m_Variaveis.Nome = {L"x1", L"x2", L"y"};
    m.m_Variaveis.Tipo.setOnes(3);
    m.m_Variaveis.Habilitada.setOnes(3);
    dadoRL& rl = m.m_RL;
    rl.Calculado = 1;
    rl.VarDep = 2;
    rl.NvConsid = 3;
    rl.NdConsid = 8;
    rl.EQ.col(0) << 1, 1, 3;
    rl.EQ.col(1) << 3, 3, 3;
    rl.grau.setOnes();
    rl.b.setConstant(0.5);
    rl.t.setConstant(2.0);
    rl.stdt.setConstant(90.0);
    rl.crescEst.setConstant(0.25);
    rl.CorrReg.setConstant(std::sqrt(0.973247514287252));
    rl.CorrEst.setConstant(0.9);
    rl.DPReg.setConstant(0.1);
    f->data.SetModelo(&m, true, false);
    Eigen::MatrixXd d(9, 3);
    d.col(0) << 1, 2, 3, 4, 5, 6, 7, 8, 4;
    d.col(1) << 3, 1, 4, 1, 5, 9, 2, 6, 7;
    d.col(2) << 10, 12, 15, 16, 21, 27, 22, 28, 30;
    if (yValues.size() == 8) {
        d.col(2).head(8) = yValues;
    }
    for (int i = 0; i < 9; ++i) {
        dadoLinha& row = *f->data.m_Linhas[static_cast<size_t>(i)];
        row.m_Valores = d.row(i).transpose();
        row.m_ValoresEq = Eigen::VectorXd::Constant(2, 7.0);
        row.m_bNaoConsiderado = i == 8;  // "Rua D"
    }
    return f;
}

}  // namespace analysistest
