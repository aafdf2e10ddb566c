#pragma once

#include <Eigen/Dense>

#include <functional>

// Non-linear refit of a selected linear equation on the scale of the observed
// values (bounded Levenberg-Marquardt, see nlfit::LmSolver).
//
// Arguments (n = b.size(), m = y.size()):
//   y         m observed values of the dependent variable (not changed)
//   X         m x (n-1) raw regressors (not changed)
//   b         n starting coefficients, the intercept last; the fit on return
//             for results 0 and 1, untouched otherwise
//   lower,    n bounds of b (infinite means unbounded); returned as passed.
//   upper     A start outside its box widens that box for the run only.
//   codes,    n transformation codes and exponents, the dependent's last;
//   exponents returned as passed
//   options   tau, eps1, eps2, eps3, finite-difference step (see
//             nlfit::LmOptions); missing or out-of-range entries take their
//             defaults; never changed
//   maxIterations  limit on the trial steps (>= 1)
//   info      resized to nine entries: S at start, S at end, projected
//             gradient norm, last step norm, relative damping, iterations,
//             stop reason, model evaluations, Jacobian evaluations
//
// Result: 0 converged, 1 stopped early (iteration limit or progress hook),
// 2 invalid arguments, 3 sum of squares at the start not finite, 4 Jacobian
// at the start not finite, 5 internal failure. Never throws. Thread safe: no
// shared mutable state.
int fnCorvel(Eigen::VectorXd& y, Eigen::MatrixXd& X, Eigen::VectorXd& b, Eigen::VectorXd& lower,
             Eigen::VectorXd& upper, Eigen::VectorXi& codes, Eigen::VectorXd& exponents,
             Eigen::VectorXd& options, int maxIterations, Eigen::VectorXd& info);

namespace nlfit {

// fnCorvel with a progress hook, called after every trial step with the step
// count and the current sum of squares; returning false stops the fit at its
// best iterate (result 1, stop reason 9).
int fitTransformed(Eigen::VectorXd& y, Eigen::MatrixXd& X, Eigen::VectorXd& b,
                   Eigen::VectorXd& lower, Eigen::VectorXd& upper, Eigen::VectorXi& codes,
                   Eigen::VectorXd& exponents, Eigen::VectorXd& options, int maxIterations,
                   Eigen::VectorXd& info,
                   const std::function<bool(int iteration, double sumOfSquares)>& progress = {});

} // namespace nlfit
