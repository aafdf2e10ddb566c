#pragma once

#include "document/extrapolation/ExtrapolationCheck.h"

class CDados_Ameldo;
struct dadoModelo;

// A small appraisal model: Area, Bairro (text), Frente, Idade and Valor (the
// dependent, last), with one linear equation
//   ln Valor = 7.2 + 0.85 ln Area - 120 / Frente^2 - 0.012 Idade,  s = 0.05.
void FillExtrapolationModel(dadoModelo& modelo);
// The model above with its eight data rows, the last one not considered.
void FillExtrapolationData(CDados_Ameldo& dados);
// The projection's inputs for items (300, 7, 10) and (150, 12, 1): the
// sample limits of the seven considered rows worked out by hand, the
// estimates those of the equation at each item's own values for tipo.
ExtrapolationInputs FixtureInputs(const dadoModelo& modelo, int tipo);
