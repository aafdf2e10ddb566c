// The linear programme of one decision unit in equality form:
// maximise c.x subject to A x = b, x >= 0.
#pragma once

#include <Eigen/Dense>

// Which of the two programmes of a unit.
enum class DeaOrientation {
    BestFrontier,   // programme 1: maximise phi against the best units
    WorstFrontier   // programme 2: maximise -phi against the least favourable units
};

// With n units and k inputs: k + 2 rows (inputs, output, convexity) and
// n + k + 2 columns (phi, lambda_1..lambda_n, s_1..s_k, t).
struct DeaProgram {
    Eigen::MatrixXd A;
    Eigen::VectorXd b;
    Eigen::VectorXd c;
};

// Writes the programme of unit o (0-based) into `out`, reusing its storage.
// Xt holds one column per unit (k x n), y one output per unit.
//
//   rows 1..k   input r:  sum_j lambda_j X[j,r] +/- s_r            = X[o,r]
//   row k+1     output:   -/+ phi y_o +/- sum_j lambda_j y_j - t    = 0
//   row k+2     convexity: sum_j lambda_j                           = 1
//
// Upper signs programme 1, lower signs programme 2; read as inequalities,
// programme 1 is max phi with sum lambda X <= X_o, sum lambda y >= phi y_o,
// and programme 2 is min phi with sum lambda X >= X_o, sum lambda y <= phi y_o.
void BuildDeaProgram(const Eigen::MatrixXd& Xt, const Eigen::VectorXd& y, Eigen::Index o,
                     DeaOrientation orientation, DeaProgram& out);
