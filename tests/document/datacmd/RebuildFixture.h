#pragma once

#include "core/modelrebuild/ModelRebuild.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"

#include <string>
#include <vector>

// The model the rebuild and property tests start from:
//   0 "Area" numeric, 1 "Bairro" text, 2 "Idade" numeric and disabled,
//   3 "Rua" text, 4 "Valor" numeric and dependent; neModelos 50.
// Rows (Area, Idade, Valor | Bairro, Rua):
//   r0 (100, 5, 50000 | Centro, A)
//   r1 (150, 10, 70000 | Norte, B), not considered
//   r2 (200, 2, 95000 | Sul, C), marked but considered
// NdConsid 2; one row to project (120, 3, 0 | Centro, D). Linear, network,
// DEA and non-linear results are present; the model has a password.
void BuildOldModel(dadoModelo& model, CDados_Ameldo& data);

// One variable of a new table: name and whether it is text.
struct NewVariable {
    std::wstring nome;
    bool texto = false;
    bool habilitada = true;
};
dadoVariaveis MakeTable(const std::vector<NewVariable>& variables);

// The sheet's answer that adds "Frente" in front and reorders the rest:
// (4, -1) Frente, (2, 4) Valor, (2, 3) Rua, (2, 1) Bairro, (2, 2) Idade.
PropertySheetResult MainResult();
