#pragma once

#include <Eigen/Core>

#include <span>

// The frequency classes of the standardised residuals that the
// goodness-of-fit page draws over the standard normal curve.

// Fewest and most classes the page offers.
inline constexpr int kMinResidualClasses = 3;
inline constexpr int kMaxResidualClasses = 32;

// The default number of classes for n considered rows: the integer part of
// max(3, sqrt(n)), at most 32. Fewer than 16 rows give 3; 1024 or more 32.
int DefaultClassCount(int n);

enum class ResidualHistogramStatus {
    Ok,
    NoFiniteValues,     // no finite z: no classes (the curve is still drawn)
    InvalidClassCount,  // K outside 2 .. 32
};

// K classes over the finite z. With zmin and zmax the smallest and largest
// finite z:
//   w        = (zmax - zmin) / (K - 1)
//   lower(0) = zmin - w/2,  lower(k) = lower(k - 1) + w   (a running sum)
//   class k  = [lower(k), lower(k) + w), centre lower(k) + w/2
// so the first class is centred on zmin and the last on zmax. count(k) is the
// number of finite z in class k; frequency(k) = count(k) / z.size(), a
// fraction of all the rows (non-finite ones included), not a density. All z
// equal give w = 0, empty classes and every frequency 0.
struct ResidualHistogramResult {
    ResidualHistogramStatus status = ResidualHistogramStatus::NoFiniteValues;
    double width = 0.0;
    Eigen::VectorXd lower;
    Eigen::VectorXi counts;
    Eigen::VectorXd frequencies;
    Eigen::VectorXd centres;

    bool Ok() const { return status == ResidualHistogramStatus::Ok; }
};

ResidualHistogramResult ResidualHistogram(std::span<const double> z, int classes);
