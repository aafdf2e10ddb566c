// The committed table data/durbwat.dat, read through the reader's cell index
// so that the layout is checked with the values.

#include "DurbinWatsonBounds.h"

#include "core/stats/DurbinWatsonTable.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

constexpr const char* kFile = DURBWAT_FILE;
constexpr double kAlpha[] = {0.05, 0.025, 0.01};

struct Bounds {
    double lower;
    double upper;
};

// Bounds of the committed file for n, k' regressors besides the intercept
// and level j (1 "90%", 2 "95%", 3 "98%").
Bounds Read(DurbinWatsonTable& table, int n, int kPrime, int level)
{
    const int row = DurbinWatsonTable::Row(n);
    const int group = DurbinWatsonTable::Group(kPrime + 1);
    Bounds b{-1.0, -1.0};
    EXPECT_TRUE(table.ReadCell(DurbinWatsonTable::LowerCell(row, group, level), b.lower));
    EXPECT_TRUE(table.ReadCell(DurbinWatsonTable::UpperCell(row, group, level), b.upper));
    return b;
}

// The classic two-decimal tables (Durbin and Watson 1951, Savin and White
// 1977): 5 % one-sided is "90%", 1 % one-sided is "98%".
TEST(DurbwatFile, AgreesWithClassicTables)
{
    struct Case {
        int n;
        int kPrime;
        int level;
        double lower;
        double upper;
    };
    const Case cases[] = {
        {15, 1, 1, 1.08, 1.36}, {20, 1, 1, 1.20, 1.41},  {40, 5, 1, 1.23, 1.79},
        {100, 1, 1, 1.65, 1.69}, {15, 1, 3, 0.81, 1.07},
    };
    DurbinWatsonTable table(kFile);
    ASSERT_TRUE(table.IsOpen());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "n " << c.n << " k' " << c.kPrime << " level " << c.level);
        const Bounds b = Read(table, c.n, c.kPrime, c.level);
        EXPECT_NEAR(b.lower, c.lower, 0.01);
        EXPECT_NEAR(b.upper, c.upper, 0.01);
    }
}

TEST(DurbwatFile, Structure)
{
    ASSERT_EQ(std::filesystem::file_size(kFile), 9128u);
    DurbinWatsonTable table(kFile);
    double first = -1.0;
    ASSERT_TRUE(table.ReadCell(0, first));
    EXPECT_EQ(first, 0.0);

    for (int r = 0; r < DurbinWatsonTable::kRows; ++r) {
        const int n = DurbinWatsonTable::SampleSize(r);
        ASSERT_EQ(DurbinWatsonTable::Row(n), r);
        for (int kp = 1; kp <= 5; ++kp) {
            for (int j = 1; j <= 3; ++j) {
                SCOPED_TRACE(testing::Message() << "n " << n << " k' " << kp << " level " << j);
                const Bounds b = Read(table, n, kp, j);
                EXPECT_LT(0.0, b.lower);
                EXPECT_LT(b.lower, b.upper);
                EXPECT_LT(b.upper, 4.0);
                if (j > 1) {  // a stricter level has lower bounds
                    const Bounds looser = Read(table, n, kp, j - 1);
                    EXPECT_GT(looser.lower, b.lower);
                    EXPECT_GT(looser.upper, b.upper);
                }
                if (kp > 1) {  // one more regressor widens the band
                    const Bounds fewer = Read(table, n, kp - 1, j);
                    EXPECT_LT(b.lower, fewer.lower);
                    EXPECT_GT(b.upper, fewer.upper);
                }
                if (r > 0) {  // more observations raise dL
                    const Bounds smaller = Read(table, DurbinWatsonTable::SampleSize(r - 1), kp, j);
                    EXPECT_GT(b.lower, smaller.lower);
                }
            }
        }
    }
}

// A stale or hand-edited file fails: cells spread over rows, groups, levels
// and both bounds are computed afresh from the definition.
TEST(DurbwatFile, RecomputedCellsMatch)
{
    struct Case {
        int row;
        int group;
        int level;
        durbwat::Bound bound;
    };
    const Case cases[] = {
        {0, 0, 1, durbwat::Bound::Lower},  {5, 1, 2, durbwat::Bound::Upper},
        {12, 4, 3, durbwat::Bound::Lower}, {25, 2, 1, durbwat::Bound::Upper},
        {30, 3, 2, durbwat::Bound::Lower}, {37, 4, 3, durbwat::Bound::Upper},
    };
    DurbinWatsonTable table(kFile);
    ASSERT_TRUE(table.IsOpen());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " group " << c.group << " level " << c.level);
        const int cell = c.bound == durbwat::Bound::Lower
                             ? DurbinWatsonTable::LowerCell(c.row, c.group, c.level)
                             : DurbinWatsonTable::UpperCell(c.row, c.group, c.level);
        double stored = -1.0;
        ASSERT_TRUE(table.ReadCell(cell, stored));
        const double fresh = durbwat::CriticalBound(DurbinWatsonTable::SampleSize(c.row), c.group + 2,
                                                    kAlpha[c.level - 1], c.bound);
        EXPECT_NEAR(stored, fresh, 1e-9);
    }
}

}  // namespace
