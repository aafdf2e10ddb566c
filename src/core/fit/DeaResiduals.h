#pragma once

#include "core/fit/LinearResiduals.h"

#include <Eigen/Core>

#include <array>

class CDados_Ameldo;
struct dadoModelo;

// The stored DEA results fit the model: a DEA is stored, each efficiency
// matrix is 1 x NdConsid, and the linear regression is calculated and
// consistent with a DPEst entry for the selected equation, whose value
// standardises the residuals. Anything else would be read outside a matrix
// or against rows it does not belong to.
bool DeaShapesFit(const dadoModelo& modelo, const CDados_Ameldo& dados);

// The value of the dependent variable that follows from the two DEA
// efficiencies of each considered row, k counting them from 0:
//   estimated(k) = (y(k) E2(k) + y(k) / E1(k)) / 2,  residual = y - estimated
// with E1 the first model's efficiency and E2 the second's. Only the
// members of the estimate scale are filled (observed, estimated, residual,
// mean, SST, SSE, SST - SSE, DP); dpEst is the linear regression's DP
// Estimativa and is used as 1 when it is exactly 0. An E1 of 0 gives a
// non-finite estimate and so non-finite sums. Vectors of different or zero
// length give status Inconsistent and nothing else.
LinearResiduals ComputeDeaResiduals(const Eigen::VectorXd& observed, const Eigen::VectorXd& E1,
                                    const Eigen::VectorXd& E2, double dpEst);

// The numbers of one DEA grid record after "Dados", in record item order
// (items 1 to 10):
//   0 observed, 1 E2, 2 E1, 3 estimated, 4 residual,
//   5 residual * 100 / observed (%), 6 residual / DP,
//   7 (observed - mean)^2 * 100 / SST, 8 residual^2 * 100 / SSE,
//   9 ((observed - mean)^2 - residual^2) * 100 / (SST - SSE)
// k out of range gives NaNs.
using DeaRow = std::array<double, 10>;
DeaRow DeaRowValues(const LinearResiduals& r, const Eigen::VectorXd& E1, const Eigen::VectorXd& E2,
                    Eigen::Index k);
