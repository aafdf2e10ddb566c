#pragma once
// Numeric routines of the network engine over matriz records: Cholesky
// factorisation and solve, products with a transposed factor, packing of
// weight matrices into parameter vectors, copies through index lists and the
// unit lists of a network layout. Index lists are columns of 0-based indices
// stored as doubles. Products accumulate with k ascending, so results are
// reproducible bit for bit.

#include "core/model/matriz.h"

// Lower-triangular L with A = L·L' (entries of L above the diagonal are not
// written). A non-positive pivot is reported and leaves a NaN in the factor.
void choldc(const matriz* A, matriz* L);
// Solves L·L'·x = b with the factor of choldc.
void cholsolve(const matriz* L, matriz* x, const matriz* b);
// C = A'·B.
void mmultr1(matriz* C, const matriz* A, const matriz* B);
// C = A·B'.
void mmultr2(matriz* C, const matriz* A, const matriz* B);
// Scalar product of two columns.
double sprod(const matriz* a, const matriz* b);
// v[start + c·rows(M) + r] = M[r][c].
void mat2vec_cols(matriz* v, int start, const matriz* M);
// v[start + r·cols(M) + c] = M[r][c]; returns rows(M).
int mat2vec_rows(matriz* v, int start, const matriz* M);
// M[r][c] = v[start + r·cols(M) + c].
void vec2mat_rows(matriz* M, const matriz* v, int start);
// D[dr_i][dc_j] = S[sr_i][sc_j].
void mcopyidx(matriz* D, const matriz* dr, const matriz* dc, const matriz* S, const matriz* sr,
              const matriz* sc);
// As mcopyidx with tanh of the source element.
void mtanhidx(matriz* D, const matriz* dr, const matriz* dc, const matriz* S, const matriz* sr,
              const matriz* sc);
// New column of the 0-based columns j with layout[row - 1][j] == code; 0 x 0
// when there are none. The caller frees it.
matriz* findunits(const matriz* layout, int row, double code);
