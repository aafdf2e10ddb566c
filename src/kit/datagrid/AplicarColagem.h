#pragma once

#include "kit/datagrid/TsvText.h"

#include <utility>
#include <vector>

class DataTableModel;

struct ResultadoColagem
{
    bool aplicada = false;      // false: nothing was written
    int ultimaLinha = -1;       // the largest row and column that took a value
    int ultimaColuna = -1;
    std::vector<std::pair<int, int>> alteradas; // cells whose value changed
    int recusadas = 0;          // texts a cell could not read
    // Texts longer than a cell of the model file holds
    // (DataTableModel::kMaxBytesTextoCelula), left out; the first of them as
    // the user finds it.
    int longos = 0;
    int linhaLonga = -1;
    int colunaLonga = -1;
    qsizetype bytesLongo = 0;
};

// The largest copied text a paste reads, in characters (64 MB): far beyond
// any block of cells a person pastes, and a bound on what a paste holds.
inline constexpr qsizetype kMaxTextoColagem = qsizetype{64} * 1024 * 1024;

// Writes pasted values from (linha, coluna): value j of line i into row
// linha + i and the j-th visible column counted from coluna. Hidden columns
// take no value; a visible column that is not editable takes one and keeps
// its own; whatever falls outside the grid is dropped, no row is added.
// Nothing happens when the start cell is missing or not editable, or there
// is no value at all.
ResultadoColagem AplicarColagem(DataTableModel& modelo, int linha, int coluna, const TsvLinhas& linhas);
// The same from the copied text, of which only the lines and values the grid
// can take from (linha, coluna) are read.
ResultadoColagem AplicarColagem(DataTableModel& modelo, int linha, int coluna, QStringView texto);
