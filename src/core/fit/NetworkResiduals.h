#pragma once

#include "core/fit/LinearResiduals.h"

#include <Eigen/Core>

#include <array>

// The residuals of a network's estimates over the considered rows, in the
// dependent variable's units only: the estimate half of LinearResiduals
// (m_Observado, m_Estimado, m_Residuo, mean, sums, m_DPEstimativa); the
// members of the regression scale stay empty and 1.
//   SST = sum (y - mean)^2, SSE = sum e^2, explained = SST - SSE
//   dp  = sqrt(SSE / (n - p)), p = NvConsid (the dependent included);
//         exactly 0 becomes 1; NaN when n <= p (no degree of freedom left)
// Status Ok unless the vectors are empty or of different sizes.
LinearResiduals NetworkResiduals(const Eigen::VectorXd& observed, const Eigen::VectorXd& estimates, int p);

// The numbers of one network residual row after "Dados", k counting the
// considered rows from 0:
//   0 observed, 1 estimated, 2 residual
//   3 residual * 100 / observed, in %
//   4 residual / dp
//   5 (observed - mean)^2 * 100 / SST, 6 residual^2 * 100 / SSE,
//   7 ((observed - mean)^2 - residual^2) * 100 / (SST - SSE)
// Divisions by zero give non-finite numbers; k out of range gives NaNs.
using NetworkResidualRow = std::array<double, 8>;
NetworkResidualRow NetworkResidualRowValues(const LinearResiduals& r, Eigen::Index k);
