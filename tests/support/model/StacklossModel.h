#pragma once

#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"

// Brownlee's stack-loss data (21 rows) as a calculated model of four numeric
// variables: AirFlow, WaterTemp, AcidConc and the dependent StackLoss, last.
// One equation, the one R 4.2 fits with
//   lm(log(stack.loss) ~ log(Air.Flow) + Water.Temp + I(1/Acid.Conc.), stackloss)
// (codes AirFlow 3, WaterTemp 1, AcidConc 2, StackLoss 3) with its
// coefficients, t values, elasticities and standard deviations (sigma and
// the estimate's). dados is bound to modelo.
void FillStacklossModel(dadoModelo& modelo, CDados_Ameldo& dados);

// y = 2.1, 3.9, 6.2, 8.1, 9.7 against x = 1 ... 5, untransformed, with the
// least-squares line y = 0.18 + 1.94 x and s = 0.203306009093026.
void FillSimpleLineModel(dadoModelo& modelo, CDados_Ameldo& dados);

struct StacklossModel {
    dadoModelo modelo;
    CDados_Ameldo dados;
    StacklossModel() { FillStacklossModel(modelo, dados); }
    StacklossModel(const StacklossModel&) = delete;
    StacklossModel& operator=(const StacklossModel&) = delete;
};
