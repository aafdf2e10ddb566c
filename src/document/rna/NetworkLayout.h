#pragma once

#include <newmat/newmat.h>

struct dadoRNA;

// Unit codes of the engine's layout matrix.
constexpr int kUnitTanh = 72;    // 'H'
constexpr int kUnitLinear = 76;  // 'L'

// The one mapping of the hidden-layer choice to a unit code, shared by
// training, evaluation and pruning so that a network is always run with the
// units it was trained with: 2 and 3 give hyperbolic-tangent units, 1 and
// anything the dialog would not offer give linear units.
int HiddenUnitCode(int funcao);

// 2 x NEUROh: row 1 the hidden units, row 2 the output unit in column 1
// (linear when m_bRNA_linear_S is non-zero, else tanh) and 0 elsewhere.
NEWMAT::Matrix BuildNetLayout(const dadoRNA& rna);
