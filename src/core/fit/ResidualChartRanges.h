#pragma once

#include <Eigen/Core>

// Axis ranges of the residual chart (x the estimates, z the standardised
// residuals) and of the Cook's distance chart.
struct ChartRanges {
    double bottomMin = 0.0;
    double bottomMax = 1.0;
    double leftMin = 0.0;
    double leftMax = 1.0;
};

// Bottom: min - 0.02 |min| to max + 0.02 |max| over the finite x (a single
// value 0 widens to -1 .. 1); [0, 1] with none. Left: +-(max(2, max |z|) +
// 0.5) over the finite z, so never narrower than +-2.5.
ChartRanges ResidualChartRanges(const Eigen::VectorXd& x, const Eigen::VectorXd& z);

// Bottom [0, dataRows + 1] (data row numbers). Left from the smallest to 1.1
// times the largest finite distance; [0, 1.1] with none or when that range
// would be empty.
ChartRanges CookChartRanges(const Eigen::VectorXd& distances, int dataRows);
