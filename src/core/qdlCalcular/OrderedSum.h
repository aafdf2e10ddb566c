#pragma once

#include <Eigen/Core>

// Sums and dot products whose summation order depends only on the length.
//
// Eigen's own reductions pick their order from the packet size, the
// alignment of the data and the blocking of the product kernels, so the same
// numbers can give different last bits in different places of a program.
// The fit routes every reduction through this class instead: four
// accumulators take the terms i = 0, 1, 2, 3 (mod 4) in ascending order,
// the tail goes to the accumulators in the same way, and the four are joined
// as (a0 + a1) + (a2 + a3). With the core built without contraction of
// multiply-add, the same inputs give the same bits on every call, thread and
// machine.
class OrderedSum {
public:
    static double Sum(const double* x, Eigen::Index n);
    static double Dot(const double* x, const double* y, Eigen::Index n);
    // x read with a stride (a matrix row), y contiguous; the same order.
    static double Dot(const double* x, Eigen::Index xStride, const double* y, Eigen::Index n);

    static double Sum(const Eigen::Ref<const Eigen::VectorXd>& x);
    static double Dot(const Eigen::Ref<const Eigen::VectorXd>& x,
                      const Eigen::Ref<const Eigen::VectorXd>& y);
    static double SquaredNorm(const Eigen::Ref<const Eigen::VectorXd>& x);
};
