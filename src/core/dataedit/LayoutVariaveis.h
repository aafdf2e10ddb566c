#pragma once

#include <string>
#include <vector>

struct dadoVariaveis;

// What a grid's columns were built from: the variables' count, names and
// kinds. A grid is written into a model only while the model's layout is
// still the one the grid was built with, so that no value lands on the
// wrong variable.
struct LayoutVariaveis
{
    int Nv = 0;
    std::vector<std::wstring> nomes;
    std::vector<int> tipos; // `Tipo` as the table holds it; 2 is text

    static LayoutVariaveis De(const dadoVariaveis& variaveis);

    bool Texto(int v) const { return tipos[static_cast<std::size_t>(v)] == 2; }
    // Same count and kinds, other names that are not the same names in
    // another order: the variables were renamed, not moved.
    bool RenomeacaoDe(const LayoutVariaveis& anterior) const;

    friend bool operator==(const LayoutVariaveis&, const LayoutVariaveis&) = default;
};
