#pragma once

#include <Eigen/Core>

#include <functional>
#include <string>
#include <variant>

struct dadoModelo;

// A cell of the projection grid: empty, a number, or a text.
using ProjectionCell = std::variant<std::monostate, double, std::wstring>;

struct ProjectionInputStatus {
    enum class Code { Ok, BadDependent, BadCell } code = Code::Ok;
    int row = -1;       // BadCell: the grid row
    int variable = -1;  // and the variable's table index
};

// Reads rows x (NvConsid - 1) regressor values from the grid into valores
// (the enabled numeric variables other than VarDep, in variable order) and,
// when transformed, their values under equation NeSelec into valoresTransf
// (TransformValue with the variable's code and exponent; code 1 while the
// regression is not calculated; a code outside 0..7 leaves its column 0).
// Cells: empty reads 0, a number as it is, a text with ParseNumber when
// nothing but a number remains once blanks, "R", "$" and the first character
// of the thousands separator are removed. Any other text: BadCell. A VarDep
// that is not an enabled numeric variable: BadDependent. On any failure both
// matrices are left exactly as they were; with transformed false
// valoresTransf is never touched.
ProjectionInputStatus BuildProjectionInputMatrices(
    const std::function<ProjectionCell(int row, int variable)>& cellAt, int rows,
    const dadoModelo& model, bool transformed, Eigen::MatrixXd& valores,
    Eigen::MatrixXd& valoresTransf);
