#pragma once

#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"

#include <string>
#include <vector>

namespace rnltest {

// One variable of a small model: numeric (Tipo 1) with a value per data row,
// or text (Tipo 2) with a text per row.
struct Var {
    std::wstring name;
    int tipo = 1;
    bool enabled = true;
    std::vector<double> values;
    int crescimento = 0;
};

// A record and its data set bound to each other, shaped like a linear
// search leaves them: the dependent variable `dep` enabled, rows with
// considered[i] false left out, RL calculated with `ne` equation slots
// (NeSelec 0) whose tables have NvConsid rows, all zero until the test
// fills them (EQ, grau, b by enabled position).
struct Model {
    Model() { dados.m_pModelo = &modelo; }
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;
    dadoModelo modelo;
    CDados_Ameldo dados;
};

void Fill(Model& m, const std::vector<Var>& vars, int dep, const std::vector<bool>& considered,
          int ne);

}  // namespace rnltest
