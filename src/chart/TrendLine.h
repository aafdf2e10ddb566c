#pragma once
// Ordinary least-squares line through the finite points of a series.
#include "VexChart_export.h"

#include <vector>

struct TrendLineResult {
    bool ok = false;        // false: fewer than two distinct finite x
    double slope = 0.0;     // b = Σ(x−x̄)(y−ȳ) / Σ(x−x̄)²
    double intercept = 0.0; // a = ȳ − b·x̄
    double xMin = 0.0;      // the line is drawn from the smallest ...
    double xMax = 0.0;      // ... to the largest finite x
    double yAtMin = 0.0;    // ȳ + b(xMin − x̄), evaluated around the mean
    double yAtMax = 0.0;
};

class VEXCHART_EXPORT TrendLine {
public:
    // Points with a non-finite x or y are left out. Two passes around the
    // means keep the result exact to rounding even when x carries a large
    // offset (x ≈ 1e8), where the normal equations with raw sums lose the
    // slope to cancellation.
    static TrendLineResult Fit(const std::vector<double>& x, const std::vector<double>& y);
};
