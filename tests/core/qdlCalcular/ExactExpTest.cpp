// The vector exp against std::exp, bit for bit, in both of its builds: over
// the range the search meets, over the whole range it takes, and at the
// edges it leaves to std::exp.
#include "core/qdlCalcular/ExactExp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

TEST(ExactExp, EveryBuildGivesStdExpsBits)
{
    std::mt19937_64 rng(20261218);
    std::vector<double> in;
    for (const double width : {0.01, 1.0, 30.0, 700.0, 720.0}) {
        std::uniform_real_distribution<double> u(-width, width);
        for (int i = 0; i < 400000; ++i) {
            in.push_back(u(rng));
        }
    }
    const double inf = std::numeric_limits<double>::infinity();
    for (const double x : {0.0, -0.0, 1.0, -1.0, 700.0, -700.0, 709.78, 709.79, -745.2, -746.0,
                           1e-300, -1e-300, inf, -inf, std::numeric_limits<double>::quiet_NaN(),
                           std::log(2.0), 0.5 * std::log(2.0) / 128.0}) {
        in.push_back(x);
    }
    // Every length of tail.
    for (int extra = 0; extra < 4; ++extra) {
        std::vector<void (*)(const double*, double*, Eigen::Index)> kernels = {ExactExp::ApplyPlain,
                                                                               ExactExp::Apply};
        if (ExactExp::HasAvx2Fma()) {
            kernels.push_back(ExactExp::ApplyAvx2);
        }
        const Eigen::Index n = static_cast<Eigen::Index>(in.size()) - extra;
        for (auto kernel : kernels) {
            std::vector<double> out(in.size(), 0.0);
            kernel(in.data(), out.data(), n);
            for (Eigen::Index i = 0; i < n; ++i) {
                const double want = std::exp(in[static_cast<size_t>(i)]);
                ASSERT_EQ(std::memcmp(&want, &out[static_cast<size_t>(i)], sizeof want), 0)
                    << "exp(" << in[static_cast<size_t>(i)] << ")";
            }
        }
    }
}
