/*
 * Clicks the two arrow buttons of a DeltaSpin and checks that each click emits deltaPos with a
 * step of 1 or -1, not a position.
 */
#include "kit/grid/DeltaSpin.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

TEST(DeltaSpin, ArrowsSayMinusOneAndPlusOne)
{
    DeltaSpin spin;
    spin.SetRange(0, 0);  // accepted, changes nothing
    spin.SetToolTip("Variável");
    EXPECT_EQ(spin.size(), QSize(28, 20));
    EXPECT_EQ(spin.toolTip(), "Variável");
    QSignalSpy steps(&spin, &DeltaSpin::deltaPos);
    QTest::mouseClick(spin.RightButton(), Qt::LeftButton);
    QTest::mouseClick(spin.RightButton(), Qt::LeftButton);
    QTest::mouseClick(spin.LeftButton(), Qt::LeftButton);
    ASSERT_EQ(steps.count(), 3);
    EXPECT_EQ(steps[0][0].toInt(), 1);
    EXPECT_EQ(steps[1][0].toInt(), 1);
    EXPECT_EQ(steps[2][0].toInt(), -1);

    // Disabling the parent widget disables both child buttons, so the two clicks add nothing and
    // the count stays at 3.
    spin.setEnabled(false);
    QTest::mouseClick(spin.RightButton(), Qt::LeftButton);
    QTest::mouseClick(spin.LeftButton(), Qt::LeftButton);
    EXPECT_EQ(steps.count(), 3);
}

}  // namespace
