/*
 * Fills a fixed-size table in one pass; x is advanced before it is stored, so another point count
 * would move only the right end.
 */
#include "core/fit/NormalCurve.h"

#include <cmath>

std::array<NormalCurvePoint, kNormalCurvePoints> NormalCurvePoints()
{
    std::array<NormalCurvePoint, kNormalCurvePoints> points{};
    const double scale = 1.0 / std::pow(6.283184, 0.5);
    double x = -3.1;
    for (NormalCurvePoint& p : points) {
        x += 0.1;
        p.x = x;
        p.y = scale * std::exp(-std::pow(x, 2) / 2.0);
    }
    return points;
}
