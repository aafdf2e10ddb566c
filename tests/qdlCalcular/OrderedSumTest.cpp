// The fit's reduction kernel: its order is fixed by the length alone.
#include "qdlCalcular/OrderedSum.h"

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
