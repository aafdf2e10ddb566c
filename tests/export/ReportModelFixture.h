#pragma once

#include <filesystem>

#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"

namespace exporting::test {

// V0 numeric (values 1 .. 30), V1 text ("Bairro 1" ..), V2 numeric
// ((i + 1)²), V3 numeric and disabled (7), V4 numeric, the dependent
// (10 (i + 1)); 30 rows, all considered; one item to evaluate. Calculated,
// two equations, NeSelec 1: codes ln(x) for V0, x^0.50 for V2, ln(y) for
// V4; b (0.8, 0.05, 2), t (4.1, 2.2, 9.9), stdt (99.9, 97.5, 100) for V0,
// V2, the intercept; CorrReg 0.9, CorrEst 0.85, DPReg 0.5, DPEst 12.5,
// Normalidade (67.9, 90.2, 95.0), SQTot 100, SQRes 27, FCalc 36.5. Area 2,
// typology 3. dados is bound to modelo.
void FillReportModel(dadoModelo& modelo, CDados_Ameldo& dados);

// The catalogue of the tests: sheet 1 areas (1 "Urbana", 2 "Rural"), sheet
// 2 a decoy "Errada", sheets 3 and 4 empty lists, sheet 5 typologies (10
// "Terreno" and 3 "Apartamento" in area 1, 3 "Gleba" in area 2), sheet 6 a
// decoy template.
void WriteTestCatalogue(const std::filesystem::path& path);

}  // namespace exporting::test
