/*
 * Counts residuals into classes of equal width in two passes over the data, the first for the
 * finite extremes and the second for the counts. The lower edges are summed up once in between,
 * and the counts and centres both use them.
 */
#include "core/fit/ResidualHistogram.h"

#include <algorithm>
#include <cmath>
#include <limits>

int DefaultClassCount(int n)
{
    // sqrt of an int is exact enough here: perfect squares up to 32^2 come
    // out whole, so 16 gives 4 and 1024 gives 32.
    const double root = std::sqrt(static_cast<double>(std::max(n, 0)));
    const int k = static_cast<int>(std::max(static_cast<double>(kMinResidualClasses), root));
    return std::min(k, kMaxResidualClasses);
}

ResidualHistogramResult ResidualHistogram(std::span<const double> z, int classes)
{
    ResidualHistogramResult r;
    if (classes < 2 || classes > kMaxResidualClasses) {
        r.status = ResidualHistogramStatus::InvalidClassCount;
        return r;
    }
    double zmin = std::numeric_limits<double>::infinity();
    double zmax = -std::numeric_limits<double>::infinity();
    for (const double v : z) {
        if (!std::isfinite(v))
            continue;
        zmin = std::min(zmin, v);
        zmax = std::max(zmax, v);
    }
    if (!(zmin <= zmax)) {
        r.status = ResidualHistogramStatus::NoFiniteValues;
        return r;
    }

    // Five classes over -2 to 2 give w = 1 and lower edges -2.5, -1.5, -0.5, 0.5, 1.5. The check
    // on classes above keeps the divisor at 1 or more.
    const double w = (zmax - zmin) / static_cast<double>(classes - 1);
    r.width = w;
    r.lower.resize(classes);
    r.counts = Eigen::VectorXi::Zero(classes);
    r.lower(0) = zmin - w / 2.0;
    for (int k = 1; k < classes; ++k)
        r.lower(k) = r.lower(k - 1) + w;
    for (const double v : z) {
        if (!std::isfinite(v))
            continue;
        for (int k = 0; k < classes; ++k)
            if (r.lower(k) <= v && v < r.lower(k) + w)
                ++r.counts(k);
    }
    // At least one finite value was found above, so z is not empty and n is not 0.
    const double n = static_cast<double>(z.size());
    r.frequencies = r.counts.cast<double>() / n;
    r.centres = r.lower.array() + w / 2.0;
    r.status = ResidualHistogramStatus::Ok;
    return r;
}
