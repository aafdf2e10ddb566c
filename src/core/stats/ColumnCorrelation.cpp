/*
 * Scales a working copy of the data so that every non-constant column has mean 0 and length 1,
 * which makes the plain dot product of two columns their correlation.
 */
#include "core/stats/ColumnCorrelation.h"

#include <cmath>

namespace {
// Below this standard deviation a column is numerically constant.
constexpr double kConstantSd = 5e-11;
}  // namespace

Eigen::MatrixXd ColumnCorrelation(const Eigen::MatrixXd& data)
{
    const Eigen::Index n = data.rows();
    const Eigen::Index m = data.cols();
    Eigen::MatrixXd r = Eigen::MatrixXd::Identity(m, m);
    if (n == 0 || m == 0)
        return r;

    const double dn = static_cast<double>(n);
    Eigen::MatrixXd z = data;
    for (Eigen::Index j = 0; j < m; ++j) {
        double sum = 0.0;
        for (Eigen::Index i = 0; i < n; ++i)
            sum += z(i, j);
        const double mean = sum / dn;
        double ss = 0.0;
        for (Eigen::Index i = 0; i < n; ++i) {
            const double d = z(i, j) - mean;
            ss += d * d;
        }
        const double sd = std::sqrt(ss / dn);
        if (sd <= kConstantSd) {
            // Centring alone would leave residues of the order of sd, giving
            // near-constant columns tiny spurious correlations.
            z.col(j).setZero();
            continue;
        }
        // For the column 1, 2, 3 the mean is 2, ss is 2 and scale is sqrt(2), so z becomes about
        // -0.707, 0, 0.707, whose squares add up to 1.
        const double scale = std::sqrt(dn) * sd;
        for (Eigen::Index i = 0; i < n; ++i)
            z(i, j) = (z(i, j) - mean) / scale;
    }
    // Each pair is summed once and written to both halves, so the result is exactly symmetric.
    for (Eigen::Index j = 0; j < m; ++j)
        for (Eigen::Index k = j + 1; k < m; ++k) {
            double s = 0.0;
            for (Eigen::Index i = 0; i < n; ++i)
                s += z(i, j) * z(i, k);
            r(j, k) = s;
            r(k, j) = s;
        }
    return r;
}
