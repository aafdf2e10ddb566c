#pragma once

#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lrtest {

// A record and its data set, bound to each other.
struct Model {
    Model() { dados.m_pModelo = &modelo; }
    dadoModelo modelo;
    CDados_Ameldo dados;
};

// Twelve sold houses: variables 0 "Valor" (numeric, dependent), 1 "Bairro"
// (text), 2 "Area", 3 "Idade", 4 "Frente" (not enabled); row 6 is not
// considered; one row to project (Valor 0, Area 140, Idade 7, Frente 10,
// "Centro"). Metodo 1, SeleMod true, the search's default transformations,
// 500 equation slots.
void FillHouses(dadoModelo& modelo, CDados_Ameldo& dados);
inline void FillHouses(Model& m) { FillHouses(m.modelo, m.dados); }

// Adds a numeric variable at the end of the table, enabled, with the given
// values in the data rows (one per row); rows to project get 0.
void AddNumeric(Model& m, const std::wstring& name, const std::vector<double>& values);

// What a command may change: the record, every data row and every row to
// project, copied.
struct Snapshot {
    explicit Snapshot(const Model& m) : Snapshot(m.modelo, m.dados) {}
    Snapshot(const dadoModelo& modelo, const CDados_Ameldo& dados);
    std::unique_ptr<dadoModelo> record;
    std::vector<dadoLinha> rows;
    std::vector<dadoLinhaProj> projRows;
};

// Member by member: the record, then every member of every row.
::testing::AssertionResult SameModel(const Snapshot& before, const Model& after);
::testing::AssertionResult SameModel(const Snapshot& before, const dadoModelo& modelo,
                                     const CDados_Ameldo& dados);

}  // namespace lrtest
