/*
 * Fits the line in two passes: the first finds the means and the x extent, the second sums
 * deviations from those means. Every early return leaves ok false, though xMin and xMax may
 * already be set.
 */
#include "chart/TrendLine.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

TrendLineResult TrendLine::Fit(const std::vector<double>& x, const std::vector<double>& y)
{
    TrendLineResult r;
    const std::size_t n = std::min(x.size(), y.size());
    double sx = 0.0;
    double sy = 0.0;
    std::size_t m = 0;
    bool first = true;
    for (std::size_t i = 0; i < n; ++i) {
        if (!std::isfinite(x[i]) || !std::isfinite(y[i]))
            continue;
        sx += x[i];
        sy += y[i];
        ++m;
        if (first) {
            r.xMin = r.xMax = x[i];
            first = false;
        } else {
            r.xMin = std::min(r.xMin, x[i]);
            r.xMax = std::max(r.xMax, x[i]);
        }
    }
    // Equal x values have no finite slope, so at least two different ones are needed.
    if (m < 2 || !(r.xMax > r.xMin))
        return r;
    const double mx = sx / static_cast<double>(m);
    const double my = sy / static_cast<double>(m);
    double sxy = 0.0;
    double sxx = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        // Must match the first pass's filter, because the means cover only those pairs.
        if (!std::isfinite(x[i]) || !std::isfinite(y[i]))
            continue;
        const double dx = x[i] - mx;
        sxy += dx * (y[i] - my);
        sxx += dx * dx;
    }
    // Distinct x can still get here with 0: for 0 and 1e-200 the squares underflow.
    if (!(sxx > 0.0))
        return r;
    r.slope = sxy / sxx;
    r.intercept = my - r.slope * mx;
    r.yAtMin = my + r.slope * (r.xMin - mx);
    r.yAtMax = my + r.slope * (r.xMax - mx);
    r.ok = std::isfinite(r.yAtMin) && std::isfinite(r.yAtMax);
    return r;
}
