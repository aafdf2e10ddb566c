#pragma once

#include <Eigen/Core>

#include <functional>

// The non-linear fit as the document reaches it: the ten arguments of
// fnCorvel in their order, plus a progress hook (iteration, sum of squares)
// whose false stops the fit. The program uses nlfit::fitTransformed.
using NonLinearFitter = std::function<int(
    Eigen::VectorXd& y, Eigen::MatrixXd& X, Eigen::VectorXd& b, Eigen::VectorXd& lower,
    Eigen::VectorXd& upper, Eigen::VectorXi& codes, Eigen::VectorXd& exponents,
    Eigen::VectorXd& options, int maxIterations, Eigen::VectorXd& info,
    const std::function<bool(int iteration, double sumOfSquares)>& progress)>;
