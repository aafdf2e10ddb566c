// The search's row kernel against the fit's own formulation (Eigen's
// element-wise X b, then OrderedSum), bit for bit, in both of its builds.
#include "core/qdlCalcular/FittedRows.h"
#include "core/qdlCalcular/OrderedSum.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

// Unlike ==, this tells 0.0 from -0.0 and accepts two identical NaNs.
bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

TEST(FittedRows, BothBuildsGiveTheFitsBits)
{
    std::mt19937_64 rng(20261217);
    std::uniform_real_distribution<double> u(-3.0, 3.0);
    std::uniform_int_distribution<int> scale(-6, 6);
    for (Eigen::Index k = 1; k <= 9; ++k) {
        // Lengths below, at and between multiples of four, so the AVX2 build meets full blocks of
        // four doubles as well as leftover rows.
        for (Eigen::Index n : {1, 2, 3, 4, 5, 7, 8, 13, 200, 203}) {
            Eigen::MatrixXd X(n, k);
            Eigen::VectorXd y(n), b(k);
            for (Eigen::Index i = 0; i < X.size(); ++i) {
                // Powers of two from 1/64 to 64 spread the magnitudes, so adding the terms in
                // another order would be likely to round differently and show.
                X.data()[i] = u(rng) * std::ldexp(1.0, scale(rng));
            }
            for (Eigen::Index i = 0; i < n; ++i) {
                y(i) = u(rng) * 100.0;
            }
            for (Eigen::Index j = 0; j < k; ++j) {
                b(j) = u(rng) * std::ldexp(1.0, scale(rng));
            }
            const double b0 = u(rng) * 10.0;

            // The fit: acc from zero, x_j b_j added column by column.
            Eigen::VectorXd acc = Eigen::VectorXd::Zero(n);
            for (Eigen::Index j = 0; j < k; ++j) {
                acc.array() += X.col(j).array() * b(j);
            }
            // The constant goes in last. Starting the sum from b0 would be equal on paper but
            // could change the final bits.
            const Eigen::VectorXd yhat = acc.array() + b0;
            const double sse = OrderedSum::SquaredNorm(y - yhat);

            // These point into X itself, so X must stay alive and keep its size while the kernels
            // run.
            std::vector<const double*> cols(static_cast<size_t>(k));
            for (Eigen::Index j = 0; j < k; ++j) {
                cols[static_cast<size_t>(j)] = X.col(j).data();
            }
            std::vector<FittedRows::Kernel> kernels = {FittedRows::SsePlain, FittedRows::Sse};
            // Called only where the processor supports it; elsewhere its instructions would stop
            // the program.
            if (FittedRows::HasAvx2()) {
                kernels.push_back(FittedRows::SseAvx2);
            }
            for (FittedRows::Kernel kernel : kernels) {
                Eigen::VectorXd out(n);
                // One call yields both results: the sum of squares is returned and the fitted
                // values go to out.
                const double got = kernel(cols.data(), b.data(), k, b0, y.data(), out.data(), n);
                ASSERT_TRUE(SameBits(got, sse)) << "k " << k << " n " << n;
                ASSERT_EQ(std::memcmp(out.data(), yhat.data(), sizeof(double) * n), 0)
                    << "k " << k << " n " << n;
            }
        }
    }
}
