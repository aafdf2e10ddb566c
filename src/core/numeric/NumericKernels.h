#pragma once

// Element-wise pieces shared by the numeric builders.

#include <Eigen/Core>

// Column statistics. No value is tested: infinities flow into the sums, and a
// NaN anywhere in a column makes its minimum and maximum NaN, so that a bad
// value shows as an error instead of being skipped. An empty column has the
// minimum and maximum NaN (there is no value to report).
double ColumnMean(const Eigen::Ref<const Eigen::VectorXd>& column, int divisor);  // sum / divisor
double ColumnMin(const Eigen::Ref<const Eigen::VectorXd>& column);
double ColumnMax(const Eigen::Ref<const Eigen::VectorXd>& column);
// The three of every column of m into vectors of m.cols() entries; every mean
// is 0 when divisor is 0 (a matrix without rows).
void ColumnStatistics(const Eigen::MatrixXd& m, int divisor, Eigen::VectorXd& mean,
                      Eigen::VectorXd& min, Eigen::VectorXd& max);

// target(i) = TransformValue(source(i), code, p) for every i. A code outside
// 0..7 writes nothing: the target keeps what it held (the builders' zeros).
// The regression search uses the same TransformValue, so the search, the
// views and the exports agree to the last bit.
void TransformColumn(const Eigen::Ref<const Eigen::VectorXd>& source,
                     Eigen::Ref<Eigen::VectorXd> target, int code, double p);

// The network scale: the observed range [min, max] of a variable is widened
// by a third of its span on each side and the widened range [lInf, lSup] is
// mapped onto [0, 1], so that min goes to 0.2 and max to 0.8. Always these
// three steps in this order, with lSup computed from the stored lInf: the
// training data, the rows to evaluate and the view must agree bit for bit.
// No clamping; min == max gives a zero (or rounding-residue) span and
// non-finite values, which the training command refuses.
inline double NetworkLowerLimit(double min, double max) { return (4.0 * min - max) / 3.0; }
inline double NetworkUpperLimit(double min, double lInf) { return (min - 0.8 * lInf) / 0.2; }
inline double ToNetworkScale(double x, double lInf, double lSup) { return (x - lInf) / (lSup - lInf); }
