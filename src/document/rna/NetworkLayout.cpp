/*
 * Turns the model's activation settings into the unit codes and layout matrix that the engine
 * takes.
 */
#include "document/rna/NetworkLayout.h"

#include "core/model/dadoRNA.h"

#include <algorithm>

int HiddenUnitCode(int funcao)
{
    return (funcao == 2 || funcao == 3) ? kUnitTanh : kUnitLinear;
}

NEWMAT::Matrix BuildNetLayout(const dadoRNA& rna)
{
    // A negative count becomes 0; the matrix then has no column for the output unit.
    const int h = std::max(rna.NEUROh, 0);
    NEWMAT::Matrix layout(2, h);
    layout = 0.0;
    for (int c = 1; c <= h; ++c)
        layout(1, c) = HiddenUnitCode(rna.funcao);
    if (h >= 1)
        layout(2, 1) = rna.m_bRNA_linear_S != 0 ? kUnitLinear : kUnitTanh;
    return layout;
}
