/*
 * Gives the leverages and the rank of a design with intercept by way of LeastSquares, and adapts
 * the global CookDistances to a standard deviation.
 */
#include "core/fit/Leverages.h"

#include "core/numeric/LeastSquares.h"

#include <limits>

namespace fitcompute {

LeverageResult Leverages(const Eigen::MatrixXd& X)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    LeverageResult out;
    const Eigen::Index n = X.rows();
    if (n == 0)
        return out;
    if (X.cols() == 0) {
        out.h = Eigen::VectorXd::Constant(n, 1.0 / static_cast<double>(n));
        out.rank = 1;
        return out;
    }
    const LeastSquares fit(X);
    // Filled before the switch so that Singular and BadInput still return one NaN per row; the Ok
    // case alone overwrites it.
    out.h = Eigen::VectorXd::Constant(n, kNaN);
    switch (fit.Status()) {
    case LeastSquaresStatus::Ok:
        out.h = fit.Leverages();
        // The added 1 counts the intercept, which X does not hold as a column.
        out.rank = static_cast<int>(fit.Rank()) + 1;
        break;
    case LeastSquaresStatus::Singular:
        out.rank = static_cast<int>(fit.Rank()) + 1;
        break;
    case LeastSquaresStatus::BadInput:
        break;
    }
    return out;
}

Eigen::VectorXd CookDistances(const Eigen::VectorXd& eT, const Eigen::VectorXd& h, double s, int p)
{
    if (eT.size() != h.size())
        return Eigen::VectorXd::Constant(eT.size(), std::numeric_limits<double>::quiet_NaN());
    // The leading :: is required: an unqualified call would find this same function and recurse.
    return ::CookDistances(eT, h, s * s, static_cast<Eigen::Index>(p));
}

}  // namespace fitcompute
