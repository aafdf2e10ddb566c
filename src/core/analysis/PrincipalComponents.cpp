/*
 * Computes the eigenvalues and eigenvectors of the correlation, covariance or cross-product matrix
 * of a data table. PrincipalComponents copies the data into 1-based work arrays, builds the chosen
 * symmetric matrix and passes it to HouseholderTridiagonal, which overwrites it with the
 * accumulated transformation and leaves the tridiagonal form in d and e. TridiagonalQL needs
 * exactly those three arrays: it turns d into the eigenvalues and rotates the transformation's
 * columns into the eigenvectors. The pairs keep the order the iteration leaves them in; nothing
 * sorts them by size.
 */
#include "core/analysis/PrincipalComponents.h"

#include "core/stats/ColumnCorrelation.h"

#include <cmath>
#include <limits>

namespace principalcomponents {

// Sweeps allowed per eigenvalue before the QL iteration gives up.
constexpr int kMaxSweeps = 30;

}  // namespace principalcomponents

// Both dimensions are widened before the multiplication, because a product such as 50000 x 50000
// would overflow int. Neither may be negative.
PcaWorkArray::PcaWorkArray(int rows, int cols)
    : m_rows(rows), m_cols(cols),
      m_values(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols), 0.0)
{
}

void CorrelationMatrix(const PcaWorkArray& x, PcaWorkArray& out)
{
    Eigen::MatrixXd data(x.Rows(), x.Cols());
    for (int i = 1; i <= x.Rows(); ++i)
        for (int j = 1; j <= x.Cols(); ++j)
            data(i - 1, j - 1) = x(i, j);
    const Eigen::MatrixXd r = ColumnCorrelation(data);
    for (int j = 1; j <= out.Rows(); ++j)
        for (int k = 1; k <= out.Cols(); ++k)
            out(j, k) = r(j - 1, k - 1);
}

// Centres x in place, so the caller's array holds deviations afterwards. The column 1, 2, 3
// becomes -1, 0, 1 and has variance 2 / 2 = 1; a single row gives 0 / 0, which is NaN.
void CovarianceMatrix(PcaWorkArray& x, PcaWorkArray& out)
{
    const int n = x.Rows();
    const int m = x.Cols();
    for (int j = 1; j <= m; ++j) {
        double sum = 0.0;
        for (int i = 1; i <= n; ++i)
            sum += x(i, j);
        const double mean = sum / n;
        for (int i = 1; i <= n; ++i)
            x(i, j) -= mean;
    }
    for (int j = 1; j <= m; ++j)
        for (int k = j; k <= m; ++k) {
            double s = 0.0;
            for (int i = 1; i <= n; ++i)
                s += x(i, j) * x(i, k);
            out(j, k) = out(k, j) = s / (n - 1);
        }
}

// Works on the values as they stand, without centring: the column 1, 2, 3 gives 14. Each pair is
// summed once and mirrored, which keeps the matrix exactly symmetric.
void CrossProductMatrix(const PcaWorkArray& x, PcaWorkArray& out)
{
    const int n = x.Rows();
    const int m = x.Cols();
    for (int j = 1; j <= m; ++j)
        for (int k = j; k <= m; ++k) {
            double s = 0.0;
            for (int i = 1; i <= n; ++i)
                s += x(i, j) * x(i, k);
            out(j, k) = out(k, j) = s;
        }
}

// Householder reduction with accumulation (the order of operations fixes the
// signs of the eigenvectors the view shows, so it is kept as it stands).
void HouseholderTridiagonal(PcaWorkArray& a, PcaWorkArray& d, PcaWorkArray& e)
{
    const int m = a.Rows();
    for (int i = m; i >= 2; --i) {
        const int l = i - 1;
        double h = 0.0;
        if (l > 1) {
            double scale = 0.0;
            for (int k = 1; k <= l; ++k)
                scale += std::fabs(a(i, k));
            // The row is already zero left of the diagonal, so no reflection is needed; h stays 0
            // and tells the second pass to skip it.
            if (scale == 0.0) {
                e(i) = a(i, l);
            } else {
                for (int k = 1; k <= l; ++k) {
                    a(i, k) /= scale;
                    h += a(i, k) * a(i, k);
                }
                double f = a(i, l);
                // g takes the sign opposite to f, so that f - g adds magnitudes instead of
                // cancelling. For a row part (3, 4) the scale is 7, h is 25/49 and g is -5/7,
                // which makes e(i) = -5, the length of the part with its sign turned.
                double g = f > 0.0 ? -std::sqrt(h) : std::sqrt(h);
                e(i) = scale * g;
                h -= f * g;
                a(i, l) = f - g;
                f = 0.0;
                for (int j = 1; j <= l; ++j) {
                    // The upper triangle stores the reflection vector divided by h for the second
                    // pass. That is why the sums below read the matrix from its lower triangle
                    // only, switching from a(j, k) to a(k, j) past the diagonal.
                    a(j, i) = a(i, j) / h;
                    g = 0.0;
                    for (int k = 1; k <= j; ++k)
                        g += a(j, k) * a(i, k);
                    for (int k = j + 1; k <= l; ++k)
                        g += a(k, j) * a(i, k);
                    e(j) = g / h;
                    f += e(j) * a(i, j);
                }
                const double hh = f / (h + h);
                for (int j = 1; j <= l; ++j) {
                    f = a(i, j);
                    e(j) = g = e(j) - hh * f;
                    for (int k = 1; k <= j; ++k)
                        a(j, k) -= (f * e(k) + g * a(i, k));
                }
            }
        } else {
            e(i) = a(i, l);
        }
        // For now d(i) holds h, not a diagonal element; the second pass uses it as a flag and then
        // replaces it.
        d(i) = h;
    }
    if (m >= 1) {
        d(1) = 0.0;
        e(1) = 0.0;
    }
    // Builds up the transformation from the stored reflections, in ascending order so that each
    // one meets the block already finished. The diagonal element must be saved in d(i) before a(i,
    // i) is set to 1.
    for (int i = 1; i <= m; ++i) {
        const int l = i - 1;
        if (d(i) != 0.0) {
            for (int j = 1; j <= l; ++j) {
                double g = 0.0;
                for (int k = 1; k <= l; ++k)
                    g += a(i, k) * a(k, j);
                for (int k = 1; k <= l; ++k)
                    a(k, j) -= g * a(k, i);
            }
        }
        d(i) = a(i, i);
        a(i, i) = 1.0;
        for (int j = 1; j <= l; ++j)
            a(j, i) = a(i, j) = 0.0;
    }
}

bool TridiagonalQL(PcaWorkArray& d, PcaWorkArray& e, PcaWorkArray& z)
{
    const int m = d.Rows();
    // On entry e(i) links rows i - 1 and i; after the shift it links i and i + 1, which is how the
    // loops below index it.
    for (int i = 2; i <= m; ++i)
        e(i - 1) = e(i);
    if (m >= 1)
        e(m) = 0.0;

    for (int l = 1; l <= m; ++l) {
        int sweeps = 0;
        for (;;) {
            // The first negligible sub-diagonal element at or after l: one
            // whose addition leaves the sum of its two neighbours unchanged.
            int k = l;
            for (; k <= m - 1; ++k) {
                const double dd = std::fabs(d(k)) + std::fabs(d(k + 1));
                if (std::fabs(e(k)) + dd == dd)
                    break;
            }
            // The element next to l is negligible, so d(l) is final. When no element qualifies, k
            // ends at m and the sweep covers the rest of the matrix.
            if (k == l)
                break;
            // Also where NaN has entered: no element is ever negligible then.
            if (sweeps == principalcomponents::kMaxSweeps)
                return false;
            ++sweeps;
            // The shift comes from the leading 2 x 2 block. Giving r the sign of g keeps the
            // divisor's magnitude at 1 or more: g = 0 divides e(l) by 1.
            double g = (d(l + 1) - d(l)) / (2.0 * e(l));
            double r = std::sqrt(g * g + 1.0);
            g = d(k) - d(l) + e(l) / (g + (g < 0.0 ? -std::fabs(r) : std::fabs(r)));
            double s = 1.0;
            double c = 1.0;
            double p = 0.0;
            for (int i = k - 1; i >= l; --i) {
                double f = s * e(i);
                const double b = c * e(i);
                if (std::fabs(f) >= std::fabs(g)) {
                    c = g / f;
                    r = std::sqrt(c * c + 1.0);
                    e(i + 1) = f * r;
                    s = 1.0 / r;
                    c *= s;
                } else {
                    s = f / g;
                    r = std::sqrt(s * s + 1.0);
                    e(i + 1) = g * r;
                    c = 1.0 / r;
                    s *= c;
                }
                g = d(i + 1) - p;
                r = (d(i) - g) * s + 2.0 * c * b;
                p = s * r;
                d(i + 1) = g + p;
                g = c * r - b;
                // The same rotation is applied to columns i and i + 1 of z, which keeps the
                // vectors in step with d.
                for (int t = 1; t <= m; ++t) {
                    f = z(t, i + 1);
                    z(t, i + 1) = s * z(t, i) + c * f;
                    z(t, i) = c * z(t, i) - s * f;
                }
            }
            d(l) -= p;
            e(l) = g;
            e(k) = 0.0;
        }
    }
    return true;
}

bool PrincipalComponents(const NEWMAT::Matrix& data, NEWMAT::Matrix& correlation,
                         NEWMAT::Matrix& eigenvectors, NEWMAT::ColumnVector& eigenvalues,
                         char method)
{
    const int n = data.Nrows();
    const int m = data.Ncols();
    // Sized before any return, so the outputs have the right shape even without observations.
    correlation.ReSize(m, m);
    eigenvectors.ReSize(m, m);
    eigenvalues.ReSize(m);
    if (m == 0)
        return true;
    if (n == 0) {
        // No observation: no association to speak of (not the identity).
        constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
        correlation = kNaN;
        eigenvectors = kNaN;
        eigenvalues = kNaN;
        return false;
    }

    PcaWorkArray x(n, m);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= m; ++j)
            x(i, j) = data(i, j);
    PcaWorkArray a(m, m);
    switch (method) {
    case 'S':
    case 's': CrossProductMatrix(x, a); break;
    case 'V':
    case 'v': CovarianceMatrix(x, a); break;
    default: CorrelationMatrix(x, a); break;
    }
    // The copy has to be taken now, because the reduction overwrites a.
    for (int j = 1; j <= m; ++j)
        for (int k = 1; k <= m; ++k)
            correlation(j, k) = a(j, k);

    PcaWorkArray d(m, 1);
    PcaWorkArray e(m, 1);
    HouseholderTridiagonal(a, d, e);
    // If the iteration gives up, the unfinished values are still copied out, and only the returned
    // false tells them apart. Column j of the vectors belongs to eigenvalue j.
    const bool converged = TridiagonalQL(d, e, a);
    for (int j = 1; j <= m; ++j) {
        eigenvalues(j) = d(j);
        for (int i = 1; i <= m; ++i)
            eigenvectors(i, j) = a(i, j);
    }
    return converged;
}
