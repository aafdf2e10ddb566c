// The fit's reduction kernel: its order is fixed by the length alone.
#include "core/qdlCalcular/OrderedSum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

TEST(OrderedSum, FourAccumulatorsJoinedPairwise)
{
    // 2^53 + 1 rounds back to 2^53, so summed one by one the four ones are
    // all lost. Here, by hand: a0 = 2^53 + x4 -> 2^53, a1 = a2 = a3 = 1;
    // (a0 + a1) -> 2^53, (a2 + a3) = 2; the total is 2^53 + 2 exactly.
    const double big = std::ldexp(1.0, 53);
    const std::vector<double> x = {big, 1.0, 1.0, 1.0, 1.0};
    EXPECT_EQ(OrderedSum::Sum(x.data(), 5), big + 2.0);
    const std::vector<double> ones(5, 1.0);
    EXPECT_EQ(OrderedSum::Dot(x.data(), ones.data(), 5), big + 2.0);
    EXPECT_EQ(OrderedSum::Sum(x.data(), 0), 0.0);
}

TEST(OrderedSum, SameBitsWhateverTheAlignment)
{
    std::vector<double> values(37);
    for (size_t i = 0; i < values.size(); ++i) {
        values[i] = std::sin(1.0 + static_cast<double>(i)) * std::pow(10.0, double(i % 7));
    }
    const double reference = OrderedSum::Sum(values.data(), 37);
    // The same numbers one and three doubles into a larger buffer.
    for (size_t offset : {1, 3}) {
        std::vector<double> buffer(offset + values.size());
        std::memcpy(buffer.data() + offset, values.data(), values.size() * sizeof(double));
        const double shifted = OrderedSum::Sum(buffer.data() + offset, 37);
        EXPECT_EQ(std::memcmp(&shifted, &reference, sizeof reference), 0) << offset;
        const Eigen::Map<const Eigen::VectorXd> view(buffer.data() + offset, 37);
        const double viaRef = OrderedSum::Sum(view);
        EXPECT_EQ(std::memcmp(&viaRef, &reference, sizeof reference), 0) << offset;
    }
}

TEST(OrderedSum, RowOfAMatrixSameBitsAsTheSameNumbersInARow)
{
    // Column-major 9 x 9: row r is read with stride 9. Every length from 1 to
    // 9 (all tails) must give the bits of the contiguous copy.
    Eigen::MatrixXd m(9, 9);
    Eigen::VectorXd y(9);
    for (Eigen::Index i = 0; i < 9; ++i) {
        y(i) = std::cos(0.7 * static_cast<double>(i)) * std::pow(10.0, double(i % 5) - 2.0);
        for (Eigen::Index j = 0; j < 9; ++j) {
            m(i, j) = std::sin(1.0 + static_cast<double>(i * 9 + j)) * std::pow(10.0, double(j % 4));
        }
    }
    for (Eigen::Index r = 0; r < 9; ++r) {
        const Eigen::VectorXd row = m.row(r).transpose();
        for (Eigen::Index n = 1; n <= 9; ++n) {
            const double strided = OrderedSum::Dot(m.data() + r, 9, y.data(), n);
            const double contiguous = OrderedSum::Dot(row.data(), y.data(), n);
            EXPECT_EQ(std::memcmp(&strided, &contiguous, sizeof strided), 0) << r << " " << n;
        }
    }
    // By hand, as the first test: 2^53 and four ones, stride 2.
    const double big = std::ldexp(1.0, 53);
    const std::vector<double> x = {big, -7.0, 1.0, -7.0, 1.0, -7.0, 1.0, -7.0, 1.0};
    const std::vector<double> ones(5, 1.0);
    EXPECT_EQ(OrderedSum::Dot(x.data(), 2, ones.data(), 5), big + 2.0);
}
