/*
 * Checks, on hand-filled records, which column SelectNetwork returns for each choice and what it
 * falls back to when no column qualifies.
 */
#include "document/rna/PruneSelection.h"

#include <gtest/gtest.h>

#include <limits>

TEST(PruneSelection, ChoicesPickTheirColumn)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    PruneRecords r;
    r.weights = Eigen::MatrixXd::Zero(3, 5);
    r.trainErr.resize(5);
    r.trainErr << 0, 0.5, 0, 0.2, 0.2;
    r.fpe.resize(5);
    r.fpe << 0, nan, 0.4, 0.3, 0;
    EXPECT_EQ(SelectNetwork(0, r), 4);  // the unpruned network
    EXPECT_EQ(SelectNetwork(1, r), 3);  // the first of the tied 0.2
    EXPECT_EQ(SelectNetwork(2, r), 3);  // NaN and 0 never chosen
    EXPECT_EQ(SelectNetwork(3, r), 0);  // no validation set

    // With every error 0 or NaN no column qualifies, and the fallback is column 0.
    r.trainErr.setZero();
    r.fpe.setConstant(nan);
    EXPECT_EQ(SelectNetwork(1, r), 0);
    EXPECT_EQ(SelectNetwork(2, r), 0);

    r.hasValidation = true;
    r.validErr.resize(5);
    r.validErr << 0, 0.9, 0.1, 0.3, 0.2;
    EXPECT_EQ(SelectNetwork(3, r), 2);

    // Without columns there is no index to give, hence -1.
    EXPECT_EQ(SelectNetwork(0, PruneRecords{}), -1);
}
