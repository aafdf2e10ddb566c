// Primal-dual path-following interior-point method for
//   max c.x  subject to  A x = b, x >= 0,
// with the dual  min b.u  subject to  A'u - z = c, z >= 0.
#pragma once

#include "core/dea/Ambrel.h"

#include <Eigen/Dense>

struct LPOptions {
    // A programme is Converged when all three measures are <= tol:
    //   relative gap            max(x.z, |c.x - b.u|) / (1 + |c.x|)
    //   relative primal residual ||A x - b||_2 / (1 + ||b||_2)
    //   relative dual residual   ||c - A'u + z||_2 / (1 + ||c||_2)
    // x.z alone is not enough: with an infeasible iterate the objective can
    // sit far from the optimum while x.z is already tiny.
    double tol = 1e-9;
    // Fraction taken of the step length along dx (resp. du, dz): the largest
    // that keeps x (resp. z) positive, but at most the full Newton step.
    double step = 0.995;
    // The DEA programmes need at most about 60 iterations; a programme that
    // needs more is unbounded, infeasible or numerically lost.
    int maxIterations = 200;
};

struct LPSolution {
    double value = 0.0;  // c.x at the final iterate
    Eigen::VectorXd x;   // final primal vector
    AmbrelStatus status = AmbrelStatus::NumericalFailure;
    int iterations = 0;  // Newton steps taken
};

// x, z (length = columns of A) and u (length = rows of A) carry the start
// point in and the final iterate out; x and z must be positive. Never throws
// on numerical trouble: a non-finite iterate, direction or measure, or a
// failed factorisation, ends with NumericalFailure.
LPSolution SolveLPInteriorPoint(const Eigen::MatrixXd& A, const Eigen::VectorXd& b,
                                const Eigen::VectorXd& c, Eigen::VectorXd& x, Eigen::VectorXd& z,
                                Eigen::VectorXd& u, const LPOptions& options = {});
