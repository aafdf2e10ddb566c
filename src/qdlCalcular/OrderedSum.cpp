/*
 * Adds and multiplies vectors through four interleaved partial sums joined in a fixed order, so
 * the sequence of additions depends on the length alone.
 */
#include "qdlCalcular/OrderedSum.h"

#include <cassert>

double OrderedSum::Sum(const double* x, Eigen::Index n)
{
    double a[4] = {0.0, 0.0, 0.0, 0.0};
    for (Eigen::Index i = 0; i < n; ++i) {
        // With n = 6, a[0] takes elements 0 and 4, a[1] takes 1 and 5; an empty vector sums to 0.
        a[i & 3] += x[i];
    }
    return (a[0] + a[1]) + (a[2] + a[3]);
}

double OrderedSum::Dot(const double* x, const double* y, Eigen::Index n)
{
    double a[4] = {0.0, 0.0, 0.0, 0.0};
    for (Eigen::Index i = 0; i < n; ++i) {
        const double product = x[i] * y[i];
        a[i & 3] += product;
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
    // The length comes from x, so y must have as many elements.
    return Dot(x.data(), y.data(), x.size());
}

double OrderedSum::SquaredNorm(const Eigen::Ref<const Eigen::VectorXd>& x)
{
    return Dot(x.data(), x.data(), x.size());
}
