/*
 * Derives axis limits from the plotted values, skipping infinities and NaN so that one of them
 * cannot stretch or void an axis. When nothing finite is left, fixed limits apply, so the charts
 * still get a usable range.
 */
#include "core/fit/ResidualChartRanges.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace residual_chart_ranges {

// Starts inverted, so Any() is false until a finite value has been taken in, and the first such
// value sets both ends.
struct FiniteSpan {
    double min = std::numeric_limits<double>::infinity();
    double max = -std::numeric_limits<double>::infinity();
    bool Any() const { return min <= max; }
};

FiniteSpan SpanOf(const Eigen::VectorXd& v)
{
    FiniteSpan s;
    for (const double x : v)
        if (std::isfinite(x)) {
            s.min = std::min(s.min, x);
            s.max = std::max(s.max, x);
        }
    return s;
}

}  // namespace residual_chart_ranges

ChartRanges ResidualChartRanges(const Eigen::VectorXd& x, const Eigen::VectorXd& z)
{
    using namespace residual_chart_ranges;
    ChartRanges r;
    // Padding by the magnitude, not by multiplying min by 0.98: estimates
    // below zero (a logarithm of values under 1) would otherwise sit outside
    // their own axis.
    const FiniteSpan bx = SpanOf(x);
    if (bx.Any()) {
        // Estimates from -2 to 5 give an axis from -2.04 to 5.1.
        r.bottomMin = bx.min - 0.02 * std::abs(bx.min);
        r.bottomMax = bx.max + 0.02 * std::abs(bx.max);
        if (!(r.bottomMax > r.bottomMin)) {
            r.bottomMin = bx.min - 1.0;
            r.bottomMax = bx.max + 1.0;
        }
    } else {
        r.bottomMin = 0.0;
        r.bottomMax = 1.0;
    }
    double ymax = 2.0;
    for (const double v : z)
        if (std::isfinite(v))
            ymax = std::max(ymax, std::abs(v));
    r.leftMin = -ymax - 0.5;
    r.leftMax = ymax + 0.5;
    return r;
}

ChartRanges CookChartRanges(const Eigen::VectorXd& distances, int dataRows)
{
    using namespace residual_chart_ranges;
    ChartRanges r;
    r.bottomMin = 0.0;
    r.bottomMax = static_cast<double>(dataRows) + 1.0;
    const FiniteSpan d = SpanOf(distances);
    r.leftMin = 0.0;
    r.leftMax = 1.1;
    // Distances that are all 0 fail this test and keep the default; equal positive ones pass, 0.5
    // giving 0.5 to 0.55.
    if (d.Any() && d.max * 1.1 > d.min) {
        r.leftMin = d.min;
        r.leftMax = d.max * 1.1;
    }
    return r;
}
