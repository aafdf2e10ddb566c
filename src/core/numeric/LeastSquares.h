#pragma once

#include <Eigen/Core>
#include <Eigen/QR>

#include <vector>

// The program's least-squares fit with an intercept: every equation that is
// stored, shown, projected or reported takes its coefficients, residuals,
// inverse factors and leverages from here.
//
// Method. The regressors X (n x k, without the column of ones) are centred on
// their means, Zc = X - 1 xbar', and each column is scaled by a power of two
// to a length in [0.5, 1) (exact, so the scaling itself adds no rounding).
// A Householder QR with column pivoting factors the scaled matrix,
// Zs P = Q R. The intercept is fitted through the centring: b0 = ybar - xbar'b.
// Working on Zs rather than on Zc'Zc keeps the condition number of the
// design instead of squaring it.
//
// Rank. A pivot |R_ii| at or below tolerance * max|R_ii| counts as zero, and
// any zero pivot makes the design Singular: its coefficients would not be
// determined by the data, so nothing is solved. The default relative
// tolerance is n * epsilon (n the number of rows), the rounding a
// Householder QR of n rows can leave on unit-length columns; a constant
// column (zero length once centred) is always a zero pivot.
struct LeastSquaresOptions {
    // Relative rank tolerance; negative selects the default n * epsilon.
    double rankTolerance = -1.0;
};

enum class LeastSquaresStatus {
    Ok,        // full column rank: everything below is available
    Singular,  // the regressors are linearly dependent (after centring)
    BadInput,  // no row, no regressor, or a non-finite regressor value
};

// The fit of one dependent column against the factored regressors.
struct LeastSquaresSolution {
    Eigen::VectorXd b;          // slopes (k), regressor order
    double b0 = 0.0;            // intercept
    Eigen::VectorXd fitted;     // ybar + Zc b (n)
    Eigen::VectorXd residuals;  // y - fitted (n)
    double ybar = 0.0;
    double SST = 0.0;           // sum of (y - ybar)^2
    double SSE = 0.0;           // sum of residuals^2
};

class LeastSquares {
public:
    LeastSquares() = default;
    explicit LeastSquares(const Eigen::MatrixXd& X, const LeastSquaresOptions& options = {});
    // Nothing factored yet, but room for rows x cols designs: Factor on
    // one of that size then allocates nothing, however often it is called.
    LeastSquares(Eigen::Index rows, Eigen::Index cols);

    // Factors X; replaces what an earlier call left.
    void Factor(const Eigen::MatrixXd& X, const LeastSquaresOptions& options = {});

    LeastSquaresStatus Status() const { return m_Status; }
    bool Ok() const { return m_Status == LeastSquaresStatus::Ok; }
    Eigen::Index Rows() const { return m_N; }
    Eigen::Index Regressors() const { return m_K; }
    // Numerical rank of the centred regressors (0 for BadInput).
    Eigen::Index Rank() const { return m_Rank; }
    // The relative tolerance the rank was decided with.
    double Tolerance() const { return m_Tolerance; }
    // Smallest over largest pivot |R_ii| (0 for a singular design): the
    // margin by which the rank decision was made.
    double PivotRatio() const { return m_PivotRatio; }
    const Eigen::VectorXd& Means() const { return m_Means; }

    // For a Singular design: the regressors (0-based, ascending) that take
    // part in a linear dependence, read from the null space of R (a
    // constant column on its own). Empty otherwise.
    std::vector<Eigen::Index> DependentColumns() const;

    // The following need status Ok; they throw std::logic_error otherwise,
    // and std::length_error for a y or point of the wrong size.
    LeastSquaresSolution Solve(const Eigen::VectorXd& y) const;
    // (Zc'Zc)^-1, k x k: the slopes' covariance over s^2.
    Eigen::MatrixXd CentredInverse() const;
    // (D'D)^-1 with D = [1 | X], (k + 1) x (k + 1), the constant in row and
    // column 0.
    Eigen::MatrixXd InverseWithIntercept() const;
    // 1/n + xbar' (Zc'Zc)^-1 xbar: the intercept's variance over s^2.
    double InterceptFactor() const;
    // The hat matrix's diagonal, h_i = 1/n + ||row i of Q1||^2 (n).
    Eigen::VectorXd Leverages() const;
    // The mean response's variance factor at a point x (k regressors):
    // 1/n + (x - xbar)' (Zc'Zc)^-1 (x - xbar), as ||R^-T P' S (x - xbar)||^2.
    double Leverage(const Eigen::VectorXd& x) const;

private:
    void Require() const;
    // R^-1 of the leading k x k block (upper triangular).
    Eigen::MatrixXd RInverse() const;

    LeastSquaresStatus m_Status = LeastSquaresStatus::BadInput;
    Eigen::Index m_N = 0;
    Eigen::Index m_K = 0;
    Eigen::Index m_Rank = 0;
    double m_Tolerance = 0.0;
    double m_PivotRatio = 0.0;
    Eigen::VectorXd m_Means;    // xbar
    Eigen::VectorXd m_Scale;    // the power of two each centred column was multiplied by
    Eigen::MatrixXd m_Centred;  // Zc
    Eigen::ColPivHouseholderQR<Eigen::MatrixXd> m_Qr;
};

// Cook's distance of each row: D_i = e_i^2 h_i / (parameters s^2 (1 - h_i)^2),
// parameters = k + 1 and s^2 = SSE / (n - k - 1). A row with h_i = 1 gives a
// non-finite distance, and so does a singular design (no leverages: the
// caller passes NaN leverages).
Eigen::VectorXd CookDistances(const Eigen::VectorXd& residuals, const Eigen::VectorXd& leverages,
                              double s2, Eigen::Index parameters);
