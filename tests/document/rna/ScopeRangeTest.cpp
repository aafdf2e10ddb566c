#include "document/rna/ScopeRange.h"

#include <gtest/gtest.h>

namespace {

constexpr double kCritmin = 0.001;

TEST(ScopeRangeSequence, BoundFollowsTheCriterionOneDecadePerCall)
{
    ScopeRange r;
    struct Expect {
        double criterion;
        double upper;
        bool rangeSet;
        bool reset;
    };
    // Worked out from the rule: start (critmin, 2.0); 0.15 < 2/10 lowers to
    // 0.2 only (not to 0.02 at once); 0.015 < 0.02 lowers to 0.02; 5.7 raises
    // and resets; 0.0005 is below critmin and never lowers the bound.
    const Expect steps[] = {
        {1.5, 2.0, true, false},     // first call: the range is set, no reset
        {0.15, 0.2, true, true},
        {0.015, 0.02, true, true},
        {0.015, 0.02, false, false}, // 0.002 is not above 0.015
        {5.7, 5.7, true, true},
        {0.0005, 5.7, false, false},
    };
    int iteration = 1;
    for (const Expect& e : steps) {
        const ScopeRange::Step s = r.Progress(true, iteration, kCritmin, e.criterion, false, 0);
        EXPECT_DOUBLE_EQ(s.upper, e.upper) << "criterion " << e.criterion;
        EXPECT_EQ(s.rangeSet, e.rangeSet) << "criterion " << e.criterion;
        EXPECT_EQ(s.plotReset, e.reset) << "criterion " << e.criterion;
        EXPECT_EQ(s.lower, kCritmin);
        EXPECT_TRUE(s.textsShown);
        ++iteration;
    }
}

TEST(ScopeRangeSequence, FirstIterationAppendsNothingSecondAppends)
{
    ScopeRange r;
    EXPECT_FALSE(r.Progress(true, 1, kCritmin, 1.0, false, 0).pointAppended);
    EXPECT_TRUE(r.Progress(true, 2, kCritmin, 0.9, false, 0).pointAppended);
}

TEST(ScopeRangeSequence, FrozenPanelKeepsBoundAndTextsButPassesTheStop)
{
    ScopeRange r;
    r.Progress(true, 1, kCritmin, 1.0, false, 0);
    const ScopeRange::Step s = r.Progress(true, 2, kCritmin, 0.15, true, 1);
    EXPECT_DOUBLE_EQ(s.upper, 2.0);
    EXPECT_FALSE(s.rangeSet);
    EXPECT_FALSE(s.textsShown);
    EXPECT_FALSE(s.pointAppended);
    EXPECT_EQ(s.stop, 1);
}

}  // namespace
