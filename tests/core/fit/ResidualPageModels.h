#pragma once

#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"

// The DEA fixture: variables x and y (the dependent), five data rows with
// y = 100, 250, 60, 80, 120, row 3 not considered; a calculated linear
// regression y = 176.5 - 13 x (codes 1) with DP Estimativa 20; a calculated
// DEA whose efficiencies of the four considered rows are
//   E1 (m_EficienciaDEA)  = 0.5, 1.0, 0.8, 0.6
//   E2 (m_EficienciaDEA2) = 0.8, 1.0, 0.9, 0.75
// each stored 1 x 4. dados is bound to modelo.
void FillDeaModel(dadoModelo& modelo, CDados_Ameldo& dados);

// The stack-loss model (FillStacklossModel) with a stored non-linear fit on
// the same transformed regressors: b = (2.25, 0.065, -4.5, -7.8) stored
// NvConsid x 1, EQ = (3, 1, 2, 3), Grau = 0, DP = 3.3.
void FillNonLinearStacklossModel(dadoModelo& modelo, CDados_Ameldo& dados);

// x = 1 ... 5, y = 2 x + 1.1 (codes 1) with the non-linear line b = (2, 1):
// every residual is 0.1.
void FillParallelLineModel(dadoModelo& modelo, CDados_Ameldo& dados);
