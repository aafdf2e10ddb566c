/*
 * Reduces arrays to one double through four running sums, one per index modulo 4, joined in pairs
 * at the end. The pointer versions do the arithmetic; the Eigen ones pass on data and length, so a
 * vector gives the same bits by either route.
 */
#include "core/qdlCalcular/OrderedSum.h"

#include <cassert>

// The four accumulators are written out so that the compiler can keep them
// in one vector register; each still takes its terms in ascending order.
double OrderedSum::Sum(const double* x, Eigen::Index n)
{
    double a0 = 0.0, a1 = 0.0, a2 = 0.0, a3 = 0.0;
    Eigen::Index i = 0;
    for (; i + 4 <= n; i += 4) {
        a0 += x[i];
        a1 += x[i + 1];
        a2 += x[i + 2];
        a3 += x[i + 3];
    }
    // At most three terms remain and i is a multiple of 4, so the accumulators keep their
    // residues: with n = 7, x[4], x[5] and x[6] go to a0, a1 and a2.
    if (i < n) a0 += x[i];
    if (i + 1 < n) a1 += x[i + 1];
    if (i + 2 < n) a2 += x[i + 2];
    return (a0 + a1) + (a2 + a3);
}

double OrderedSum::Dot(const double* x, const double* y, Eigen::Index n)
{
    double a0 = 0.0, a1 = 0.0, a2 = 0.0, a3 = 0.0;
    Eigen::Index i = 0;
    for (; i + 4 <= n; i += 4) {
        a0 += x[i] * y[i];
        a1 += x[i + 1] * y[i + 1];
        a2 += x[i + 2] * y[i + 2];
        a3 += x[i + 3] * y[i + 3];
    }
    if (i < n) a0 += x[i] * y[i];
    if (i + 1 < n) a1 += x[i + 1] * y[i + 1];
    if (i + 2 < n) a2 += x[i + 2] * y[i + 2];
    return (a0 + a1) + (a2 + a3);
}

double OrderedSum::Dot(const double* x, Eigen::Index xStride, const double* y, Eigen::Index n)
{
    double a[4] = {0.0, 0.0, 0.0, 0.0};
    for (Eigen::Index i = 0; i < n; ++i) {
        // i & 3 is i modulo 4, which matches the unrolled loop's assignment.
        a[i & 3] += x[i * xStride] * y[i];
    }
    return (a[0] + a[1]) + (a[2] + a[3]);
}

double OrderedSum::Sum(const Eigen::Ref<const Eigen::VectorXd>& x)
{
    return Sum(x.data(), x.size());
}

double OrderedSum::Dot(const Eigen::Ref<const Eigen::VectorXd>& x,
                       const Eigen::Ref<const Eigen::VectorXd>& y)
{
    assert(x.size() == y.size());
    return Dot(x.data(), y.data(), x.size());
}

double OrderedSum::SquaredNorm(const Eigen::Ref<const Eigen::VectorXd>& x)
{
    return Dot(x.data(), x.data(), x.size());
}
