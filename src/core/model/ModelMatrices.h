#pragma once

// NEWMAT copies of a model's data for the analyses that compute with NEWMAT
// (principal components, the regression results dialog, DEA). Element
// indices start at 1. The caller sizes the target: nothing is resized and
// elements beyond the data keep what the caller left there. A target too
// small raises NEWMAT::IndexException at the first element outside it, with
// the elements before it already written.
//
// Row r is the r-th considered data row in row-list order; column c the
// c-th enabled numeric variable other than VarDep (the regressor order), so
// with no dependent variable every enabled variable is a column.
// A null record or data set throws std::invalid_argument.

#include <newmat/newmat.h>

struct dadoModelo;
class CDados_Ameldo;

// Values of the selected equation (GetTransformedValue), except the column
// of variable rawVar, which stays raw; rawVar -1 transforms every column.
// Throws std::out_of_range for a row list shorter than Nd, a row with too
// few values, or per-variable tables shorter than Nv.
void BuildXMatrix(NEWMAT::Matrix& X, const dadoModelo* modelo, const CDados_Ameldo* dados,
                  int rawVar);

// The same matrix with raw values in every column.
void BuildRawXMatrix(NEWMAT::Matrix& X, const dadoModelo* modelo, const CDados_Ameldo* dados);

// The dependent variable VarDep over the considered rows, raw or as the
// selected equation transforms it. Throws std::invalid_argument, before
// writing anything, when VarDep is not a numeric variable.
void BuildYVector(NEWMAT::ColumnVector& y, const dadoModelo* modelo, const CDados_Ameldo* dados,
                  bool raw);

// Exchanges two matrices without allocating. NEWMAT has no swap; an
// assignment from a matrix marked for release takes over its store instead
// of copying it, so three such assignments make one.
void SwapMatrices(NEWMAT::Matrix& a, NEWMAT::Matrix& b) noexcept;
