#pragma once

#include <Eigen/Core>

// The inverse of a small square matrix with exactly the bits of
// Eigen::FullPivLU<Eigen::MatrixXd>(a).inverse(): the same pivot search
// (largest magnitude, first found column by column), the same elimination,
// the same rank threshold and the same two triangular solves, panel by
// panel, in the order of operations Eigen's kernels use for a matrix this
// small. It only exists for speed: the search inverts thousands of such
// matrices, and Eigen's general path allocates and blocks for sizes far
// larger. The identity with Eigen holds for the build it was checked on
// (the test compares them bit for bit); Invert declines, and the caller
// uses Eigen, where that build differs (wide vector panels, fused
// multiply-add) or the matrix is larger than kMaxSize.
class SmallLuInverse {
public:
    static constexpr Eigen::Index kMaxSize = 16;

    // False (inverse untouched) when the caller must use Eigen instead.
    static bool Invert(const Eigen::MatrixXd& a, Eigen::MatrixXd& inverse);
};
