// The search's small inverse against Eigen's full-pivot LU inverse, bit for
// bit, over matrices of every size it takes: dense, symmetric positive
// definite, rank-deficient, with ties among the pivot candidates, and with
// zeros, infinities and NaNs.
#include "core/qdlCalcular/SmallLuInverse.h"

#include <Eigen/LU>
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <string>

namespace {

std::string Describe(const Eigen::MatrixXd& a)
{
    std::ostringstream out;
    out.precision(17);
    out << a;
    return out.str();
}

void ExpectEigensBits(const Eigen::MatrixXd& a)
{
    const Eigen::MatrixXd expected = Eigen::FullPivLU<Eigen::MatrixXd>(a).inverse();
    Eigen::MatrixXd got;
    ASSERT_TRUE(SmallLuInverse::Invert(a, got)) << "declined size " << a.rows();
    ASSERT_EQ(got.rows(), expected.rows());
    ASSERT_EQ(got.cols(), expected.cols());
    ASSERT_EQ(std::memcmp(got.data(), expected.data(), sizeof(double) * expected.size()), 0)
        << Describe(a) << "\nEigen:\n" << Describe(expected) << "\nours:\n" << Describe(got);
}

}  // namespace

TEST(SmallLuInverse, SameBitsAsEigen)
{
    std::mt19937_64 rng(1729);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::uniform_int_distribution<int> small(-3, 3);
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (Eigen::Index k = 1; k <= SmallLuInverse::kMaxSize; ++k) {
        for (int trial = 0; trial < 40; ++trial) {
            Eigen::MatrixXd a(k, k);
            for (Eigen::Index i = 0; i < a.size(); ++i) {
                a.data()[i] = u(rng) * std::ldexp(1.0, small(rng) * 4);
            }
            ExpectEigensBits(a);

            // Z'Z of centred columns, as the search forms them.
            Eigen::MatrixXd z(3 * k + 2, k);
            for (Eigen::Index i = 0; i < z.size(); ++i) {
                z.data()[i] = u(rng) * 100.0 + 50.0;
            }
            z = z.rowwise() - z.colwise().mean();
            ExpectEigensBits(z.transpose() * z);

            // Small integers: many equal magnitudes among the pivots.
            Eigen::MatrixXd ties(k, k);
            for (Eigen::Index i = 0; i < ties.size(); ++i) {
                ties.data()[i] = small(rng);
            }
            ExpectEigensBits(ties);

            if (k >= 2) {
                // Two equal columns: rank k - 1 at most.
                Eigen::MatrixXd deficient = a;
                deficient.col(k - 1) = deficient.col(0);
                ExpectEigensBits(deficient);
                // A column almost a multiple of another: rank decided by the threshold.
                Eigen::MatrixXd near = a;
                near.col(1) = near.col(0) * 3.0;
                near(0, 1) += 1e-15;
                ExpectEigensBits(near);
            }
        }
        ExpectEigensBits(Eigen::MatrixXd::Zero(k, k));
        ExpectEigensBits(Eigen::MatrixXd::Identity(k, k));
        Eigen::MatrixXd special = Eigen::MatrixXd::Constant(k, k, 2.0) +
                                  Eigen::MatrixXd::Identity(k, k);
        special(0, 0) = nan;
        ExpectEigensBits(special);
        special(0, 0) = inf;
        ExpectEigensBits(special);
        special(k - 1, 0) = nan;
        ExpectEigensBits(special);
    }
}

TEST(SmallLuInverse, DeclinesWhatItCannotMatch)
{
    Eigen::MatrixXd out = Eigen::MatrixXd::Constant(2, 2, 7.0);
    const Eigen::MatrixXd big = Eigen::MatrixXd::Identity(SmallLuInverse::kMaxSize + 1,
                                                          SmallLuInverse::kMaxSize + 1);
    EXPECT_FALSE(SmallLuInverse::Invert(big, out));
    EXPECT_FALSE(SmallLuInverse::Invert(Eigen::MatrixXd(2, 3), out));
    EXPECT_FALSE(SmallLuInverse::Invert(Eigen::MatrixXd(0, 0), out));
    EXPECT_EQ(out, Eigen::MatrixXd::Constant(2, 2, 7.0));
}
