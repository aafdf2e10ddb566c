#pragma once

#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"

#include <string>
#include <vector>

// Variables A (numeric, enabled, 2 decimals, column 120 px), B (text),
// C (numeric, disabled, 0 decimals), D (numeric, enabled, the dependent);
// five rows (A, C, D; B): (1.5, 10, 100; "Centro"), (2.25, 20, 200; "Norte"),
// (3, 30, 300; "Sul") not considered, (4, 40, 400; "Leste") marked,
// (5, 50, 500; "Oeste"); rows to evaluate (7, 70, 700; "Praia") and
// (8, 80, 800; "Lago"). Not calculated. dados is bound to modelo.
void FillFiveRowModel(dadoModelo& modelo, CDados_Ameldo& dados);

// Every rule the record and its rows break, one line each; empty when the
// model is sound.
std::vector<std::string> CheckModelInvariants(const dadoModelo& modelo, const CDados_Ameldo& dados);
