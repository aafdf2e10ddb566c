#include "core/qdlCalcular/SmallLuInverse.h"

#include <Eigen/Core>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

constexpr Eigen::Index N = SmallLuInverse::kMaxSize;

// Width of the panels Eigen's triangular solver takes at a time, from the
// product kernel's register blocking for double.
constexpr int kPanel = std::max<int>(Eigen::internal::gebp_traits<double, double>::mr,
                                     Eigen::internal::gebp_traits<double, double>::nr);

#if defined(__FMA__) || defined(__FMA4__)
constexpr bool kFusedBuild = true;
#else
constexpr bool kFusedBuild = false;
#endif

// Column-major k x k with leading dimension N.
struct Square {
    double v[N * N];
    double& operator()(Eigen::Index i, Eigen::Index j) { return v[j * N + i]; }
    double operator()(Eigen::Index i, Eigen::Index j) const { return v[j * N + i]; }
};

// Solves in place on the top `size` rows of c (cols columns) with the unit
// lower triangle of lu: panels of kPanel columns solved one row at a time,
// the rows below each panel then updated as R - (sum over the panel, in
// order, of l * x), as Eigen's panel solve and product kernel do.
void SolveUnitLower(const Square& lu, Eigen::Index size, Square& c, Eigen::Index cols)
{
    for (Eigen::Index k1 = 0; k1 < size; k1 += kPanel) {
        const Eigen::Index pw = std::min<Eigen::Index>(size - k1, kPanel);
        for (Eigen::Index k = 0; k < pw; ++k) {
            const Eigen::Index i = k1 + k;
            const Eigen::Index rs = pw - k - 1;
            for (Eigen::Index j = 0; j < cols; ++j) {
                c(i, j) *= 1.0;
                const double b = c(i, j);
                for (Eigen::Index i3 = 0; i3 < rs; ++i3) {
                    c(i + 1 + i3, j) -= b * lu(i + 1 + i3, i);
                }
            }
        }
        for (Eigen::Index r = k1 + pw; r < size; ++r) {
            for (Eigen::Index j = 0; j < cols; ++j) {
                double acc = 0.0;
                for (Eigen::Index p = 0; p < pw; ++p) {
                    acc += lu(r, k1 + p) * c(k1 + p, j);
                }
                c(r, j) = c(r, j) + acc * -1.0;
            }
        }
    }
}

// The same for the upper triangle (diagonal included, applied as a product
// with its reciprocal), panels taken from the bottom.
void SolveUpper(const Square& lu, Eigen::Index size, Square& c, Eigen::Index cols)
{
    for (Eigen::Index k1 = 0; k1 < size; k1 += kPanel) {
        const Eigen::Index pw = std::min<Eigen::Index>(size - k1, kPanel);
        for (Eigen::Index k = 0; k < pw; ++k) {
            const Eigen::Index i = size - k1 - k - 1;
            const Eigen::Index rs = pw - k - 1;
            const Eigen::Index s = i - rs;
            const double a = 1.0 / lu(i, i);
            for (Eigen::Index j = 0; j < cols; ++j) {
                c(i, j) *= a;
                const double b = c(i, j);
                for (Eigen::Index i3 = 0; i3 < rs; ++i3) {
                    c(s + i3, j) -= b * lu(s + i3, i);
                }
            }
        }
        const Eigen::Index lengthTarget = size - k1 - pw;
        const Eigen::Index startBlock = size - k1 - pw;
        for (Eigen::Index r = 0; r < lengthTarget; ++r) {
            for (Eigen::Index j = 0; j < cols; ++j) {
                double acc = 0.0;
                for (Eigen::Index p = 0; p < pw; ++p) {
                    acc += lu(r, startBlock + p) * c(startBlock + p, j);
                }
                c(r, j) = c(r, j) + acc * -1.0;
            }
        }
    }
}

}  // namespace

bool SmallLuInverse::Invert(const Eigen::MatrixXd& a, Eigen::MatrixXd& inverse)
{
    const Eigen::Index k = a.rows();
    if (kFusedBuild || kPanel > 4 || a.cols() != k || k < 1 || k > kMaxSize) {
        return false;
    }

    // Decomposition P A Q = L U with complete pivoting.
    Square lu;
    for (Eigen::Index j = 0; j < k; ++j) {
        for (Eigen::Index i = 0; i < k; ++i) {
            lu(i, j) = a(i, j);
        }
    }
    Eigen::Index rowT[N], colT[N];
    Eigen::Index nonzeroPivots = k;
    double maxPivot = 0.0;
    for (Eigen::Index s = 0; s < k; ++s) {
        // Largest magnitude in the corner: first column by column, each
        // column top down; a later one only when strictly larger.
        double biggest = std::abs(lu(s, s));
        Eigen::Index pr = s, pc = s;
        for (Eigen::Index i = s + 1; i < k; ++i) {
            const double v = std::abs(lu(i, s));
            if (v > biggest) {
                biggest = v;
                pr = i;
                pc = s;
            }
        }
        for (Eigen::Index j = s + 1; j < k; ++j) {
            for (Eigen::Index i = s; i < k; ++i) {
                const double v = std::abs(lu(i, j));
                if (v > biggest) {
                    biggest = v;
                    pr = i;
                    pc = j;
                }
            }
        }
        if (biggest == 0.0) {
            nonzeroPivots = s;
            for (Eigen::Index i = s; i < k; ++i) {
                rowT[i] = i;
                colT[i] = i;
            }
            break;
        }
        if (biggest > maxPivot) {
            maxPivot = biggest;
        }
        rowT[s] = pr;
        colT[s] = pc;
        if (s != pr) {
            for (Eigen::Index j = 0; j < k; ++j) {
                std::swap(lu(s, j), lu(pr, j));
            }
        }
        if (s != pc) {
            for (Eigen::Index i = 0; i < k; ++i) {
                std::swap(lu(i, s), lu(i, pc));
            }
        }
        const double pivot = lu(s, s);
        for (Eigen::Index i = s + 1; i < k; ++i) {
            lu(i, s) /= pivot;
        }
        for (Eigen::Index j = s + 1; j < k; ++j) {
            const double u = lu(s, j);
            for (Eigen::Index i = s + 1; i < k; ++i) {
                lu(i, j) -= u * lu(i, s);
            }
        }
    }
    // Permutations from the transpositions: P backwards, Q forwards.
    Eigen::Index p[N], q[N];
    for (Eigen::Index i = 0; i < k; ++i) {
        p[i] = i;
        q[i] = i;
    }
    for (Eigen::Index s = k - 1; s >= 0; --s) {
        std::swap(p[s], p[rowT[s]]);
    }
    for (Eigen::Index s = 0; s < k; ++s) {
        std::swap(q[s], q[colT[s]]);
    }

    // Rank: pivots above |largest pivot| * k * epsilon.
    const double threshold = std::abs(maxPivot) * (static_cast<double>(k) *
                                                   std::numeric_limits<double>::epsilon());
    Eigen::Index rank = 0;
    for (Eigen::Index i = 0; i < nonzeroPivots; ++i) {
        rank += std::abs(lu(i, i)) > threshold ? 1 : 0;
    }
    inverse.resize(k, k);
    if (rank == 0) {
        inverse.setZero();
        return true;
    }

    // c = P I, then L and U solved in place, then the rows put back by Q.
    Square c;
    for (Eigen::Index j = 0; j < k; ++j) {
        for (Eigen::Index i = 0; i < k; ++i) {
            c(i, j) = 0.0;
        }
    }
    for (Eigen::Index i = 0; i < k; ++i) {
        c(p[i], i) = 1.0;
    }
    SolveUnitLower(lu, k, c, k);
    SolveUpper(lu, rank, c, k);
    for (Eigen::Index i = 0; i < rank; ++i) {
        for (Eigen::Index j = 0; j < k; ++j) {
            inverse(q[i], j) = c(i, j);
        }
    }
    for (Eigen::Index i = rank; i < k; ++i) {
        for (Eigen::Index j = 0; j < k; ++j) {
            inverse(q[i], j) = 0.0;
        }
    }
    return true;
}
