#pragma once

#include "core/dataedit/GradeObservacoes.h"

#include <vector>

// The rows to evaluate of a grid, each with its cells in variable order.
struct GradeLinhasAvaliacao
{
    std::vector<std::vector<CelulaGrade>> linhas;
};
