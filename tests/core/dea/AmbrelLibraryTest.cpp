// The shared library as the program links it: its exports resolve and work.
#include "core/dea/Ambrel.h"

#include <gtest/gtest.h>

TEST(AmbrelLibrary, ExportsResolveAndScore)
{
    // Units B (3, 3), D (4, 3) and E (5, 4): D lies under B-E at 3.5.
    NEWMAT::ColumnVector y(3);
    y << 3.0 << 3.0 << 4.0;
    NEWMAT::Matrix X(3, 1);
    X << 3.0 << 4.0 << 5.0;
    NEWMAT::Matrix res1, res2;
    param p;
    ASSERT_TRUE(fnAmbrel(y, X, res1, res2, p));
    EXPECT_NEAR(res1(2, 2), 6.0 / 7.0, 1e-7);

    CAmbrel a, b;
    EXPECT_EQ(&(a = b), &a);
    EXPECT_EQ(&(a = CAmbrel()), &a);
    EXPECT_EQ(nAmbrel, 0);
}
