/*
 * Fits the coefficients b of a transformed linear model to y within lower and upper bounds.
 * fitTransformed checks the sizes, builds the model and solver, and copies the solver's report
 * into info. Failures come back as result codes instead of exceptions, and fnCorvel offers the
 * same call without a progress callback.
 */
#include "core/nlfit/Corvel.h"

#include "core/nlfit/LmSolver.h"
#include "core/nlfit/TransformedLinearModel.h"

namespace nlfit {

namespace {

// Must equal the length of the array that rep.info() returns, since the copy loop runs to this
// count.
constexpr Eigen::Index kInfoSize = 9;

// Resizes info as well as clearing it, so callers find nine entries after a failure too, with the
// stop reason at index 6.
int reportFailure(Eigen::VectorXd& info, LmResult result, LmStop stop)
{
    info.setZero(kInfoSize);
    info[6] = static_cast<double>(static_cast<int>(stop));
    return static_cast<int>(result);
}

} // namespace

int fitTransformed(Eigen::VectorXd& y, Eigen::MatrixXd& X, Eigen::VectorXd& b,
                   Eigen::VectorXd& lower, Eigen::VectorXd& upper, Eigen::VectorXi& codes,
                   Eigen::VectorXd& exponents, Eigen::VectorXd& options, int maxIterations,
                   Eigen::VectorXd& info, const std::function<bool(int, double)>& progress)
{
    try {
        const Eigen::Index m = y.size();
        const Eigen::Index n = b.size();
        // b has one entry more than X has columns: with 3 columns, b, both bounds, codes and
        // exponents each need 4 entries.
        if (m == 0 || n < 1 || X.rows() != m || X.cols() != n - 1 || lower.size() != n
            || upper.size() != n || codes.size() != n || exponents.size() != n || maxIterations < 1)
            return reportFailure(info, LmResult::InvalidArguments, LmStop::InvalidArguments);

        // Only b is fitted: the codes, exponents and bounds go back as they
        // came, so the stored fit reproduces its own statistics.
        const TransformedLinearModel model(X, codes, exponents);
        const LmSolver solver(LmOptions::fromVector(options, maxIterations));
        const LmReport rep = solver.solve(model, y, b, lower, upper, progress);

        const std::array<double, 9> values = rep.info();
        info.resize(kInfoSize);
        for (Eigen::Index i = 0; i < kInfoSize; ++i)
            info[i] = values[static_cast<size_t>(i)];
        return static_cast<int>(rep.result);
    } catch (...) {
        // Resizing info can itself throw; in that case only the return code tells of the failure.
        try {
            return reportFailure(info, LmResult::InternalFailure, LmStop::InternalFailure);
        } catch (...) {
            return static_cast<int>(LmResult::InternalFailure);
        }
    }
}

} // namespace nlfit

int fnCorvel(Eigen::VectorXd& y, Eigen::MatrixXd& X, Eigen::VectorXd& b, Eigen::VectorXd& lower,
             Eigen::VectorXd& upper, Eigen::VectorXi& codes, Eigen::VectorXd& exponents,
             Eigen::VectorXd& options, int maxIterations, Eigen::VectorXd& info)
{
    return nlfit::fitTransformed(y, X, b, lower, upper, codes, exponents, options, maxIterations,
                                 info);
}
