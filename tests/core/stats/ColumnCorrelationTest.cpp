#include "core/stats/ColumnCorrelation.h"

#include <gtest/gtest.h>

namespace {

// Area, Idade, Valor of eleven sold properties.
Eigen::MatrixXd sample()
{
    Eigen::MatrixXd x(11, 3);
    x << 120, 5, 76100,  //
        85, 12, 48200,   //
        200, 3, 119100,  //
        150, 8, 85200,   //
        95, 20, 52600,   //
        310, 2, 166400,  //
        60, 25, 31600,   //
        240, 6, 132800,  //
        130, 10, 71500,  //
        110, 18, 59800,  //
        190, 4, 109300;
    return x;
}

// Reference: R's cor() on the same columns (also worked out in exact
// rational arithmetic).
TEST(ColumnCorrelation, AgreesWithR)
{
    const Eigen::MatrixXd x = sample();
    const Eigen::MatrixXd r = ColumnCorrelation(x);
    ASSERT_EQ(r.rows(), 3);
    ASSERT_EQ(r.cols(), 3);
    EXPECT_NEAR(r(0, 1), -0.775768517137722, 1e-12);
    EXPECT_NEAR(r(0, 2), 0.994405158849383, 1e-12);
    EXPECT_NEAR(r(1, 2), -0.824925139829908, 1e-12);
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(r(j, j), 1.0);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(r(j, k), r(k, j));
    }
    EXPECT_EQ(x, sample());  // the caller's data is untouched
}

// A column of +-delta has mean 0 and sd delta (divisor n). At 4e-11 it is
// constant: zeros off the diagonal. At 6e-11 it is standardised and, having
// the sign pattern of the first column, correlates exactly +1 with it (and
// -1 with its negation).
TEST(ColumnCorrelation, ConstantColumnThreshold)
{
    struct Case {
        double delta;
        double expected;
    };
    for (const Case c : {Case{4e-11, 0.0}, Case{6e-11, 1.0}}) {
        Eigen::MatrixXd x(4, 3);
        x << 1, c.delta, -7,  //
            -1, -c.delta, 7,  //
            1, c.delta, -7,   //
            -1, -c.delta, 7;
        const Eigen::MatrixXd r = ColumnCorrelation(x);
        SCOPED_TRACE(c.delta);
        EXPECT_NEAR(r(0, 1), c.expected, 1e-14);
        EXPECT_NEAR(r(1, 0), c.expected, 1e-14);
        EXPECT_NEAR(r(1, 2), -c.expected, 1e-14);
        EXPECT_NEAR(r(0, 2), -1.0, 1e-14);
        EXPECT_EQ(r(1, 1), 1.0);
    }
}

TEST(ColumnCorrelation, ConstantAndDegenerateShapes)
{
    Eigen::MatrixXd x(3, 2);
    x << 5, 1,  //
        5, 2,   //
        5, 4;
    const Eigen::MatrixXd r = ColumnCorrelation(x);
    EXPECT_EQ(r(0, 1), 0.0);
    EXPECT_EQ(r(1, 0), 0.0);
    EXPECT_EQ(r(0, 0), 1.0);
    EXPECT_EQ(r(1, 1), 1.0);

    const Eigen::MatrixXd one = ColumnCorrelation(Eigen::MatrixXd::Constant(4, 1, 2.5));
    ASSERT_EQ(one.rows(), 1);
    EXPECT_EQ(one(0, 0), 1.0);

    EXPECT_EQ(ColumnCorrelation(Eigen::MatrixXd(0, 2)), Eigen::MatrixXd::Identity(2, 2));
    EXPECT_EQ(ColumnCorrelation(Eigen::MatrixXd(3, 0)).size(), 0);
}

}  // namespace
