#pragma once

#include "core/model/dadoModelo.h"

#include <string>
#include <vector>

// One numeric variable as a formula names it.
struct VarAliasEntry {
    std::wstring name;  // the variable's name in the model
    std::wstring alias; // "x1", "x2", ... or "y1", ... for a dependent one
    int position = 0;   // index of its value in every data row
};

// One entry per numeric variable, in variable order. Variables classified
// "Dependente" (7) count y1, y2, ...; every other numeric variable counts
// x1, x2, ... on a counter of its own. Text variables get no entry, so no
// formula can use them. Reads Nv entries of the table (throws
// std::out_of_range when a list is shorter).
std::vector<VarAliasEntry> MakeAliasTable(const dadoModelo& modelo);
