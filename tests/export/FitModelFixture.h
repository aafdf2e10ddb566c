#pragma once

#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"

namespace exporting::test {

// The model of the fit sheets' tests: variables "Endereço" (text), "Area"
// (numeric regressor, code 1), "Frente" (numeric, disabled) and "Preco"
// (numeric dependent, code 1); data (Area, Frente, Preco) (1, 10, 3.5),
// (2, 11, 4.5), (10, 12, 99) not considered, (3, 13, 7.5), (4, 14, 8.5);
// calculated, one equation with coefficient 2, intercept 1 and DPReg 0.5;
// items ("Lote 1", 2.5, 7, 0) and ("Lote 2", 4.5, 8, 0). The dependent's
// code and exponent are EQ(1, 0) and grau(1, 0). dados is bound to modelo.
void FillFitModel(dadoModelo& modelo, CDados_Ameldo& dados);

}  // namespace exporting::test
