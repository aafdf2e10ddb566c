#pragma once

#include <Eigen/Dense>

// Correlation matrix of the columns of data (rows are observations, columns
// variables), as the collinearity checks of the model dialogs read it.
//
//   mean[j] = sum_i x[i][j] / n
//   sd[j]   = sqrt(sum_i (x[i][j] - mean[j])^2 / n)        (divisor n)
//   z[i][j] = (x[i][j] - mean[j]) / (sqrt(n) * sd[j])
//   R[j][k] = sum_i z[i][j] * z[i][k]    (j != k),   R[j][j] = 1
//
// A column with sd <= 5e-11 is taken as constant: it becomes all zeros and
// correlates exactly 0 with every other column (merely centring it would
// leave residues of order sd); its diagonal entry is still 1. The diagonal is set, not computed,
// so rounding never makes it differ from 1.
//
// An empty matrix (no rows or no columns) gives the m x m identity; nothing
// here divides by zero. data is not changed.
Eigen::MatrixXd ColumnCorrelation(const Eigen::MatrixXd& data);
