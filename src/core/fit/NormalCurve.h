#pragma once

#include <array>

// The standard normal density as the goodness-of-fit page draws it: 61
// points from x = -3.0 to 3.0, each x reached by adding 0.1 to the last
// (starting from -3.1, so the ends carry the sums' rounding), and
//   y = e^(-x^2/2) / sqrt(6.283184)
// with the constant 6.283184 the page has always used, not 2*pi: the peak is
// 0.3989423219002315, not 1/sqrt(2*pi) = 0.3989422804014327.
struct NormalCurvePoint {
    double x = 0.0;
    double y = 0.0;
};

inline constexpr int kNormalCurvePoints = 61;

std::array<NormalCurvePoint, kNormalCurvePoints> NormalCurvePoints();
