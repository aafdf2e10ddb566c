#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

// One cell of a data grid as the write-back reads it: a number for a numeric
// variable, a text for a text variable.
using CelulaGrade = std::variant<double, std::wstring>;

// A grid row of observations, in the grid's own (model) order.
struct LinhaObservacao
{
    // The model row it was loaded from; -1 for a row added in the window.
    int linhaOrigem = -1;
    // The user changed its enabled or mark check since it was loaded. A row
    // whose checks were not touched takes the flags its model row has at
    // write-back time, so that flags changed elsewhere meanwhile survive.
    bool checksEditados = false;
    // The enabled check: absent leaves a fresh row considered.
    std::optional<bool> habilitada;
    bool marcada = false;
    // One cell per variable, in variable order.
    std::vector<CelulaGrade> celulas;
};

// The observation grid of the data editing window, plain.
struct GradeObservacoes
{
    std::vector<LinhaObservacao> linhas;
    // Width in pixels of each variable's column, in variable order.
    std::vector<int> larguras;
};
