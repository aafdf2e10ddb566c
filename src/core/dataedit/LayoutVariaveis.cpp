/*
 * Takes a snapshot of a variable table's names and kinds, and tells a rename between two snapshots
 * from a mere reordering.
 */
#include "core/dataedit/LayoutVariaveis.h"

#include "core/model/dadoVariaveis.h"

#include <algorithm>

LayoutVariaveis LayoutVariaveis::De(const dadoVariaveis& variaveis)
{
    LayoutVariaveis layout;
    layout.nomes = variaveis.Nome;
    layout.Nv = static_cast<int>(layout.nomes.size());
    layout.tipos.reserve(layout.nomes.size());
    for (int v = 0; v < layout.Nv; ++v)
        // A table shorter than its names counts as numeric, as the grids read it.
        layout.tipos.push_back(v < variaveis.Tipo.size() ? variaveis.Tipo(v) : 0);
    return layout;
}

bool LayoutVariaveis::RenomeacaoDe(const LayoutVariaveis& anterior) const
{
    if (Nv != anterior.Nv || tipos != anterior.tipos || nomes == anterior.nomes)
        return false;
    // Sorted copies ignore position: A, B against B, A compare equal and give false, while A, B
    // against A, C differ and give true.
    std::vector<std::wstring> novos = nomes;
    std::vector<std::wstring> antigos = anterior.nomes;
    std::sort(novos.begin(), novos.end());
    std::sort(antigos.begin(), antigos.end());
    return novos != antigos;
}
