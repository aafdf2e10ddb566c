#pragma once

#include <Eigen/Core>

// Leverages and Cook's distances of a least-squares fit with an intercept,
// from the program's one fit (LeastSquares): the diagonal of the hat matrix
// comes from the thin QR of the n x k regressors, so nothing of size n x n is
// ever formed and the memory stays O(n k).
//
// In a namespace of their own: LeastSquares.h declares a CookDistances that
// takes s^2, this one takes s as the model stores it.
namespace fitcompute {

struct LeverageResult {
    Eigen::VectorXd h;  // one per row; every entry NaN when the design is singular
    int rank = 0;       // numerical rank of [1 X]; below X.cols() + 1 when singular
};

// h_i of the design [1 X] (X without the column of ones). A rank-deficient
// design has no defined leverages: h is all NaN and rank tells by how much
// it fell short. A non-finite regressor also gives NaNs (rank 0). X with no
// column is the intercept-only model, h_i = 1/n.
LeverageResult Leverages(const Eigen::MatrixXd& X);

// D_i = eT_i^2 / (p s^2) * h_i / (1 - h_i)^2, with s the stored standard
// deviation of the regression (not replaced when 0) and p the number of
// parameters (NvConsid). h_i = 1, a NaN leverage, s = 0, p < 1 or lengths
// that disagree give non-finite distances, never an exception.
Eigen::VectorXd CookDistances(const Eigen::VectorXd& eT, const Eigen::VectorXd& h, double s, int p);

}  // namespace fitcompute
